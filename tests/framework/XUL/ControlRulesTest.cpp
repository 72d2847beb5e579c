// What the user's actions raise, what changes from code raise (nothing, except text and
// scroll positions), the echo rules, and the actions a user cannot take.

#include "PageFixture.h"

#include "XUL/User.h"
#include "zelk/Memory.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/RadioButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

// Holds one control of each kind with a known starting state that the tables rely on: r1 is
// checked, r3 sits in a nested box but belongs to the same group, entry 2 of cmb is hidden, the
// bar stands at 5 of 0 to 10, txt takes 5 characters and num has no limit. The dialog names no
// buttons, yet the tests find OK, Cancel and Help on it.
const char* const everyControl = R"(<?xml version="1.0" encoding="UTF-8"?>
<dialog id="dlg" label="Every control">
  <box id="grp">
    <button id="btn" label="Go"/>
    <checkbox id="chk" label="Check"/>
    <radiogroup id="rg">
      <radio id="r1" checked="true"/>
      <radio id="r2"/>
      <box><radio id="r3"/></box>
    </radiogroup>
    <combobox id="cmb">
      <entry label="$IDS_NONE;" value="0"/>
      <entry label="One" value="1"/>
      <entry label="Hidden" value="h" hidden="true"/>
    </combobox>
    <listbox id="lst">
      <entry label="A" value="a"/>
      <entry label="B" value="b"/>
    </listbox>
    <textbox id="txt" value="old" maxlength="5"/>
    <integertextbox id="num" value="12"/>
    <scrollbar id="bar" min="0" max="10" position="5"/>
    <colorpicker id="col" colour="#112233"/>
    <image id="img">
      <menuitem id="clear" label="Clear"/>
      <menuitem id="keep" label="Keep"/>
    </image>
    <label id="lbl" label="Text"/>
    <wmpreview id="pre"/>
  </box>
  <box id="hiddenBox" hidden="true"><button id="inner"/></box>
</dialog>
)";

class ControlRulesTest : public ::testing::Test {
protected:
    // Called by the framework before each test and again by the table loops, which need an
    // untouched page for each row. The new page replaces the old one, so references to controls
    // and User objects made earlier must not be used afterwards.
    void SetUp() override {
        page = chrome.dialog(everyControl);
        ASSERT_TRUE(page);
        recorder.connectAll(*page);
    }

    // Finds a control that must exist and be a T. The check is an EXPECT because ASSERT can only
    // be used in functions that return nothing. The reference does not own the control, so it is
    // good only as long as the page lives.
    template <class T>
    T& control(const wchar_t* id) {
        T* found = dynamic_cast<T*>(page->getElement(id).get());
        EXPECT_NE(found, nullptr) << plain(WString(id));
        return *found;
    }
    // Dereferences the look-up directly, so the id must be on the page.
    std::string state(const wchar_t* id) { return plain(page->getElement(id)->describe()); }

    Testing::TempChrome chrome;
    SmartPtr<GUI> page;
    // Slots on the page's signals write a transcript here, with " | " between the entries. take
    // returns the transcript and empties it, so each call covers only what happened since the one
    // before.
    Testing::SignalRecorder recorder;
};

// Each row: what the user does, what the slots see, and the control's state afterwards.
struct UserCase {
    const char* name;
    std::function<void(User&)> act;
    // An empty transcript means that no signal may be raised.
    const char* transcript;
    // Not always the control acted on: the rows that check r2 or r3 look at r1, to see that it was
    // unchecked without a signal of its own.
    const wchar_t* id;
    const char* state;
};

