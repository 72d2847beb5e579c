// The headless host driving the demo plug-in end to end: loading, user and host actions,
// modal pages, help, the accept check, profile import, Print Tickets, and failures that the
// host records and survives.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/RowPrinter.h"

#include "Driver/HostError.h"
#include "Driver/PluginModule.h"
#include "XUL/UserActionError.h"
#include "zelk/Exception.h"
#include "zelk/SignalTarget.h"
#include "zelk/Text.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/Label.h"
#include "zelk/driver/DriverEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using Testing::HostFixture;
using Zelk::XUL::CheckBox;
using Zelk::XUL::GUI;
using Zelk::XUL::User;

namespace {

// The modal page that btn_Confirm opens. Answers are registered under this URL, and the transcript
// names the page by it.
const char* const confirmPage = "chrome://demo/content/dlg_confirm.xul";

// The transcript's line for loading the demo module, whose name ends as the system's modules do.
std::string loadLine(const char* rest = "") {
    // The extra text goes after the closing quote, so loadLine(" rootless") ends in a quote, a
    // space and the word rootless before the line end.
    return std::string("> load \"demo_plugin") + PluginModule::getSuffix() + "\"" + rest + "\n";
}

// Holds no plug-in at first: each test prepares the model and the host, then loads, because the
// load itself already raises ready and announces the configuration.
class DemoHostTest : public HostFixture {
protected:
    // The root has to be in place before a load, which fetches the plug-in's page from it. A test
    // may still replace it before loading.
    DemoHostTest() { setChromeRoot(EFFECT_TEST_CHROME_ROOT); }

    // Reading the transcript also empties it, so the discarded call drops the lines of the load
    // and the test compares what comes after. Settings that the plug-in should hear at the start
    // must be made before this call.
    void loadDemo() {
        load(EFFECT_DEMO_MODULE_PATH);
        transcript();
    }
};

// ---- Loading

TEST_F(DemoHostTest, LoadRaisesReadyThenAnnouncesTheConfiguration) {
    // Both settings are made before the load, so that the announcement has a selection and a
    // disabled option to report.
    setModelValue("DemoStamp", "On");
    setEnableState("DemoStamp", "On", false);
    load(EFFECT_DEMO_MODULE_PATH);
    // Indentation shows nesting: ready and announce happen inside the load, and the two
    // notifications inside the announcement. Selection comes before enable state.
    EXPECT_EQ(transcript(), loadLine() +
                                "  ready\n"
                                "  announce\n"
                                "    notify selection DemoStamp=\"On\"\n"
                                "    notify enable DemoStamp option=\"On\" enabled=false\n");
    CheckBox* stamp = control<CheckBox>("chk_Stamp");
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->isChecked());
    EXPECT_FALSE(stamp->isEnabled());
    // The comparison covers the order too: DemoStamp comes before DemoConfirmed.
    EXPECT_EQ(host().getFeatures(), (Zelk::Vector<Zelk::String>{"DemoStamp", "DemoConfirmed"}));
    // The load leaves the user folder's path in the host's properties under this key, where the
    // plug-in can read it.
    EXPECT_EQ(plain(host().getProperties()["zelkframe.user.path"].getValue().getText()),
              plain(userFolder.getFile().getNarrowPath()));
}

// The model holds On from the start, yet the check box stays clear until the announcement. This
// shows that the control follows notifications and does not read the model on ready.
TEST_F(DemoHostTest, WithoutAnnouncingThePlugInHearsNothingAtFirst) {
    setModelValue("DemoStamp", "On");
    // Must come before the load, which would otherwise announce at once.
    host().setAnnounceOnReady(false);
    load(EFFECT_DEMO_MODULE_PATH);
    EXPECT_EQ(transcript(), loadLine() + "  ready\n");
    EXPECT_FALSE(control<CheckBox>("chk_Stamp")->isChecked());
    host().announce();
    // The earlier read emptied the transcript, so the load's lines do not come back here. The
    // notification is indented one step less than in a load, since the announcement is now the
    // outermost action.
    EXPECT_EQ(transcript(), "> announce\n  notify selection DemoStamp=\"On\"\n");
    EXPECT_TRUE(control<CheckBox>("chk_Stamp")->isChecked());
}

