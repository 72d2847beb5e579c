#pragma once

// The framework ships as shared libraries: the core and the driver library, and the headless
// host. On Windows their classes and functions are exported from the DLLs and imported by
// the plug-in, the host and the tests. Elsewhere the libraries are built with hidden
// visibility and these macros give the shared names default visibility, so that the Linux
// build refuses exactly what the Windows link would.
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
#if defined(ZELK_HOST_BUILD)
#define ZELK_HOST_API __declspec(dllexport)
#else
#define ZELK_HOST_API __declspec(dllimport)
#endif
#else
#define ZELK_CORE_API __attribute__((visibility("default")))
#define ZELK_DRIVER_API __attribute__((visibility("default")))
#define ZELK_HOST_API __attribute__((visibility("default")))
#endif
