// The security-pattern group of the tab through the loaded module and the real pages: the
// transitions of each user action and notification, Delete with its confirmation, the limit
// of 20 styles, the enable state, whether the printer offers the pattern at all, the pattern
// file written before the accept, and its recreation in a run without the tab.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/PlainText.h"
#include "support/Printers.h"

#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/TextBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

const char* const confirmPage = "chrome://base/content/dlg_confirmdelete.xul";
const char* const editorPage = "chrome://effect/content/dlg_hsp.xul";
const wchar_t* const comboId = L"menu_security_pattern";
const wchar_t* const layeringId = L"ePTKWJobOverlayImage_Layering_HSP_Overlay";

template <class Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// A style of the list file with the fields the pattern file is made from.
std::string style(const std::string& id, const std::string& label,
                  const std::string& opsfile = "0") {
    return "  <property key=\"" + id + "\">\n    <property key=\"value\" value=\"" + id +
           "\"/>\n    <property key=\"label\" value=\"" + label +
           "\"/>\n"
           "    <property key=\"String1Edit\" value=\"COPY\"/>\n"
           "    <property key=\"String1\" value=\"1\"/>\n"
           "    <property key=\"opsfile\" value=\"" +
           opsfile + "\"/>\n  </property>\n";
}

std::string listOf(const std::string& styles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n" +
           style("0", "$IDS_HSPSTR_STYLE0;") + styles + "</properties>\n";
}

std::string twoStyles() {
    return listOf(style("S1", "First") + style("S2", "Second"));
}

// A list of `count` styles "H1" .. "Hn".
std::string listOfStyles(int count) {
    std::string styles;
    for (int number = 1; number <= count; ++number)
        styles += style("H" + std::to_string(number), "Style " + std::to_string(number));
    return listOf(styles);
}

// A path as the transcript quotes it.
std::string quoted(const File& file) {
    std::string text;
    for (char c : std::string(toNarrow(file.getPath()).c_str())) {
        if (c == '\\')
            text += '\\';
        text += c;
    }
    return text;
}

std::string contentOf(const File& file) {
    std::ifstream in(file.getNativePath().c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The overlay check runs before the pattern step on every accept; for a job that creates
// no overlay it only empties the destination.
const std::string overlayCheck = "  send(false, true) OverlayDestFileName=\"\"\n";

// The three ways a chosen pattern is switched off: the none entry, a delete, and a model value
// that no entry holds.
enum class SwitchOff { noneEntry, deletion, unknownValue };

class HSPTabTest : public Testing::HostFixture {
protected:
    HSPTabTest() {
        setDeviceProperty("OutputPDL", "PS");
        setDeviceProperty("ModelSelection", "ZT-OTHER");
        setDeviceProperty("EnableHSP", "AlwaysOn");
        setModelValue("HSP", "None");
        setModelValue("HSPSel", "None");
        setModelValue("HSPStatus", "Disabled");
        setModelValue("HSPLayering", "Underlay");
        setModelValue("OverlayImage", "None");
        setEnableState("HSP", "HSP", true);
    }

    // Loads the module, with `list` as the user's style list when given.
    void start(const std::string& list = std::string()) {
        if (!list.empty())
            userFolder.write("qDkhsp.xml", list);
        load(EFFECT_MODULE_PATH);
        ASSERT_TRUE(host().isReady());
        transcript();
    }

    void deleteSelected() {
        answerOk(confirmPage);
        host().click(L"but_EffSecPatDel");
    }

    void switchOff(SwitchOff how) {
        switch (how) {
        case SwitchOff::noneEntry:
            host().choose(comboId, 0);
            break;
        case SwitchOff::deletion:
            deleteSelected();
            break;
        case SwitchOff::unknownValue:
            setModelValue("HSPSel", "GONE");
            host().announce();
            break;
        }
    }

    std::string entries() { return Testing::describeEntries(*combo()->getListData()); }
    int entryCount() { return combo()->getListData()->getCount(); }
    int selected() { return combo()->getListData()->getSelectedIndex(); }
    ComboBox* combo() { return control<ComboBox>("menu_security_pattern"); }
    bool enabled(const char* id) { return control<Visible>(id)->isEnabled(); }
    File patternFile(const std::string& id) { return userFolder / ("patterns/" + id + ".ops"); }

    // The enabled state of the group's controls, and the layering box's checked state.
    std::string group() {
        CheckBox* box = control<CheckBox>("ePTKWJobOverlayImage_Layering_HSP_Overlay");
        std::string line;
        for (const char* id : {"menu_security_pattern", "txt_EffSecPat", "but_EffSecPatAdd",
                               "but_EffSecPatEdt", "but_EffSecPatDel"})
            line += enabled(id) ? "on " : "off ";
        return line + (box->isEnabled() ? "box " : "no box ") +
               (box->isChecked() ? "checked" : "unchecked");
    }
};

// ---- Choosing, layering, deleting: one transition each

TEST_F(HSPTabTest, EachActionSendsItsTransitionAndTheControlsFollowTheModel) {
    start(twoStyles());
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n");
    EXPECT_EQ(group(), "on on on off off no box unchecked");

    host().choose(comboId, 2);
    EXPECT_EQ(transcript(), "> choose menu_security_pattern 2\n"
                            "  send(false, true) HSP=\"HSP\" HSPStatus=\"Enabled\" HSPSel=\"S2\"\n"
                            "  notify selection HSP=\"HSP\"\n"
                            "  notify selection HSPStatus=\"Enabled\"\n"
                            "  notify selection HSPSel=\"S2\"\n");
    EXPECT_EQ(group(), "on on on on on box unchecked");

    host().toggle(layeringId);
    host().toggle(layeringId);
    EXPECT_EQ(transcript(), "> toggle ePTKWJobOverlayImage_Layering_HSP_Overlay\n"
                            "  send(false, true) HSPLayering=\"Overlay\"\n"
                            "  notify selection HSPLayering=\"Overlay\"\n"
                            "> toggle ePTKWJobOverlayImage_Layering_HSP_Overlay\n"
                            "  send(false, true) HSPLayering=\"Underlay\"\n"
                            "  notify selection HSPLayering=\"Underlay\"\n");

    // No pattern: the entry controls are off and the box unchecked. The model's
    // "OverlayImage" is not the pattern's, so it is left alone.
    host().toggle(layeringId);
    host().choose(comboId, 0);
    EXPECT_EQ(transcript(),
              "> toggle ePTKWJobOverlayImage_Layering_HSP_Overlay\n"
              "  send(false, true) HSPLayering=\"Overlay\"\n"
              "  notify selection HSPLayering=\"Overlay\"\n"
              "> choose menu_security_pattern 0\n"
              "  send(false, true) HSP=\"None\" HSPStatus=\"Disabled\" HSPSel=\"None\"\n"
              "  notify selection HSP=\"None\"\n"
              "  notify selection HSPStatus=\"Disabled\"\n"
              "  notify selection HSPSel=\"None\"\n");
    EXPECT_EQ(group(), "on on on off off no box unchecked");

    host().choose(comboId, 1);
    transcript();
    deleteSelected();
    EXPECT_EQ(transcript(),
              "> click but_EffSecPatDel\n"
              "  open chrome://base/content/dlg_confirmdelete.xul\n"
              "    send(false, true) HSP=\"None\" HSPSel=\"None\" HSPStatus=\"Disabled\"\n"
              "    notify selection HSP=\"None\"\n"
              "    notify selection HSPSel=\"None\"\n"
              "    notify selection HSPStatus=\"Disabled\"\n"
              "  close chrome://base/content/dlg_confirmdelete.xul: accepted\n");
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nSecond=S2\n");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(group(), "on on on off off no box unchecked");
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), listOf(style("S2", "Second")));
}