// One row: the UI mode, the host's answer on whether the plug-in is enabled, and whether the
// demo's page should then be in the GUI. The name labels the row.
struct ModeCase {
    const char* name;
    const char* mode;
    bool enabled;
    bool pageAdded;
};

using Testing::PrintTo;

// Takes the chrome root from the demo fixture and the row from the parameter interface, so each
// row gets a fresh host.
class DemoModeTest : public DemoHostTest, public ::testing::WithParamInterface<ModeCase> {};

// Mode and enabled flag are set before the load, because the page is added during it. Ready is
// expected in every row, with or without a page, while the feature list is empty exactly when no
// page was added.
TEST_P(DemoModeTest, PageIsAddedInTheModesThatShowIt) {
    const ModeCase& row = GetParam();
    host().setUIMode(row.mode);
    host().setPluginEnabled(row.enabled);
    load(EFFECT_DEMO_MODULE_PATH);
    EXPECT_EQ(host().getGUI()->getPageUrls().size(), row.pageAdded ? 1u : 0u);
    EXPECT_TRUE(host().isReady());
    EXPECT_EQ(host().getFeatures().empty(), !row.pageAdded);
}

// DocProp follows the enabled flag. The other two rows run against it: PDC adds the page although
// the flag is false, and PrePrint adds none although it is true.
const ModeCase modeCases[] = {
    {"DocProp enabled", "DocProp", true, true},
    {"DocProp not enabled", "DocProp", false, false},
    {"PDC not enabled", "PDC", false, true},
    {"PrePrint", "PrePrint", true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, DemoModeTest, ::testing::ValuesIn(modeCases),
                         Testing::caseName<ModeCase>);

// A page that was added but failed to load differs from no page at all: here ready is held back,
// while a mode without a page still raises it.
TEST_F(DemoHostTest, PageThatCannotLoadKeepsTheReadySignalBack) {
    // Replaces the root that the fixture's constructor set; under this one the demo's page does
    // not load.
    setChromeRoot(EFFECT_CHROME_ROOT);
    load(EFFECT_DEMO_MODULE_PATH);
    const std::string lines = transcript();
    EXPECT_THAT(lines, HasSubstr("page error: chrome://demo/content/tab_demo.xul"));
    EXPECT_THAT(lines, HasSubstr("ready not raised: a page did not load\n"));
    EXPECT_FALSE(host().isReady());
    // One failed page gives one kept error, although the transcript has two lines about it. The
    // kept text starts with "page:", the transcript's with "page error:".
    const std::vector<std::string> kept = errors();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0], HasSubstr("page: chrome://demo/content/tab_demo.xul"));
}

// The plug-in answers false, and the transcript has neither ready nor announce. Asking again
// repeats the question and gets the same answer, so the first refusal does not use up the call.
TEST_F(DemoHostTest, RootlessActivationGivesNoGUIToThePlugIn) {
    load(EFFECT_DEMO_MODULE_PATH, HeadlessHost::Activation::rootless);
    EXPECT_EQ(transcript(), loadLine(" rootless") + "  rootless: false\n");
    EXPECT_TRUE(host().getGUI()->getPageUrls().empty());
    EXPECT_FALSE(host().activateRootless());
    EXPECT_EQ(transcript(), "> rootless\n  rootless: false\n");
}

// ---- User actions and modal pages

TEST_F(DemoHostTest, UserActionSendsAndTheNotificationSetsTheControl) {
    loadDemo();
    host().toggle(L"chk_Stamp");
    // The order shows the round trip: the control's change is sent first, the model takes it, and
    // its notification follows.
    EXPECT_EQ(transcript(), "> toggle chk_Stamp\n"
                            "  send(false, true) DemoStamp=\"On\"\n"
                            "  notify selection DemoStamp=\"On\"\n");
    EXPECT_EQ(modelValue("DemoStamp"), "On");
    // The stamp's text lands in the host's properties, apart from the model's settings, where just
    // DemoStamp changed.
    EXPECT_EQ(plain(host().describeProperties()), "DemoStampText=\"CONFIDENTIAL\"\n");
}

