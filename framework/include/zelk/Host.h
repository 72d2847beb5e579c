#pragma once

#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

namespace Zelk {

// The property-sheet host as every plug-in sees it.
class ZELK_DRIVER_API Host {
public:
    virtual ~Host();

    // The host's properties: "UIMode", the user folder "zelkframe.user.path", ...
    virtual Property& getProperties() = 0;
    // The GUI that holds the plug-ins' pages; dialogs are opened from it, and getElement on
    // it searches every page it holds.
    virtual SmartPtr<XUL::GUI> getGUI() = 0;
    virtual SmartPtr<Services::Library> getLibrary() = 0;
    // Opens a help file at a topic; a headless host records the request.
    virtual void showHelp(const WString& file, const WString& topic) = 0;

    // What IPlugin::isEnabled and IPlugin::showHelp ask.
    virtual bool isPluginEnabled(const String& name) = 0;
    virtual void showPluginHelp(const String& name) = 0;
};

} // namespace Zelk
