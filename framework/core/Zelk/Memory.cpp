#include "zelk/Memory.h"

#include <cstdlib>

namespace Zelk {

namespace {
// The program's objects live on one user-interface thread, so a plain counter serves.
std::size_t injectedFailures = 0;
std::size_t successesBeforeFailures = 0;
} // namespace

void* rawAllocate(std::size_t size) noexcept {
    if (injectedFailures > 0) {
        if (successesBeforeFailures > 0) {
            --successesBeforeFailures;
        } else {
            --injectedFailures;
            return nullptr;
        }
    }
    // malloc(0) may yield null, which callers would take for a refusal.
    return std::malloc(size == 0 ? 1 : size);
}

void rawFree(void* memory) noexcept {
    std::free(memory);
}

void failNextAllocations(std::size_t count) noexcept {
    failAllocationsAfter(0, count);
}

void failAllocationsAfter(std::size_t successes, std::size_t count) noexcept {
    successesBeforeFailures = count > 0 ? successes : 0;
    injectedFailures = count;
}

std::size_t pendingAllocationFailures() noexcept {
    return injectedFailures;
}

std::size_t pendingAllocationSuccesses() noexcept {
    return injectedFailures > 0 ? successesBeforeFailures : 0;
}

} // namespace Zelk