TEST_F(DemoHostTest, ModalAnswerRunsInsideTheActionThatOpensThePage) {
    loadDemo();
    // The answer has to be registered before the click, because the click returns when the page
    // has already been closed.
    answerCancel(confirmPage);
    host().click(L"btn_Confirm");
    // Registered after the first click, so the same page is cancelled once and accepted once.
    answerOk(confirmPage);
    host().click(L"btn_Confirm");
    // The confirmation switches the stamp on from inside its own notification.
    EXPECT_EQ(transcript(), "> click btn_Confirm\n"
                            "  open chrome://demo/content/dlg_confirm.xul\n"
                            "  close chrome://demo/content/dlg_confirm.xul: cancelled\n"
                            "> click btn_Confirm\n"
                            "  open chrome://demo/content/dlg_confirm.xul\n"
                            "  close chrome://demo/content/dlg_confirm.xul: accepted\n"
                            "  send(false, true) DemoConfirmed=\"True\"\n"
                            "  notify selection DemoConfirmed=\"True\"\n"
                            "    send(false, true) DemoStamp=\"On\"\n"
                            "    notify selection DemoStamp=\"On\"\n");
    // Set on acceptance; the label's text is wide, so it is narrowed before the comparison.
    EXPECT_EQ(plain(Zelk::toNarrow(control<Zelk::XUL::Label>("lbl_Status")->getLabel())),
              "Confirmed");
}

// The host closes the page itself, so a forgotten answer cannot hang the test. It counts as a
// cancel: nothing is sent, and the failure appears both in the transcript and, with the prefix
// "modal:", among the errors.
TEST_F(DemoHostTest, ModalPageWithoutAnAnswerIsCancelledAndReported) {
    loadDemo();
    host().click(L"btn_Confirm");
    EXPECT_EQ(transcript(),
              "> click btn_Confirm\n"
              "  open chrome://demo/content/dlg_confirm.xul\n"
              "    failure: opened while no script was waiting\n"
              "  close chrome://demo/content/dlg_confirm.xul: cancelled by the host\n");
    EXPECT_EQ(errors(), std::vector<std::string>{"modal: chrome://demo/content/dlg_confirm.xul: "
                                                 "opened while no script was waiting"});
}

// Two refusals: a control that exists but is disabled, and one that does not exist. Unlike a
// failure inside a handler, a refusal is thrown to the caller.
TEST_F(DemoHostTest, RefusedUserActionThrowsAndChangesNothing) {
    // Set before the load, so that the announcement disables the check box.
    setEnableState("DemoStamp", "On", false);
    loadDemo();
    EXPECT_THROW(host().toggle(L"chk_Stamp"), Zelk::XUL::UserActionError);
    EXPECT_THROW(host().click(L"btn_Missing"), Zelk::XUL::UserActionError);
    const std::string lines = transcript();
    EXPECT_THAT(lines, HasSubstr("> toggle chk_Stamp\n  refused: "));
    // The refusal comes before the plug-in's handler could send, so no transition appears and
    // DemoStamp keeps its empty value.
    EXPECT_THAT(lines, ::testing::Not(HasSubstr("send")));
    EXPECT_EQ(modelValue("DemoStamp"), "");
}

// ---- Failures that the host records and survives

TEST_F(DemoHostTest, ExceptionFromAHandlerIsRecordedAndTheHostGoesOn) {
    // The handler's exception does not leave click; the host writes it down under the action's
    // name. The toggle afterwards shows that sending and notifying still work.
    loadDemo();
    host().click(L"btn_Fail");
    host().toggle(L"chk_Stamp");
    EXPECT_EQ(transcript(), "> click btn_Fail\n"
                            "  error click btn_Fail: the demo's button fails on purpose\n"
                            "> toggle chk_Stamp\n"
                            "  send(false, true) DemoStamp=\"On\"\n"
                            "  notify selection DemoStamp=\"On\"\n");
    EXPECT_EQ(errors(),
              std::vector<std::string>{"click btn_Fail: the demo's button fails on purpose"});
}

// A slot of a notification that the host raises, as the plug-in's would be.
class FailingListener : public Zelk::SignalTarget {
public:
    // Runs inside the signal that the host raises, so the exception passes through the signal into
    // the host's announcement.
    void onSelection(ModelSelectionChange&) { throw std::runtime_error("listener failed"); }
};

