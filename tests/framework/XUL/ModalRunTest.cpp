// Modal pages answered by the scripted user: nesting, vetoes, and every way a run can go
// wrong without hanging.

#include "PageFixture.h"

#include "XUL/ScriptedUser.h"
#include "XUL/User.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

// The parts of this page each serve a test: `name` takes typed text, `apply` starts disabled so
// that a click on it is refused, and the help button gives scripts an action that leaves the page
// open.
const char* const editPage = R"(<dialog id="dlg_edit" buttons="ok,cancel,help">
  <textbox id="name" maxlength="20"/>
  <button id="apply" disabled="true"/>
</dialog>)";
const char* const confirmPage = R"(<dialog id="dlg_overwrite" buttons="ok,cancel">
  <description id="txt" label="$IDS_OVERWRITE;"/>
</dialog>)";

// An editor as the plug-in's dialogs are: it runs inside its constructor, and its OK handler
// asks before it overwrites a taken name, vetoing the accept when the user declines.
class Editor : public SignalTarget {
public:
    // The slots run while this constructor is still on the stack, because showModal comes back
    // only once the page has closed. That works because the members, `overwrite` among them, are
    // initialised before the body starts.
    Editor(GUI& host, std::string& log)
        : log(log) {
        page = host.openDialog(L"chrome://test/content/edit.xul");
        // A page that failed to open leaves `page` null and "returned " unwritten, so a call log
        // without that word shows that no run took place.
        if (!page)
            return;
        SmartPtr<SubDialog> root = checkedCast<SubDialog>(page->getRoot());
        // The connections must be made before showModal, since the signals are raised during that
        // call and a later connect would miss them all.
        root->getAcceptSignal().connect(this, &Editor::onOk);
        root->getCancelSignal().connect(this, &Editor::onCancel);
        root->getHelpSignal().connect(this, &Editor::onHelp);
        page->showModal();
        log += "returned ";
    }

    // Leaving the event alone lets the dialog close. Only the name "taken" leads to the nested
    // question and a possible veto.
    void onOk(SubDialogEventArg& event) {
        const std::string name = plain(checkedCast<TextBox>(page->getElement(L"name"))->getText());
        log += "ok(" + name + ") ";
        if (name != "taken")
            return;
        // The handler can run more than once for one editor, so the answer is cleared each time.
        // Otherwise a confirmation given earlier would count for a later question that the user
        // declines.
        overwrite = false;
        // The question is opened from the editor's own page while that page's run is still going
        // on, which is what makes the second run a nested one.
        SmartPtr<GUI> ask = page->openDialog(L"chrome://test/content/overwrite.xul");
        SmartPtr<SubDialog> root = checkedCast<SubDialog>(ask->getRoot());
        root->getAcceptSignal().connect(this, &Editor::onOverwriteOk);
        // show blocks until the question has closed, so `overwrite` is settled when it is tested
        // below. Cancelling has no slot here and simply leaves the flag false.
        root->show();
        if (!overwrite)
            event.veto();
    }
    void onOverwriteOk(SubDialogEventArg&) {
        log += "overwrite ";
        overwrite = true;
    }
    void onCancel(SubDialogEventArg&) { log += "cancel "; }
    void onHelp(SubDialogEventArg&) { log += "help "; }

    // A reference, so the string must outlive the editor. The tests pass the fixture's `calls` and
    // can read it after the editor's constructor has returned.
    std::string& log;
    // Kept after the run so that tests can still ask the closed page whether it was accepted.
    SmartPtr<GUI> page;
    bool overwrite = false;
};

class ModalRunTest : public ::testing::Test {
protected:
    // Besides the call made by the test framework, the failure table calls this once per row to
    // get a new host. `user` and `errors` are not replaced here, so what they hold survives such a
    // call.
    void SetUp() override {
        chrome.write("test/content/edit.xul", editPage);
        chrome.write("test/content/overwrite.xul", confirmPage);
        host = SmartPtr<GUI>(new GUI(chrome.library));
        // Driver and reporter are set on the host alone. Pages opened from it, and pages opened
        // from those, are run by the same user.
        host->setModalDriver(user);
        host->setErrorReporter(errors);
    }