TEST_F(ControlRulesTest, EachUserActionRaisesItsSignalAfterTheStateChanged) {
    // Two rules differ between the kinds of control: choosing the selected entry or picking the
    // shown colour again still raises a signal, while moving a scroll bar to its own position
    // raises none. Values from the user are fitted before the signals: 99 becomes 10 on the bar,
    // and "abcdefgh" becomes "abcde" in the text box.
    const UserCase cases[] = {
        {"click", [](User& u) { u.click(L"btn"); }, "click btn", L"btn",
         "button \"btn\" label=\"Go\""},
        {"check box flips", [](User& u) { u.toggle(L"chk"); }, "toggle chk on", L"chk",
         "checkbox \"chk\" label=\"Check\" checked=true"},
        {"check box back", [](User& u) { u.toggle(L"chk"), u.toggle(L"chk"); },
         "toggle chk on | toggle chk off", L"chk",
         "checkbox \"chk\" label=\"Check\" checked=false"},
        {"radio raises only for the one checked", [](User& u) { u.toggle(L"r2"); }, "toggle r2 on",
         L"r1", "radio \"r1\" checked=false"},
        {"radio in a box of the group", [](User& u) { u.toggle(L"r3"); }, "toggle r3 on", L"r1",
         "radio \"r1\" checked=false"},
        {"checked radio clicked again", [](User& u) { u.toggle(L"r1"); }, "", L"r1",
         "radio \"r1\" checked=true"},
        {"choose", [](User& u) { u.choose(L"cmb", 1); }, "select cmb 1", L"cmb",
         "combobox \"cmb\" selected=1 value=\"1\" entry=\"One\" entries=3 hiddenEntries=1"},
        {"choose the selected entry again", [](User& u) { u.choose(L"cmb", 0); }, "select cmb 0",
         L"cmb",
         "combobox \"cmb\" selected=0 value=\"0\" entry=\"$IDS_NONE;\" entries=3 hiddenEntries=1"},
        {"choose by value", [](User& u) { u.chooseValue(L"cmb", L"1"); }, "select cmb 1", L"cmb",
         "combobox \"cmb\" selected=1 value=\"1\" entry=\"One\" entries=3 hiddenEntries=1"},
        {"choose in a list box", [](User& u) { u.choose(L"lst", 1); }, "select lst 1", L"lst",
         "listbox \"lst\" selected=1 value=\"b\" entry=\"B\" entries=2"},
        {"type", [](User& u) { u.type(L"txt", L"abc"); },
         "changing txt \"abc\" | change txt \"abc\"", L"txt",
         "textbox \"txt\" text=\"abc\" maxlength=5"},
        {"typing is cut at the maximum length", [](User& u) { u.type(L"txt", L"abcdefgh"); },
         "changing txt \"abcde\" | change txt \"abcde\"", L"txt",
         "textbox \"txt\" text=\"abcde\" maxlength=5"},
        {"typing without a limit", [](User& u) { u.type(L"num", L"-12345678"); },
         "changing num \"-12345678\" | change num \"-12345678\"", L"num",
         "integertextbox \"num\" text=\"-12345678\""},
        {"leave", [](User& u) { u.leave(L"txt"); }, "leave txt", L"txt",
         "textbox \"txt\" text=\"old\" maxlength=5"},
        {"move", [](User& u) { u.move(L"bar", 7); }, "scroll bar 7", L"bar",
         "scrollbar \"bar\" position=7 min=0 max=10"},
        {"move to where it is", [](User& u) { u.move(L"bar", 5); }, "", L"bar",
         "scrollbar \"bar\" position=5 min=0 max=10"},
        {"move beyond the range", [](User& u) { u.move(L"bar", 99); }, "scroll bar 10", L"bar",
         "scrollbar \"bar\" position=10 min=0 max=10"},
        {"pick", [](User& u) { u.pick(L"col", Colour("#FF0000")); }, "pick col #FF0000", L"col",
         "colorpicker \"col\" colour=#FF0000"},
        {"pick the colour it shows", [](User& u) { u.pick(L"col", Colour("#112233")); },
         "pick col #112233", L"col", "colorpicker \"col\" colour=#112233"},
        {"drop leaves the image as it was", [](User& u) { u.drop(L"lst", 1, L"img"); },
         "drop 1 none", L"img", "image \"img\" image=none menu=2"},
        {"popup entry", [](User& u) { u.choosePopupValue(L"img", L"keep"); }, "popup img 1 keep",
         L"img", "image \"img\" image=none menu=2"},
        {"OK", [](User& u) { u.pressOk(); }, "click ok | accept", L"dlg",
         "dialog \"dlg\" label=\"Every control\""},
        {"Cancel", [](User& u) { u.pressCancel(); }, "click cancel | cancel", L"dlg",
         "dialog \"dlg\" label=\"Every control\""},
        {"Help", [](User& u) { u.pressHelp(); }, "click help | help", L"dlg",
         "dialog \"dlg\" label=\"Every control\""},
        {"close box", [](User& u) { u.closeDialog(); }, "cancel", L"dlg",
         "dialog \"dlg\" label=\"Every control\""},
    };
    for (const UserCase& row : cases) {
        // Rows change the controls, and some close the dialog, so each one starts from a new page.
        // The User is made after this because it acts on the page it is given.
        SetUp();
        User user(page);
        row.act(user);
        EXPECT_EQ(recorder.take(), row.transcript) << row.name;
        EXPECT_EQ(state(row.id), row.state) << row.name;
    }
}

