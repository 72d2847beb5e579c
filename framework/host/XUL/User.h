#pragma once

#include "XUL/UserActionError.h"
#include "zelk/Colour.h"
#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/FileDialog.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// The person in front of the pages: every action that reaches a control from outside the
// program. The host and the tests act through it; plug-in code cannot, since this header is
// not among the framework headers a plug-in includes.
//
// An action is refused with UserActionError when a user could not take it: the control is
// disabled or hidden, stands inside a hidden element, or its page has closed; an entry that
// is hidden or outside the list cannot be chosen. A refused action changes nothing. An
// exception that a slot throws passes to the caller of the action, which is where the host
// records it.
//
// Each action raises what the control raises for the user (see each control's header):
// - click: the click signal; on a dialog's OK, Cancel or Help button then the accept,
//   cancel or help of the dialog;
// - choose: the selection moves, then the select signal with the entry's index;
// - type: the text, cut at the maximum length, is proposed to both text-change signals and
//   applied unless cancelled;
// - leave: the focus-lost signal;
// - toggle: a check box flips, then raises toggle; a radio becomes checked, the rest of its
//   group unchecked, then it raises toggle (a checked radio: nothing happens);
// - move: the scroll bar's position, clamped, and the change signal if it changed;
// - pick: the colour is stored, then the pick signal;
// - drop: the drop signal with the dragged entry's image and index; the image is unchanged;
// - choosePopupEntry: the popup-menu signal with the menu and the index;
// - pressOk / pressCancel / pressHelp on a dialog: its standard buttons; closeDialog is the
//   window's close box (cancel without a Cancel button);
// - on a tab GUI: pressOk raises the pre-accept signal and tells whether the accept went
//   through; pressHelp raises the help signal; selectPanel turns to a page;
// - chooseFile / cancelFile answer an open load or save dialog.
//
// The functions by id act on the controls of the GUI the User was made for and refuse ids
// it lacks and controls of another kind; the static ones act on a control directly.
class ZELK_HOST_API User {
public:
    explicit User(SmartPtr<GUI> gui);

    GUI& getGUI() const noexcept { return *gui; }

    void click(const WString& id);
    void choose(const WString& id, int index);
    // Chooses the first entry holding the value; refused when no visible entry holds it.
    void chooseValue(const WString& id, const WString& value);
    void type(const WString& id, const WString& text);
    void leave(const WString& id);
    void toggle(const WString& id);
    void move(const WString& id, int position);
    void pick(const WString& id, const Colour& colour);
    // Drags entry `index` of the list box `listId` onto the image `imageId`.
    void drop(const WString& listId, int index, const WString& imageId);
    void choosePopupEntry(const WString& imageId, int index);
    // The first menu entry holding the value.
    void choosePopupValue(const WString& imageId, const WString& value);
    // On a dialog GUI: its standard buttons. On a tab GUI: pressOk gives whether the
    // settings were accepted (no pre-accept slot cancelled); the dialog forms give whether
    // the page closed.
    bool pressOk();
    bool pressCancel();
    void pressHelp();
    bool closeDialog();
    void selectPanel(int index);

    static void click(Button& button);
    static void choose(ComboBox& combo, int index);
    static void choose(ListBox& list, int index);
    static void type(TextBox& box, const WString& text);
    static void leave(Visible& control);
    static void toggle(Toggle& toggle);
    static void move(ScrollBar& bar, int position);
    static void pick(ColorPicker& picker, const Colour& colour);
    static void drop(ListBox& source, int index, StaticImage& target);
    // A drop of any data, as from another program; `sourceIndex` -1 for none.
    static void drop(StaticImage& target, SmartPtr<RefCount> data, int sourceIndex);
    static void choosePopupEntry(StaticImage& image, int index);
    static bool pressOk(SubDialog& dialog);
    static bool pressCancel(SubDialog& dialog);
    static void pressHelp(SubDialog& dialog);
    static bool closeDialog(SubDialog& dialog);
    static bool pressOk(TabPanel& panel);
    static bool pressCancel(TabPanel& panel);
    static void pressHelp(TabPanel& panel);
    static void selectPanel(TabPanel& panel, int index);

    // The answers to an open file chooser; refused when it is not open.
    static void chooseFile(FileDialog& dialog, const WString& path);
    static void cancelFile(FileDialog& dialog);

    // The host closes the page, as when its modal run must end: a dialog's cancel signal is
    // raised and the page closes whatever the slots say. Never refused.
    static void forceCancel(GUI& gui);

    // Throws UserActionError unless the user could act on the control now.
    static void checkReachable(const Visible& control, const char* action);

private:
    // Clicks one of the dialog's standard buttons; gives whether the page closed.
    static bool pressButton(SubDialog& dialog, const SmartPtr<Button>& button, const char* name);
    template <class T>
    T& find(const WString& id, const char* action) const;
    // The root of the GUI as a dialog or a tab panel; refused otherwise.
    SubDialog* rootDialog() const;
    TabPanel* rootPanel() const;

    SmartPtr<GUI> gui;
};

} // namespace Zelk::XUL
