// The demo module's one export. It answers to the name "effect", since the host asks for the
// Effect tab; "throw" makes it fail, any other name gives no plug-in.

#include "support/demo/DemoPlugin.h"

#include "zelk/Exception.h"
#include "zelk/IPlugin.h"

#include <utility>

#if defined(_WIN32)
#define DEMO_EXPORT __declspec(dllexport)
#else
#define DEMO_EXPORT
#endif

extern "C" DEMO_EXPORT Zelk::IPlugin*
createPlugin(Zelk::Host& host, Zelk::PropertyManager properties, const Zelk::String& name, void*,
             Zelk::SmartPtr<Zelk::Services::Library> library) {
    if (name == "throw")
        throw Zelk::Exception("createPlugin was told to fail");
    if (name != "effect")
        return nullptr;
    return new Demo::DemoPlugin(host, name, properties, std::move(library));
}