TEST_F(ControlRulesTest, DialogClosesOnAcceptOrCancelButNotOnHelp) {
    struct Case {
        const char* name;
        // Returns whether the action closed the dialog. The Help row drops the result of pressHelp
        // with a comma and returns false itself.
        std::function<bool(User&)> act;
        bool closed;
        bool accepted;
    };
    const Case cases[] = {
        {"OK", [](User& u) { return u.pressOk(); }, true, true},
        {"Cancel", [](User& u) { return u.pressCancel(); }, true, false},
        {"close box", [](User& u) { return u.closeDialog(); }, true, false},
        {"Help", [](User& u) { return u.pressHelp(), false; }, false, false},
    };
    for (const Case& row : cases) {
        SetUp();
        User user(page);
        EXPECT_EQ(row.act(user), row.closed) << row.name;
        EXPECT_EQ(page->isClosed(), row.closed) << row.name;
        // Closing and accepting are separate facts: Cancel and the close box close the page
        // without accepting it.
        EXPECT_EQ(page->isAccepted(), row.accepted) << row.name;
    }
}

TEST_F(ControlRulesTest, AVetoKeepsTheDialogOpenAndTheNextPressCounts) {
    User user(page);
    recorder.vetoAccept = true;
    // A refused press reports false and leaves the page open, so the same User can press again.
    EXPECT_FALSE(user.pressOk());
    EXPECT_FALSE(page->isClosed());
    recorder.vetoCancel = true;
    EXPECT_FALSE(user.pressCancel());
    EXPECT_FALSE(page->isClosed());
    // The veto on cancel stays set, which shows that it has no say in accepting.
    recorder.vetoAccept = false;
    EXPECT_TRUE(user.pressOk());
    EXPECT_TRUE(page->isAccepted());
    // A vetoed press is in the transcript as well, because the slot is asked before its answer can
    // count.
    EXPECT_EQ(recorder.take(), "click ok | accept | click cancel | cancel | click ok | accept");
}

TEST_F(ControlRulesTest, TheHostClosesAPageWhateverItsCancelSlotsSay) {
    recorder.vetoCancel = true;
    // The cancel slots still run, as the transcript shows, but their veto is ignored. No click is
    // recorded, since no button takes part.
    User::forceCancel(*page);
    EXPECT_TRUE(page->isClosed());
    EXPECT_FALSE(page->isAccepted());
    EXPECT_EQ(recorder.take(), "cancel");
}

// Each row: a change made by the program and what the slots see of it.
struct CodeCase {
    const char* name;
    // Gets the page itself and not a User, so the change is made by direct calls on the controls.
    std::function<void(GUI&)> change;
    const char* transcript;
};

