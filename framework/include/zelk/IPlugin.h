#pragma once

#include "zelk/Export.h"
#include "zelk/NonCopyable.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/RefCount.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

namespace Zelk {

class Host;

// A plug-in as the host drives it. The host calls, in this order: the module's createPlugin
// (which constructs the plug-in), configureUI with a GUI, later the GUI's ready signal, and
// at the end the virtual destructor, through the plug-in's last reference.
class ZELK_DRIVER_API IPlugin : public virtual RefCount, private NonCopyable {
public:
    virtual void create() = 0;
    virtual void initialise() = 0;
    virtual void configureUI(SmartPtr<XUL::GUI> gui) = 0;
    // Called without any GUI; the result tells the host whether the plug-in wants one.
    virtual bool rootlessActivation() = 0;
    // Implemented by UIPlugin; plug-ins leave them as they are.
    virtual const String& getName() const = 0;
    virtual Property& getPluginProperties() = 0;
    virtual SmartPtr<Services::Library> getPluginLibrary() const = 0;

    Host& getHost() const noexcept { return *host; }
    // The host's answer for this plug-in (its configuration decides).
    bool isEnabled() const;
    // Opens the plug-in's help through the host.
    void showHelp();

protected:
    explicit IPlugin(Host& host);
    ~IPlugin() override;

private:
    Host* host;
};

} // namespace Zelk

// The module's one export. The host passes itself, its properties (the plug-in's own copy),
// the plug-in name it wants, a reserved pointer and its resource library; the result is a
// plug-in with no reference yet, or null.
using CreatePluginFunction = Zelk::IPlugin* (*)(Zelk::Host& host, Zelk::PropertyManager properties,
                                                const Zelk::String& name, void* reserved,
                                                Zelk::SmartPtr<Zelk::Services::Library> library);
