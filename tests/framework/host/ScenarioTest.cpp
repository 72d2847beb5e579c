// Scenarios that cannot run as written stop with the file, the line and the cause; failed
// expectations and unused answers fail the run without stopping it.

#include "support/CaseName.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "Driver/Scenario.h"
#include "Driver/ScenarioError.h"
#include "Driver/ScenarioRunner.h"
#include "Zelk/FileSystem.h"
#include "zelk/File.h"
#include "zelk/Memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Stands for the lines that configure the host and load the demo (two lines).
const std::string loaded =
    std::string("chrome-root ") + EFFECT_TEST_CHROME_ROOT + "\nload demo_plugin\n";

// What one run leaves behind, gathered into plain values so that a test can compare it after the
// runner and its streams are gone.
struct Outcome {
    // One of the ScenarioRunner results used here: passed, failedChecks when an expectation did
    // not hold or an answer went unused, scenarioError when the run could not be carried out.
    int status;
    // The log of what ran, action by action, followed by the settings. It stays empty when the
    // text is refused during parsing.
    std::string report;
    // Failed expectations and the error that stopped the run, one to a line. The tests read an
    // empty string as a run with nothing to complain about.
    std::string messages;
};

// Parses and runs the text in this process with a runner of its own. The text is given the name
// "test.scenario", which is why the expected messages begin with that name and a line counted from
// the start of the whole text, prefixes included. The folder is the scenario's own one, where bare
// names such as "same.txt" are looked up; tests that need no such files leave it empty.
Outcome run(const std::string& text, const Zelk::File& folder = Zelk::File()) {
    ScenarioRunner::Options options;
    // Lets a scenario load the demo module by its bare name, as "load demo_plugin" does. A name
    // not found there gives the "no module" error that one of the rows expects.
    options.moduleFolders.push_back(Zelk::File(EFFECT_DEMO_MODULE_DIR));
    std::ostringstream report, messages;
    // Starts as the error value because a ScenarioError leaves the try block before the assignment
    // from run() happens. A text that fails to parse therefore returns scenarioError with no
    // further handling.
    int status = ScenarioRunner::scenarioError;
    try {
        // The whole text is parsed before a runner exists, so a mistake on the last line is thrown
        // while the report is still empty.
        const Scenario scenario = Scenario::parse(text, "test.scenario", folder);
        status = ScenarioRunner(options).run(scenario, report, messages);
    } catch (const ScenarioError& error) {
        // The exception text carries no line end of its own. Adding one here gives a stopping
        // error the same shape as the messages that run() writes, and the tests that compare the
        // whole text count on it.
        messages << error.what() << '\n';
    }
    return Outcome{status, report.str(), messages.str()};
}

// One table row: a scenario and how it must end. In spite of the name, the file table below also
// uses it for scenarios that pass; those rows have the status passed and an empty message.
struct BadScenario {
    const char* name;
    bool afterLoad;
    const char* text;
    int status;
    // The start of the message: file, line and cause.
    const char* message;
};

using Testing::PrintTo;

// Adds no state; it exists to hand a BadScenario row to the test body through GetParam().
class ScenarioErrorTest : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioErrorTest, MessageNamesFileLineAndCause) {
    const BadScenario& row = GetParam();
    // The parentheses matter: without them the row's text would be joined to the empty string
    // only, and rows with afterLoad set would run the two loading lines and nothing else.
    const Outcome outcome = run((row.afterLoad ? loaded : std::string()) + row.text);
    EXPECT_EQ(outcome.status, row.status);
    // Matching the start lets a row stop where the wording no longer matters. "cannot click", for
    // example, leaves out the id and the reason that follow it.
    EXPECT_THAT(outcome.messages, StartsWith(row.message));
}