    // What the user saw: pages opening, closing and failing. `calls` holds the other side, what
    // the editor's slots did.
    std::string log() const { return plain(user->getLog()); }
    std::string failures() const { return Testing::lines(user->getFailures()); }

    // Declared first and so destroyed last: the folder with the pages goes only after the fixture
    // has let go of the host and the user.
    Testing::TempChrome chrome;
    SmartPtr<GUI> host;
    SmartPtr<ScriptedUser> user{new ScriptedUser};
    SmartPtr<Testing::ErrorLog> errors{new Testing::ErrorLog};
    std::string calls;
};

TEST_F(ModalRunTest, AConfirmationFromAnOkHandlerRunsNestedAndItsVetoKeepsTheEditorOpen) {
    // Scripts are taken in the order in which pages open, and the whole run happens inside
    // Editor's constructor, so all three must be queued before the editor is created.
    user->expect(L"chrome://test/content/edit.xul", [](GUI& page, User& as) {
        as.type(L"name", L"taken");
        EXPECT_FALSE(as.pressOk()) << "declined: the editor stays open";
        EXPECT_TRUE(page.isModalOpen());
        // Help does not close the page. Its mark in `calls` separates the two attempts at OK.
        as.pressHelp();
        EXPECT_TRUE(as.pressOk()) << "confirmed: the editor closes";
    });
    // The first question is declined and the second confirmed, which matches the two results of
    // pressOk in the script above.
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI&, User& as) { as.pressCancel(); });
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI&, User& as) { as.pressOk(); });
    Editor editor(*host, calls);

    // The declined question leaves no mark of its own: "ok(taken) " is followed directly by "help
    // ". The second attempt adds "overwrite " before the editor closes.
    EXPECT_EQ(calls, "ok(taken) help ok(taken) overwrite returned ");
    EXPECT_EQ(log(), "open chrome://test/content/edit.xul\n"
                     "  open chrome://test/content/overwrite.xul\n"
                     "  close chrome://test/content/overwrite.xul: cancelled\n"
                     "  open chrome://test/content/overwrite.xul\n"
                     "  close chrome://test/content/overwrite.xul: accepted\n"
                     "close chrome://test/content/edit.xul: accepted\n");
    EXPECT_EQ(failures(), "");
    // No script is left over, so the question really was opened twice.
    EXPECT_EQ(user->getPendingCount(), 0u);
    EXPECT_EQ(user->getDepth(), 0);
    EXPECT_TRUE(editor.page->isAccepted());
}

TEST_F(ModalRunTest, ShowAndShowModalAreOneMechanism) {
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI&, User& as) { as.pressOk(); });
    // The close box takes the cancel path, so the second page ends closed but not accepted. That
    // difference lets the checks below tell the two runs apart.
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI&, User& as) { as.closeDialog(); });
    SmartPtr<GUI> first = host->openDialog(L"chrome://test/content/overwrite.xul");
    checkedCast<SubDialog>(first->getRoot())->show();
    SmartPtr<GUI> second = host->openDialog(L"chrome://test/content/overwrite.xul");
    second->showModal();
    EXPECT_NE(first, second) << "a fresh page object each call";
    EXPECT_TRUE(first->isAccepted());
    EXPECT_FALSE(second->isAccepted());
    EXPECT_TRUE(second->isClosed());
    EXPECT_EQ(failures(), "");
}

// Each row: the queue, what the page's cancel slot does, and what the run leaves behind.
struct FailedRun {
    const char* name;
    std::function<void(ScriptedUser&)> queue;
    // The user's whole log, compared exactly, so the order of failure and close counts too.
    const char* log;
    const char* failure;
};

