#pragma once

#include "zelk/Export.h"

namespace Zelk {

// Reports a broken invariant and ends the process. It stays in optimised builds: a broken
// reference count or signal list corrupts memory later in ways that are much harder to find.
[[noreturn]] ZELK_CORE_API void assertionFailed(const char* message, const char* file, int line);

} // namespace Zelk

#define ZELK_ASSERT(condition, message)                                                            \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::Zelk::assertionFailed(message, __FILE__, __LINE__);                                  \
    } while (false)
