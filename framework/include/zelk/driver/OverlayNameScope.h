#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/GUI.h"

class UIHost;

// Asks the user for the name of an overlay that a print job will create. After start, the
// model's "OverlayImageName" holds the name given, or is empty when none was given.
class ZELK_DRIVER_API OverlayNameScope {
public:
    OverlayNameScope(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui);
    ~OverlayNameScope();

    void start();

private:
    UIHost& host;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
};
