#include "zelk/XUL/SubDialog.h"

#include "XUL/Message.h"
#include "zelk/Exception.h"
#include "zelk/XUL/GUI.h"

namespace Zelk::XUL {

SubDialog::SubDialog(WString id, bool withOk, bool withCancel, bool withHelp)
    : Visible("dialog", std::move(id)) {
    if (withOk)
        okButton = makeButton(L"ok", L"OK", Button::Role::accept);
    if (withCancel)
        cancelButton = makeButton(L"cancel", L"Cancel", Button::Role::cancel);
    if (withHelp)
        helpButton = makeButton(L"help", L"Help", Button::Role::help);
}

SubDialog::~SubDialog() {
    // The plug-in may keep a button (the OK button) beyond the dialog.
    for (Button* button : {okButton.get(), cancelButton.get(), helpButton.get()})
        if (button)
            button->dialog = nullptr;
}

SmartPtr<Button> SubDialog::makeButton(const wchar_t* id, const wchar_t* label, Button::Role role) {
    SmartPtr<Button> button = makeCounted<Button>(WString(id));
    button->setLabel(WString(label));
    button->role = role;
    button->dialog = this;
    appendChild(button);
    return button;
}

void SubDialog::show() {
    GUI* gui = getGUI();
    if (!gui)
        throw Exception(Message::plain(getName()) +
                        ": cannot be shown: the GUI that held the page was released");
    gui->showModal();
}

bool SubDialog::accept() {
    SmartPtr<SubDialog> self(this);
    SubDialogEventArg argument(*this);
    acceptSignal.raise(argument);
    if (argument.isVetoed())
        return false;
    close(true);
    return true;
}

bool SubDialog::cancel(bool forced) {
    SmartPtr<SubDialog> self(this);
    SubDialogEventArg argument(*this);
    cancelSignal.raise(argument);
    if (argument.isVetoed() && !forced)
        return false;
    close(false);
    return true;
}

void SubDialog::help() {
    SmartPtr<SubDialog> self(this);
    SubDialogEventArg argument(*this);
    helpSignal.raise(argument);
}

void SubDialog::close(bool accepted) {
    if (GUI* gui = getGUI())
        gui->endModal(accepted);
}

} // namespace Zelk::XUL
