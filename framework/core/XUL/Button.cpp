#include "zelk/XUL/Button.h"

#include "zelk/XUL/SubDialog.h"

namespace Zelk::XUL {

Button::Button(WString id)
    : Visible("button", std::move(id)) {}

Button::~Button() = default;

void Button::userClick() {
    SmartPtr<Button> self(this);
    clickSignal.raise(EventArg<Button>(self));
    // A click slot may have released the dialog; its destructor then cleared `dialog`.
    SubDialog* owner = dialog;
    if (!owner)
        return;
    switch (role) {
    case Role::accept:
        owner->accept();
        break;
    case Role::cancel:
        owner->cancel(false);
        break;
    case Role::help:
        owner->help();
        break;
    case Role::plain:
        break;
    }
}

} // namespace Zelk::XUL