TEST_F(ControlRulesTest, ChangesFromCodeRaiseNothingExceptTextAndScrollPositions) {
    // These helpers look the control up on every call, because each row runs on a new page. The
    // rows hold them by reference, so they have to be declared before the table and live as long
    // as it does.
    auto combo = [](GUI& g) { return checkedCast<ComboBox>(g.getElement(L"cmb"))->getListData(); };
    auto toggle = [](GUI& g, const wchar_t* id) { return checkedCast<Toggle>(g.getElement(id)); };
    auto bar = [](GUI& g) { return checkedCast<ScrollBar>(g.getElement(L"bar")); };
    auto box = [](GUI& g) { return checkedCast<TextBox>(g.getElement(L"txt")); };
    // Position 5 lies outside the range 6 to 9, so setRange has to move it, and does so without a
    // signal. setText raises both text signals even for the text already shown, and 7 characters
    // pass although the box allows a user only 5.
    const CodeCase cases[] = {
        {"setChecked on a check box", [&](GUI& g) { toggle(g, L"chk")->setChecked(true); }, ""},
        {"setChecked on a radio", [&](GUI& g) { toggle(g, L"r2")->setChecked(true); }, ""},
        {"setChecked to the state it has", [&](GUI& g) { toggle(g, L"r1")->setChecked(true); }, ""},
        {"select", [&](GUI& g) { combo(g)->select(1); }, ""},
        {"select the entry already selected", [&](GUI& g) { combo(g)->select(0); }, ""},
        {"selectValue of a hidden entry", [&](GUI& g) { combo(g)->selectValue(L"h"); }, ""},
        {"list changes",
         [&](GUI& g) {
             auto data = checkedCast<DefaultListData>(combo(g));
             // The list grows to four entries, the selected entry 0 is hidden, and then entry 1 is
             // removed. Changes to the selected entry and around it must all stay silent.
             data->pushBack(DefaultListItem(L"Two", L"2"));
             data->setItemHidden(0, true);
             data->removeItem(1);
         },
         ""},
        {"enable, disable, hide",
         [](GUI& g) {
             g.getElement(L"btn")->disable();
             g.getElement(L"btn")->enable();
             g.getElement(L"chk")->hide();
         },
         ""},
        {"setColour",
         [](GUI& g) {
             checkedCast<ColorPicker>(g.getElement(L"col"))->setColour(Colour("#FFFFFF"));
         },
         ""},
        {"setPosition to where it is", [&](GUI& g) { bar(g)->setPosition(5); }, ""},
        {"setPosition beyond the end it is at",
         [&](GUI& g) {
             bar(g)->setPosition(10);
             // 11 is clamped to 10, where the bar already stands, so only the call before it
             // appears in the transcript.
             bar(g)->setPosition(11);
         },
         "scroll bar 10"},
        {"setPosition elsewhere", [&](GUI& g) { bar(g)->setPosition(8); }, "scroll bar 8"},
        {"setRange moves the position silently", [&](GUI& g) { bar(g)->setRange(6, 9); }, ""},
        {"setText", [&](GUI& g) { box(g)->setText(L"new"); },
         "changing txt \"new\" | change txt \"new\""},
        {"setText of the text it shows", [&](GUI& g) { box(g)->setText(L"old"); },
         "changing txt \"old\" | change txt \"old\""},
        {"setText is not cut at the maximum length", [&](GUI& g) { box(g)->setText(L"1234567"); },
         "changing txt \"1234567\" | change txt \"1234567\""},
    };
    for (const CodeCase& row : cases) {
        SetUp();
        row.change(*page);
        EXPECT_EQ(recorder.take(), row.transcript) << row.name;
    }
}

TEST_F(ControlRulesTest, RadiosCheckedFromCodeKeepOneCheckedPerGroup) {
    control<Toggle>(L"r3").setChecked(true);
    EXPECT_FALSE(control<Toggle>(L"r1").isChecked());
    EXPECT_TRUE(control<Toggle>(L"r3").isChecked());
    // A group may end up with no radio checked: unchecking r3 does not bring r1 back.
    control<Toggle>(L"r3").setChecked(false);
    EXPECT_FALSE(control<Toggle>(L"r1").isChecked()) << "unchecking checks no other radio";
    Vector<SmartPtr<RadioButton>> group = control<RadioButton>(L"r2").getGroup();
    // Asked through r2, the group also holds the radio from the nested box, which comes third.
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(plain(group[2]->getId()), "r3");
    // The radio's toggle signal is the one of its Toggle part.
    SmartPtr<Toggle> part = SmartPtr<RadioButton>(&control<RadioButton>(L"r2"));
    // Compares addresses, not contents: a slot connected through either type has to land on the
    // same signal object.
    EXPECT_EQ(&part->getToggleSignal(), &control<RadioButton>(L"r2").getToggleSignal());
}

