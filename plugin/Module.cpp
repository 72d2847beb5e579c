// The module's entry points. The module keeps no state of its own: everything lives in the
// plug-in object that createPlugin makes.

#include "plugin/EffectPlugin.h"

#include "zelk/Exception.h"
#include "zelk/IPlugin.h"

#include <new>
#include <type_traits>

#if defined(_WIN32)
#include <windows.h>

#define EFFECT_EXPORT __declspec(dllexport)

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
#else
#define EFFECT_EXPORT __attribute__((visibility("default")))
#endif

// The host calls this across the module boundary, where an exception would take the host
// down: a framework error while the plug-in is built frees what was built and gives null.
extern "C" EFFECT_EXPORT Zelk::IPlugin*
createPlugin(Zelk::Host& host, Zelk::PropertyManager properties, const Zelk::String& name, void*,
             Zelk::SmartPtr<Zelk::Services::Library> library) {
    if (name != "effect")
        return nullptr;
    try {
        return new Zelk::XUL::EffectPlugin(host, name, properties, library);
    } catch (const Zelk::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

static_assert(std::is_same_v<decltype(&createPlugin), CreatePluginFunction>,
              "createPlugin must have the signature the host loads it with");
