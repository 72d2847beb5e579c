#include "Driver/PluginModule.h"

#include "Driver/HostError.h"
#include "zelk/Text.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

Zelk::String named(const Zelk::File& path) {
    return "the plug-in module \"" + path.getNarrowPath() + "\"";
}

#if defined(_WIN32)

Zelk::String lastError() {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    Zelk::String message =
        length ? Zelk::toNarrow(std::wstring_view(text, length)) : "unknown error";
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

void* open(const Zelk::File& path) {
    return LoadLibraryW(path.getPath().c_str());
}

void* find(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void close(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
}

#else

Zelk::String lastError() {
    const char* text = dlerror();
    return text ? Zelk::String(text) : Zelk::String("unknown error");
}

void* open(const Zelk::File& path) {
    // Local: two modules may both export createPlugin.
    return dlopen(path.getNativePath().c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* find(void* handle, const char* name) {
    dlerror();
    return dlsym(handle, name);
}

void close(void* handle) {
    dlclose(handle);
}

#endif

} // namespace

PluginModule::PluginModule(const Zelk::File& path)
    : path(path) {
    if (!path.exists())
        throw HostError(named(path) + " does not exist");
    handle = open(path);
    if (!handle)
        throw HostError("cannot load " + named(path) + ": " + lastError());
    void* entry = find(handle, "createPlugin");
    if (!entry) {
        close(handle);
        throw HostError(named(path) + " exports no createPlugin");
    }
    createPlugin = reinterpret_cast<CreatePluginFunction>(entry);
}

const char* PluginModule::getSuffix() noexcept {
#if defined(_WIN32)
    return ".dll";
#else
    return ".so";
#endif
}

PluginModule::~PluginModule() {
    close(handle);
}