// The radio was checked before its group was gathered, so a refusal while gathering it left
// two radios of the group checked.
TEST_F(ControlRulesTest, ARefusedAllocationCheckingARadioLeavesTheGroupAsItWas) {
    // Makes the next allocation fail with std::bad_alloc. The count is set back to 0 after the
    // throw, so that a refusal left over cannot hit the checks that follow.
    Zelk::failNextAllocations(1);
    EXPECT_THROW(control<Toggle>(L"r2").setChecked(true), std::bad_alloc);
    Zelk::failNextAllocations(0);
    EXPECT_TRUE(control<Toggle>(L"r1").isChecked());
    EXPECT_FALSE(control<Toggle>(L"r2").isChecked());
}

// One change is one argument: both signals see the same object, a cancel in the first is
// seen by the second, and the text is applied only after both.
class TextWatcher : public SignalTarget {
public:
    // Keeps the bare address of the argument, only to compare it with the one the second signal
    // passes. The text is read from the control and not from the argument, to show what the box
    // holds while the slots run.
    void onChanging(SmartPtr<TextChangeEventArg> change) {
        first = change.get();
        textSeenFirst = plain(change->getSource()->getText());
        if (cancel)
            change->cancel();
    }
    // Runs for a cancelled change as well, which is how cancelledSeen can become true. The source
    // still shows the old text at this point.
    void onChange(SmartPtr<TextChangeEventArg> change) {
        second = change.get();
        cancelledSeen = change->isCancelled();
        textSeenSecond = plain(change->getSource()->getText());
        oldText = plain(change->getOldText());
    }
    TextChangeEventArg* first = nullptr;
    TextChangeEventArg* second = nullptr;
    bool cancel = false;
    bool cancelledSeen = false;
    std::string textSeenFirst, textSeenSecond, oldText;
};

TEST_F(ControlRulesTest, TextChangesShareOneArgumentAndApplyAfterBothSignals) {
    struct Case {
        const char* name;
        bool typed;
        bool cancel;
        const char* after;
    };
    const Case cases[] = {
        {"typed", true, false, "abc"},
        {"typed and cancelled", true, true, "old"},
        {"set from code", false, false, "abc"},
        {"set from code and cancelled", false, true, "old"},
    };
    for (const Case& row : cases) {
        // Each row needs the box back at "old", as a change that was not cancelled leaves it at
        // "abc".
        SetUp();
        TextWatcher watcher;
        TextBox& box = control<TextBox>(L"txt");
        box.getTextChangingSignal().connect(&watcher, &TextWatcher::onChanging);
        box.getTextChangeSignal().connect(&watcher, &TextWatcher::onChange);
        watcher.cancel = row.cancel;
        // Typing and setting from code take different ways in, and both have to follow the same
        // order: changing, change, then apply unless cancelled.
        if (row.typed)
            User::type(box, L"abc");
        else
            box.setText(L"abc");
        EXPECT_EQ(plain(box.getText()), row.after) << row.name;
        // Equal addresses show that one argument object went through both signals; a copy for the
        // second would lose the cancel made in the first.
        EXPECT_EQ(watcher.first, watcher.second) << row.name;
        EXPECT_EQ(watcher.cancelledSeen, row.cancel) << row.name;
        EXPECT_EQ(watcher.textSeenFirst, "old") << row.name;
        EXPECT_EQ(watcher.textSeenSecond, "old") << row.name;
        EXPECT_EQ(watcher.oldText, "old") << row.name;
    }
}

