#pragma once

#include "zelk/Memory.h"

#include <cstddef>
#include <limits>
#include <new>

namespace Zelk {

// Stateless allocator of every string and container of the program: memory comes from the
// framework heap, and a refused request throws std::bad_alloc.
template <class T>
class Allocator {
public:
    using value_type = T;

    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void* memory = rawAllocate(count * sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { rawFree(memory); }
};

template <class T, class U>
bool operator==(const Allocator<T>&, const Allocator<U>&) noexcept {
    return true;
}

} // namespace Zelk
