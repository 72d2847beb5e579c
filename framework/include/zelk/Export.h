#pragma once

// The framework ships as two shared libraries, the core and the driver library. On Windows
// their classes and functions are exported from the DLLs and imported by the plug-in and
// the host; elsewhere the default visibility already shares them.
#if defined(_WIN32)
#if defined(ZELK_CORE_BUILD)
#define ZELK_CORE_API __declspec(dllexport)
#else
#define ZELK_CORE_API __declspec(dllimport)
#endif
#if defined(ZELK_DRIVER_BUILD)
#define ZELK_DRIVER_API __declspec(dllexport)
#else
#define ZELK_DRIVER_API __declspec(dllimport)
#endif
#else
#define ZELK_CORE_API
#define ZELK_DRIVER_API
#endif
