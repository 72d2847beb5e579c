#include "zelk/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Zelk {

void assertionFailed(const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

} // namespace Zelk
