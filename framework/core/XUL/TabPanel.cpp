#include "zelk/XUL/TabPanel.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

TabPanel::TabPanel()
    : Visible("tabpanel", WString()) {}

TabPanel::~TabPanel() = default;

int TabPanel::getSelectedIndex() const noexcept {
    const int count = static_cast<int>(getChildren().size());
    if (count == 0)
        return -1;
    return selectedIndex < count ? selectedIndex : count - 1;
}

void TabPanel::describeState(String& out) const {
    StateText::appendField(out, "selected", static_cast<long long>(getSelectedIndex()));
}

void TabPanel::selectPanel(int index) {
    selectedIndex = index;
}

bool TabPanel::preAccept() {
    SmartPtr<TabPanel> self(this);
    SmartPtr<PreAcceptPanel> panel = makeCounted<PreAcceptPanel>();
    preAcceptSignal.raise(panel);
    return !panel->isCancelled();
}

void TabPanel::raiseHelp() {
    helpSignal.raise(EventArg<TabPanel>(SmartPtr<TabPanel>(this)));
}

} // namespace Zelk::XUL