// A profile or another program may name a style that the list lacks.
TEST_F(HSPTabTest, AValueNoEntryHoldsIsResetAndTouchesNoControl) {
    start(twoStyles());
    host().choose(comboId, 1);
    const std::string before = group();
    transcript();
    setModelValue("HSPSel", "GONE");
    host().announce();
    EXPECT_EQ(transcript(), "> announce\n"
                            "  notify selection HSPSel=\"GONE\"\n"
                            "    post HSP=\"None\" HSPSel=\"None\" HSPStatus=\"Disabled\"\n"
                            "  run HSP=\"None\" HSPSel=\"None\" HSPStatus=\"Disabled\"\n"
                            "  notify selection HSP=\"None\"\n"
                            "  notify selection HSPSel=\"None\"\n"
                            "  notify selection HSPStatus=\"Disabled\"\n");
    EXPECT_EQ(selected(), 0);
    EXPECT_NE(group(), before);
}

TEST_F(HSPTabTest, TheLayeringBoxFollowsTheModelAndAnEmptyValueChangesNothing) {
    start(twoStyles());
    host().choose(comboId, 1);
    for (const auto& [value, checked] :
         std::vector<std::pair<const char*, bool>>{{"Overlay", true},
                                                   {"", true},
                                                   {"Underlay", false},
                                                   {"Overlay", true},
                                                   {"On", false}}) {
        setModelValue("HSPLayering", value);
        host().announce();
        EXPECT_EQ(control<CheckBox>("ePTKWJobOverlayImage_Layering_HSP_Overlay")->isChecked(),
                  checked)
            << value;
    }
}

// ---- "OverlayImage" belongs to the pattern only while it is "HSP"

struct OverlayCase {
    const char* name;
    const char* overlayImage;
    SwitchOff how;
    const char* overlayAfter;
};

// Picking no pattern cleared a chosen form overlay, and a deleted style stayed printed as
// the job's overlay.
const OverlayCase overlayCases[] = {
    {"no pattern clears the pattern", "HSP", SwitchOff::noneEntry, "None"},
    {"no pattern keeps a form overlay", "Form1", SwitchOff::noneEntry, "Form1"},
    {"a delete clears the pattern", "HSP", SwitchOff::deletion, "None"},
    {"a delete keeps a form overlay", "Form1", SwitchOff::deletion, "Form1"},
    {"a reset clears the pattern", "HSP", SwitchOff::unknownValue, "None"},
    {"a reset keeps a form overlay", "Form1", SwitchOff::unknownValue, "Form1"},
};

class HSPOverlayTest : public HSPTabTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(HSPOverlayTest, SwitchingThePatternOffClearsOnlyItsOwnOverlay) {
    const OverlayCase& row = GetParam();
    start(twoStyles());
    host().choose(comboId, 1);
    setModelValue("OverlayImage", row.overlayImage);
    switchOff(row.how);
    EXPECT_EQ(modelValue("OverlayImage"), row.overlayAfter);
    EXPECT_EQ(modelValue("HSPSel"), "None");
    EXPECT_EQ(modelValue("HSP"), "None");
}

INSTANTIATE_TEST_SUITE_P(Switches, HSPOverlayTest, ::testing::ValuesIn(overlayCases),
                         Testing::caseName<OverlayCase>);

const SwitchOff switchOffs[] = {SwitchOff::noneEntry, SwitchOff::deletion, SwitchOff::unknownValue};

class HSPTakeBackTest : public HSPTabTest, public ::testing::WithParamInterface<SwitchOff> {};

