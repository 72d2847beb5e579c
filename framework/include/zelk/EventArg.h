#pragma once

#include "zelk/Base.h"
#include "zelk/SmartPtr.h"

#include <cstdint>

namespace Zelk {

// The by-value argument of a control event: the control that raised it and one data word
// (for a combo box the index of the chosen entry). A copy holds a reference of its own to
// the sender, so a handler may keep the sender beyond the event.
template <class T>
class EventArg : public virtual Base {
public:
    explicit EventArg(SmartPtr<T> sender, std::uint64_t data = 0)
        : sender(std::move(sender))
        , data(data) {}
    EventArg(const EventArg& other)
        : Base()
        , sender(other.sender)
        , data(other.data) {}
    EventArg& operator=(const EventArg&) = default;
    ~EventArg() override = default;

    T* getSource() const noexcept { return sender.get(); }
    const SmartPtr<T>& getSender() const noexcept { return sender; }
    std::uint64_t getData() const noexcept { return data; }
    int getIndex() const noexcept { return static_cast<int>(data); }

private:
    SmartPtr<T> sender;
    std::uint64_t data;
};

} // namespace Zelk