// In the first four rows the page is still open when the run fails, and the host cancels it. In
// the last row the script has already cancelled, so the log ends with plain "cancelled" and only
// the failure is added.
TEST_F(ModalRunTest, AFailedRunIsRecordedAndTheHostCancelsThePage) {
    const FailedRun cases[] = {
        {"no script waiting", [](ScriptedUser&) {},
         "open chrome://test/content/edit.xul\n"
         "  failure: opened while no script was waiting\n"
         "close chrome://test/content/edit.xul: cancelled by the host\n",
         "chrome://test/content/edit.xul: opened while no script was waiting\n"},
        {"another page expected",
         [](ScriptedUser& u) { u.expect(L"chrome://test/content/other.xul", [](GUI&, User&) {}); },
         "open chrome://test/content/edit.xul\n"
         "  failure: opened while the next script waits for chrome://test/content/other.xul\n"
         "close chrome://test/content/edit.xul: cancelled by the host\n",
         "chrome://test/content/edit.xul: opened while the next script waits for "
         "chrome://test/content/other.xul\n"},
        {"script leaves the page open",
         [](ScriptedUser& u) {
             u.expect(L"chrome://test/content/edit.xul", [](GUI&, User& as) { as.pressHelp(); });
         },
         "open chrome://test/content/edit.xul\n"
         "  failure: its script returned with the page still open\n"
         "close chrome://test/content/edit.xul: cancelled by the host\n",
         "chrome://test/content/edit.xul: its script returned with the page still open\n"},
        {"refused action",
         [](ScriptedUser& u) {
             u.expect(L"chrome://test/content/edit.xul",
                      [](GUI&, User& as) { as.click(L"apply"); });
         },
         "open chrome://test/content/edit.xul\n"
         "  failure: its script stopped: cannot click button \"apply\" on "
         "chrome://test/content/edit.xul: it is disabled\n"
         "close chrome://test/content/edit.xul: cancelled by the host\n",
         "chrome://test/content/edit.xul: its script stopped: cannot click button \"apply\" on "
         "chrome://test/content/edit.xul: it is disabled\n"},
        {"acting after the page closed",
         [](ScriptedUser& u) {
             u.expect(L"chrome://test/content/edit.xul", [](GUI&, User& as) {
                 as.pressCancel();
                 as.type(L"name", L"late");
             });
         },
         "open chrome://test/content/edit.xul\n"
         "  failure: its script stopped: cannot type into textbox \"name\" on "
         "chrome://test/content/edit.xul: its page has closed\n"
         "close chrome://test/content/edit.xul: cancelled\n",
         "chrome://test/content/edit.xul: its script stopped: cannot type into textbox \"name\" "
         "on chrome://test/content/edit.xul: its page has closed\n"},
    };
    for (const FailedRun& row : cases) {
        // A new host for each row, so no state of the previous row's GUI can carry over.
        SetUp();
        calls.clear();
        // The log and the failures are compared as whole strings below, so anything left from the
        // row before would make this row fail.
        user->reset();
        row.queue(*user);
        Editor editor(*host, calls);
        EXPECT_EQ(log(), row.log) << row.name;
        EXPECT_EQ(failures(), row.failure) << row.name;
        EXPECT_TRUE(editor.page->isClosed()) << row.name;
        // Compares only the last 16 characters, because a script may leave marks before them. The
        // row that presses help gives "help cancel returned ", 21 characters, and the comparison
        // starts at index 5.
        EXPECT_EQ(calls.substr(calls.size() - std::string("cancel returned ").size()),
                  "cancel returned ")
            << row.name << ": the cancel slot ran and showModal returned";
        // Holds for the row that expected another page as well: its script is dropped from the
        // queue although it never ran.
        EXPECT_EQ(user->getPendingCount(), 0u) << row.name;
    }
}

// A cancel slot that vetoes, and one that throws.
class StubbornPage : public SignalTarget {
public:
    void onCancel(SubDialogEventArg& event) {
        // Counted before the slot decides how to end, so a call that throws is counted too.
        ++cancels;
        if (fail)
            throw std::runtime_error("cancel slot failed");
        event.veto();
    }
    int cancels = 0;
    bool fail = false;
};

