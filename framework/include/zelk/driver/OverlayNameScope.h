#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/GUI.h"

class UIHost;

// Asks the user for the name of an overlay that a print job will create, on the page
// chrome://base/content/dlg_overlayname.xul (its text box "tb_OverlayName", OK and Cancel).
class ZELK_DRIVER_API OverlayNameScope {
public:
    static constexpr const wchar_t* pageUrl = L"chrome://base/content/dlg_overlayname.xul";
    static constexpr const wchar_t* nameBoxId = L"tb_OverlayName";

    // The page opens from `gui`, the tab's GUI; from the host's GUI when `gui` is empty.
    OverlayNameScope(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui);
    ~OverlayNameScope();

    // Runs the page modally. When it returns, the model's "OverlayImageName" holds the text
    // the user accepted, as typed; it is set to the empty text when the user cancelled, the
    // page could not be opened or run, or the page has no name box, so that no earlier name
    // is taken for the answer. Either way the value is sent as one transition (flags false,
    // true).
    void start();

private:
    Zelk::WString askName();
    void sendName(const Zelk::WString& name);

    UIHost& host;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
};
