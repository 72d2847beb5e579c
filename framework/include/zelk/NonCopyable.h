/*
 * Deriving from this base suppresses a class's implicit copies and moves.
 */
#pragma once

namespace Zelk {

class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    // Not virtual, so protected access bars outside code from deleting through this base.
    ~NonCopyable() = default;
};

} // namespace Zelk
