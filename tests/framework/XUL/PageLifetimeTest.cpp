// Connections to a page's controls end with the page or with the receiver, whichever goes
// first, and a raise survives a slot that releases the page.

#include "PageFixture.h"

#include "XUL/User.h"

#include <gtest/gtest.h>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

const char* const page = R"(<dialog id="dlg">
  <button id="btn"/>
  <textbox id="txt"/>
  <combobox id="cmb"><entry value="a"/></combobox>
</dialog>)";

// A receiver that releases the page it was handed from inside a slot.
class Dropper : public SignalTarget {
public:
    // Once `page` is cleared, the event's own reference is what keeps the button alive, and
    // reading the id afterwards proves that it does.
    void onClick(EventArg<Button> event) {
        page = nullptr;
        stillThere = plain(event.getSource()->getId());
    }
    void after(EventArg<Button>) { ++later; }
    void onAccept(SubDialogEventArg&) { page = nullptr; }
    SmartPtr<GUI> page;
    std::string stillThere;
    int later = 0;
};

TEST(PageLifetimeTest, ReleasingThePageEndsEveryConnectionToItsControls) {
    Testing::TempChrome chrome;
    Testing::SignalRecorder receiver;
    {
        SmartPtr<GUI> gui = chrome.dialog(page);
        receiver.connectAll(*gui);
        // Only a lower bound, so that a control gaining a signal does not break the test. The
        // check guards against a zero below that would mean nothing was ever connected.
        EXPECT_GT(receiver.getSlotCount(), 10u);
    }
    EXPECT_EQ(receiver.getSlotCount(), 0u);

    // A control the receiver's owner kept outlives the page, and so does its connection.
    SmartPtr<Button> kept;
    {
        SmartPtr<GUI> gui = chrome.dialog(page);
        receiver.connectAll(*gui);
        kept = checkedCast<Button>(gui->getElement(L"btn"));
    }
    // Every other connection ended with the page. These two belong to the button that `kept` still
    // holds, and they go when it is released.
    EXPECT_EQ(receiver.getSlotCount(), 2u) << "its click and focus-lost connections";
    kept = nullptr;
    EXPECT_EQ(receiver.getSlotCount(), 0u);
}

TEST(PageLifetimeTest, DestroyingTheReceiverFirstLeavesNoSlotOnThePage) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> gui = chrome.dialog(page);
    // The box and the root are held outside the inner scope so that their connection counts can be
    // read after the receiver is gone.
    SmartPtr<TextBox> box = checkedCast<TextBox>(gui->getElement(L"txt"));
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(gui->getRoot());
    {
        Testing::SignalRecorder receiver;
        receiver.connectAll(*gui);
        EXPECT_EQ(box->getTextChangeSignal().getConnectionCount(), 1u);
        EXPECT_EQ(root->getAcceptSignal().getConnectionCount(), 1u);
    }
    EXPECT_EQ(box->getTextChangeSignal().getConnectionCount(), 0u);
    EXPECT_EQ(box->getTextChangingSignal().getConnectionCount(), 0u);
    EXPECT_EQ(root->getAcceptSignal().getConnectionCount(), 0u);
    // Typing and pressing OK raise the signals again, which would reach the destroyed receiver if
    // a slot had been left behind.
    User user(gui);
    user.type(L"txt", L"after");
    user.pressOk();
    EXPECT_EQ(plain(box->getText()), "after");
}

TEST(PageLifetimeTest, ARaiseSurvivesASlotThatReleasesThePage) {
    Testing::TempChrome chrome;
    Dropper dropper;
    dropper.page = chrome.dialog(page);
    SmartPtr<Button> button = checkedCast<Button>(dropper.page->getElement(L"btn"));
    button->getClickSignal().connect(&dropper, &Dropper::onClick);
    button->getClickSignal().connect(&dropper, &Dropper::after);
    // The test gives up its own reference before the click. With `button` still set, the button
    // would survive for that reason and the test would prove nothing about the raise.
    Button* raw = button.get();
    button = nullptr;
    User::click(*raw);
    EXPECT_FALSE(dropper.page);
    EXPECT_EQ(dropper.stillThere, "btn");
    EXPECT_EQ(dropper.later, 1) << "the slots after it still ran";
    EXPECT_EQ(dropper.getSlotCount(), 0u) << "the button went with the last event argument";
}

TEST(PageLifetimeTest, AnAcceptSlotMayReleaseTheDialogItCloses) {
    Testing::TempChrome chrome;
    Dropper dropper;
    dropper.page = chrome.dialog(page);
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dropper.page->getRoot());
    root->getAcceptSignal().connect(&dropper, &Dropper::onAccept);
    // As with the button above, a raw pointer leaves `dropper.page` as the owner, so the accept
    // slot releases the dialog in the middle of its own OK.
    SubDialog* raw = root.get();
    root = nullptr;
    EXPECT_FALSE(User::pressOk(*raw)) << "no GUI holds the page any more to close";
    EXPECT_FALSE(dropper.page);
}

TEST(PageLifetimeTest, TheOkButtonKeptBeyondItsDialogNoLongerClosesAnything) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> gui = chrome.dialog(page);
    SmartPtr<Button> ok = checkedCast<SubDialog>(gui->getRoot())->getOkButton();
    gui = nullptr;
    // The button outlives its dialog and must not point back to it. A user's click is refused with
    // an error, while calls on the button itself still work.
    EXPECT_EQ(ok->getParent(), nullptr);
    EXPECT_THROW(User::click(*ok), UserActionError);
    ok->disable();
    EXPECT_FALSE(ok->isEnabled());
}

} // namespace
