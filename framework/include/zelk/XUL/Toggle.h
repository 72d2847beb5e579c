#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A control with a checked state: the part that check boxes and radio buttons share.
class ZELK_CORE_API Toggle : public Visible {
public:
    ~Toggle() override;

    bool isChecked() const noexcept { return checked; }
    // From code: raises no toggle signal, and setting the state the toggle already has does
    // nothing. A radio button checked from code unchecks the rest of its group, silently.
    virtual void setChecked(bool checked);

    // Raised when the user toggles the control (RadioButton: when the user's click checks it);
    // never from code.
    Signal<EventArg<Toggle>>& getToggleSignal() noexcept { return toggleSignal; }

protected:
    Toggle(const char* kind, WString id);

    void describeState(String& out) const override;
    void storeChecked(bool state) noexcept { checked = state; }
    void raiseToggle();

private:
    friend class User;

    // The user's click.
    virtual void userToggle() = 0;

    bool checked = false;
    Signal<EventArg<Toggle>> toggleSignal;
};

} // namespace Zelk::XUL
