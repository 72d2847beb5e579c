// A module that exports something, but no createPlugin: the host must refuse it.

#if defined(_WIN32)
#define MODULE_EXPORT __declspec(dllexport)
#else
#define MODULE_EXPORT
#endif

extern "C" MODULE_EXPORT int createPlugins() {
    return 0;
}