// A scroll bar and a text box that mirror each other, as the dot-density pairs of the
// pattern editor do: each slot sets the other control, and the echo ends because a scroll
// bar set to its own position raises nothing.
class Mirror : public SignalTarget {
public:
    // One slot serves both text signals, so each text change calls onText twice. Only references
    // are kept, so the page with both controls must outlive the pair.
    Mirror(TextBox& box, ScrollBar& bar)
        : box(box)
        , bar(bar) {
        box.getTextChangingSignal().connect(this, &Mirror::onText);
        box.getTextChangeSignal().connect(this, &Mirror::onText);
        bar.getChangeSignal().connect(this, &Mirror::onScroll);
    }
    void onText(SmartPtr<TextChangeEventArg> change) {
        ++textRaises;
        const std::string text = plain(change->getText());
        // Refuses empty text and anything but digits before std::stoi, which throws when the text
        // does not start with a number. The return also keeps the bar from moving for a refused
        // text.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
            change->cancel();
            return;
        }
        // The bar clamps the number to its own range and raises its signal only if the position
        // really changes, which ends the exchange.
        bar.setPosition(std::stoi(text));
    }
    void onScroll(EventArg<ScrollBar>) {
        ++scrollRaises;
        // Takes the position from the bar itself, so the text gets the clamped value and not the
        // one asked for.
        box.setText(Testing::wide(std::to_string(bar.getPosition())));
    }
    TextBox& box;
    ScrollBar& bar;
    int textRaises = 0;
    int scrollRaises = 0;
};

TEST_F(ControlRulesTest, MirroredScrollBarAndTextBoxSettleWithoutEcho) {
    Mirror mirror(control<TextBox>(L"num"), control<ScrollBar>(L"bar"));
    User user(page);
    // The move raises onScroll once, which sets the text to "3". Both text signals then ask the
    // bar for position 3, where it already stands, so nothing more is raised.
    user.move(L"bar", 3);
    EXPECT_EQ(plain(mirror.box.getText()), "3");
    EXPECT_EQ(mirror.scrollRaises, 1);
    EXPECT_EQ(mirror.textRaises, 2) << "the text set by the scroll slot, through both signals";

    // The bar goes from 3 to the clamped 10, and its slot sets the text to "10" while "42" is
    // still being announced. The second signal for "42" finds the bar at 10 already and changes
    // nothing, and then "42" is applied over the nested text.
    user.type(L"num", L"42");
    EXPECT_EQ(mirror.bar.getPosition(), 10) << "clamped";
    EXPECT_EQ(plain(mirror.box.getText()), "42")
        << "the typed text is applied after the nested one the scroll slot set";

    user.type(L"num", L"x");
    EXPECT_EQ(plain(mirror.box.getText()), "42") << "a refused text keeps the old one";
    EXPECT_EQ(mirror.bar.getPosition(), 10);
}

