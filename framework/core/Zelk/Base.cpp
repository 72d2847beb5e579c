#include "zelk/Base.h"

#include "zelk/Memory.h"

namespace Zelk {

void* Base::operator new(std::size_t size) noexcept {
    return rawAllocate(size);
}

void Base::operator delete(void* memory) noexcept {
    rawFree(memory);
}

Base::~Base() = default;

} // namespace Zelk