TEST_F(DemoHostTest, ExceptionFromANotificationTheHostRaisesIsRecorded) {
    loadDemo();
    FailingListener listener;
    // The listener sits on a setting of its own, so the demo's own connections stay as they were
    // for the toggle at the end.
    host().getModel()->getSelectionSignal("Other").connect(&listener,
                                                           &FailingListener::onSelection);
    // Changes the model silently: no signal is raised here, or the listener would already throw in
    // this call. The announcement is what delivers the value.
    setModelValue("Other", "1");
    host().announce();
    host().toggle(L"chk_Stamp");
    EXPECT_EQ(transcript(), "> announce\n"
                            "  notify selection Other=\"1\"\n"
                            "  error announce: listener failed\n"
                            "> toggle chk_Stamp\n"
                            "  send(false, true) DemoStamp=\"On\"\n"
                            "  notify selection DemoStamp=\"On\"\n");
    EXPECT_EQ(errors(), std::vector<std::string>{"announce: listener failed"});
}

// ---- Host actions

TEST_F(DemoHostTest, HelpBelongsToThePageShownAndDialogHelpNamesFileAndTopic) {
    // The host's own page is the one later chosen as page 1. Help on it leaves no line below the
    // action, while help on the demo's page names the plug-in.
    host().addHostPage(L"chrome://demo/content/tab_other.xul");
    loadDemo();
    host().help();
    host().selectPage(1);
    host().help();
    // The script runs while the modal page is open. Help must be pressed before Cancel, since
    // Cancel closes the page, and the script has to close it or the host would have to.
    expectPage(confirmPage, [](GUI&, User& as) {
        as.pressHelp();
        as.pressCancel();
    });
    host().click(L"btn_Confirm");
    EXPECT_EQ(transcript(), "> help\n"
                            "  help plugin \"effect\"\n"
                            "> select-page 1\n"
                            "> help\n"
                            "> click btn_Confirm\n"
                            "  open chrome://demo/content/dlg_confirm.xul\n"
                            "    help file=\"chrome://demo/locale/demo.chm\" topic=\"20\"\n"
                            "  close chrome://demo/content/dlg_confirm.xul: cancelled\n");
}

// The answer changes with the settings: accepted while the stamp is off, refused once it is on
// without confirmation, accepted again after the confirmation page was answered with OK.
TEST_F(DemoHostTest, AcceptIsRefusedWhileAPreAcceptSlotCancels) {
    loadDemo();
    EXPECT_TRUE(host().accept());
    host().toggle(L"chk_Stamp");
    EXPECT_FALSE(host().accept());
    answerOk(confirmPage);
    host().click(L"btn_Confirm");
    EXPECT_TRUE(host().accept());
    // A part is enough, as the transcript also holds the two accepted calls, the toggle and the
    // modal page.
    EXPECT_THAT(transcript(), HasSubstr("> accept\n  not accepted\n"));
}

// Extra, which the plug-in does not handle, is set in the model all the same, but is not part of
// what the plug-in sends.
TEST_F(DemoHostTest, ProfileImportSetsTheSettingsThenRaisesTheImportSignal) {
    setModelValue("DemoStamp", "On");
    loadDemo();
    const Zelk::File profile =
        userFolder.write("profile.xml", "<properties>\n"
                                        "  <property key=\"DemoStamp\" value=\"None\"/>\n"
                                        "  <property key=\"Extra\" value=\"1\"/>\n"
                                        "</properties>\n");
    host().importProfile(profile);
    // The set lines come from the host and raise no notification. The plug-in then answers the
    // import signal by sending both of its settings; DemoConfirmed is still empty, so DemoStamp
    // alone is notified.
    EXPECT_EQ(transcript(), "> import-profile \"profile.xml\"\n"
                            "  set DemoStamp=\"None\"\n"
                            "  set Extra=\"1\"\n"
                            "  send(false, true) DemoStamp=\"None\" DemoConfirmed=\"\"\n"
                            "  notify selection DemoStamp=\"None\"\n");
    // The load had checked the box, since the model said On; the notification after the import
    // clears it.
    EXPECT_FALSE(control<CheckBox>("chk_Stamp")->isChecked());
}