// A pattern accepted over a chosen form overlay, then switched off, left the job with no
// overlay while the overlay group still showed the form.
TEST_P(HSPTakeBackTest, APatternSwitchedOffAfterItsAcceptGivesTheFormOverlayBack) {
    overlayFolder.write("overlays.xml", "<?xml version=\"1.0\"?>\n<properties>\n"
                                        "  <property key=\"Letterhead\" value=\"OVL00001.opa\"/>\n"
                                        "</properties>\n");
    const File form = overlayFolder.write("OVL00001.opa", "form");
    start(twoStyles());
    host().choose(L"cmb_EffOverlay", 2);
    host().choose(comboId, 1);
    ASSERT_TRUE(host().accept());
    ASSERT_EQ(modelValue("OverlayImage"), "HSP");
    switchOff(GetParam());
    EXPECT_EQ(modelValue("HSP"), "None");
    EXPECT_EQ(modelValue("OverlayImage"), "OverlayImage");
    EXPECT_EQ(modelValue("OverlaySel"), "OVL00001.opa");
    EXPECT_EQ(modelValue("OverlaySourceFileName"), toNarrow(form.getPath()).c_str());
    EXPECT_EQ(control<ComboBox>("cmb_EffOverlay")->getListData()->getSelectedIndex(), 2);

    // Once the form's file has gone, the job is left without an overlay.
    host().choose(comboId, 1);
    ASSERT_TRUE(host().accept());
    std::filesystem::remove(form.getNativePath().c_str());
    host().choose(comboId, 0);
    EXPECT_EQ(modelValue("OverlayImage"), "None");
}

std::string switchOffName(const ::testing::TestParamInfo<SwitchOff>& info) {
    const char* const names[] = {"none_entry", "deletion", "reset"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Switches, HSPTakeBackTest, ::testing::ValuesIn(switchOffs), switchOffName);

// ---- Delete

// Styles were deleted by label: with two styles of one label, deleting the second removed
// the first from the file while the combo box dropped the second.
TEST_F(HSPTabTest, DeleteRemovesTheSelectedStyleByItsIdAmongEqualLabels) {
    start(listOf(style("A", "Same") + style("B", "Same") + style("C", "Other")));
    host().choose(comboId, 2);
    answerCancel(confirmPage);
    host().click(L"but_EffSecPatDel");
    EXPECT_EQ(entryCount(), 4);

    deleteSelected();
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nSame=A\nOther=C\n");
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), listOf(style("A", "Same") + style("C", "Other")));
}

// A list that cannot be saved keeps the style in the file and on the tab, and the
// confirmation stays open; the next delete goes through.
TEST_F(HSPTabTest, ADeleteWhoseSaveFailsKeepsTheStyleAndTheConfirmationOpen) {
    start(twoStyles());
    host().choose(comboId, 1);
    transcript();
    std::vector<bool> closed;
    expectPage(confirmPage, [&](GUI&, User& as) {
        userFolder.block("qDkhsp.xml");
        closed.push_back(as.pressOk());
        userFolder.unblock("qDkhsp.xml");
        closed.push_back(as.pressCancel());
    });
    host().click(L"but_EffSecPatDel");
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(transcript().find("send"), std::string::npos);
    std::vector<std::string> reported = errors();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("page: The style could not be deleted: ", 0), 0u) << reported[0];
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n");
    EXPECT_EQ(selected(), 1);

    deleteSelected();
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), listOf(style("S2", "Second")));
    EXPECT_EQ(modelValue("HSPSel"), "None");
}

// ---- Add and Edit

TEST_F(HSPTabTest, AnAddOrEditThatIsNotAcceptedChangesNothing) {
    start(twoStyles());
    answerCancel(editorPage);
    host().click(L"but_EffSecPatAdd");
    host().choose(comboId, 2);
    transcript();
    answerCancel(editorPage);
    host().click(L"but_EffSecPatEdt");
    EXPECT_EQ(transcript(), "> click but_EffSecPatEdt\n"
                            "  open chrome://effect/content/dlg_hsp.xul\n"
                            "  close chrome://effect/content/dlg_hsp.xul: cancelled\n");
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), twoStyles());
}

TEST_F(HSPTabTest, AnAcceptedAddAppendsTheSavedStyleAndChoosesIt) {
    start(twoStyles());
    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Third");
        as.pressOk();
    });
    host().click(L"but_EffSecPatAdd");
    const std::string id = Testing::plain(combo()->getListData()->getItem(3).getValue());
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\nThird=" + id + "\n");
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(transcript(), "> click but_EffSecPatAdd\n"
                            "  open chrome://effect/content/dlg_hsp.xul\n"
                            "  close chrome://effect/content/dlg_hsp.xul: accepted\n"
                            "  send(false, true) HSP=\"HSP\" HSPSel=\"" +
                                id +
                                "\" HSPStatus=\"Enabled\"\n"
                                "  notify selection HSP=\"HSP\"\n"
                                "  notify selection HSPSel=\"" +
                                id +
                                "\"\n"
                                "  notify selection HSPStatus=\"Enabled\"\n");
    EXPECT_NE(userFolder.read("qDkhsp.xml").find("value=\"Third\""), std::string::npos);
}

// The replaced style keeps its entry and id; the tab chooses it instead of adding one.
TEST_F(HSPTabTest, AnAddThatReplacesAStyleChoosesItsEntry) {
    start(twoStyles());
    expectPage(editorPage, [this](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Second");
        as.type(L"HSP_tbStrings1", L"REPLACED");
        answerOk("chrome://base/content/dlg_overwrite.xul");
        as.pressOk();
    });
    host().click(L"but_EffSecPatAdd");
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(modelValue("HSPSel"), "S2");
    EXPECT_NE(userFolder.read("qDkhsp.xml").find("value=\"REPLACED\""), std::string::npos);
}

struct EditCase {
    const char* name;
    const wchar_t* typed;
    const char* entries;
};

const EditCase editCases[] = {
    {"name kept", L"First", "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n"},
    {"renamed", L"Renamed", "$IDS_HSPSTR_STYLE0;=None\nRenamed=S1\nSecond=S2\n"},
    // The editor refuses the name of another style; the user then cancels.
    {"renamed onto another style", L"Second", "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n"},
};

