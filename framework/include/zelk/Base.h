#pragma once

#include "zelk/Export.h"

#include <cstddef>

namespace Zelk {

// Root of every framework object. Objects made with `new` come from the framework heap; when
// the heap refuses, the new-expression yields null and no constructor runs, so callers test
// the pointer instead of catching std::bad_alloc.
class ZELK_CORE_API Base {
public:
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory) noexcept;

    virtual ~Base();

protected:
    Base() = default;
    Base(const Base&) = default;
    Base& operator=(const Base&) = default;
};

} // namespace Zelk
