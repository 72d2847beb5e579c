#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Toggle.h"

namespace Zelk::XUL {

// One choice of a radio group: the radios whose nearest enclosing element of the kind
// "radiogroup" is the same. At most one radio of a group is checked.
//
// The user's click on an unchecked radio checks it, unchecks the rest of its group (which
// raise nothing) and then raises the toggle signal of this radio only. A click on the radio
// that is already checked changes nothing and raises nothing.
//
// Toggle is a virtual base, so a SmartPtr<RadioButton> converts to a SmartPtr<Toggle>.
class ZELK_CORE_API RadioButton : public virtual Toggle {
public:
    explicit RadioButton(WString id);
    ~RadioButton() override;

    void setChecked(bool checked) override;

    // The radios of this radio's group in page order, this one included; only this radio
    // while it is outside any radio group.
    Vector<SmartPtr<RadioButton>> getGroup() const;

private:
    void userToggle() override;
    // Checks this radio and unchecks the rest of its group; throws std::bad_alloc, changing
    // nothing, when the group cannot be gathered.
    void checkAlone();
};

} // namespace Zelk::XUL
