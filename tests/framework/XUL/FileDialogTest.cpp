// Load and save dialogs answered by the scripted user, nested in a page's run as the pattern
// editor's import and export are.

#include "PageFixture.h"

#include "XUL/ScriptedUser.h"
#include "XUL/User.h"
#include "zelk/XUL/LoadDialog.h"
#include "zelk/XUL/SaveDialog.h"

#include <gtest/gtest.h>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

// An editor page whose export button asks for a file, as the pattern editor does.
class Exporter : public SignalTarget {
public:
    explicit Exporter(SmartPtr<GUI> page)
        : page(page) {
        checkedCast<Button>(page->getElement(L"export"))
            ->getClickSignal()
            .connect(this, &Exporter::onExport);
        checkedCast<Button>(page->getElement(L"import"))
            ->getClickSignal()
            .connect(this, &Exporter::onImport);
    }
    void onExport(EventArg<Button>) {
        ask(SmartPtr<FileDialog>(new SaveDialog(page->getLibrary(), page->getRoot())));
    }
    void onImport(EventArg<Button>) {
        ask(SmartPtr<FileDialog>(new LoadDialog(page->getLibrary(), page->getRoot())));
    }
    void ask(SmartPtr<FileDialog> dialog) {
        dialog->setTitle(L"Export");
        dialog->setFilter(L"(*.hsp),*.hsp");
        dialog->show();
        chosen.push_back(plain(dialog->getFileName()));
    }
    SmartPtr<GUI> page;
    std::vector<std::string> chosen;
};

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = chrome.dialog(
            R"(<dialog id="dlg_hsp"><button id="export"/><button id="import"/></dialog>)");
        page->setModalDriver(user);
        page->setErrorReporter(errors);
    }
    std::string failures() const { return Testing::lines(user->getFailures()); }

    Testing::TempChrome chrome;
    SmartPtr<GUI> page;
    SmartPtr<ScriptedUser> user{new ScriptedUser};
    SmartPtr<Testing::ErrorLog> errors{new Testing::ErrorLog};
};

TEST_F(FileDialogTest, AChooserOpenedFromAPageScriptTakesTheNextEntry) {
    Exporter exporter(page);
    user->expect(L"chrome://test/content/dlg.xul", [](GUI&, User& as) {
        as.click(L"export");
        as.click(L"import");
        as.pressOk();
    });
    user->expectFileDialog([](FileDialog& dialog) {
        EXPECT_TRUE(dialog.isSave());
        EXPECT_EQ(plain(dialog.getFilter()), "(*.hsp),*.hsp");
        User::chooseFile(dialog, L"C:\\styles\\mine.hsp");
    });
    user->expectFileDialog([](FileDialog& dialog) { User::cancelFile(dialog); });
    page->showModal();
    EXPECT_EQ(exporter.chosen, (std::vector<std::string>{"C:\\styles\\mine.hsp", ""}));
    EXPECT_EQ(plain(user->getLog()),
              "open chrome://test/content/dlg.xul\n"
              "  open file dialog save \"Export\"\n"
              "  close file dialog save \"Export\": chose C:\\styles\\mine.hsp\n"
              "  open file dialog load \"Export\"\n"
              "  close file dialog load \"Export\": cancelled\n"
              "close chrome://test/content/dlg.xul: accepted\n");
    EXPECT_EQ(failures(), "");
}

TEST_F(FileDialogTest, AChooserNobodyAnswersEndsCancelled) {
    struct Case {
        const char* name;
        std::function<void(ScriptedUser&)> queue;
        const char* failure;
    };
    const Case cases[] = {
        {"no script waiting", [](ScriptedUser&) {},
         "save dialog \"Export\": opened while no script was waiting\n"},
        {"a page waits",
         [](ScriptedUser& u) { u.expect(L"chrome://test/content/x.xul", [](GUI&, User&) {}); },
         "save dialog \"Export\": opened while the next script waits for "
         "chrome://test/content/x.xul\n"},
        {"script leaves it open", [](ScriptedUser& u) { u.expectFileDialog([](FileDialog&) {}); },
         "save dialog \"Export\": its script returned with the dialog still open\n"},
        {"script throws",
         [](ScriptedUser& u) {
             u.expectFileDialog([](FileDialog& d) {
                 User::cancelFile(d);
                 User::chooseFile(d, L"late.hsp");
             });
         },
         "save dialog \"Export\": its script stopped: cannot choose the file \"late.hsp\": no file "
         "dialog "
         "is open\n"},
    };
    for (const Case& row : cases) {
        user->reset();
        row.queue(*user);
        Exporter exporter(page);
        User::click(*checkedCast<Button>(page->getElement(L"export")));
        EXPECT_EQ(exporter.chosen, std::vector<std::string>{""}) << row.name;
        EXPECT_EQ(failures(), row.failure) << row.name;
    }
}

TEST_F(FileDialogTest, WithoutADriverTheChooserEndsCancelledAndTheErrorIsReported) {
    page->setModalDriver(SmartPtr<ModalDriver>());
    Exporter exporter(page);
    User::click(*checkedCast<Button>(page->getElement(L"import")));
    EXPECT_EQ(exporter.chosen, std::vector<std::string>{""});
    ASSERT_EQ(errors->messages.size(), 1u);
    EXPECT_EQ(errors->messages[0], "chrome://test/content/dlg.xul: no modal driver is installed to "
                                   "run the load dialog; cancelled");
}

TEST_F(FileDialogTest, APageOpeningWhileAChooserWaitsIsAFailure) {
    user->expectFileDialog([](FileDialog& d) { User::cancelFile(d); });
    page->showModal();
    EXPECT_EQ(failures(), "chrome://test/content/dlg.xul: opened while the next script waits for a "
                          "file dialog\n");
}

} // namespace
