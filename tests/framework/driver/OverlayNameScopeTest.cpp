// The question for the name of an overlay that a print job creates, on the real page,
// answered by the scripted user; the host's transcript shows what reached the model.

#include "RecordingHost.h"

#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "XUL/ScriptedUser.h"
#include "XUL/User.h"
#include "zelk/driver/OverlayNameScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Testing::RecordingHost;
using Zelk::File;
using Zelk::SmartPtr;
using Zelk::WString;
using Zelk::XUL::GUI;
using Zelk::XUL::ScriptedUser;
using Zelk::XUL::User;

namespace {

// Builds a new library over the folder that the build passes in as EFFECT_CHROME_ROOT, so the
// tests open the page as it is kept there and share no library with one another.
SmartPtr<Zelk::Services::Library> chrome() {
    return SmartPtr<Zelk::Services::Library>(new Zelk::Services::Library(File(EFFECT_CHROME_ROOT)));
}

// One way of answering the page. The script acts as the user while the page is open; the two
// strings are compared whole, so an extra send or an extra dialog fails the row.
struct NameCase {
    const char* name;
    // Null: no answer is queued, so the host cancels the page.
    std::function<void(GUI&, User&)> script;
    // What the host recorded. Each row expects exactly one send, even when the user declines: an
    // empty name is sent, not left out.
    std::string transcript;
    // What the scripted user recorded: the opening, any failure, and how the page closed.
    std::string log;
};

using Testing::PrintTo;

// Must stay above the table. Both are built at start-up in the order they are defined, and the
// rows read this string while they are being built.
const std::string opened = "open chrome://base/content/dlg_overlayname.xul\n";

const NameCase nameCases[] = {
    {"OK with a name",
     [](GUI&, User& user) {
         user.type(L"tb_OverlayName", L"Letterhead");
         user.pressOk();
     },
     "send(false,true) OverlayImageName=\"Letterhead\"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: accepted\n"},
    {"OK keeps the name as typed",
     [](GUI&, User& user) {
         user.type(L"tb_OverlayName", L"  Invoice \u00e9 ");
         user.pressOk();
     },
     "send(false,true) OverlayImageName=\"  Invoice \xc3\xa9 \"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: accepted\n"},
    {"typing stops at 63 characters",
     [](GUI&, User& user) {
         // 70 characters are typed and exactly 63 must arrive: the surplus is dropped and the page
         // can still be accepted.
         user.type(L"tb_OverlayName", WString(70, L'x'));
         user.pressOk();
     },
     "send(false,true) OverlayImageName=\"" + std::string(63, 'x') + "\"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: accepted\n"},
    {"OK without a name", [](GUI&, User& user) { user.pressOk(); },
     "send(false,true) OverlayImageName=\"\"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: accepted\n"},
    // An earlier name must not stand as the answer when the user declines.
    {"Cancel after typing",
     [](GUI&, User& user) {
         user.type(L"tb_OverlayName", L"Letterhead");
         user.pressCancel();
     },
     "send(false,true) OverlayImageName=\"\"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: cancelled\n"},
    {"the close box",
     [](GUI&, User& user) {
         // The close box must count as declining, with the same empty name and the same
         // "cancelled" in the log as the Cancel button.
         user.type(L"tb_OverlayName", L"Letterhead");
         user.closeDialog();
     },
     "send(false,true) OverlayImageName=\"\"\n",
     opened + "close chrome://base/content/dlg_overlayname.xul: cancelled\n"},
    {"nobody answers", nullptr, "send(false,true) OverlayImageName=\"\"\n",
     opened + "  failure: opened while no script was waiting\n" +
         "close chrome://base/content/dlg_overlayname.xul: cancelled by the host\n"},
};

class OverlayNameScopeTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OverlayNameScopeTest, TheModelHoldsTheAcceptedNameOrNothing) {
    RecordingHost host(chrome());
    SmartPtr<ScriptedUser> user(new ScriptedUser);
    // The scripted user has to be in place, and its script queued, before start() opens the page.
    // The results are read straight after start() returns, so the whole question is answered
    // within that call.
    host.gui->setModalDriver(user);
    if (GetParam().script)
        user->expect(OverlayNameScope::pageUrl, GetParam().script);

    OverlayNameScope scope(host, host.gui);
    scope.start();
    EXPECT_EQ(host.transcript, GetParam().transcript);
    EXPECT_EQ(user->getLog().c_str(), GetParam().log);
    // The row without a script expects its one failure, the page that opened with nobody waiting.
    // In the other rows a failure means that the script did not fit the page.
    EXPECT_EQ(user->getFailures().size(), GetParam().script ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, OverlayNameScopeTest, ::testing::ValuesIn(nameCases),
                         Testing::caseName<NameCase>);

// Gives two GUIs a user each, with different names to type, so the name that reaches the model
// tells which GUI opened the page.
TEST(OverlayNameScopeGuiTest, ThePageOpensFromTheGivenGuiOrElseTheHosts) {
    RecordingHost host(chrome());
    SmartPtr<ScriptedUser> hostUser(new ScriptedUser);
    host.gui->setModalDriver(hostUser);
    SmartPtr<GUI> tab(new GUI(host.library));
    SmartPtr<ScriptedUser> tabUser(new ScriptedUser);
    tab->setModalDriver(tabUser);
    // Makes a script that types the given name and presses OK. It captures only the pointer, which
    // is enough because the callers pass string literals.
    const auto answer = [](const wchar_t* name) {
        return [name](GUI&, User& user) {
            user.type(L"tb_OverlayName", name);
            user.pressOk();
        };
    };
    tabUser->expect(OverlayNameScope::pageUrl, answer(L"From the tab"));
    hostUser->expect(OverlayNameScope::pageUrl, answer(L"From the host"));

    OverlayNameScope(host, tab).start();
    // A null GUI selects the host's own. Both calls use the same host, so its transcript also
    // shows their order.
    OverlayNameScope(host, SmartPtr<GUI>()).start();
    EXPECT_EQ(host.transcript, "send(false,true) OverlayImageName=\"From the tab\"\n"
                               "send(false,true) OverlayImageName=\"From the host\"\n");
    // A sum of zero means that both scripts were used, so neither user answered for the other.
    EXPECT_EQ(tabUser->getPendingCount() + hostUser->getPendingCount(), 0u);
}

TEST(OverlayNameScopeGuiTest, APageThatCannotBeOpenedGivesNoName) {
    Testing::TemporaryFolder emptyChrome;
    // This library is rooted in an empty folder, so the GUI exists but the page cannot be found.
    RecordingHost host(
        SmartPtr<Zelk::Services::Library>(new Zelk::Services::Library(emptyChrome.getFile())));
    SmartPtr<ScriptedUser> user(new ScriptedUser);
    host.gui->setModalDriver(user);

    OverlayNameScope(host, host.gui).start();
    // The second case has no GUI at all, neither a given one nor the host's. The model is still
    // sent an empty name, so an earlier one cannot remain there.
    host.gui = SmartPtr<GUI>();
    OverlayNameScope(host, SmartPtr<GUI>()).start();
    EXPECT_EQ(host.transcript, "send(false,true) OverlayImageName=\"\"\n"
                               "send(false,true) OverlayImageName=\"\"\n");
    // An empty log tells this apart from a page nobody answers, which logs an opening and a
    // failure: here the user was never asked.
    EXPECT_EQ(user->getLog(), "");
    EXPECT_TRUE(user->getFailures().empty());
}

} // namespace
