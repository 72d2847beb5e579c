#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/PreAcceptPanel.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// The root of a tab GUI: the property sheet whose pages are the tab pages that the GUI
// added. Its children are the pages' root elements, in the order they were added.
class ZELK_CORE_API TabPanel : public Visible {
public:
    TabPanel();
    ~TabPanel() override;

    const Vector<SmartPtr<Visible>>& getPanels() const noexcept { return getChildren(); }
    // The page the sheet shows: -1 while it has no page, else an index of getPanels. The first
    // page added is shown; only the user turns to another.
    int getSelectedIndex() const noexcept;

    // Raised when the user asks for help on the sheet.
    Signal<EventArg<TabPanel>>& getHelpSignal() noexcept { return helpSignal; }
    // Raised when the user accepts the settings, before they are taken; a slot refuses the
    // accept with PreAcceptPanel::cancel. Slots run in connection order.
    Signal<SmartPtr<PreAcceptPanel>>& getPreAcceptSignal() noexcept { return preAcceptSignal; }

protected:
    void describeState(String& out) const override;

private:
    friend class User;

    void selectPanel(int index);
    // Returns whether no slot cancelled.
    bool preAccept();
    void raiseHelp();

    int selectedIndex = 0;
    Signal<EventArg<TabPanel>> helpSignal;
    Signal<SmartPtr<PreAcceptPanel>> preAcceptSignal;
};

} // namespace Zelk::XUL