TEST_F(ModalRunTest, AVetoedCancelKeepsThePageOpenUntilTheHostClosesIt) {
    StubbornPage slots;
    SmartPtr<GUI> page = host->openDialog(L"chrome://test/content/overwrite.xul");
    checkedCast<SubDialog>(page->getRoot())
        ->getCancelSignal()
        .connect(&slots, &StubbornPage::onCancel);
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI& shown, User& as) {
        EXPECT_FALSE(as.pressCancel());
        EXPECT_FALSE(as.closeDialog());
        EXPECT_TRUE(shown.isModalOpen());
    });
    page->showModal();
    // The two attempts by the script are vetoed and return false. The third comes from the host,
    // which raises cancel as well but closes the page whatever the slot answers.
    EXPECT_EQ(slots.cancels, 3) << "Cancel, the close box, then the host";
    EXPECT_TRUE(page->isClosed());
    EXPECT_EQ(failures(), "chrome://test/content/overwrite.xul: its script returned with the "
                          "page still open\n");
}

TEST_F(ModalRunTest, ACancelSlotThatThrowsStillLeavesThePageClosed) {
    StubbornPage slots;
    slots.fail = true;
    SmartPtr<GUI> page = host->openDialog(L"chrome://test/content/overwrite.xul");
    checkedCast<SubDialog>(page->getRoot())
        ->getCancelSignal()
        .connect(&slots, &StubbornPage::onCancel);
    // No script is queued, so the run fails at once and the host's own cancel is what reaches the
    // throwing slot. The exception must not leave showModal; it becomes the second recorded
    // failure.
    page->showModal();
    EXPECT_TRUE(page->isClosed());
    EXPECT_EQ(failures(),
              "chrome://test/content/overwrite.xul: opened while no script was waiting\n"
              "chrome://test/content/overwrite.xul: its cancel handler stopped: cancel slot "
              "failed\n");
}

TEST_F(ModalRunTest, WithoutADriverThePageIsCancelledAndTheErrorReported) {
    // An empty pointer takes away the driver that SetUp installed. The error then goes to the
    // reporter, as there is no user to record it.
    host->setModalDriver(SmartPtr<ModalDriver>());
    Editor editor(*host, calls);
    EXPECT_EQ(calls, "cancel returned ");
    ASSERT_EQ(errors->messages.size(), 1u);
    EXPECT_EQ(errors->messages[0], "chrome://test/content/edit.xul: no modal driver is installed "
                                   "to run the page; cancelled");
}

TEST_F(ModalRunTest, APageAlreadyRunningIsNotRunAgain) {
    user->expect(L"chrome://test/content/overwrite.xul", [](GUI& page, User& as) {
        // The inner call returns without starting a run or using up a script, and the outer run
        // goes on, so the OK that follows still accepts the page.
        page.showModal();
        as.pressOk();
    });
    SmartPtr<GUI> page = host->openDialog(L"chrome://test/content/overwrite.xul");
    page->showModal();
    EXPECT_TRUE(page->isAccepted());
    EXPECT_EQ(failures(), "");
    ASSERT_EQ(errors->messages.size(), 1u);
    EXPECT_EQ(errors->messages[0], "chrome://test/content/overwrite.xul: shown again while its "
                                   "modal run is still going on");
}

TEST_F(ModalRunTest, ADialogWhoseGUIWasReleasedCannotBeShown) {
    SmartPtr<SubDialog> root =
        checkedCast<SubDialog>(host->openDialog(L"chrome://test/content/overwrite.xul")->getRoot());
    ASSERT_TRUE(root);
    EXPECT_THROW(root->show(), Zelk::Exception);
    EXPECT_EQ(plain(user->getLog()), "");
}

TEST_F(ModalRunTest, AModalTabGUIClosesOnItsAccept) {
    SmartPtr<GUI> sheet(new GUI(chrome.library));
    // This GUI is not opened from `host`, so it needs a driver of its own.
    sheet->setModalDriver(user);
    ASSERT_TRUE(sheet->addPage(chrome.write("test/content/tab.xul", "<page id=\"p\"/>")));
    user->expect(L"chrome://test/content/tab.xul",
                 [](GUI&, User& as) { EXPECT_TRUE(as.pressOk()); });
    sheet->showModal();
    EXPECT_TRUE(sheet->isAccepted());
    EXPECT_EQ(failures(), "");
}

} // namespace
