/*
 * Turns a user's act on a control into the control's own user call, after checks that can refuse
 * it with an exception. The overloads that take an id look the control up in the held GUI and pass
 * it to the static overloads, which check that it is reachable, so both routes obey the same
 * rules. Overloads without a control start at the GUI's root and branch on its being a dialog or a
 * tab panel. Checks come before the call that raises signals, since slots may then close or
 * release the page.
 */
#include "XUL/User.h"

#include "zelk/Text.h"

#include <string>

namespace Zelk::XUL {

namespace {

// Copies by length, not up to a terminator, so a text with an embedded zero arrives whole in the
// message.
std::string plain(const String& text) {
    return std::string(text.data(), text.size());
}

std::string quoted(const WString& text) {
    std::string out = "\"";
    out += plain(toNarrow(text));
    return out + "\"";
}

// "on chrome://...": where the control is, for the message.
std::string where(const Visible& control) {
    const GUI* gui = control.getGUI();
    // A control without a page is itself a reason for refusal, so the message must still be built:
    // it just lacks the " on ..." part.
    if (!gui)
        return std::string();
    return " on " + plain(toNarrow(gui->getUrl()));
}

// Builds "cannot click NAME on URL: it is disabled" from its parts. It does not return, and
// callers rely on that: they use the checked pointer or index right after it, and some bool
// functions end with it instead of a return.
[[noreturn]] void refuse(const Visible& control, const char* action, const std::string& reason) {
    throw UserActionError(std::string("cannot ") + action + " " + plain(control.getName()) +
                          where(control) + ": " + reason);
}

// With 3 entries, indexes 0 to 2 pass and 3 or -1 is refused. The range test must stay first,
// because getItem is then called with the index.
void checkEntry(const Visible& control, const char* action, const ListData& list, int index) {
    if (index < 0 || index >= list.getCount())
        refuse(control, action,
               "it has no entry " + std::to_string(index) + " (" + std::to_string(list.getCount()) +
                   " entries)");
    if (list.getItem(index).isHidden())
        refuse(control, action, "its entry " + std::to_string(index) + " is hidden");
}

bool hasClosed(const Visible& control) {
    const GUI* gui = control.getGUI();
    return gui && gui->isClosed();
}

} // namespace

// The actions by id and on the root dereference the GUI without a test, so it must not be empty.
User::User(SmartPtr<GUI> gui)
    : gui(std::move(gui)) {}

// ---- Checks

void User::checkReachable(const Visible& control, const char* action) {
    // The first failing test gives the reason in the message. The null test must precede isClosed,
    // which is called on the page.
    const GUI* page = control.getGUI();
    if (!page)
        refuse(control, action, "it is on no page that is shown");
    if (page->isClosed())
        refuse(control, action, "its page has closed");
    if (!control.isEnabled())
        refuse(control, action, "it is disabled");
    if (!control.isVisible())
        refuse(control, action, "it is hidden");
    // A control can be visible itself and still stand in a hidden element, so the whole parent
    // chain is walked. This walk looks at visibility alone, not at whether a parent is enabled.
    for (const Visible* up = control.getParent(); up; up = up->getParent())
        if (!up->isVisible())
            refuse(control, action, "it stands inside the hidden " + plain(up->getName()));
}

template <class T>
T& User::find(const WString& id, const char* action) const {
    // This reference ends when the function returns, and the result does not own the control;
    // something else, such as the page, must keep it alive while the caller acts on it.
    SmartPtr<Visible> element = gui->getElement(id);
    if (!element)
        throw UserActionError(std::string("cannot ") + action + " " + quoted(id) + " on " +
                              plain(toNarrow(gui->getUrl())) + ": no control has this id");
    T* control = dynamic_cast<T*>(element.get());
    if (!control)
        refuse(*element, action, "the action does not apply to this kind of control");
    return *control;
}

// Gives null for a root of another kind, so callers can try the dialog first, then the tab panel,
// and refuse when neither fits.
SubDialog* User::rootDialog() const {
    return dynamic_cast<SubDialog*>(gui->getRoot().get());
}

TabPanel* User::rootPanel() const {
    return dynamic_cast<TabPanel*>(gui->getRoot().get());
}

// ---- Actions on controls

void User::click(Button& button) {
    checkReachable(button, "click");
    button.userClick();
}

void User::choose(ComboBox& combo, int index) {
    checkReachable(combo, "choose in");
    checkEntry(combo, "choose in", *combo.getListData(), index);
    combo.userChoose(index);
}

void User::choose(ListBox& list, int index) {
    checkReachable(list, "choose in");
    checkEntry(list, "choose in", *list.getListData(), index);
    list.userChoose(index);
}

void User::type(TextBox& box, const WString& text) {
    checkReachable(box, "type into");
    box.userType(text);
}

void User::leave(Visible& control) {
    checkReachable(control, "leave");
    control.raiseFocusLost();
}

void User::toggle(Toggle& toggle) {
    checkReachable(toggle, "toggle");
    toggle.userToggle();
}

void User::move(ScrollBar& bar, int position) {
    checkReachable(bar, "move");
    bar.userMove(position);
}

void User::pick(ColorPicker& picker, const Colour& colour) {
    checkReachable(picker, "pick a colour with");
    picker.userPick(colour);
}

// Source, entry and target are all checked before the drop is raised, so a hidden target refuses
// the drag before any slot has run.
void User::drop(ListBox& source, int index, StaticImage& target) {
    checkReachable(source, "drag from");
    const ListData& list = *source.getListData();
    checkEntry(source, "drag from", list, index);
    checkReachable(target, "drop on");
    target.userDrop(SmartPtr<RefCount>(list.getItem(index).getImage().get()), index);
}

// The data and the source index pass through unchecked, which lets -1 stand for a drop that comes
// from no list.
void User::drop(StaticImage& target, SmartPtr<RefCount> data, int sourceIndex) {
    checkReachable(target, "drop on");
    target.userDrop(std::move(data), sourceIndex);
}

void User::choosePopupEntry(StaticImage& image, int index) {
    checkReachable(image, "open the popup menu of");
    const int count = image.getPopupMenuData()->getCount();
    if (index < 0 || index >= count)
        refuse(image, "choose in the popup menu of",
               "the menu has no entry " + std::to_string(index) + " (" + std::to_string(count) +
                   " entries)");
    image.userChoosePopup(index);
}

bool User::pressButton(SubDialog& dialog, const SmartPtr<Button>& button, const char* name) {
    // A click slot may release the page; the answer is read from it afterwards.
    SmartPtr<SubDialog> keep(&dialog);
    // The joined action text is a temporary, but it lives until refuse has thrown, so the pointer
    // taken from it stays valid.
    if (!button)
        refuse(dialog, ("press " + std::string(name) + " on").c_str(),
               "it has no " + std::string(name) + " button");
    // Going through click puts the button through the reachability checks, so a disabled OK button
    // is refused under its own name.
    click(*button);
    return hasClosed(dialog);
}

bool User::pressOk(SubDialog& dialog) {
    return pressButton(dialog, dialog.getOkButton(), "OK");
}

bool User::pressCancel(SubDialog& dialog) {
    return pressButton(dialog, dialog.getCancelButton(), "Cancel");
}

void User::pressHelp(SubDialog& dialog) {
    pressButton(dialog, dialog.getHelpButton(), "Help");
}

// Calls the dialog directly and not through a button, so it also works for a dialog that has no
// Cancel button.
bool User::closeDialog(SubDialog& dialog) {
    checkReachable(dialog, "close");
    return dialog.cancel(false);
}

bool User::pressOk(TabPanel& panel) {
    checkReachable(panel, "accept the settings of");
    SmartPtr<TabPanel> keep(&panel);
    // A false result leaves the page open. The page is fetched only after this call, since a slot
    // may have changed or closed it.
    if (!panel.preAccept())
        return false;
    // A sheet that runs modally closes on OK; the host's own sheet stays for the next action.
    if (GUI* page = panel.getGUI(); page && page->isModalOpen())
        page->endModal(true);
    // True means the settings were accepted, even when no modal run was there to end; the dialog
    // overload instead tells whether the page closed.
    return true;
}

bool User::pressCancel(TabPanel& panel) {
    checkReachable(panel, "cancel the settings of");
    if (GUI* page = panel.getGUI(); page && page->isModalOpen())
        page->endModal(false);
    return true;
}

void User::pressHelp(TabPanel& panel) {
    checkReachable(panel, "ask for help on");
    panel.raiseHelp();
}

void User::selectPanel(TabPanel& panel, int index) {
    checkReachable(panel, "turn the page of");
    // The size is cast to int so that a negative index compares as negative; against an unsigned
    // size, -1 would become a huge number.
    const int count = static_cast<int>(panel.getPanels().size());
    if (index < 0 || index >= count)
        refuse(panel, "turn the page of",
               "it has no page " + std::to_string(index) + " (" + std::to_string(count) +
                   " pages)");
    panel.selectPanel(index);
}

// A file dialog is not passed to refuse, which needs a Visible, so the error is built here.
void User::chooseFile(FileDialog& dialog, const WString& path) {
    if (!dialog.isOpen())
        throw UserActionError("cannot choose the file " + quoted(path) +
                              ": no file dialog is open");
    dialog.choose(path);
}

void User::cancelFile(FileDialog& dialog) {
    if (!dialog.isOpen())
        throw UserActionError("cannot cancel a file dialog: none is open");
    dialog.cancel();
}

void User::forceCancel(GUI& page) {
    // Slots that run during the close may drop the last other reference to the page; this one
    // keeps it alive until closeByHost returns.
    SmartPtr<GUI> keep(&page);
    page.closeByHost();
}

// ---- Actions by id

void User::click(const WString& id) {
    click(find<Button>(id, "click"));
}

void User::choose(const WString& id, int index) {
    SmartPtr<Visible> element = gui->getElement(id);
    if (auto* list = dynamic_cast<ListBox*>(element.get())) {
        choose(*list, index);
        return;
    }
    // Reached for a combo box, a missing id or another kind of control; find lets the first
    // through and words the refusal for the others.
    choose(find<ComboBox>(id, "choose in"), index);
}

void User::chooseValue(const WString& id, const WString& value) {
    SmartPtr<Visible> element = gui->getElement(id);
    auto* control = dynamic_cast<ListControl*>(element.get());
    if (!control) {
        // Called for its refusal, which tells a missing id from a control of another kind.
        find<ListControl>(id, "choose in");
        return;
    }
    const ListData& list = *control->getListData();
    for (int i = 0; i < list.getCount(); ++i) {
        // Hidden entries are skipped but still counted: with the values A (hidden), B, A, asking
        // for A chooses index 2.
        if (list.getItem(i).getValue() != value || list.getItem(i).isHidden())
            continue;
        choose(id, i);
        return;
    }
    refuse(*control, "choose in", "no visible entry holds the value " + quoted(value));
}

void User::type(const WString& id, const WString& text) {
    type(find<TextBox>(id, "type into"), text);
}

void User::leave(const WString& id) {
    leave(find<Visible>(id, "leave"));
}

void User::toggle(const WString& id) {
    toggle(find<Toggle>(id, "toggle"));
}

void User::move(const WString& id, int position) {
    move(find<ScrollBar>(id, "move"), position);
}

void User::pick(const WString& id, const Colour& colour) {
    pick(find<ColorPicker>(id, "pick a colour with"), colour);
}

void User::drop(const WString& listId, int index, const WString& imageId) {
    // C++ leaves the order of the two lookups open, so when both ids are missing, either one may
    // be named in the error.
    drop(find<ListBox>(listId, "drag from"), index, find<StaticImage>(imageId, "drop on"));
}

void User::choosePopupEntry(const WString& imageId, int index) {
    choosePopupEntry(find<StaticImage>(imageId, "open the popup menu of"), index);
}

void User::choosePopupValue(const WString& imageId, const WString& value) {
    StaticImage& image = find<StaticImage>(imageId, "open the popup menu of");
    SmartPtr<PopupMenuData> menu = image.getPopupMenuData();
    for (int i = 0; i < menu->getCount(); ++i) {
        if (menu->getValue(i) == value) {
            // Reachability is checked here, after the search, so a value that is not in the menu
            // is reported first even for a disabled image.
            choosePopupEntry(image, i);
            return;
        }
    }
    refuse(image, "choose in the popup menu of", "no entry holds the value " + quoted(value));
}

bool User::pressOk() {
    if (SubDialog* dialog = rootDialog())
        return pressOk(*dialog);
    if (TabPanel* panel = rootPanel())
        return pressOk(*panel);
    refuse(*gui->getRoot(), "press OK on", "the page has no OK");
}

bool User::pressCancel() {
    if (SubDialog* dialog = rootDialog())
        return pressCancel(*dialog);
    if (TabPanel* panel = rootPanel())
        return pressCancel(*panel);
    refuse(*gui->getRoot(), "press Cancel on", "the page has no Cancel");
}

void User::pressHelp() {
    if (SubDialog* dialog = rootDialog()) {
        pressHelp(*dialog);
        return;
    }
    if (TabPanel* panel = rootPanel()) {
        pressHelp(*panel);
        return;
    }
    refuse(*gui->getRoot(), "press Help on", "the page has no Help");
}

bool User::closeDialog() {
    if (SubDialog* dialog = rootDialog())
        return closeDialog(*dialog);
    refuse(*gui->getRoot(), "close", "it is not a dialog");
}

void User::selectPanel(int index) {
    if (TabPanel* panel = rootPanel()) {
        selectPanel(*panel, index);
        return;
    }
    refuse(*gui->getRoot(), "turn the page of", "it is not a tab panel");
}

} // namespace Zelk::XUL