TEST_F(ControlRulesTest, ActionsAUserCannotTakeAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        // Brings the page from code into the state that rules the action out. Rows that need no
        // such step use the empty one.
        std::function<void(GUI&)> prepare;
        std::function<void(User&)> act;
        const char* message;
    };
    auto nothing = [](GUI&) {};
    // Returns a function that holds the id pointer by value. The ids passed here are string
    // literals, so the pointer stays good after the outer call has ended.
    auto disable = [](const wchar_t* id) { return [id](GUI& g) { g.getElement(id)->disable(); }; };
    auto hide = [](const wchar_t* id) { return [id](GUI& g) { g.getElement(id)->hide(); }; };
    // Each message is searched for as a part of the error text, so some rows give only the piece
    // that matters to them. A control can be refused for its own state or for a hidden box around
    // it, and in the second case the message names the box.
    const Case cases[] = {
        {"disabled button", disable(L"btn"), [](User& u) { u.click(L"btn"); },
         "cannot click button \"btn\" on chrome://test/content/dlg.xul: it is disabled"},
        {"hidden check box", hide(L"chk"), [](User& u) { u.toggle(L"chk"); },
         "cannot toggle checkbox \"chk\" on chrome://test/content/dlg.xul: it is hidden"},
        {"inside a hidden box", nothing, [](User& u) { u.click(L"inner"); },
         "cannot click button \"inner\" on chrome://test/content/dlg.xul: it stands inside the "
         "hidden box \"hiddenBox\""},
        {"inside a box hidden from code", hide(L"grp"), [](User& u) { u.move(L"bar", 1); },
         "cannot move scrollbar \"bar\" on chrome://test/content/dlg.xul: it stands inside the "
         "hidden box \"grp\""},
        {"disabled radio", disable(L"r2"), [](User& u) { u.toggle(L"r2"); }, "it is disabled"},
        {"disabled combo box", disable(L"cmb"), [](User& u) { u.choose(L"cmb", 1); },
         "cannot choose in combobox \"cmb\""},
        {"hidden entry", nothing, [](User& u) { u.choose(L"cmb", 2); }, "its entry 2 is hidden"},
        {"hidden entry by value", nothing, [](User& u) { u.chooseValue(L"cmb", L"h"); },
         "no visible entry holds the value \"h\""},
        {"entry outside the list", nothing, [](User& u) { u.choose(L"lst", 2); },
         "it has no entry 2 (2 entries)"},
        {"disabled text box", disable(L"txt"), [](User& u) { u.type(L"txt", L"x"); },
         "cannot type into textbox \"txt\""},
        {"leaving a hidden text box", hide(L"txt"), [](User& u) { u.leave(L"txt"); },
         "cannot leave textbox \"txt\""},
        {"disabled colour picker", disable(L"col"), [](User& u) { u.pick(L"col", Colour()); },
         "it is disabled"},
        {"drag from a disabled list", disable(L"lst"), [](User& u) { u.drop(L"lst", 0, L"img"); },
         "cannot drag from listbox \"lst\""},
        {"drop on a hidden image", hide(L"img"), [](User& u) { u.drop(L"lst", 0, L"img"); },
         "cannot drop on image \"img\""},
        {"popup entry outside the menu", nothing, [](User& u) { u.choosePopupEntry(L"img", 2); },
         "the menu has no entry 2 (2 entries)"},
        {"disabled OK button", disable(L"ok"), [](User& u) { u.pressOk(); },
         "cannot click button \"ok\" on chrome://test/content/dlg.xul: it is disabled"},
        {"unknown id", nothing, [](User& u) { u.click(L"nope"); },
         "cannot click \"nope\" on chrome://test/content/dlg.xul: no control has this id"},
        {"another kind of control", nothing, [](User& u) { u.click(L"chk"); },
         "cannot click checkbox \"chk\" on chrome://test/content/dlg.xul: the action does not "
         "apply to this kind of control"},
        {"closed page", [](GUI& g) { User(SmartPtr<GUI>(&g)).pressCancel(); },
         [](User& u) { u.click(L"btn"); }, "its page has closed"},
    };
    for (const Case& row : cases) {
        SetUp();
        row.prepare(*page);
        // Throws away what the preparation raised: closing the page through Cancel leaves entries
        // that do not belong to the refused action.
        recorder.take();
        // Taken after the preparation, so that the comparison at the end shows only what the
        // refused action did.
        const std::string before = plain(page->describe());
        User user(page);
        try {
            row.act(user);
            // Reached only if the action went through, which is itself the failure. An error of
            // another type is not caught below and fails the test.
            ADD_FAILURE() << row.name << ": not refused";
        } catch (const UserActionError& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
                << row.name << ": " << error.what();
        }
        EXPECT_EQ(recorder.take(), "") << row.name;
        // The description of the whole page is compared, so a change to any control that it shows
        // would be noticed, not just one to the control acted on.
        EXPECT_EQ(plain(page->describe()), before) << row.name;
    }
}

