#pragma once

// What the fuzz targets that work on files share: a folder of their own and a way to stop.

#include "zelk/String.h"
#include "zelk/Text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace Fuzzing {

// A libFuzzer finding: the message goes to the error stream and the abort makes the fuzzer
// keep the input that led there.
[[noreturn]] inline void fail(const char* what, const Zelk::String& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

[[noreturn]] inline void fail(const char* what, const Zelk::WString& detail) {
    fail(what, Zelk::toNarrow(detail));
}

// A folder below the system's temporary folder named after the target and the process, so that
// fuzzing jobs run side by side never share one. Nothing removes it: libFuzzer ends the
// process without running destructors, and the system's temporary folder is cleared anyway.
inline std::filesystem::path processFolder(const std::string& name) {
#if defined(_WIN32)
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(process));
}

} // namespace Fuzzing
