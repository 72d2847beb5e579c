#pragma once

#include "zelk/Export.h"

#include <cstddef>

namespace Zelk {

// The framework heap. Every framework object and every string or container of the program
// takes its memory from here.

// Returns null when the heap refuses the request (always for a pending injected failure).
ZELK_CORE_API void* rawAllocate(std::size_t size) noexcept;
ZELK_CORE_API void rawFree(void* memory) noexcept;

// For tests: the next `count` calls of rawAllocate return null. A later call replaces the
// count; zero switches injected failures off.
ZELK_CORE_API void failNextAllocations(std::size_t count) noexcept;
// For tests: the next `successes` calls of rawAllocate go through, the `count` after them
// return null, so that a test can reach each allocation of an operation in turn. Replaces
// what failNextAllocations set, and the other way round.
ZELK_CORE_API void failAllocationsAfter(std::size_t successes, std::size_t count) noexcept;
ZELK_CORE_API std::size_t pendingAllocationFailures() noexcept;
// For tests: how many allocations still go through before the pending failures begin.
ZELK_CORE_API std::size_t pendingAllocationSuccesses() noexcept;

} // namespace Zelk
