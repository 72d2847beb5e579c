#pragma once

#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// The root of a dialog page, with its standard buttons as its first children: OK, Cancel and
// Help, each only when the page asks for it, with the ids "ok", "cancel" and "help".
//
// OK raises the accept signal and closes the page unless a slot vetoed; Cancel (or closing
// the page) raises the cancel signal and closes the page unless a slot vetoed; Help raises
// the help signal and leaves the page open. Only the user (the host) presses the buttons.
class ZELK_CORE_API SubDialog : public Visible {
public:
    SubDialog(WString id, bool withOk = true, bool withCancel = true, bool withHelp = true);
    ~SubDialog() override;

    // Runs the page modally: the same as GUI::showModal on the GUI that holds the page. It
    // returns when the page has closed; the page's handlers run inside it. Throws
    // Zelk::Exception when no GUI holds the page any more.
    void show();

    // Empty when the page has no such button.
    SmartPtr<Button> getOkButton() const { return okButton; }
    SmartPtr<Button> getCancelButton() const { return cancelButton; }
    SmartPtr<Button> getHelpButton() const { return helpButton; }

    Signal<SubDialogEventArg&>& getAcceptSignal() noexcept { return acceptSignal; }
    Signal<SubDialogEventArg&>& getCancelSignal() noexcept { return cancelSignal; }
    Signal<SubDialogEventArg&>& getHelpSignal() noexcept { return helpSignal; }

private:
    friend class Button;
    friend class GUI;
    friend class User;

    // Each returns whether the page closed.
    bool accept();
    // A forced cancel (the host closing the page) closes it whatever the slots say.
    bool cancel(bool forced);
    void help();
    void close(bool accepted);

    SmartPtr<Button> makeButton(const wchar_t* id, const wchar_t* label, Button::Role role);

    SmartPtr<Button> okButton;
    SmartPtr<Button> cancelButton;
    SmartPtr<Button> helpButton;
    Signal<SubDialogEventArg&> acceptSignal;
    Signal<SubDialogEventArg&> cancelSignal;
    Signal<SubDialogEventArg&> helpSignal;
};

} // namespace Zelk::XUL