class HSPTabEditTest : public HSPTabTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(HSPTabEditTest, AnAcceptedEditShowsTheNameAndChoosesTheStyleAgain) {
    const EditCase& row = GetParam();
    start(twoStyles());
    host().choose(comboId, 1);
    transcript();
    const bool refused = std::string(row.name) == "renamed onto another style";
    expectPage(editorPage, [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", row.typed);
        if (!as.pressOk())
            as.pressCancel();
    });
    host().click(L"but_EffSecPatEdt");
    EXPECT_EQ(entries(), row.entries);
    EXPECT_EQ(selected(), 1);
    const std::string sent = transcript();
    EXPECT_EQ(sent.find("send(false, true) HSP=\"HSP\" HSPSel=\"S1\" HSPStatus=\"Enabled\"") ==
                  std::string::npos,
              refused)
        << sent;
}

INSTANTIATE_TEST_SUITE_P(Names, HSPTabEditTest, ::testing::ValuesIn(editCases),
                         Testing::caseName<EditCase>);

// A refused OK, then Add again, then Edit of the new style: only the accepted editor counts.
TEST_F(HSPTabTest, AnAddRefusedInsideOkLeavesNoTraceForTheNextAddAndEdit) {
    start(twoStyles());
    expectPage(editorPage, [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Lost");
        userFolder.block("qDkhsp.xml");
        as.pressOk();
        userFolder.unblock("qDkhsp.xml");
        as.pressCancel();
    });
    host().click(L"but_EffSecPatAdd");
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n");
    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Kept");
        as.pressOk();
    });
    host().click(L"but_EffSecPatAdd");
    EXPECT_EQ(entryCount(), 4);
    std::string shown;
    expectPage(editorPage, [&](GUI& page, User& as) {
        shown =
            Testing::plain(checkedCast<TextBox>(page.getElement(L"HSP_tbStyleName"))->getText());
        as.pressCancel();
    });
    host().click(L"but_EffSecPatEdt");
    EXPECT_EQ(shown, "Kept");
    const std::string file = userFolder.read("qDkhsp.xml");
    EXPECT_EQ(file.find("Lost"), std::string::npos);
    EXPECT_NE(file.find("value=\"Kept\""), std::string::npos);
}

// With 20 styles the added one fills the list: Add is disabled at once.
TEST_F(HSPTabTest, TheTwentiethStyleDisablesAdd) {
    start(listOfStyles(19));
    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Twentieth");
        as.pressOk();
    });
    host().click(L"but_EffSecPatAdd");
    EXPECT_EQ(entryCount(), 21);
    EXPECT_FALSE(enabled("but_EffSecPatAdd"));
}

// ---- The limit of 20 styles and the enable state

struct LimitCase {
    const char* name;
    int styles;
    bool addWhenEnabled;
};

// The none entry and 20 styles fill the combo box; a list file with more is shown whole.
const LimitCase limitCases[] = {
    {"19 styles", 19, true},
    {"20 styles", 20, false},
    {"21 styles", 21, false},
};

class HSPLimitTest : public HSPTabTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HSPLimitTest, AddIsDisabledFrom21EntriesAndEnabledAgainByADelete) {
    const LimitCase& row = GetParam();
    start(listOfStyles(row.styles));
    EXPECT_EQ(entryCount(), row.styles + 1);
    EXPECT_EQ(enabled("but_EffSecPatAdd"), row.addWhenEnabled);

    // The selection never disables Add, and enables it only while the combo box is enabled.
    setEnableState("HSPStatus", "Enabled", false);
    host().announce();
    EXPECT_EQ(group(), "off off off off off no box unchecked");
    setModelValue("HSPSel", "H1");
    host().announce();
    EXPECT_FALSE(enabled("but_EffSecPatAdd"));

    setEnableState("HSPStatus", "Enabled", true);
    host().announce();
    EXPECT_EQ(enabled("but_EffSecPatAdd"), row.addWhenEnabled);
    host().choose(comboId, 1);
    EXPECT_EQ(enabled("but_EffSecPatAdd"), row.addWhenEnabled);

    deleteSelected();
    EXPECT_EQ(entryCount(), row.styles);
    EXPECT_TRUE(enabled("but_EffSecPatAdd"));
}

INSTANTIATE_TEST_SUITE_P(Lists, HSPLimitTest, ::testing::ValuesIn(limitCases),
                         Testing::caseName<LimitCase>);

// Enabling gives back the combo box, its label and Add, and the controls of the style it shows.
TEST_F(HSPTabTest, TheStatusDisablesTheWholeGroupAndEnablingGivesBackTheChosenStyle) {
    start(twoStyles());
    host().choose(comboId, 1);
    host().toggle(layeringId);
    transcript();
    setEnableState("HSPStatus", "Enabled", false);
    host().announce();
    EXPECT_EQ(transcript(),
              "> announce\n  notify enable HSPStatus option=\"Enabled\" enabled=false\n");
    EXPECT_EQ(group(), "off off off off off no box unchecked");
    EXPECT_EQ(selected(), 1);

    setEnableState("HSPStatus", "Enabled", true);
    host().announce();
    EXPECT_EQ(group(), "on on on on on box checked");
}

struct ReenableCase {
    const char* name;
    const char* feature;
    const char* option;
};

// The status and the feature itself; DefaultOn with a failed status read lets the feature's
// flag decide.
const ReenableCase reenableCases[] = {
    {"the status", "HSPStatus", "Enabled"},
    {"the feature", "HSP", "HSP"},
};

class HSPReenableTest : public HSPTabTest, public ::testing::WithParamInterface<ReenableCase> {};

