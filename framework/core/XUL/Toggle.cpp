#include "zelk/XUL/Toggle.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

Toggle::Toggle(const char* kind, WString id)
    : Visible(kind, std::move(id)) {}

Toggle::~Toggle() = default;

void Toggle::setChecked(bool state) {
    checked = state;
}

void Toggle::describeState(String& out) const {
    StateText::appendFlag(out, "checked", checked);
}

void Toggle::raiseToggle() {
    toggleSignal.raise(EventArg<Toggle>(SmartPtr<Toggle>(this)));
}

} // namespace Zelk::XUL