const BadScenario badScenarios[] = {
    {"unknown command", false, "mode DocProp\nclik btn_WMAdd\n", ScenarioRunner::scenarioError,
     "test.scenario:2: unknown command \"clik\""},
    {"missing id", false, "click\n", ScenarioRunner::scenarioError,
     "test.scenario:1: click: missing an argument (usage: click ID)"},
    {"bad number", false, "\n# a comment\nchoose cmb_EffOverlay first\n",
     ScenarioRunner::scenarioError,
     "test.scenario:3: choose: \"first\" is not a whole number (usage: choose ID INDEX)"},
    {"bad flag", false, "enabled yes\n", ScenarioRunner::scenarioError,
     "test.scenario:1: enabled: \"yes\" is not true or false"},
    {"bad colour", false, "pick col_Custom red\n", ScenarioRunner::scenarioError,
     "test.scenario:1: pick: \"red\" is not a colour #RRGGBB"},
    {"too many arguments", false, "destroy now\n", ScenarioRunner::scenarioError,
     "test.scenario:1: destroy: too many arguments (usage: destroy)"},
    {"quote not closed", false, "type tb_Name \"Draft\n", ScenarioRunner::scenarioError,
     "test.scenario:1: the quote is not closed"},
    {"unknown escape", false, "type tb_Name \"a\\qb\"\n", ScenarioRunner::scenarioError,
     "test.scenario:1: the escape \\q is unknown"},
    {"end without page", false, "end\n", ScenarioRunner::scenarioError,
     "test.scenario:1: \"end\" without a page block"},
    {"page without end", false, "page chrome://demo/content/dlg_confirm.xul\n  ok\n",
     ScenarioRunner::scenarioError, "test.scenario:1: the page block has no \"end\""},
    {"page command at the top", false, "ok\n", ScenarioRunner::scenarioError,
     "test.scenario:1: ok belongs in a page block"},
    {"top command in a page", false, "page chrome://x\n  accept\nend\n",
     ScenarioRunner::scenarioError, "test.scenario:2: accept cannot stand in a page block"},
    {"unknown expectation", false, "expect colour x #000000\n", ScenarioRunner::scenarioError,
     "test.scenario:1: unknown expectation \"expect colour\""},
    {"module not found", false, "load nothing\n", ScenarioRunner::scenarioError,
     "test.scenario:1: no module \"nothing\" in the module folders"},
    {"id the page lacks", true, "toggle chk_Stamp\nclick btn_Missing\n",
     ScenarioRunner::scenarioError, "test.scenario:4: cannot click"},
    {"id the dialog lacks", true,
     "page chrome://demo/content/dlg_confirm.xul\n  click btn_Missing\n  ok\nend\n"
     "click btn_Confirm\n",
     ScenarioRunner::scenarioError, "test.scenario:4: cannot click"},
    {"expectation that fails", true, "expect model DemoStamp On\nexpect checked chk_Stamp false\n",
     ScenarioRunner::failedChecks, "test.scenario:3: expected model DemoStamp \"On\", found \"\""},
    {"expectation on a missing control", true, "expect checked chk_Nothing true\n",
     ScenarioRunner::scenarioError, "test.scenario:3: the page has no control \"chk_Nothing\""},
    {"answer that no page used", true, "page chrome://demo/content/dlg_confirm.xul\n  ok\nend\n",
     ScenarioRunner::failedChecks, "test.scenario:3: no page used this answer"},
};

// GoogleTest allows only letters, digits and underscores in a generated test name and wants the
// names in a suite to be distinct. The row names contain spaces, so they go through caseName; give
// a new row a name that stays distinct without them.
INSTANTIATE_TEST_SUITE_P(Rows, ScenarioErrorTest, ::testing::ValuesIn(badScenarios),
                         Testing::caseName<BadScenario>);