// Disabled and enabled again, the group hid the model's style or left Edit and Delete off.
TEST_P(HSPReenableTest, TheModelsStyleComesBackWithItsControlsAndIsAccepted) {
    const ReenableCase& row = GetParam();
    setDeviceProperty("EnableHSP", "DefaultOn");
    setDeviceProperty("SNMPRetrievalFailed", "True");
    start(twoStyles());
    host().choose(comboId, 2);
    host().toggle(layeringId);
    setEnableState(row.feature, row.option, false);
    host().announce();
    EXPECT_EQ(group(), "off off off off off no box unchecked");
    // A profile's style, chosen while disabled, gave Edit and Delete to a disabled group.
    setModelValue("HSPSel", "S1");
    host().announce();
    EXPECT_EQ(group(), "off off off off off no box unchecked");
    setEnableState(row.feature, row.option, true);
    host().announce();
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(group(), "on on on on on box checked");

    // Choosing the same style again changes nothing; the accept writes and sends it.
    host().choose(comboId, 1);
    EXPECT_TRUE(host().accept());
    EXPECT_TRUE(patternFile("S1").exists());
    EXPECT_EQ(modelValue("OverlaySourceFileName"), toNarrow(patternFile("S1").getPath()).c_str());
    EXPECT_EQ(modelValue("OverlayLayering"), "Overlay");
}

INSTANTIATE_TEST_SUITE_P(Features, HSPReenableTest, ::testing::ValuesIn(reenableCases),
                         Testing::caseName<ReenableCase>);

// ---- Whether the printer offers the pattern

enum class Shown { hidden, disabled, enabled };

struct VisibilityCase {
    const char* name;
    const char* model;
    const char* pdl;
    const char* enableHSP; // null: the key is missing
    bool supported;
    const char* snmpFailed;
    HeadlessHost::PrinterStatus status;
    bool flag;
    Shown outcome;
    bool statusAsked;
};

using Status = HeadlessHost::PrinterStatus;

const VisibilityCase visibilityCases[] = {
    {"a universal model hides even AlwaysOn", "Universal", "PS", "AlwaysOn", true, "True",
     Status::invalid, true, Shown::hidden, false},
    {"another language hides even AlwaysOn", "ZT-1", "PCL", "AlwaysOn", true, "True",
     Status::invalid, true, Shown::hidden, false},
    {"NeverOn hides although supported", "ZT-1", "PS", "NeverOn", true, "True", Status::invalid,
     true, Shown::hidden, false},
    {"AlwaysOn enables with the flag clear", "ZT-1", "PS", "AlwaysOn", false, "False",
     Status::valid, false, Shown::enabled, false},
    {"support shows DefaultOff", "ZT-1", "PS", "DefaultOff", true, "False", Status::valid, true,
     Shown::enabled, false},
    {"support shows a missing key", "ZT-1", "PS", nullptr, true, "False", Status::valid, true,
     Shown::enabled, false},
    {"support shows an unknown word", "ZT-1", "PS", "Sometimes", true, "False", Status::valid, true,
     Shown::enabled, false},
    {"shown with the flag clear is disabled", "ZT-1", "PS", "DefaultOff", true, "False",
     Status::valid, false, Shown::disabled, false},
    {"DefaultOff unsupported hides", "ZT-1", "PS", "DefaultOff", false, "True", Status::invalid,
     true, Shown::hidden, false},
    {"a missing key unsupported hides", "ZT-1", "PS", nullptr, false, "True", Status::invalid, true,
     Shown::hidden, false},
    {"a failed read shows DefaultOn", "ZT-1", "PS", "DefaultOn", false, "True", Status::valid, true,
     Shown::enabled, false},
    {"a failed read in another case counts not", "ZT-1", "PS", "DefaultOn", false, "true",
     Status::valid, true, Shown::hidden, true},
    {"a valid status hides DefaultOn", "ZT-1", "PS", "DefaultOn", false, "False", Status::valid,
     true, Shown::hidden, true},
    {"an invalid status shows DefaultOn", "ZT-1", "PS", "DefaultOn", false, "False",
     Status::invalid, true, Shown::enabled, true},
    {"no status shows DefaultOn", "ZT-1", "PS", "DefaultOn", false, "False", Status::none, false,
     Shown::disabled, true},
};

class HSPVisibilityTest : public HSPTabTest,
                          public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(HSPVisibilityTest, TheFirstRuleThatAppliesDecides) {
    const VisibilityCase& row = GetParam();
    setDeviceProperty("ModelSelection", row.model);
    setDeviceProperty("OutputPDL", row.pdl);
    if (row.enableHSP)
        setDeviceProperty("EnableHSP", row.enableHSP);
    else
        host().getDeviceProperties().remove("EnableHSP");
    setDeviceProperty("SNMPRetrievalFailed", row.snmpFailed);
    setModelValue("HSPSupported", row.supported ? "True" : "False");
    setModelValue("HSPSel", "S1");
    setEnableState("HSP", "HSP", row.flag);
    host().setPrinterStatus(row.status);
    start(twoStyles());
    const std::string asked = host().getTranscript().getText().c_str();
    EXPECT_EQ(asked.find("printer status: ") != std::string::npos, row.statusAsked);

    const bool visible = control<Visible>("menu_security_pattern")->isVisible();
    switch (row.outcome) {
    case Shown::hidden:
        EXPECT_FALSE(visible);
        for (const char* id :
             {"but_EffSecPatAdd", "but_EffSecPatEdt", "but_EffSecPatDel",
              "ePTKWJobOverlayImage_Layering_HSP_Overlay", "img_EffHsp", "txt_EffSecPat"})
            EXPECT_FALSE(control<Visible>(id)->isVisible()) << id;
        EXPECT_FALSE(enabled("txt_EffSecPat"));
        break;
    case Shown::disabled:
        EXPECT_TRUE(visible);
        EXPECT_EQ(group(), "off off off off off no box unchecked");
        EXPECT_EQ(selected(), 0);
        break;
    case Shown::enabled:
        EXPECT_TRUE(visible);
        EXPECT_EQ(group(), "on on on on on box unchecked");
        break;
    }
    // The decision sends nothing of its own.
    EXPECT_EQ(modelValue("HSPSel"), "S1");
}

INSTANTIATE_TEST_SUITE_P(Rules, HSPVisibilityTest, ::testing::ValuesIn(visibilityCases),
                         Testing::caseName<VisibilityCase>);