TEST_F(DemoHostTest, ProfileThatCannotBeReadChangesNothing) {
    setModelValue("DemoStamp", "On");
    loadDemo();
    // The properties element is never closed, so the file is not well-formed XML and fails before
    // any setting is applied.
    const Zelk::File profile = userFolder.write("profile.xml", "<properties><property/>");
    EXPECT_THROW(host().importProfile(profile), Zelk::FormatError);
    EXPECT_THAT(transcript(), HasSubstr("> import-profile \"profile.xml\"\n  refused: "));
    EXPECT_EQ(modelValue("DemoStamp"), "On");
}

TEST_F(DemoHostTest, PrintTicketsOfTheModelSettingsAndBack) {
    setModelValue("DemoStamp", "On");
    setModelValue("DemoConfirmed", "False");
    loadDemo();
    EXPECT_THAT(plain(host().getPrintTicketSchema()),
                HasSubstr("<psk:Feature name=\"DemoStamp\">\n"
                          "    <psk:Option name=\"On\"/>\n"
                          "    <psk:Option name=\"None\"/>\n"));
    // Features come in the order of the model's settings, and each holds the one selected option,
    // where the schema lists all choices.
    EXPECT_EQ(plain(host().convertToPrintTicket()), "<psk:PrintTicket>\n"
                                                    "  <psk:Feature name=\"DemoStamp\">\n"
                                                    "    <psk:Option name=\"On\"/>\n"
                                                    "  </psk:Feature>\n"
                                                    "  <psk:Feature name=\"DemoConfirmed\">\n"
                                                    "    <psk:Option name=\"False\"/>\n"
                                                    "  </psk:Feature>\n"
                                                    "</psk:PrintTicket>");
    // Drops the lines of the load's conversions, so the comparison below starts at the incoming
    // ticket.
    transcript();
    // The stamp is unchanged and the unknown feature stays out: one setting is sent.
    const Zelk::File ticket = userFolder.write(
        "ticket.xml", "<psk:PrintTicket xmlns:psk=\"urn:psk\">\n"
                      "  <psk:Feature name=\"DemoStamp\"><psk:Option name=\"On\"/></psk:Feature>\n"
                      "  <psk:Feature name=\"Unknown\"><psk:Option name=\"x\"/></psk:Feature>\n"
                      "  <psk:Feature name=\"DemoConfirmed\"><psk:Option name=\"True\"/>"
                      "</psk:Feature>\n"
                      "</psk:PrintTicket>\n");
    host().convertFromPrintTicket(ticket);
    EXPECT_EQ(transcript(), "> ticket-in \"ticket.xml\"\n"
                            "  send(false, true) DemoConfirmed=\"True\"\n"
                            "  notify selection DemoConfirmed=\"True\"\n");
    // DemoConfirmed went from False to True, and Unknown did not reach the model.
    EXPECT_EQ(settings(), "DemoStamp=\"On\"\nDemoConfirmed=\"True\"\n");
}

// What the plug-in left in the settings it converted: nothing for the job, the demo's mark
// for a page; the model itself keeps its settings either way.
TEST_F(DemoHostTest, PrintTicketReportShowsTheSettingsAsThePlugInLeftThem) {
    setModelValue("DemoStamp", "On");
    loadDemo();
    transcript();
    // The returned ticket is ignored; the transcript's line about the settings is what counts
    // here.
    host().convertToPrintTicket(PTLevel::Job);
    EXPECT_EQ(transcript(), "> ticket-out job\n  settings as left: unchanged\n");
    host().convertToPrintTicket(PTLevel::Page);
    EXPECT_EQ(transcript(), "> ticket-out page\n  settings as left: DemoPageTicket=\"True\"\n");
    EXPECT_EQ(settings(), "DemoStamp=\"On\"\n");
}

// Two kinds of bad ticket. The first is well-formed XML that the plug-in rejects: the call returns
// and the error is recorded. The second cannot be parsed, and the host throws.
TEST_F(DemoHostTest, PrintTicketThatThePlugInRefusesChangesNothing) {
    setModelValue("DemoStamp", "On");
    loadDemo();
    const Zelk::File malformed = userFolder.write(
        "malformed.xml", "<psk:PrintTicket xmlns:psk=\"urn:psk\"><psk:Feature name=\"DemoStamp\"/>"
                         "</psk:PrintTicket>");
    host().convertFromPrintTicket(malformed);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"ticket-in: the ticket's feature DemoStamp has no option"});
    const Zelk::File notXml = userFolder.write("broken.xml", "<psk:PrintTicket>");
    EXPECT_THROW(host().convertFromPrintTicket(notXml), HostError);
    EXPECT_EQ(settings(), "DemoStamp=\"On\"\n");
}