TEST_F(ControlRulesTest, AControlWhosePageWasReleasedCannotBeReached) {
    SmartPtr<Button> kept = checkedCast<Button>(page->getElement(L"btn"));
    // Gives up the fixture's hold on the page while kept still owns the button. The button then
    // has to answer with null for its parent and its page instead of pointing at released objects.
    page = nullptr;
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getGUI(), nullptr);
    // Passes the control itself, because there is no page left in which to look up an id.
    EXPECT_THROW(User::click(*kept), UserActionError);
}

TEST_F(ControlRulesTest, DialogWithoutTheButtonsItLeftOutRefusesThem) {
    // The attribute lists the buttons to make, so Help is absent both by its id and through the
    // dialog's own accessor.
    SmartPtr<GUI> confirm = chrome.dialog(R"(<dialog id="ask" buttons="ok, cancel"/>)");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->getElement(L"ok"));
    EXPECT_FALSE(confirm->getElement(L"help"));
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(confirm->getRoot());
    EXPECT_FALSE(root->getHelpButton());
    User user(confirm);
    EXPECT_THROW(user.pressHelp(), UserActionError);

    // An empty list is not the same as leaving the attribute out: it gives no buttons, while the
    // dialog without the attribute has all three. The page is written under another path than the
    // default one.
    SmartPtr<GUI> notice = chrome.dialog(R"(<dialog id="note" buttons=""/>)", "test/content/n.xul");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(checkedCast<SubDialog>(notice->getRoot())->getOkButton());
    User reader(notice);
    EXPECT_THROW(reader.pressOk(), UserActionError);
    EXPECT_TRUE(reader.closeDialog()) << "the close box still cancels";
}

TEST(TabPanelTest, PreAcceptRunsSlotsInOrderAndAnyCancelRefuses) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> gui = chrome.tab(R"(<page id="pro_tab_effect"/>)");
    Testing::SignalRecorder first, second;
    first.connectAll(*gui);
    second.connectAll(*gui);
    // A cancel in the first recorder must not stop the second from being called, so both
    // transcripts show the question although the answer is settled.
    first.cancelPreAccept = true;
    User user(gui);
    EXPECT_FALSE(user.pressOk());
    EXPECT_EQ(first.take() + " / " + second.take(), "preaccept / preaccept");
    first.cancelPreAccept = false;
    EXPECT_TRUE(user.pressOk());
    EXPECT_FALSE(gui->isClosed()) << "the host's own sheet stays for the next action";
    user.pressHelp();
    // The earlier take emptied the transcript, so these entries come from the press that went
    // through and from Help.
    EXPECT_EQ(first.take(), "preaccept | tabhelp");
}

TEST(TabPanelTest, ShowsTheFirstPageAndTurnsOnlyForTheUser) {
    Testing::TempChrome chrome;
    // A GUI made from a library alone starts with a TabPanel as its root and no pages, which are
    // added one at a time.
    SmartPtr<GUI> gui(new GUI(chrome.library));
    SmartPtr<TabPanel> panel = checkedCast<TabPanel>(gui->getRoot());
    ASSERT_TRUE(panel);
    // -1 stands for no selected page, as long as the panel is empty.
    EXPECT_EQ(panel->getSelectedIndex(), -1);
    gui->addPage(chrome.write("a/content/one.xul", R"(<page id="one"/>)"));
    gui->addPage(chrome.write("b/content/two.xul", R"(<page id="two"/>)"));
    // The first page added became the selected one, and adding the second did not turn to it.
    EXPECT_EQ(panel->getSelectedIndex(), 0);
    User user(gui);
    user.selectPanel(1);
    // The cast to an unsigned index relies on a page being selected; -1 would turn into a huge
    // number.
    EXPECT_EQ(
        plain(panel->getPanels()[static_cast<std::size_t>(panel->getSelectedIndex())]->getId()),
        "two");
    // Two pages have the indexes 0 and 1, so 2 is the first one outside. The refusal leaves the
    // selection where the user put it.
    EXPECT_THROW(user.selectPanel(2), UserActionError);
    EXPECT_EQ(panel->getSelectedIndex(), 1);
}

} // namespace