TEST_F(HSPTabTest, AHiddenGroupIsNotShownAgainAndAnEnabledOneFollowsItsSelection) {
    setDeviceProperty("EnableHSP", "NeverOn");
    start(twoStyles());
    EXPECT_FALSE(control<Visible>("menu_security_pattern")->isVisible());
    setDeviceProperty("EnableHSP", "AlwaysOn");
    setEnableState("HSP", "HSP", true);
    host().announce();
    EXPECT_FALSE(control<Visible>("menu_security_pattern")->isVisible());
    EXPECT_FALSE(control<Visible>("txt_EffSecPat")->isVisible());
}

TEST_F(HSPTabTest, EnablingWithNoPatternChosenLeavesTheEntryControlsOff) {
    setDeviceProperty("EnableHSP", "DefaultOff");
    setModelValue("HSPSupported", "True");
    setEnableState("HSP", "HSP", false);
    start(twoStyles());
    EXPECT_EQ(group(), "off off off off off no box unchecked");
    setEnableState("HSP", "HSP", true);
    host().announce();
    EXPECT_EQ(group(), "on on on off off no box unchecked");
}

// ---- The pattern file before the accept

enum class Before { hidden, disabled, noPattern, noRecord };

struct GuardCase {
    const char* name;
    Before before;
};

const GuardCase guardCases[] = {
    {"the group hidden", Before::hidden},
    {"the group disabled", Before::disabled},
    {"no pattern chosen", Before::noPattern},
    {"an entry without a record", Before::noRecord},
};

class HSPGuardTest : public HSPTabTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(HSPGuardTest, WritesNothingAndSendsNothing) {
    const GuardCase& row = GetParam();
    // The entry "Lost" has no id, so no record carries its value.
    const std::string lost = "  <property key=\"L\">\n    <property key=\"label\" "
                             "value=\"Lost\"/>\n  </property>\n";
    if (row.before == Before::hidden)
        setDeviceProperty("EnableHSP", "NeverOn");
    if (row.before == Before::disabled) {
        // With "AlwaysOn" the group would be enabled whatever the model says.
        setDeviceProperty("EnableHSP", "DefaultOff");
        setModelValue("HSPSupported", "True");
        setEnableState("HSP", "HSP", false);
    }
    if (row.before != Before::noPattern)
        setModelValue("HSPSel", row.before == Before::noRecord ? "" : "S1");
    start(listOf(style("S1", "First") + lost));
    if (row.before == Before::noRecord)
        host().choose(comboId, 2);
    transcript();
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(transcript(), "> accept\n" + overlayCheck + "  accepted\n");
    EXPECT_FALSE((userFolder / "patterns").exists());
}

INSTANTIATE_TEST_SUITE_P(Guards, HSPGuardTest, ::testing::ValuesIn(guardCases),
                         Testing::caseName<GuardCase>);

struct NoFileCase {
    const char* name;
    const char* opsfile;
    bool colour;
};

// Both "" and "0" mean that the style has no file yet. "HSP-Color" allowing "On" gives a
// colour pattern, anything else a monochrome one.
const NoFileCase noFileCases[] = {
    {"zero in colour", "0", true},
    {"empty in colour", "", true},
    {"zero in monochrome", "0", false},
};

class HSPNoFileTest : public HSPTabTest, public ::testing::WithParamInterface<NoFileCase> {};

TEST_P(HSPNoFileTest, TheFileIsWrittenBeforeTheSevenSettingsAndItsPathSaved) {
    const NoFileCase& row = GetParam();
    setAllowed("HSP-Color", "On", row.colour);
    start(listOf(style("S1", "First", row.opsfile) + style("S2", "Second")));
    host().choose(comboId, 1);
    host().toggle(layeringId);
    transcript();
    EXPECT_TRUE(host().accept());
    const File file = patternFile("S1");
    EXPECT_EQ(transcript(),
              "> accept\n" + overlayCheck +
                  "  send(false, true) OverlayImage=\"HSP\" OverlayLayering=\"Overlay\" "
                  "OverlayOccurance=\"None\" OverlaySourceFileName=\"" +
                  quoted(file) +
                  "\" HSP=\"HSP\" HSPSel=\"S1\" HSPStatus=\"Enabled\"\n"
                  "  notify selection OverlayImage=\"HSP\"\n"
                  "  notify selection OverlayLayering=\"Overlay\"\n"
                  "  notify selection OverlayOccurance=\"None\"\n"
                  "  notify selection OverlaySourceFileName=\"" +
                  quoted(file) +
                  "\"\n"
                  "  accepted\n");
    EXPECT_NE(userFolder.read("patterns/S1.ops")
                  .find(row.colour ? "key=\"colour\" value=\"colour\""
                                   : "key=\"colour\" value=\"monochrome\""),
              std::string::npos);
    EXPECT_EQ(
        userFolder.read("qDkhsp.xml"),
        listOf(style("S1", "First", toNarrow(file.getPath()).c_str()) + style("S2", "Second")));
}

INSTANTIATE_TEST_SUITE_P(Styles, HSPNoFileTest, ::testing::ValuesIn(noFileCases),
                         Testing::caseName<NoFileCase>);

// Only "" and "0" make a file: a style that has a path is sent with it, even when that file
// is gone, and nothing is written.
TEST_F(HSPTabTest, AStyleWithAPathIsSentWithItUnchanged) {
    const File kept = userFolder / "jobs/kept.ops";
    start(listOf(style("S1", "First", toNarrow(kept.getPath()).c_str())));
    host().choose(comboId, 1);
    transcript();
    EXPECT_TRUE(host().accept());
    EXPECT_NE(transcript().find("OverlaySourceFileName=\"" + quoted(kept) + "\" HSP=\"HSP\""),
              std::string::npos);
    EXPECT_EQ(modelValue("OverlayLayering"), "Underlay");
    EXPECT_FALSE(kept.exists());
    EXPECT_FALSE((userFolder / "patterns").exists());
}