// A scenario is checked as a whole before its first command runs.
TEST(ScenarioTest, MistakeOnALaterLineStopsBeforeAnythingRuns) {
    const Outcome outcome = run(loaded + "toggle chk_Stamp\nchoose cmb 1 2\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError);
    // An empty report is the real proof here: neither the load nor the toggle in front of the
    // mistake left a trace.
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(outcome.messages,
              "test.scenario:4: choose: too many arguments (usage: choose ID INDEX)\n");
}

TEST(ScenarioTest, ReportOfARunThatStoppedShowsHowFarItWent) {
    const Outcome outcome = run(loaded + "toggle chk_Stamp\nclick btn_Missing\ntoggle chk_Stamp\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError);
    EXPECT_THAT(outcome.report,
                HasSubstr("  > toggle chk_Stamp\n    send(false, true) DemoStamp=\"On\"\n"));
    EXPECT_THAT(outcome.report, HasSubstr("settings:\n  DemoStamp=\"On\"\n"));
    EXPECT_THAT(outcome.report, ::testing::Not(HasSubstr("DemoStamp=\"None\"")));
}

// A page block is an answer prepared in advance: it stands before the click that opens the dialog,
// and its lines run while the dialog is open. The expectations inside it therefore look at the
// dialog's controls, those after "end" at the main page again.
TEST(ScenarioTest, QuotedArgumentsAndExpectationsInsideAPage) {
    const Outcome outcome =
        run(loaded +
            "page chrome://demo/content/dlg_confirm.xul\n"
            "  expect label txt_Question \"Stamp every page of the job?\"\n"
            "  expect enabled ok true\n"
            "  ok\n"
            "end\n"
            "click btn_Confirm\n"
            "expect label lbl_Status \"Confirmed\"\n"
            "expect transcript-contains \"close chrome://demo/content/dlg_confirm.xul: accepted\"\n"
            "expect features DemoStamp DemoConfirmed\n"
            "expect errors 0\n");
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(outcome.status, ScenarioRunner::passed);
    // The deeper indent of "> ok" is part of the check: actions inside the dialog are nested
    // between its open and close lines, under the click that opened it.
    EXPECT_THAT(outcome.report,
                HasSubstr("    open chrome://demo/content/dlg_confirm.xul\n"
                          "      > ok\n"
                          "    close chrome://demo/content/dlg_confirm.xul: accepted\n"));
}

// ---- Files

// A user folder, an overlay folder and the scenario's own folder, with a few small files.
class FileExpectationTest : public ::testing::TestWithParam<BadScenario> {
protected:
    FileExpectationTest() {
        // Records are addressed by their keys joined with a slash: WM_1/label leads to the inner
        // property, whose value is DRAFT.
        folders.write("user/list.xml", "<properties>\n"
                                       "  <property key=\"WM_1\">\n"
                                       "    <property key=\"label\" value=\"DRAFT\"/>\n"
                                       "  </property>\n"
                                       "</properties>\n");
        folders.write("overlays/a.txt", "one\ntwo\n");
        // Equal to a.txt byte for byte, for the comparisons that must hold and as the source for
        // files that a scenario writes.
        folders.write("scenario/same.txt", "one\ntwo\n");
        folders.write("scenario/other.txt", "one\nthree\n");
        folders.write("scenario/short.txt", "one\n");
    }

    Outcome runInFolders(const std::string& text) const {
        // Scenario text is a std::string while the path comes as a Zelk::String, hence the copy
        // character by character.
        const auto path = [this](const char* name) {
            const Zelk::String native = (folders / name).getNativePath();
            return std::string(native.begin(), native.end());
        };
        const std::string configured =
            "user-folder " + path("user") + "\noverlay-folder " + path("overlays") + "\n";
        // The scenario folder has no command of its own; it comes from the folder handed to the
        // parser, as it would from the place of a scenario file.
        return run(configured + text, folders / "scenario");
    }

    // Belongs to the fixture and so outlives the run, which lets a test look at the files after
    // the scenario has ended.
    Testing::TemporaryFolder folders;
};

TEST_P(FileExpectationTest, HoldsOrNamesWhatWasFound) {
    const BadScenario& row = GetParam();
    const Outcome outcome = runInFolders(row.text);
    EXPECT_EQ(outcome.status, row.status);
    // An empty string is the start of any text, so the StartsWith check below would accept a
    // passing row that printed complaints. Rows without a message need this exact comparison as
    // well.
    if (*row.message == '\0') {
        EXPECT_EQ(outcome.messages, "");
    }
    EXPECT_THAT(outcome.messages, StartsWith(row.message));
}

const BadScenario fileExpectations[] = {
    {"file that exists", false, "expect file-exists user list.xml\n", ScenarioRunner::passed, ""},
    {"file that is missing", false, "expect file-exists overlay missing.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"missing.txt\" to exist, found no file\n"},
    {"file that should be absent", false, "expect file-absent overlay a.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"a.txt\" to be absent, found a file\n"},
    {"absent file", false, "expect file-absent user qDeffect.xml\n", ScenarioRunner::passed, ""},
    {"same bytes", false, "expect file-equals overlay a.txt same.txt\n", ScenarioRunner::passed,
     ""},
    {"other bytes", false, "expect file-equals overlay a.txt other.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"a.txt\" to hold the bytes of \"other.txt\", "
     "found line 2 \"two\" where \"three\" was expected\n"},
    {"longer file", false, "expect file-equals overlay a.txt short.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"a.txt\" to hold the bytes of \"short.txt\", "
     "found line 2 \"two\" where \"\" was expected\n"},
    {"shorter file", false, "expect file-equals scenario short.txt same.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file scenario \"short.txt\" to hold the bytes of \"same.txt\", "
     "found line 2 missing where \"two\" was expected\n"},
    {"nothing to compare with", false, "expect file-equals overlay a.txt none.txt\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"a.txt\" to hold the bytes of \"none.txt\", "
     "found nothing to compare with: no file\n"},
    {"text it holds", false, "expect file-contains overlay a.txt \"e\\ntw\"\n",
     ScenarioRunner::passed, ""},
    {"text it lacks", false, "expect file-contains overlay a.txt four\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected file overlay \"a.txt\" to contain \"four\", found a file "
     "without it\n"},
    {"text it should lack", false,
     "expect file-lacks overlay a.txt three\nexpect file-lacks overlay a.txt tw\n",
     ScenarioRunner::failedChecks,
     "test.scenario:4: expected file overlay \"a.txt\" to lack \"tw\", found it in the line "
     "\"two\"\n"},
    {"record field", false, "expect record user list.xml WM_1/label DRAFT\n",
     ScenarioRunner::passed, ""},
    {"record field with another value", false, "expect record user list.xml WM_1/label COPY\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected record WM_1/label of file user \"list.xml\" \"COPY\", found "
     "\"DRAFT\"\n"},
    {"record that is missing", false, "expect record user list.xml WM_2/label DRAFT\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected record WM_2/label of file user \"list.xml\" \"DRAFT\", found "
     "no record\n"},
    {"record that should be gone", false,
     "expect no-record user list.xml WM_2\nexpect no-record user list.xml WM_1/label\n",
     ScenarioRunner::failedChecks,
     "test.scenario:4: expected no record WM_1/label in file user \"list.xml\", found the "
     "record, valued \"DRAFT\"\n"},
    {"record of a file that is no document", false, "expect record overlay a.txt x y\n",
     ScenarioRunner::failedChecks,
     "test.scenario:3: expected record x of file overlay \"a.txt\" \"y\", found a document "
     "that cannot be read: "},
    {"files changed during the run", false,
     "write-file overlay new/b.txt same.txt\nexpect file-equals overlay new/b.txt same.txt\n"
     "write-text user list.xml \"<properties/>\"\nexpect no-record user list.xml WM_1\n"
     "remove-file overlay a.txt\nexpect file-absent overlay a.txt\n",
     ScenarioRunner::passed, ""},
    {"removing a file that is not there", false, "remove-file user none.xml\n",
     ScenarioRunner::scenarioError,
     "test.scenario:3: remove-file: there is no file user \"none.xml\"\n"},
    {"writing from a file that is not there", false, "write-file user list.xml none.xml\n",
     ScenarioRunner::scenarioError, "test.scenario:3: write-file: \"none.xml\" is no file\n"},
    {"path out of its folder", false, "expect file-exists user ../overlays/a.txt\n",
     ScenarioRunner::scenarioError,
     "test.scenario:3: expect file-exists: \"../overlays/a.txt\" is not a relative path that "
     "stays inside its folder"},
    {"absolute path", false, "expect file-absent overlay /etc/passwd\n",
     ScenarioRunner::scenarioError, "test.scenario:3: expect file-absent: \"/etc/passwd\" is not"},
    {"unknown folder", false, "expect file-exists home list.xml\n", ScenarioRunner::scenarioError,
     "test.scenario:3: expect file-exists: \"home\" is not user, overlay or scenario"},
    {"file put into a folder", false,
     "put overlay sub/b.txt same.txt\nput overlay sub/b.txt other.txt\n"
     "expect file-equals overlay sub/b.txt other.txt\n",
     ScenarioRunner::passed, ""},
    {"file put into the scenario folder", false, "put scenario new.txt same.txt\n",
     ScenarioRunner::scenarioError,
     "test.scenario:3: put writes into the user or the overlay folder only\n"},
    {"file put out of its folder", false, "put user ../overlays/b.txt same.txt\n",
     ScenarioRunner::scenarioError,
     "test.scenario:3: put: \"../overlays/b.txt\" is not a relative path that stays inside"},
    {"nothing to put", false, "put user b.txt none.txt\n", ScenarioRunner::scenarioError,
     "test.scenario:3: cannot put \"none.txt\": "},
};

// The prefix "Rows" can be used again because GoogleTest joins it with the fixture's name, which
// differs from the one above.
INSTANTIATE_TEST_SUITE_P(Rows, FileExpectationTest, ::testing::ValuesIn(fileExpectations),
                         Testing::caseName<BadScenario>);

// A refusal that the scenario expects is a check: the run goes on after it.
TEST_F(FileExpectationTest, ExpectedRefusalsLetTheRunGoOn) {
    const Outcome outcome = runInFolders(std::string("chrome-root ") + EFFECT_TEST_CHROME_ROOT +
                                         "\nexpect refused \"exports no createPlugin\"\n"
                                         "load " EFFECT_MODULE_WITHOUT_ENTRY_PATH "\n"
                                         "load demo_plugin\n"
                                         "write-text scenario broken.xml \"<properties>\"\n"
                                         "expect refused \"broken.xml\"\n"
                                         "import-profile broken.xml\n"
                                         "page chrome://demo/content/dlg_confirm.xul\n"
                                         "  expect refused \"cannot click\"\n"
                                         "  click btn_Missing\n"
                                         "  ok\n"
                                         "end\n"
                                         "click btn_Confirm\n"
                                         "expect model DemoConfirmed True\n"
                                         "expect refused \"no such control\"\n"
                                         "click btn_Missing\n"
                                         "expect refused \"cannot\"\n"
                                         "toggle chk_Stamp\n"
                                         "expect model DemoStamp None\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::failedChecks);
    EXPECT_THAT(outcome.messages,
                StartsWith("test.scenario:17: expected a refusal with \"no such control\", found "
                           "\"cannot click \\\"btn_Missing\\\""));
    EXPECT_THAT(outcome.messages, HasSubstr("\ntest.scenario:19: expected a refusal with "
                                            "\"cannot\", found none: the command ran\n"));
    // A refusal that was expected is still recorded under its command, so the report does not read
    // as if the import had worked.
    EXPECT_THAT(outcome.report, HasSubstr("  > import-profile \"broken.xml\"\n    refused: "));
}

// Three ways to leave the expectation without its command: at the end of the text, in front of
// another expectation, and as the last line of a page block. In the last case a command after
// "end" would not count, as the block is a level of its own.
TEST(ScenarioTest, ExpectedRefusalNeedsTheCommandAfterIt) {
    for (const char* text :
         {"toggle chk_Stamp\nexpect refused x\n",
          "expect refused x\nexpect errors 0\ntoggle chk_Stamp\n",
          "page chrome://demo/content/dlg_confirm.xul\n  expect refused x\nend\n"}) {
        const Outcome outcome = run(text);
        // The text is added to the failure message because the three cases share one loop and
        // would otherwise look alike.
        EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError) << text;
        EXPECT_THAT(outcome.messages,
                    HasSubstr("expect refused: the command that must be refused comes next"))
            << text;
    }
}

// The refusal switch covers the next call into the plug-in only: the host records what
// escaped, and the action after it runs with a heap that gives.
TEST(ScenarioTest, RefusedAllocationsHitTheNextActionOnly) {
    // The error count adds up over the run, which makes it a check on later actions too. The armed
    // toggle raises it to 1, with std::bad_alloc in its own lines; two more toggles leave it at 1
    // and the last of them sends again, so the refusal did not outlast one action. The final
    // fail-allocations has no action after it.
    const Outcome outcome = run(loaded + "fail-allocations 1\n"
                                         "announce\n"
                                         "expect errors 0\n"
                                         "fail-allocations 1 2\n"
                                         "toggle chk_Stamp\n"
                                         "expect last-action-contains \"error toggle chk_Stamp: "
                                         "std::bad_alloc\"\n"
                                         "expect errors 1\n"
                                         "toggle chk_Stamp\n"
                                         "toggle chk_Stamp\n"
                                         "expect last-action-contains send\n"
                                         "expect errors 1\n"
                                         "fail-allocations 5\n");
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(outcome.status, ScenarioRunner::passed);
    // Armed at the end of a run and never used: nothing stays armed for the next run.
    EXPECT_EQ(Zelk::pendingAllocationFailures(), 0u);
}

// Regression: help in a page block ran without the refusal switch the block had set.
TEST(ScenarioTest, RefusedAllocationsInAPageHitItsNextAction) {
    // The refusal is armed inside the dialog and meets help, the first action after it. The
    // dialog's script stops there, so the ok that follows confirms nothing and DemoConfirmed stays
    // empty. The failure is listed under the click that opened the dialog. The toggle afterwards
    // works and the count stays at 1, so the main page was not affected.
    const Outcome outcome =
        run(loaded + "page chrome://demo/content/dlg_confirm.xul\n"
                     "  fail-allocations 1\n"
                     "  help\n"
                     "  ok\n"
                     "end\n"
                     "click btn_Confirm\n"
                     "expect last-action-contains \"failure: its script stopped: "
                     "std::bad_alloc\"\n"
                     "expect model DemoConfirmed \"\"\n"
                     "toggle chk_Stamp\n"
                     "expect model DemoStamp On\n"
                     "expect errors 1\n");
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(outcome.status, ScenarioRunner::passed);
    // Arming from inside a page block must leave as little behind as arming at the top level.
    EXPECT_EQ(Zelk::pendingAllocationFailures(), 0u);
}

// Regression: faults injected by one run must not reach the next run in the same process.
TEST_F(FileExpectationTest, InjectedFileFaultsEndWithTheRun) {
    // Both faults are still in force when the text ends: the user folder is read-only, and no save
    // has used up the three failures set for the overlay folder. The write-text line is not held
    // back by the read-only setting.
    const Outcome outcome =
        runInFolders("read-only user true\nfail-saves overlay 3\nwrite-text user x.txt x\n");
    EXPECT_EQ(outcome.messages, "");
    // These two writes go straight to the file system with no runner around them, one into each
    // folder that had a fault, and would throw if the fault were still in place.
    EXPECT_NO_THROW(Zelk::FileSystem::writeFileAtomically(folders / "user/list.xml", "<x/>"));
    EXPECT_NO_THROW(Zelk::FileSystem::writeFileAtomically(folders / "overlays/a.txt", "x"));
    EXPECT_EQ(folders.read("user/x.txt"), "x");
}

TEST(ScenarioTest, FileExpectationBeforeTheFolderExistsStopsTheRun) {
    const Outcome outcome = run("expect file-exists user qDeffect.xml\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError);
    EXPECT_EQ(outcome.messages, "test.scenario:1: there is no user folder yet: give user-folder "
                                "or load the plug-in first\n");
}

// ---- The last action

// Silence and the last action's lines: a send is found only in the action that made it, the
// answer of a modal page belongs to the action that opened the page, and until the page's
// own first action its last action is that outer one.
TEST(ScenarioTest, LastActionIsTheOneThatRanLastAtItsLevel) {
    // The first toggle sends On and the second None, so On remains in the transcript but not in
    // the last action. The state command does not count as an action: None is still found after
    // it. Inside the dialog nothing has been sent yet, hence "silent" before cancel. The later
    // help replaces the click as the last action. The tripled backslashes are two layers: C++
    // leaves \" for the scenario, whose parser turns it into a plain quote.
    const Outcome outcome =
        run(loaded + "toggle chk_Stamp\n"
                     "expect last-action-contains \"DemoStamp=\\\"On\\\"\"\n"
                     "expect last-action-lacks DemoConfirmed\n"
                     "toggle chk_Stamp\n"
                     "expect transcript-contains \"DemoStamp=\\\"On\\\"\"\n"
                     "expect last-action-lacks \"DemoStamp=\\\"On\\\"\"\n"
                     "state\n"
                     "expect last-action-contains \"DemoStamp=\\\"None\\\"\"\n"
                     "page chrome://demo/content/dlg_confirm.xul\n"
                     "  expect last-action-contains \"> click btn_Confirm\"\n"
                     "  expect silent\n"
                     "  cancel\n"
                     "  expect last-action-contains \"> cancel\"\n"
                     "end\n"
                     "click btn_Confirm\n"
                     "expect silent\n"
                     "expect last-action-contains \"close chrome://demo/content/dlg_confirm.xul: "
                     "cancelled\"\n"
                     "help\n"
                     "expect silent\n"
                     "expect last-action-lacks btn_Confirm\n");
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(outcome.status, ScenarioRunner::passed);
}

TEST(ScenarioTest, SilenceBrokenNamesTheFirstLineThatSpoke) {
    const Outcome outcome = run("expect silent\n" + loaded +
                                "toggle chk_Stamp\nexpect silent\n"
                                "expect last-action-contains DemoConfirmed\n"
                                "page chrome://demo/content/dlg_confirm.xul\n  ok\nend\n"
                                "click btn_Confirm\nexpect silent\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::failedChecks);
    EXPECT_EQ(outcome.messages,
              "test.scenario:1: expected the last action to send nothing, found no action yet\n"
              "test.scenario:5: expected the last action to send nothing, found "
              "\"send(false, true) DemoStamp=\\\"On\\\"\"\n"
              "test.scenario:6: expected a line of the last action with \"DemoConfirmed\", "
              "found none\n"
              "test.scenario:11: expected the last action to send nothing, found "
              "\"send(false, true) DemoConfirmed=\\\"True\\\"\"\n");
}

// Goes through runFile, which reads the file itself, reports a missing one by status and message
// where parse() would throw, and names no line because none was read.
TEST(ScenarioTest, FileThatCannotBeReadIsAScenarioError) {
    std::ostringstream report, messages;
    const Zelk::File missing("no/such.scenario");
    const int status = ScenarioRunner(ScenarioRunner::Options()).runFile(missing, report, messages);
    EXPECT_EQ(status, ScenarioRunner::scenarioError);
    // Named as the system spells the path: "no/such.scenario", or "no\such.scenario" on Windows.
    EXPECT_EQ(messages.str(),
              std::string(missing.getNativePath().c_str()) + ": there is no such file\n");
}

} // namespace