// The name doubles as the word expected in the transcript, so it must match the status exactly.
// For a row that is not present, valid is not looked at.
struct StatusCase {
    const char* name;
    HeadlessHost::PrinterStatus status;
    bool present;
    bool valid;
};

// Built on the plain fixture: the printer status is answered without a chrome root or a loaded
// plug-in.
class PrinterStatusTest : public HostFixture, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PrinterStatusTest, StatusAsConfigured) {
    const StatusCase& row = GetParam();
    host().setPrinterStatus(row.status);
    Zelk::SmartPtr<Zelk::MFPStatus> status = host().getMFPStatus();
    ASSERT_EQ(static_cast<bool>(status), row.present);
    // The row "none" gives an empty pointer, which has no validity to ask for.
    if (status) {
        EXPECT_EQ(status->isValid(0), row.valid);
    }
    EXPECT_EQ(transcript(), std::string("printer status: ") + row.name + "\n");
}

const StatusCase statusCases[] = {
    {"none", HeadlessHost::PrinterStatus::none, false, false},
    {"valid", HeadlessHost::PrinterStatus::valid, true, true},
    {"invalid", HeadlessHost::PrinterStatus::invalid, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, PrinterStatusTest, ::testing::ValuesIn(statusCases),
                         Testing::caseName<StatusCase>);

TEST_F(DemoHostTest, DestroyedPlugInLeavesEveryConnection) {
    loadDemo();
    // Keeps a reference of its own, so the connection counts can be read after the plug-in is
    // gone.
    Zelk::SmartPtr<Model> model = host().getModel();
    // Proves that there was a connection to lose; without it, the zero below would say nothing.
    EXPECT_EQ(model->getSelectionSignal("DemoStamp").getConnectionCount(), 1u);
    host().destroyPlugin();
    EXPECT_EQ(model->getSelectionSignal("DemoStamp").getConnectionCount(), 0u);
    EXPECT_EQ(host().getProfileImportSignal().getConnectionCount(), 0u);
    EXPECT_TRUE(host().getFeatures().empty());
    // The control outlives the plug-in and can still be toggled, but with the handler disconnected
    // nothing is sent.
    host().toggle(L"chk_Stamp");
    EXPECT_EQ(transcript(), "> destroy\n> toggle chk_Stamp\n");
}

TEST(HostEnvironmentTest, DriverServicesAnswerFromTheHostWhileItLives) {
    // Kept as a plain address because the environment is gone by the time of the last comparison;
    // it is compared, not dereferenced.
    const void* answered = nullptr;
    {
        // Constructing the host is enough to make its environment the current one; no plug-in is
        // loaded.
        HeadlessHost host;
        answered = &host.getEnvironment();
        host.getEnvironment().setUserName(L"alice");
        host.getEnvironment().setIPAddress(L"192.0.2.7");
        host.getEnvironment().addFont(L"Courier");
        host.getEnvironment().addFont(L"Arial");
        DriverEnvironment& current = DriverEnvironment::current();
        EXPECT_EQ(&current, &host.getEnvironment());
        EXPECT_EQ(current.getUserName(), L"alice");
        EXPECT_EQ(current.getIPAddress(), L"192.0.2.7");
        Zelk::Map<Zelk::WString, Zelk::WString> fonts;
        EXPECT_TRUE(current.getInstalledFonts(fonts));
        ASSERT_EQ(fonts.size(), 2u);
        // The map is ordered by key, so Arial comes first although Courier was added before it.
        EXPECT_EQ(fonts.begin()->first, L"Arial");
        // Without a font source the query reports failure by returning false, even though two
        // fonts were added.
        host.getEnvironment().setFontSource(HostEnvironment::FontSource::none);
        EXPECT_FALSE(current.getInstalledFonts(fonts));
    }
    // Once the host is destroyed, the current environment is a different object.
    EXPECT_NE(static_cast<const void*>(&DriverEnvironment::current()), answered);
}

} // namespace