// The label was translated in the stored record, so the next save replaced the string-table
// key in the user's file by the text of the language the tab ran in.
TEST_F(HSPTabTest, ThePatternFileHasTheTranslatedLabelAndTheListKeepsTheKey) {
    start();
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nDo not copy=1\n");
    host().choose(comboId, 1);
    EXPECT_TRUE(host().accept());
    EXPECT_NE(userFolder.read("patterns/1.ops").find("key=\"label\" value=\"Do not copy\""),
              std::string::npos);
    const std::string list = userFolder.read("qDkhsp.xml");
    EXPECT_NE(list.find("value=\"$IDS_HSPSTR_STYLE1;\""), std::string::npos);
    EXPECT_NE(list.find(toNarrow(patternFile("1").getPath()).c_str()), std::string::npos);
}

// A pattern that could not be written let the job print without it, and the user never knew.
TEST_F(HSPTabTest, APatternFileThatCannotBeWrittenRefusesTheAccept) {
    start(twoStyles());
    userFolder.write("patterns", "a file where the folder belongs");
    host().choose(comboId, 1);
    transcript();
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(transcript(), "> accept\n" + overlayCheck +
                                "  page error: The security pattern could not be prepared: its "
                                "file could not be written\n"
                                "  not accepted\n");
    EXPECT_EQ(errors(), std::vector<std::string>{"page: The security pattern could not be "
                                                 "prepared: its file could not be written"});
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), twoStyles());
}

// A list that cannot be saved would lose the new path: the accept is refused, the new file
// goes, and the next accept writes both.
TEST_F(HSPTabTest, AListThatCannotBeSavedRefusesTheAcceptAndTheNextOneWorks) {
    start(twoStyles());
    host().choose(comboId, 2);
    transcript();
    userFolder.block("qDkhsp.xml");
    EXPECT_FALSE(host().accept());
    const std::string refusal = transcript();
    EXPECT_EQ(refusal.find("HSP"), std::string::npos);
    EXPECT_NE(refusal.find("qDkhsp.xml"), std::string::npos);
    std::vector<std::string> reported = errors();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("page: The security pattern could not be prepared: ", 0), 0u)
        << reported[0];
    EXPECT_FALSE(patternFile("S2").exists());

    userFolder.unblock("qDkhsp.xml");
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(userFolder.read("qDkhsp.xml"),
              listOf(style("S1", "First") +
                     style("S2", "Second", toNarrow(patternFile("S2").getPath()).c_str())));
    EXPECT_EQ(modelValue("OverlaySourceFileName"), toNarrow(patternFile("S2").getPath()).c_str());
}

// The overlay check refused the accept and the pattern step still wrote its file and sent
// the pattern into a job that was not going to print.
TEST_F(HSPTabTest, AnAcceptTheOverlayCheckRefusedWritesNoPattern) {
    setModelValue("PrintJob", "Overlay");
    start(twoStyles());
    host().choose(comboId, 1);
    transcript();
    answerCancel("chrome://base/content/dlg_overlayname.xul");
    EXPECT_FALSE(host().accept());
    const std::string refused = transcript();
    EXPECT_EQ(refused.find("HSP"), std::string::npos) << refused;
    EXPECT_FALSE(patternFile("S1").exists());

    // Once the job has its overlay name the same accept goes through with the pattern.
    setModelValue("OverlayImageName", "Letterhead");
    EXPECT_TRUE(host().accept());
    EXPECT_TRUE(patternFile("S1").exists());
    EXPECT_EQ(modelValue("HSPSel"), "S1");
    EXPECT_EQ(modelValue("OverlayImage"), "HSP");
}

// Refilling the list after a profile import dropped the selected entry: the next accept sent
// nothing and wrote no pattern file for the style the job named.
TEST_F(HSPTabTest, AfterAProfileImportTheAcceptWritesTheStyleTheModelHolds) {
    start(twoStyles());
    host().choose(comboId, 1);
    userFolder.write("qDkhsp.xml", listOf(style("S2", "Second") + style("S3", "Third")));
    const File profile =
        userFolder.write("profile.xml", "<?xml version=\"1.0\"?>\n<properties>\n"
                                        "  <property key=\"HSPSel\" value=\"S3\"/>\n"
                                        "</properties>\n");
    host().importProfile(profile);
    EXPECT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nSecond=S2\nThird=S3\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(host().accept());
    EXPECT_TRUE(patternFile("S3").exists());
    EXPECT_EQ(modelValue("OverlaySourceFileName"), toNarrow(patternFile("S3").getPath()).c_str());

    // A profile naming a style the list lacks shows no pattern, with Edit and Delete off.
    userFolder.write("profile.xml", "<?xml version=\"1.0\"?>\n<properties>\n"
                                    "  <property key=\"HSPSel\" value=\"GONE\"/>\n"
                                    "</properties>\n");
    host().importProfile(profile);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(group(), "on on on off off no box unchecked");
    transcript();
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(transcript().find("HSP"), std::string::npos);
}

// Each allocation of the accept refused in turn: a refusal leaves no pattern file that the list
// does not name and no path in the list without its file, and the accept that goes through
// writes both.
TEST_F(HSPTabTest, ARefusedAllocationDuringTheAcceptLeavesTheFileAndTheListInStep) {
    start(twoStyles());
    host().choose(comboId, 1);
    const File pattern = patternFile("S1");
    const std::string path = toNarrow(pattern.getPath()).c_str();
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 100000u);
        host().failAllocationsInNextCall(1, granted);
        const bool accepted = host().accept();
        errors();
        const bool recorded = userFolder.read("qDkhsp.xml").find(path) != std::string::npos;
        ASSERT_EQ(pattern.exists(), recorded) << granted;
        if (accepted && recorded)
            break;
        ASSERT_NE(modelValue("OverlaySourceFileName"), path) << granted;
    }
    EXPECT_EQ(modelValue("OverlaySourceFileName"), path);
    EXPECT_EQ(modelValue("HSPSel"), "S1");
}

