// Scenarios that cannot run as written stop with the file, the line and the cause; failed
// expectations and unused answers fail the run without stopping it.

#include "support/CaseName.h"

#include "Driver/Scenario.h"
#include "Driver/ScenarioError.h"
#include "Driver/ScenarioRunner.h"
#include "zelk/File.h"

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

struct Outcome {
    int status;
    std::string report;
    std::string messages;
};

Outcome run(const std::string& text) {
    ScenarioRunner::Options options;
    options.moduleFolders.push_back(Zelk::File(EFFECT_DEMO_MODULE_DIR));
    std::ostringstream report, messages;
    int status = ScenarioRunner::scenarioError;
    try {
        const Scenario scenario = Scenario::parse(text, "test.scenario", Zelk::File());
        status = ScenarioRunner(options).run(scenario, report, messages);
    } catch (const ScenarioError& error) {
        messages << error.what() << '\n';
    }
    return Outcome{status, report.str(), messages.str()};
}

struct BadScenario {
    const char* name;
    bool afterLoad;
    const char* text;
    int status;
    // The start of the message: file, line and cause.
    const char* message;
};

void PrintTo(const BadScenario& row, std::ostream* out) {
    *out << row.name;
}

class ScenarioErrorTest : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioErrorTest, MessageNamesFileLineAndCause) {
    const BadScenario& row = GetParam();
    const Outcome outcome = run((row.afterLoad ? loaded : std::string()) + row.text);
    EXPECT_EQ(outcome.status, row.status);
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

INSTANTIATE_TEST_SUITE_P(Rows, ScenarioErrorTest, ::testing::ValuesIn(badScenarios),
                         Testing::caseName<BadScenario>);

// A scenario is checked as a whole before its first command runs.
TEST(ScenarioTest, MistakeOnALaterLineStopsBeforeAnythingRuns) {
    const Outcome outcome = run(loaded + "toggle chk_Stamp\nchoose cmb 1 2\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(outcome.messages,
              "test.scenario:4: choose: too many arguments (usage: choose ID INDEX)\n");
}

TEST(ScenarioTest, ReportOfARunThatStoppedShowsHowFarItWent) {
    const Outcome outcome = run(loaded + "toggle chk_Stamp\nclick btn_Missing\ntoggle chk_Stamp\n");
    EXPECT_EQ(outcome.status, ScenarioRunner::scenarioError);
    EXPECT_THAT(outcome.report,
                HasSubstr("  > toggle chk_Stamp\n  send(false, true) DemoStamp=\"On\"\n"));
    EXPECT_THAT(outcome.report, HasSubstr("settings:\n  DemoStamp=\"On\"\n"));
    EXPECT_THAT(outcome.report, ::testing::Not(HasSubstr("DemoStamp=\"None\"")));
}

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
    EXPECT_THAT(outcome.report,
                HasSubstr("  open chrome://demo/content/dlg_confirm.xul\n"
                          "    > ok\n"
                          "  close chrome://demo/content/dlg_confirm.xul: accepted\n"));
}

TEST(ScenarioTest, FileThatCannotBeReadIsAScenarioError) {
    std::ostringstream report, messages;
    const int status = ScenarioRunner(ScenarioRunner::Options())
                           .runFile(Zelk::File("no/such.scenario"), report, messages);
    EXPECT_EQ(status, ScenarioRunner::scenarioError);
    EXPECT_EQ(messages.str(), "no/such.scenario: there is no such file\n");
}

} // namespace
