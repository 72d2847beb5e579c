#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

class SubDialog;

class ZELK_CORE_API Button : public Visible {
public:
    explicit Button(WString id);
    ~Button() override;

    // Raised when the user clicks the button; never from code. On a dialog's OK, Cancel or
    // Help button the dialog's accept, cancel or help follows once every click slot ran.
    Signal<EventArg<Button>>& getClickSignal() noexcept { return clickSignal; }

private:
    friend class SubDialog;
    friend class User;

    enum class Role { plain, accept, cancel, help };

    void userClick();

    Role role = Role::plain;
    // The dialog whose standard button this is; cleared when the dialog goes.
    SubDialog* dialog = nullptr;
    Signal<EventArg<Button>> clickSignal;
};

} // namespace Zelk::XUL