// A profile import that refilled the list kept Add as it was, so a full list took a 21st style.
TEST_F(HSPTabTest, AProfileImportAppliesTheLimitToTheRefilledList) {
    start(twoStyles());
    const File profile = userFolder.write("profile.xml", "<properties/>\n");
    struct Step {
        int styles;
        bool add;
    };
    for (const Step step : {Step{20, false}, Step{2, true}}) {
        userFolder.write("qDkhsp.xml", listOfStyles(step.styles));
        host().importProfile(profile);
        EXPECT_EQ(entryCount(), step.styles + 1);
        EXPECT_EQ(enabled("but_EffSecPatAdd"), step.add) << step.styles;
    }
}

// A profile's layering did not reach the box, so the accept laid the pattern the other way.
TEST_F(HSPTabTest, AProfileImportShowsItsLayeringAndTheAcceptSendsIt) {
    start(twoStyles());
    host().choose(comboId, 1);
    host().importProfile(userFolder.write(
        "profile.xml",
        "<properties><property key=\"HSPLayering\" value=\"Overlay\"/></properties>"));
    EXPECT_EQ(group(), "on on on on on box checked");
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(modelValue("OverlayLayering"), "Overlay");
}

// A refused allocation after the import had read the new list kept the old entries over it,
// so the style still shown chosen was neither written nor sent by the accept.
TEST_F(HSPTabTest, EachRefusedAllocationOfAnImportKeepsTheEntriesAndTheListTogether) {
    start(twoStyles());
    host().choose(comboId, 1);
    const File profile = userFolder.write("profile.xml", "<properties/>\n");
    const std::string others = listOf(style("S2", "Second") + style("S3", "Third"));
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 100000u);
        userFolder.write("qDkhsp.xml", others);
        host().failAllocationsInNextCall(1, granted);
        host().importProfile(profile);
        errors();
        if (entries() != "$IDS_HSPSTR_STYLE0;=None\nFirst=S1\nSecond=S2\n") {
            ASSERT_EQ(entries(), "$IDS_HSPSTR_STYLE0;=None\nSecond=S2\nThird=S3\n") << granted;
            break;
        }
        ASSERT_EQ(selected(), 1) << granted;
        setModelValue("OverlaySourceFileName", "");
        ASSERT_TRUE(host().accept()) << granted;
        ASSERT_EQ(modelValue("OverlaySourceFileName"),
                  toNarrow(patternFile("S1").getPath()).c_str())
            << granted;
    }
}

// ---- The pattern file in a run without the tab

enum class Source { patternFolder, recorded, elsewhere, parentReference, empty, existing };

struct RunCase {
    const char* name;
    const char* overlayImage;
    const char* chosen;
    Source source;
    bool written;
};

// The job's "OverlaySourceFileName" can come from a Print Ticket or a profile: it wrote a
// pattern file wherever that named.
const RunCase runCases[] = {
    {"a file of the pattern folder", "HSP", "S1", Source::patternFolder, true},
    {"the file the style records", "HSP", "S1", Source::recorded, true},
    {"another overlay", "Form1", "S1", Source::patternFolder, false},
    {"no source", "HSP", "S1", Source::empty, false},
    {"a file that exists", "HSP", "S1", Source::existing, false},
    {"no style chosen", "HSP", "None", Source::patternFolder, false},
    {"an unknown style", "HSP", "GONE", Source::patternFolder, false},
    {"a path the style does not record", "HSP", "S1", Source::elsewhere, false},
    {"a parent reference", "HSP", "S1", Source::parentReference, false},
};

class HSPRunTest : public HSPTabTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(HSPRunTest, RecreatesOnlyAMissingFileWhereTheStyleMayHaveIt) {
    const RunCase& row = GetParam();
    userFolder.write("jobs/existing.ops", "kept");
    const File recorded = userFolder / "jobs/recorded.ops";
    File source;
    switch (row.source) {
    case Source::patternFolder:
        source = userFolder / "patterns/old.ops";
        break;
    case Source::recorded:
        source = recorded;
        break;
    case Source::elsewhere:
        source = userFolder / "jobs/other.ops";
        break;
    case Source::parentReference:
        source = File(toWide(toNarrow((userFolder / "patterns").getPath()) + "\\..\\jobs\\x.ops"));
        break;
    case Source::empty:
        break;
    case Source::existing:
        source = userFolder / "jobs/existing.ops";
        break;
    }
    const std::string list =
        listOf(style("S1", "First", toNarrow(recorded.getPath()).c_str()) + style("S2", "Second"));
    userFolder.write("qDkhsp.xml", list);
    setModelValue("OverlayImage", row.overlayImage);
    setModelValue("HSPSel", row.chosen);
    setModelValue("OverlaySourceFileName", toNarrow(source.getPath()).c_str());
    load(EFFECT_MODULE_PATH, HeadlessHost::Activation::rootless);
    EXPECT_NE(transcript().find("rootless: false\n"), std::string::npos);

    const bool exists = !source.isEmpty() && source.exists();
    EXPECT_EQ(exists && row.source != Source::existing, row.written);
    if (row.written) {
        EXPECT_NE(contentOf(source).find("key=\"style\" value=\"S1\""), std::string::npos);
    }
    EXPECT_EQ(userFolder.read("jobs/existing.ops"), "kept");
    EXPECT_FALSE((userFolder / "jobs/other.ops").exists());
    EXPECT_FALSE((userFolder / "jobs/x.ops").exists());
    // The record and the list are not changed by the recreation.
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), list);
}

INSTANTIATE_TEST_SUITE_P(Runs, HSPRunTest, ::testing::ValuesIn(runCases),
                         Testing::caseName<RunCase>);

} // namespace
