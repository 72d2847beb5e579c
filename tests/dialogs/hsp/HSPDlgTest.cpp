// The security-pattern editor on its real page, run in-process on the headless host: the
// scripted user answers the page, and the tests read the controls, the preview, the editor's
// outcome and the style list it saved.

#include "dialogs/hsp/HSPDlg.h"

#include "support/CaseName.h"
#include "support/ChromeCopy.h"
#include "support/HostFixture.h"
#include "support/PageControls.h"
#include "support/PlainText.h"
#include "support/Printers.h"
#include "support/RecordText.h"
#include "support/RowPrinter.h"
#include "support/SignalRecorder.h"

#include "plugin/DlgSettings.h"
#include "zelk/Memory.h"
#include "zelk/Text.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/WMPreview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

using Testing::controlAt;
using Testing::describeRecord;
using Testing::field;
using Testing::HostFixture;
using namespace Zelk;
using namespace Zelk::XUL;

namespace {

using Testing::PrintTo;

const char* const editorPage = "chrome://effect/content/dlg_hsp.xul";
const char* const overwritePage = "chrome://base/content/dlg_overwrite.xul";
const wchar_t* const defaultList = L"chrome://effect/content/hsp.xml";

// The control's line of the state dump.
std::string stateOf(GUI& page, const wchar_t* id) {
    // Tests compare the whole line, so a change in the enabled state, limits or selected entry
    // shows up even where only the text was of interest.
    return Testing::plain(controlAt<Visible>(page, id).describe());
}

std::string previewOf(GUI& page) {
    return stateOf(page, L"HSPpreview");
}

// The page's root must be a SubDialog that has an OK button, as neither the cast nor the button is
// checked here.
Button& okOf(GUI& page) {
    return *checkedCast<SubDialog>(page.getRoot())->getOkButton();
}

// The built-in style of the default list and the records after it.
std::string listWith(const std::string& records) {
    // The built-in record comes first under the key "0", as in the default list. `records` goes in
    // as it stands before the closing tag, so it has to be complete property elements, such as
    // record() makes.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n"
           "  <property key=\"0\">" +
           field("value", "0") + field("label", "$IDS_HSPSTR_STYLE0;") +
           field("String1Edit", "COPY") + field("String1", "1") + field("String2", "0") +
           field("String3", "0") + field("FontName", "Arial") + field("FontSize", "100") +
           field("Position", "0") + field("Angle", "45") + field("Repeat", "true") +
           field("StringOnly", "false") + field("PatternName", "0") + field("Density", "1") +
           field("Effect", "1") + field("VisibleDotDensity", "0") +
           field("InvisibleDotDensity", "0") + field("opsfile", "0") + "</property>\n" + records +
           "</properties>\n";
}

// One record under `id` with the given fields.
std::string record(const std::string& id, const std::string& fields) {
    // The id goes into the attribute without escaping, so it must hold no quote, ampersand or
    // angle bracket.
    return "  <property key=\"" + id + "\">" + fields + "</property>\n";
}

// Fixes what the machine would otherwise supply (fonts, time, address, user) before the module is
// loaded, so that state dumps can be compared as text. `edit` runs one session of the editor on
// the list that list() holds. `saved` and `savedField` go through a second list made from the
// file, while `inMemory` reads the shared one, so a test can tell a change that was saved from one
// that only stayed in memory.
class HSPDlgTest : public HostFixture {
protected:
    // The editor's answers copied into plain values, because the editor itself lives only inside
    // `edit`. A session that ends in a cancel leaves `accepted` false, and the tests that check
    // `value` then expect it empty.
    struct Outcome {
        bool accepted;
        bool overwrite;
        std::string name;
        std::string value;
    };

    HSPDlgTest() {
        HostEnvironment& environment = host().getEnvironment();
        environment.setFontSource(HostEnvironment::FontSource::listed);
        // Added out of alphabetical order on purpose of the font test: the editor has to list
        // Arial first, so index 0 is Arial and index 2 Times New Roman in the expected states.
        for (const wchar_t* name : {L"Times New Roman", L"Arial", L"Courier New"})
            environment.addFont(name);
        // The time and the date come out joined by a blank, "10:30 2027-01-01", as the text of
        // string kind 2.
        environment.setTime(L"10:30");
        environment.setDateTime(L"2027-01-01");
        environment.setIPAddress(L"192.0.2.7");
        environment.setDomainName(L"example.org");
        environment.setUserName(L"alice");
        // A model without dot densities, so that a test sees the plain density box unless it
        // selects another model itself.
        setModelValue("ModelSelection", "ZT-OTHER");
    }

    void SetUp() override {
        load(EFFECT_MODULE_PATH);
        // Takes out what loading the module recorded, so that a test comparing the transcript
        // finds only the lines of its own session.
        transcript();
    }

    // The list the editor works on, made on first use over the user file, as the tab makes it.
    SmartPtr<DlgSettings> list() {
        // One list serves the whole test: a later `edit` or `inMemory` sees the records as the
        // earlier session left them. A user file written after this first call is not read into
        // it.
        if (!styles)
            styles = freshList();
        return styles;
    }
    SmartPtr<DlgSettings> freshList() {
        // No GUI is passed, since the tests need only the records and no combo box is filled from
        // them.
        SmartPtr<DlgSettings> made(
            new DlgSettings(SmartPtr<GUI>(), userFolder / "qDkhsp.xml", defaultList, &host()));
        made->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
        return made;
    }

    // Replaces the user file before the list is made.
    void writeList(const std::string& document) { userFolder.write("qDkhsp.xml", document); }

    // The answer has to be prepared before the editor is made, because HSPDlg runs its whole
    // session in its constructor: once the constructor returns, the script has ended and the
    // outcome can be read. `label` is the label of the style to open, or empty for a new style.
    Outcome edit(const std::string& label, ScriptedUser::Script script) {
        expectPage(editorPage, std::move(script));
        HSPDlg dialog(&host(), list(), wide(label));
        return {dialog.isAccepted(), dialog.isOverwrite(), Testing::plain(dialog.getStyleName()),
                Testing::plain(dialog.getStyleValue())};
    }

    // The record, or one of its fields, as a fresh list reads it from the file.
    std::string saved(const std::string& id) {
        return describeRecord(freshList()->getRoot().get(std::string_view(id)));
    }
    std::string savedField(const std::string& id, const char* name) {
        return Testing::plain(freshList()
                                  ->getRoot()
                                  .get(std::string_view(id))
                                  .get(std::string_view(name))
                                  .getValue()
                                  .getText());
    }
    // Shows what a later save of the same list would write, which matters after a failed save: the
    // file alone could not reveal a record left half changed.
    std::string inMemory(const std::string& id) {
        return describeRecord(list()->getRoot().get(std::string_view(id)));
    }

    // While the file is blocked, a save of the list fails. A test that goes on to read the file
    // through a fresh list has to unblock it first.
    void blockListFile() { userFolder.block("qDkhsp.xml"); }
    void unblockListFile() { userFolder.unblock("qDkhsp.xml"); }

    SmartPtr<DlgSettings> styles;
};

// The default list's record "0" as describeRecord prints it. New styles and Restore defaults start
// from this record, so tests compare it afterwards to show that the editor worked on a copy and
// left the template as it was.
const std::string builtIn =
    "value=0 label=$IDS_HSPSTR_STYLE0; String1Edit=COPY String2Edit= String3Edit= String1=1 "
    "String2=0 String3=0 FontName=Arial FontSize=100 Position=0 Angle=45 Repeat=true "
    "StringOnly=false PatternName=0 Density=1 Effect=1 VisibleDotDensity=0 "
    "InvisibleDotDensity=0 opsfile=0";

// ---- Opening

TEST_F(HSPDlgTest, ANewStyleStartsFromTheBuiltInStyleWithAnEmptyName) {
    std::vector<std::string> shown;
    const Outcome outcome = edit("", [&](GUI& page, User& as) {
        for (const wchar_t* id :
             {L"ok", L"HSP_bExport", L"HSP_tbStyleName", L"HSP_cbStrings1", L"HSP_tbStrings1",
              L"HSP_cbStrings2", L"HSP_tbStrings2", L"HSP_cbFontName", L"HSP_cbFontSize",
              L"HSP_cbPosition", L"HSP_tbAngle", L"HSP_sbAngle", L"HSP_chRepeatString",
              L"HSP_cbPattern", L"HSP_rbBackground", L"HSP_chStringOnly", L"HSP_cbDensity",
              L"HSP_tbVisibleDotDensity", L"HSPpreview"})
            shown.push_back(stateOf(page, id));
        as.pressCancel();
    });
    // The bar runs from 0 to 360 for the angles -180 to 180, so the built-in angle 45 stands at 45
    // + 180 = 225. OK and Export are disabled because the name is empty, and "string only" because
    // the built-in effect is the background.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "button \"ok\" disabled label=\"OK\"",
                  "button \"HSP_bExport\" disabled label=\"$IDS_HSP_EXPORT;\"",
                  "textbox \"HSP_tbStyleName\" text=\"\" maxlength=63",
                  "combobox \"HSP_cbStrings1\" selected=1 value=\"Text\" "
                  "entry=\"$IDS_HSP_KIND_TEXT;\" entries=6",
                  "textbox \"HSP_tbStrings1\" text=\"COPY\" maxlength=20",
                  "combobox \"HSP_cbStrings2\" selected=0 value=\"None\" "
                  "entry=\"$IDS_HSP_KIND_NONE;\" entries=6",
                  "textbox \"HSP_tbStrings2\" disabled text=\"\" maxlength=20",
                  "combobox \"HSP_cbFontName\" selected=0 value=\"Arial\" entry=\"Arial\" "
                  "entries=3",
                  "textbox \"HSP_cbFontSize\" text=\"100\"",
                  "combobox \"HSP_cbPosition\" selected=0 value=\"PAGE\" "
                  "entry=\"$IDS_HSP_POS_PAGE;\" entries=10",
                  "integertextbox \"HSP_tbAngle\" text=\"45\" maxlength=4",
                  "scrollbar \"HSP_sbAngle\" position=225 min=0 max=360",
                  "checkbox \"HSP_chRepeatString\" label=\"$IDS_HSP_REPEAT;\" checked=true",
                  "combobox \"HSP_cbPattern\" selected=0 value=\"Pattern01\" "
                  "entry=\"$IDS_HSP_PATTERN01;\" entries=11",
                  "radio \"HSP_rbBackground\" label=\"$IDS_HSP_EFFECT_BACKGROUND;\" checked=true",
                  "checkbox \"HSP_chStringOnly\" disabled label=\"$IDS_HSP_STRING_ONLY;\" "
                  "checked=false",
                  "combobox \"HSP_cbDensity\" selected=1 value=\"Normal\" "
                  "entry=\"$IDS_HSP_DENSITY_NORMAL;\" entries=3",
                  "textbox \"HSP_tbVisibleDotDensity\" hidden text=\"0\"",
                  "wmpreview \"HSPpreview\" text=\"COPY\\n\\n\" font=\"Arial\" size=100 "
                  "bold=false italic=false position=\"PAGE\" angle=45 repeat=true "
                  "colour=#000000 opacity=1 image=\"chrome://effect/content/bitmaps/"
                  "Preview01.bmp\"",
              }));
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.value, "");
}

// The tab shows translated labels and hands the editor the label it shows.
TEST_F(HSPDlgTest, AStyleIsFoundByTheLabelTheTabShows) {
    // The default list stores this style's label as the key $IDS_HSPSTR_STYLE1;, so it is found
    // only if the lookup translates stored labels before it compares them. Its third string has
    // kind 5, the user name.
    std::string name;
    edit("Do not copy", [&](GUI& page, User& as) {
        name = stateOf(page, L"HSP_tbStyleName") + " | " + stateOf(page, L"HSP_cbStrings3");
        as.pressCancel();
    });
    EXPECT_EQ(name, "textbox \"HSP_tbStyleName\" text=\"Do not copy\" maxlength=63 | combobox "
                    "\"HSP_cbStrings3\" selected=5 value=\"UserName\" "
                    "entry=\"$IDS_HSP_KIND_USERNAME;\" entries=6");
}

TEST_F(HSPDlgTest, InstalledFontsAreListedInNameOrderWithLabelAndValueAlike) {
    std::string entries;
    edit("", [&](GUI& page, User& as) {
        SmartPtr<ListData> fonts = controlAt<ComboBox>(page, L"HSP_cbFontName").getListData();
        for (int index = 0; index < fonts->getCount(); ++index)
            entries += Testing::plain(fonts->getItem(index).getLabel()) + "=" +
                       Testing::plain(fonts->getItem(index).getValue()) + ";";
        as.pressCancel();
    });
    EXPECT_EQ(entries, "Arial=Arial;Courier New=Courier New;Times New Roman=Times New Roman;");
}

TEST_F(HSPDlgTest, HelpOpensTheEditorsHelpAndLeavesItOpen) {
    edit("", [&](GUI&, User& as) {
        as.pressHelp();
        as.pressCancel();
    });
    // The close line follows the help line, which shows that the page was still open after help
    // and closed only through the cancel.
    EXPECT_EQ(transcript(), "open chrome://effect/content/dlg_hsp.xul\n"
                            "  help file=\"chrome://effect/locale/hsp.chm\" topic=\"1\"\n"
                            "close chrome://effect/content/dlg_hsp.xul: cancelled\n");
}

// ---- The outcome of OK

struct OkCase {
    const char* name;
    // Empty opens the editor for a new style. This decides how a taken name is treated: a new
    // style may replace the other one after a question.
    const char* opened;       // the label the editor is opened for
    const char* typed;        // the name typed before OK
    const char* confirmation; // "yes", "no" or "" for no question
    // The block is set after the page has opened, so that loading works and only the save inside
    // OK fails.
    bool blockSave;
    // What pressOk gives: true when the press closed the page. It agrees with `accepted` in these
    // rows, but is seen from the page's side.
    bool closes;
    bool accepted;
    // True only where a new style took the place of another after a yes. Saving an existing style
    // into its own record does not count as overwriting.
    bool overwrite;
    const char* savedInto; // the record id that holds the name afterwards, "new" or ""
};

// The last row joins a yes with a failing save: the consent alone must not make `overwrite` true,
// because nothing was replaced.
const OkCase okCases[] = {
    {"existing style", "Do not copy", "Renamed", "", false, true, true, false, "1"},
    {"new style with a free name", "", "Fresh", "", false, true, true, false, "new"},
    {"new style with a taken name confirmed", "", "Do not copy", "yes", false, true, true, true,
     "1"},
    {"new style with a taken name declined", "", "Do not copy", "no", false, false, false, false,
     ""},
    {"new style whose save fails", "", "Fresh", "", true, false, false, false, ""},
    {"existing style whose save fails", "Do not copy", "Renamed", "", true, false, false, false,
     ""},
    {"taken name confirmed but the save fails", "", "Do not copy", "yes", true, false, false, false,
     ""},
};

class HSPOkTest : public HSPDlgTest, public ::testing::WithParamInterface<OkCase> {};

// Each row types a name and a changed text, presses OK once and cancels if the page stayed open.
// The outcome is then held against the file, and for a failed save against the list in memory as
// well.
TEST_P(HSPOkTest, OkSavesFirstAndIsAcceptedOnlyWhenTheSaveWentThrough) {
    const OkCase& row = GetParam();
    // Made before the file is read, so that anything written while the list is made is already
    // part of the text compared later.
    list();
    const std::string fileBefore = userFolder.read("qDkhsp.xml");
    const std::string confirmation = row.confirmation;
    // Stays empty until the script has pressed OK. An empty optional equals neither true nor
    // false, so a script that never ran cannot pass for a refusal.
    std::optional<bool> closed;
    std::string typedAfter;
    const Outcome outcome = edit(row.opened, [&](GUI& page, User& as) {
        as.type(L"HSP_tbStyleName", wide(row.typed));
        as.type(L"HSP_tbStrings1", L"CHANGED");
        // From here to the end of the script the list cannot be saved, and the cancel after a
        // refused OK happens under the same block.
        if (row.blockSave)
            blockListFile();
        // The question opens inside pressOk, which returns only after it is answered, so the
        // answer has to be prepared before the press.
        if (confirmation == "yes")
            answerOk(overwritePage);
        if (confirmation == "no")
            answerCancel(overwritePage);
        closed = as.pressOk();
        // Read after the press, whether or not the page closed: a refused OK must not reset what
        // the user typed.
        typedAfter = Testing::plain(controlAt<TextBox>(page, L"HSP_tbStrings1").getText());
        // OK that was refused leaves the session running, and the script has to end it for the
        // editor's constructor to return.
        if (!*closed)
            as.pressCancel();
    });
    if (row.blockSave) {
        // The comparison below reads the file through a fresh list, so the file must be readable
        // again first.
        unblockListFile();
        EXPECT_EQ(errors().size(), 1u);
        // Nothing of the failed edit stays in the list for a later save to write.
        EXPECT_EQ(inMemory("1"), describeRecord(freshList()->getRoot().get("1")));
        // The default list has two records, "0" and "1". A third here would be the new style that
        // the failed save should have taken back out.
        EXPECT_EQ(list()->getRoot().getChildCount(), 2u);
    }
    EXPECT_EQ(closed, row.closes);
    EXPECT_EQ(typedAfter, "CHANGED");
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.overwrite, row.overwrite);
    const std::string into = row.savedInto;
    if (into.empty()) {
        EXPECT_EQ(outcome.value, "");
        // Only the declined row gets here without a block. Its file must match the earlier text
        // exactly, as no save may have taken place.
        if (!row.blockSave) {
            EXPECT_EQ(userFolder.read("qDkhsp.xml"), fileBefore);
        }
        return;
    }
    // A new record's id is chosen by the editor and cannot stand in the table, so it is taken from
    // the outcome; the checks below then prove that a record under that id is in the file.
    const std::string id = into == "new" ? outcome.value : into;
    EXPECT_EQ(outcome.value, id);
    EXPECT_EQ(outcome.name, row.typed);
    EXPECT_EQ(savedField(id, "label"), row.typed);
    EXPECT_EQ(savedField(id, "String1Edit"), "CHANGED");
    EXPECT_EQ(savedField(id, "value"), id);
    // A new style starts from the built-in record, so a save that wrote into the template instead
    // of a copy would show here.
    EXPECT_EQ(saved("0"), builtIn);
    // The two default records plus the new one give 3; a replaced or renamed style reuses its
    // record, so the count stays at 2.
    EXPECT_EQ(freshList()->getRoot().getChildCount(), into == "new" ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HSPOkTest, ::testing::ValuesIn(okCases),
                         Testing::caseName<OkCase>);

// A chrome root whose base package lacks the confirmation page.
class HSPNoConfirmationTest : public HSPDlgTest {
protected:
    // The page is removed from a private copy, which is complete before this body runs because
    // members are built first. The host is pointed at the copy here, ahead of SetUp, where the
    // module is loaded.
    HSPNoConfirmationTest() {
        std::filesystem::remove(std::filesystem::path(chrome.getRoot()) / "base" / "content" /
                                "dlg_overwrite.xul");
        setChromeRoot(chrome.getRoot());
    }

    Testing::ChromeCopy chrome{EFFECT_CHROME_ROOT};
};

// OK closed the editor without saving when the confirmation page could not be opened: the
// user's new style was lost without a word.
TEST_F(HSPNoConfirmationTest, AMissingConfirmationPageKeepsTheEditorOpen) {
    std::optional<bool> closed;
    const Outcome outcome = edit("", [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Do not copy");
        as.type(L"HSP_tbStrings1", L"CHANGED");
        closed = as.pressOk();
        as.pressCancel();
    });
    // Compares an optional with a bool: it holds only if the script did press OK and the page
    // stayed open.
    EXPECT_EQ(closed, false);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(errors().size(), 1u);
    // The style whose name was typed keeps its own text: without an answer to the question nothing
    // may be replaced.
    EXPECT_EQ(savedField("1", "String1Edit"), "DO NOT COPY");
}

// Two styles of one label could not be told apart by the tab, which finds, deletes and prints
// them by label.
TEST_F(HSPDlgTest, AnExistingStyleCannotBeRenamedOntoAnotherStyle) {
    // Record "1" holds the string key and not the words, so the typed "Do not copy" clashes with
    // it only by its translated label. A comparison with the stored text would let the rename
    // through.
    writeList(listWith(record("1", field("value", "1") + field("label", "$IDS_HSPSTR_STYLE1;")) +
                       record("A", field("value", "A") + field("label", "Alpha"))));
    std::vector<bool> closed;
    const Outcome outcome = edit("Alpha", [&](GUI&, User& as) {
        // No answer for the overwrite page is prepared here; an existing style is not offered the
        // replacement that a new one gets, and the refusal shows as a page that stays open.
        as.type(L"HSP_tbStyleName", L"Do not copy");
        closed.push_back(as.pressOk());
        // The style's own present name is typed back. It must not count as taken, or a style could
        // never be saved without a new name.
        as.type(L"HSP_tbStyleName", L"Alpha");
        closed.push_back(as.pressOk());
    });
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.value, "A");
    EXPECT_EQ(savedField("1", "label"), "$IDS_HSPSTR_STYLE1;");
    EXPECT_EQ(savedField("A", "label"), "Alpha");
}

// Names of other styles are compared exactly, so capitals make a different name. The built-in name
// is treated otherwise: HSPNameTest expects it to be refused in capitals and in mixed case too.
TEST_F(HSPDlgTest, ANameThatDiffersOnlyInCaseIsANewStyleWithoutAQuestion) {
    const Outcome outcome = edit("", [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"DO NOT COPY");
        as.pressOk();
    });
    EXPECT_TRUE(outcome.accepted);
    EXPECT_FALSE(outcome.overwrite);
    // A value other than "1" means that a record of its own was made and the similar name's record
    // was left alone.
    EXPECT_NE(outcome.value, "1");
    EXPECT_EQ(savedField(outcome.value, "label"), "DO NOT COPY");
    EXPECT_EQ(savedField("1", "label"), "$IDS_HSPSTR_STYLE1;");
}

// Declining the replacement keeps every entry; a second OK under a free name saves a new style.
TEST_F(HSPDlgTest, ASecondOkAfterADeclinedOverwriteSavesUnderTheNewName) {
    std::vector<bool> closed;
    std::string kept;
    const Outcome outcome = edit("", [&](GUI& page, User& as) {
        as.type(L"HSP_tbStyleName", L"Do not copy");
        // Answers the question raised by the first OK. The second press uses a free name and needs
        // no answer.
        answerCancel(overwritePage);
        // Position 200 stands for the angle 200 - 180 = 20, which differs from the built-in 45 and
        // from the 30 of style "1", so the saved value can only come from this move.
        as.move(L"HSP_sbAngle", 200);
        closed.push_back(as.pressOk());
        kept = stateOf(page, L"HSP_tbAngle");
        as.type(L"HSP_tbStyleName", L"Second");
        closed.push_back(as.pressOk());
    });
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(kept, "integertextbox \"HSP_tbAngle\" text=\"20\" maxlength=4");
    EXPECT_TRUE(outcome.accepted);
    EXPECT_FALSE(outcome.overwrite);
    EXPECT_EQ(savedField(outcome.value, "label"), "Second");
    EXPECT_EQ(savedField(outcome.value, "Angle"), "20");
    // The declined style still has its own angle, so neither of the two presses wrote into it.
    EXPECT_EQ(savedField("1", "Angle"), "30");
}

TEST_F(HSPDlgTest, CancelAfterRestoreDefaultsLeavesTheListFileAsItWas) {
    // Made before the file is read, so that the text compared at the end is that of a file the
    // list already stands on.
    list();
    const std::string before = userFolder.read("qDkhsp.xml");
    std::string name;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        as.type(L"HSP_tbStrings1", L"CHANGED");
        as.click(L"btn_EffHSPRestoreDefs");
        name = stateOf(page, L"HSP_tbStyleName") + " | " + stateOf(page, L"ok") + " | " +
               stateOf(page, L"HSP_tbStrings1");
        as.pressCancel();
    });
    // Restoring shows the built-in settings, and the built-in style's name is shown as empty. An
    // empty name disables OK, so the user has to type one before the restored settings can be
    // saved.
    EXPECT_EQ(name, "textbox \"HSP_tbStyleName\" text=\"\" maxlength=63 | button \"ok\" disabled "
                    "label=\"OK\" | textbox \"HSP_tbStrings1\" text=\"COPY\" maxlength=20");
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), before);
    // The list in memory is checked as well, since clearing the name on the page must not clear
    // the template's label.
    EXPECT_EQ(inMemory("0"), builtIn);
}

// Restore defaults keeps the style the editor was opened for: OK saves the restored settings
// there.
TEST_F(HSPDlgTest, RestoredSettingsAreSavedIntoTheOpenedStyle) {
    const Outcome outcome = edit("Do not copy", [&](GUI&, User& as) {
        as.click(L"btn_EffHSPRestoreDefs");
        // Needed before the press, because restoring has emptied the name and OK is disabled
        // without one.
        as.type(L"HSP_tbStyleName", L"Restored");
        as.pressOk();
    });
    EXPECT_TRUE(outcome.accepted);
    // The settings are the built-in ones under the key and value of the opened style. The pattern
    // file is the exception: the built-in record has "0" there, while OK saves the field empty.
    EXPECT_EQ(saved("1"), "value=1 label=Restored String1Edit=COPY String2Edit= String3Edit= "
                          "String1=1 String2=0 String3=0 FontName=Arial FontSize=100 "
                          "Position=0 Angle=45 Repeat=true StringOnly=false PatternName=0 "
                          "Density=1 Effect=1 VisibleDotDensity=0 InvisibleDotDensity=0 "
                          "opsfile=");
}

// OK saved a size the focus loss would have corrected when the box still had the focus.
TEST_F(HSPDlgTest, OkCorrectsAFontSizeOutsideThePrintableRangeBeforeSaving) {
    std::string shown;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        // The box is typed into but not left, so the correction can only come from OK itself. 20
        // lies below the range of 48 to 300 and is saved as 48.
        as.type(L"HSP_cbFontSize", L"20");
        shown = previewOf(page);
        as.pressOk();
    });
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(savedField("1", "FontSize"), "48");
    // The preview never drew the size that cannot be printed.
    EXPECT_NE(shown.find(" size=72 "), std::string::npos) << shown;
}

// Each allocation of OK refused in turn: until OK goes through, the editor stays open with
// the user's edits and the list in memory is as it was.
TEST_F(HSPDlgTest, ARefusedAllocationInsideOkLeavesTheEditorOpenAndTheListWhole) {
    // The text of the whole list, not of one record, so that an added, lost or half-written record
    // is noticed too.
    const std::string before = describeRecord(list()->getRoot());
    std::vector<std::string> faults;
    int attempts = 0;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        as.type(L"HSP_tbStrings1", L"CHANGED");
        // `granted` is the number of allocations let through before one is refused. Round 0
        // refuses the first, round 1 the second, and so on, until a round lets OK run to its end.
        // The bound of 2000 only keeps the loop finite.
        for (std::size_t granted = 0; granted < 2000; ++granted) {
            ++attempts;
            // Refuses a single allocation, so the editor's own handling of the failure, which may
            // allocate as well, gets its memory.
            Zelk::failAllocationsAfter(granted, 1);
            bool closed = false;
            try {
                closed = as.pressOk();
            } catch (const std::bad_alloc&) {
                // Refused in the host's own part of the press, before the editor saw it.
            }
            // Takes back a refusal that the press did not use up. Otherwise it would strike the
            // checks below, which allocate strings of their own.
            Zelk::failNextAllocations(0);
            if (closed)
                return;
            // Mismatches are collected and compared after the session, so that one run names all
            // the rounds that failed.
            if (describeRecord(list()->getRoot()) != before)
                faults.push_back("list changed after " + std::to_string(granted));
            if (controlAt<TextBox>(page, L"HSP_tbStrings1").getText() != L"CHANGED")
                faults.push_back("edit lost after " + std::to_string(granted));
        }
        // Reached only if none of the rounds closed the page. The session then ends unaccepted and
        // the test fails below.
        as.pressCancel();
    });
    // Takes the reported failures without counting them, as their number depends on how many
    // allocations OK makes.
    errors();
    EXPECT_EQ(faults, std::vector<std::string>());
    // More than one attempt proves that at least one press was refused; a single one would mean
    // that no allocation was ever hit.
    EXPECT_GT(attempts, 1);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(savedField("1", "String1Edit"), "CHANGED");
}

// ---- Loading a record

struct LoadCase {
    const char* name;
    std::string fields;
    // The controls to read, paired by position with the lines in `states`, so both vectors need
    // the same length and order.
    std::vector<const wchar_t*> ids;
    std::vector<std::string> states;
};

// Loaded values are not corrected as typed ones are: a stored size of 47 or 301 loads as 100,
// while the same text typed into the box becomes 48. A dot density n puts its bar at 75 + 25 * n,
// so -3 stands at 0, and the refused 12 loads as 0 and stands at 75. With position 3 the stored
// angle 30 shows as 0 with the bar at 180, because only the first position has an angle.
const LoadCase loadCases[] = {
    {"built-in label",
     field("label", "$IDS_HSPSTR_STYLE0;"),
     {L"HSP_tbStyleName"},
     {"textbox \"HSP_tbStyleName\" text=\"\" maxlength=63"}},
    {"kind 1 fetches its text",
     field("label", "S") + field("String2", "1") + field("String2Edit", "ABC"),
     {L"HSP_cbStrings2", L"HSP_tbStrings2"},
     {"combobox \"HSP_cbStrings2\" selected=1 value=\"Text\" entry=\"$IDS_HSP_KIND_TEXT;\" "
      "entries=6",
      "textbox \"HSP_tbStrings2\" text=\"ABC\" maxlength=20"}},
    {"kind 01 selects Text but fetches nothing",
     field("label", "S") + field("String2", "01") + field("String2Edit", "ABC"),
     {L"HSP_cbStrings2", L"HSP_tbStrings2"},
     {"combobox \"HSP_cbStrings2\" selected=1 value=\"Text\" entry=\"$IDS_HSP_KIND_TEXT;\" "
      "entries=6",
      "textbox \"HSP_tbStrings2\" text=\"\" maxlength=20"}},
    {"translated string text",
     field("label", "S") + field("String1", "1") + field("String1Edit", "$IDS_HSPSTR_STYLE1;"),
     {L"HSP_tbStrings1"},
     {"textbox \"HSP_tbStrings1\" text=\"Do not copy\" maxlength=20"}},
    {"kind index out of range keeps the page's kind",
     field("label", "S") + field("String1", "9") + field("String3", "-1"),
     {L"HSP_cbStrings1", L"HSP_cbStrings3"},
     {"combobox \"HSP_cbStrings1\" selected=1 value=\"Text\" entry=\"$IDS_HSP_KIND_TEXT;\" "
      "entries=6",
      "combobox \"HSP_cbStrings3\" selected=0 value=\"None\" entry=\"$IDS_HSP_KIND_NONE;\" "
      "entries=6"}},
    {"date and time kind",
     field("label", "S") + field("String3", "2") + field("String3Edit", "ignored"),
     {L"HSP_tbStrings3"},
     {"textbox \"HSP_tbStrings3\" disabled text=\"10:30 2027-01-01\" maxlength=20"}},
    {"empty font name",
     field("label", "S") + field("FontName", ""),
     {L"HSP_cbFontName"},
     {"combobox \"HSP_cbFontName\" selected=0 value=\"Arial\" entry=\"Arial\" entries=3"}},
    {"font name 0",
     field("label", "S") + field("FontName", "0"),
     {L"HSP_cbFontName"},
     {"combobox \"HSP_cbFontName\" selected=0 value=\"Arial\" entry=\"Arial\" entries=3"}},
    {"installed font",
     field("label", "S") + field("FontName", "Times New Roman"),
     {L"HSP_cbFontName"},
     {"combobox \"HSP_cbFontName\" selected=2 value=\"Times New Roman\" "
      "entry=\"Times New Roman\" entries=3"}},
    {"font size 47",
     field("label", "S") + field("FontSize", "47"),
     {L"HSP_cbFontSize"},
     {"textbox \"HSP_cbFontSize\" text=\"100\""}},
    {"font size 300",
     field("label", "S") + field("FontSize", "300"),
     {L"HSP_cbFontSize"},
     {"textbox \"HSP_cbFontSize\" text=\"300\""}},
    {"font size 301",
     field("label", "S") + field("FontSize", "301"),
     {L"HSP_cbFontSize"},
     {"textbox \"HSP_cbFontSize\" text=\"100\""}},
    {"font size empty",
     field("label", "S") + field("FontSize", ""),
     {L"HSP_cbFontSize"},
     {"textbox \"HSP_cbFontSize\" text=\"100\""}},
    {"effect 0",
     field("label", "S") + field("Effect", "0"),
     {L"HSP_rbString", L"HSP_chStringOnly"},
     {"radio \"HSP_rbString\" label=\"$IDS_HSP_EFFECT_STRING;\" checked=true",
      "checkbox \"HSP_chStringOnly\" label=\"$IDS_HSP_STRING_ONLY;\" checked=false"}},
    {"effect 2",
     field("label", "S") + field("Effect", "2") + field("StringOnly", "true"),
     {L"HSP_rbBackground", L"HSP_chStringOnly"},
     {"radio \"HSP_rbBackground\" label=\"$IDS_HSP_EFFECT_BACKGROUND;\" checked=true",
      "checkbox \"HSP_chStringOnly\" disabled label=\"$IDS_HSP_STRING_ONLY;\" checked=true"}},
    {"no effect field",
     field("label", "S"),
     {L"HSP_rbBackground"},
     {"radio \"HSP_rbBackground\" label=\"$IDS_HSP_EFFECT_BACKGROUND;\" checked=true"}},
    {"repeat under a later position",
     field("label", "S") + field("Position", "3") + field("Repeat", "true") + field("Angle", "30"),
     {L"HSP_chRepeatString", L"HSP_tbAngle", L"HSP_sbAngle"},
     {"checkbox \"HSP_chRepeatString\" disabled label=\"$IDS_HSP_REPEAT;\" checked=true",
      "integertextbox \"HSP_tbAngle\" disabled text=\"0\" maxlength=4",
      "scrollbar \"HSP_sbAngle\" disabled position=180 min=0 max=360"}},
    {"angle out of range",
     field("label", "S") + field("Angle", "200"),
     {L"HSP_tbAngle"},
     {"integertextbox \"HSP_tbAngle\" text=\"0\" maxlength=4"}},
    {"dot densities",
     field("label", "S") + field("VisibleDotDensity", "-3") + field("InvisibleDotDensity", "12"),
     {L"HSP_sbVisibleDotDensity", L"HSP_tbInvisibleDotDensity", L"HSP_sbInvisibleDotDensity"},
     {"scrollbar \"HSP_sbVisibleDotDensity\" position=0 min=0 max=150",
      "textbox \"HSP_tbInvisibleDotDensity\" text=\"0\"",
      "scrollbar \"HSP_sbInvisibleDotDensity\" position=75 min=0 max=150"}},
};

class HSPLoadTest : public HSPDlgTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HSPLoadTest, TheRecordFillsTheControls) {
    const LoadCase& row = GetParam();
    // Models with dot densities show them; the states below read the same on any model.
    setModelValue("ModelSelection", "ZT-VALNE");
    // The row's fields follow a "value" equal to the key, so the rows leave that field out. Fields
    // they do not name are missing from the record, which is how "no effect field" gets its case.
    writeList(listWith(record("S", field("value", "S") + row.fields)));
    std::vector<std::string> states;
    // The row with the built-in label is told by the key in its fields and opens the editor as for
    // a new style; the other rows are opened by their label "S".
    edit(row.fields.find("STYLE0") != std::string::npos ? "" : "S", [&](GUI& page, User& as) {
        for (const wchar_t* id : row.ids)
            states.push_back(stateOf(page, id));
        as.pressCancel();
    });
    EXPECT_EQ(states, row.states);
}

INSTANTIATE_TEST_SUITE_P(Records, HSPLoadTest, ::testing::ValuesIn(loadCases),
                         Testing::caseName<LoadCase>);

// Loading never creates the fields a record lacks, and saving keeps fields the editor does not
// know and a "value" that differs from the key.
TEST_F(HSPDlgTest, SavingKeepsTheRecordsOwnValueAndForeignFields) {
    writeList(listWith(
        record("K", field("value", "OTHER") + field("label", "Kept") + field("Comment", "mine"))));
    // Nothing is typed: the loaded name alone must be enough to enable OK.
    const Outcome outcome = edit("Kept", [&](GUI&, User& as) { as.pressOk(); });
    EXPECT_TRUE(outcome.accepted);
    // The value field is reported and not the key: the record is stored under "K" but the outcome
    // names "OTHER", which a save must not replace by the key.
    EXPECT_EQ(outcome.value, "OTHER");
    // A missing index field reads as index 0, a missing size as 100.
    EXPECT_EQ(saved("K"), "value=OTHER label=Kept Comment=mine String1Edit= String2Edit= "
                          "String3Edit= String1=0 String2=0 String3=0 FontName=Arial "
                          "FontSize=100 Position=0 Angle=0 Repeat=false StringOnly=false "
                          "PatternName=0 Density=0 Effect=1 VisibleDotDensity=0 "
                          "InvisibleDotDensity=0 opsfile=");
}

// ---- The controls

struct NameCase {
    const char* name;
    const wchar_t* typed;
    // Stands for three things at once: OK is enabled, Export is enabled, and pressing OK is
    // accepted.
    bool savable;
};

// A name in the form of a string key is refused even when no such string exists, since the list
// would store it as a key to translate; "$5 off" starts with a dollar but is not of that form. The
// blank at the end of "No pattern " makes it another name, so names are not trimmed before the
// comparison.
const NameCase nameCases[] = {
    {"empty", L"", false},
    {"a first letter", L"x", true},
    {"built-in name", L"No pattern", false},
    {"built-in name in capitals", L"NO PATTERN", false},
    {"built-in name in mixed case", L"nO PaTtErN", false},
    {"built-in name with a blank", L"No pattern ", true},
    {"string key", L"$IDS_HSPSTR_STYLE1;", false},
    {"unknown string key", L"$IDS_NOTHING;", false},
    {"dollar alone", L"$5 off", true},
};

class HSPNameTest : public HSPDlgTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HSPNameTest, TheNameDecidesWhetherOkAndExportCanBeUsed) {
    const NameCase& row = GetParam();
    std::vector<bool> enabled;
    std::optional<bool> closed;
    const Outcome outcome = edit("", [&](GUI& page, User& as) {
        as.type(L"HSP_tbStyleName", row.typed);
        // Both buttons are read straight after typing, before any press, so the state must follow
        // the text and not wait for the box to lose the focus.
        enabled = {okOf(page).isEnabled(), controlAt<Button>(page, L"HSP_bExport").isEnabled()};
        if (row.savable)
            closed = as.pressOk();
        else
            as.pressCancel();
    });
    EXPECT_EQ(enabled, (std::vector<bool>{row.savable, row.savable}));
    EXPECT_EQ(outcome.accepted, row.savable);
}

INSTANTIATE_TEST_SUITE_P(Names, HSPNameTest, ::testing::ValuesIn(nameCases),
                         Testing::caseName<NameCase>);

// Choosing a kind fills the box from the machine's texts; only "Text" lets the user type.
TEST_F(HSPDlgTest, EachKindFillsItsBoxAndThePreview) {
    std::vector<std::string> states;
    edit("", [&](GUI& page, User& as) {
        // None and Text come last for a reason: after the user name of kind 5 they show that a
        // machine text is cleared, and the box is then left in the one kind that accepts typing.
        for (int kind : {2, 3, 4, 5, 0, 1}) {
            as.choose(L"HSP_cbStrings2", kind);
            states.push_back(stateOf(page, L"HSP_tbStrings2"));
        }
        as.type(L"HSP_tbStrings2", L"typed");
        // The preview joins the three strings with line breaks. The third is empty, so
        // "COPY\ntyped\n" ends in a break.
        states.push_back(Testing::plain(controlAt<WMPreview>(page, L"HSPpreview").getText()));
        as.pressCancel();
    });
    EXPECT_EQ(states, (std::vector<std::string>{
                          "textbox \"HSP_tbStrings2\" disabled text=\"10:30 2027-01-01\" "
                          "maxlength=20",
                          "textbox \"HSP_tbStrings2\" disabled text=\"192.0.2.7\" maxlength=20",
                          "textbox \"HSP_tbStrings2\" disabled text=\"example.org\" maxlength=20",
                          "textbox \"HSP_tbStrings2\" disabled text=\"alice\" maxlength=20",
                          "textbox \"HSP_tbStrings2\" disabled text=\"\" maxlength=20",
                          "textbox \"HSP_tbStrings2\" text=\"\" maxlength=20",
                          "COPY\ntyped\n",
                      }));
}

struct FontSizeCase {
    const char* name;
    const wchar_t* typed;
    // The text in the box after it was left, not the saved number: "100x" stays as typed.
    const char* shown;
};

// A size outside 48 to 300 becomes 48 on either side, so 301 gives 48 and not the nearer limit
// 300. "100x" is judged by the number at its start, 100, which is in range.
const FontSizeCase fontSizeCases[] = {
    {"empty", L"", "48"},   {"47", L"47", "48"},   {"48", L"48", "48"},
    {"300", L"300", "300"}, {"301", L"301", "48"}, {"letters after digits", L"100x", "100x"},
};

class HSPFontSizeTest : public HSPDlgTest, public ::testing::WithParamInterface<FontSizeCase> {};

TEST_P(HSPFontSizeTest, LeavingTheSizeBoxCorrectsASizeThatCannotBePrinted) {
    const FontSizeCase& row = GetParam();
    std::string shown;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        as.type(L"HSP_cbFontSize", row.typed);
        // Leaving the box triggers the correction, so `shown` is read before OK could make a
        // correction of its own.
        as.leave(L"HSP_cbFontSize");
        shown = Testing::plain(controlAt<TextBox>(page, L"HSP_cbFontSize").getText());
        as.pressOk();
    });
    EXPECT_EQ(shown, row.shown);
    // The one row whose box and record differ: the text "100x" is saved as its leading number,
    // 100.
    EXPECT_EQ(savedField("1", "FontSize"), std::string(row.shown) == "100x" ? "100" : row.shown);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HSPFontSizeTest, ::testing::ValuesIn(fontSizeCases),
                         Testing::caseName<FontSizeCase>);

TEST_F(HSPDlgTest, OnlyTheFirstPositionHasRepeatAndAngle) {
    std::vector<std::string> states;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        auto record = [&] {
            for (const wchar_t* id : {L"HSP_chRepeatString", L"HSP_tbAngle", L"HSP_sbAngle"})
                states.push_back(stateOf(page, id));
        };
        // Index 5 is a later position: the angle drops from the style's 30 to 0, the bar goes to 0
        // + 180 = 180, and the controls are disabled.
        as.choose(L"HSP_cbPosition", 5);
        record();
        // Going back to the first position enables the three controls again but does not bring the
        // former angle back; the box stays at 0.
        as.choose(L"HSP_cbPosition", 0);
        record();
        // The last of the ten entries, counted from 0. The record stores this index as "9", not
        // the entry's own value.
        as.choose(L"HSP_cbPosition", 9);
        as.pressOk();
    });
    EXPECT_EQ(states,
              (std::vector<std::string>{
                  "checkbox \"HSP_chRepeatString\" disabled label=\"$IDS_HSP_REPEAT;\" "
                  "checked=false",
                  "integertextbox \"HSP_tbAngle\" disabled text=\"0\" maxlength=4",
                  "scrollbar \"HSP_sbAngle\" disabled position=180 min=0 max=360",
                  "checkbox \"HSP_chRepeatString\" label=\"$IDS_HSP_REPEAT;\" checked=false",
                  "integertextbox \"HSP_tbAngle\" text=\"0\" maxlength=4",
                  "scrollbar \"HSP_sbAngle\" position=180 min=0 max=360",
              }));
    EXPECT_EQ(savedField("1", "Position"), "9");
    EXPECT_EQ(savedField("1", "Repeat"), "false");
    EXPECT_EQ(savedField("1", "Angle"), "0");
}

// One typed text and the three places it must reach. The bar shows the angle plus 180 and the
// preview takes it as 0 to 359: -90 gives the bar -90 + 180 = 90 and the preview -90 + 360 = 270.
// A lone dash or an empty box stays as typed, since it may be the start of a number, and counts as
// 0.
struct AngleCase {
    const char* name;
    const wchar_t* typed;
    const char* box;
    int bar;
    int previewAngle;
};

// Record "1" has the angle 30: a refused text keeps it.
const AngleCase angleCases[] = {
    {"dash alone", L"-", "-", 180, 0},
    {"empty", L"", "", 180, 0},
    {"-180", L"-180", "-180", 0, 180},
    {"180", L"180", "180", 360, 180},
    {"-90", L"-90", "-90", 90, 270},
    {"181", L"181", "30", 210, 30},
    {"-181", L"-181", "30", 210, 30},
    {"dash after digits", L"1-", "30", 210, 30},
    {"plus", L"+5", "30", 210, 30},
    {"letter", L"a", "30", 210, 30},
    {"second dash inside", L"-1-2", "30", 210, 30},
    {"two dashes first", L"--5", "30", 210, 30},
    {"dash at both ends", L"-5-", "30", 210, 30},
    {"long digit run", L"99999999999999999999", "30", 210, 30},
};

class HSPAngleTest : public HSPDlgTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(HSPAngleTest, TheAngleBoxTakesAnglesFromMinus180To180) {
    const AngleCase& row = GetParam();
    std::string box;
    // Neither the bar nor the preview is expected at -1 in any row, so a script that failed to
    // read them cannot pass by chance.
    int bar = -1;
    int previewAngle = -1;
    edit("Do not copy", [&](GUI& page, User& as) {
        // Lifts the page's limit of 4 characters, so that the run of twenty digits reaches the
        // editor's own check whole instead of being cut by the box.
        controlAt<TextBox>(page, L"HSP_tbAngle").setMaxLength(0);
        as.type(L"HSP_tbAngle", row.typed);
        box = Testing::plain(controlAt<TextBox>(page, L"HSP_tbAngle").getText());
        bar = controlAt<ScrollBar>(page, L"HSP_sbAngle").getPosition();
        previewAngle = controlAt<WMPreview>(page, L"HSPpreview").getAngle();
        as.pressCancel();
    });
    EXPECT_EQ(box, row.box);
    EXPECT_EQ(bar, row.bar);
    EXPECT_EQ(previewAngle, row.previewAngle);
}

INSTANTIATE_TEST_SUITE_P(Texts, HSPAngleTest, ::testing::ValuesIn(angleCases),
                         Testing::caseName<AngleCase>);

TEST_F(HSPDlgTest, TheAngleBarWritesTheBoxAndLeavingAnEmptyBoxShowsZero) {
    std::vector<std::string> states;
    // Declared outside the script, so that its count can still be read after the page has closed.
    Testing::SignalRecorder recorder;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        recorder.connect(controlAt<ScrollBar>(page, L"HSP_sbAngle"));
        as.move(L"HSP_sbAngle", 0);
        states.push_back(stateOf(page, L"HSP_tbAngle"));
        // A lone dash is kept while the user types and moves the bar from 0 to 180. Only leaving
        // the box turns the dash into "0".
        as.type(L"HSP_tbAngle", L"-");
        as.leave(L"HSP_tbAngle");
        states.push_back(stateOf(page, L"HSP_tbAngle"));
        states.push_back(stateOf(page, L"HSP_sbAngle"));
        as.move(L"HSP_sbAngle", 300);
        as.pressOk();
    });
    EXPECT_EQ(states, (std::vector<std::string>{
                          "integertextbox \"HSP_tbAngle\" text=\"-180\" maxlength=4",
                          "integertextbox \"HSP_tbAngle\" text=\"0\" maxlength=4",
                          "scrollbar \"HSP_sbAngle\" position=180 min=0 max=360",
                      }));
    // The three scrolls are the move to 0, the bar's step to 180 for the dash and the move to 300.
    // Leaving the box adds none, as the bar is at 180 already.
    EXPECT_EQ(recorder.count("scroll"), 3);
    // The last position 300 stands for the angle 300 - 180 = 120.
    EXPECT_EQ(savedField("1", "Angle"), "120");
}

TEST_F(HSPDlgTest, PatternsShowTheirBitmapsAndStringOnlyItsOwn) {
    std::vector<std::string> images;
    auto imageOf = [](GUI& page) {
        const SmartPtr<Image>& image = controlAt<WMPreview>(page, L"HSPpreview").getImage();
        return image ? Testing::plain(image->getName()).substr(32) + " " +
                           std::to_string(image->getWidth())
                     : std::string("none");
    };
    const Outcome outcome = edit("", [&](GUI& page, User& as) {
        // Pattern bitmaps are numbered from 1 and entries from 0, so entry 9 shows Preview10.bmp.
        // Entry 10, the last, still shows that same bitmap.
        as.choose(L"HSP_cbPattern", 9);
        images.push_back(imageOf(page));
        as.choose(L"HSP_cbPattern", 10);
        images.push_back(imageOf(page));
        as.choose(L"HSP_cbPattern", 0);
        images.push_back(imageOf(page));
        // The string effect has to be chosen first, because "string only" is disabled under the
        // background effect and could not be toggled.
        as.toggle(L"HSP_rbString");
        as.toggle(L"HSP_chStringOnly");
        images.push_back(imageOf(page));
        // The choice of pattern 4 is kept although the preview goes on showing the string-only
        // picture; it appears as Preview05.bmp once the background effect returns.
        as.choose(L"HSP_cbPattern", 4);
        images.push_back(imageOf(page));
        // Choosing the background both disables and unchecks "string only". The unchecking is what
        // the next step proves, as the box comes back enabled but not checked.
        as.toggle(L"HSP_rbBackground");
        images.push_back(imageOf(page) + " " + stateOf(page, L"HSP_chStringOnly"));
        as.toggle(L"HSP_rbString");
        images.push_back(stateOf(page, L"HSP_chStringOnly"));
        as.type(L"HSP_tbStyleName", L"Patterned");
        as.pressOk();
    });
    EXPECT_EQ(images,
              (std::vector<std::string>{
                  "Preview10.bmp 32",
                  "Preview10.bmp 32",
                  "Preview01.bmp 32",
                  "PreviewStringOnly.bmp 32",
                  "PreviewStringOnly.bmp 32",
                  "Preview05.bmp 32 checkbox \"HSP_chStringOnly\" disabled "
                  "label=\"$IDS_HSP_STRING_ONLY;\" checked=false",
                  "checkbox \"HSP_chStringOnly\" label=\"$IDS_HSP_STRING_ONLY;\" checked=false",
              }));
    // The record takes the entry's index, 4, and not the bitmap's number, 5.
    EXPECT_EQ(savedField(outcome.value, "PatternName"), "4");
    EXPECT_EQ(savedField(outcome.value, "Effect"), "0");
    EXPECT_EQ(savedField(outcome.value, "StringOnly"), "false");
}

// One typed text, with the box, the bar and the saved field it must lead to. Each step of density
// is 25 on the bar around the middle at 75, so -3 stands at 0, 1 at 75 + 25 = 100 and 3 at 150. A
// lone dash or an empty box stays as typed but counts as 0 for the bar and the record. "-00" is
// refused for its length although its value would be in range.
struct DotDensityCase {
    const char* name;
    const wchar_t* typed;
    const char* box;
    int bar;
    const char* saved;
};

// The box starts at "1" (bar 100): a refused text keeps it.
const DotDensityCase dotDensityCases[] = {
    {"-3", L"-3", "-3", 0, "-3"},
    {"3", L"3", "3", 150, "3"},
    {"0", L"0", "0", 75, "0"},
    {"dash alone", L"-", "-", 75, "0"},
    {"empty", L"", "", 75, "0"},
    {"12", L"12", "1", 100, "1"},
    {"3-", L"3-", "1", 100, "1"},
    {"4", L"4", "1", 100, "1"},
    {"-4", L"-4", "1", 100, "1"},
    {"three characters", L"-00", "1", 100, "1"},
    {"two dashes", L"--", "1", 100, "1"},
};

class HSPDotDensityTest : public HSPDlgTest,
                          public ::testing::WithParamInterface<DotDensityCase> {};

// "12", "3-" and texts of three characters reached the bar and the record unchecked.
TEST_P(HSPDotDensityTest, ADotDensityIsAWholeNumberFromMinus3To3) {
    const DotDensityCase& row = GetParam();
    // This model shows the dot-density boxes in place of the density list, so the box being typed
    // into is visible.
    setModelValue("ModelSelection", "ZT-CORBINA");
    writeList(listWith(record("D", field("value", "D") + field("label", "Dots") +
                                       field("VisibleDotDensity", "1"))));
    std::string box;
    int bar = -1;
    edit("Dots", [&](GUI& page, User& as) {
        as.type(L"HSP_tbVisibleDotDensity", row.typed);
        box = Testing::plain(controlAt<TextBox>(page, L"HSP_tbVisibleDotDensity").getText());
        bar = controlAt<ScrollBar>(page, L"HSP_sbVisibleDotDensity").getPosition();
        // Pressed without leaving the box, so the saved value shows what OK makes of an unfinished
        // text: "-" is saved as "0".
        as.pressOk();
    });
    EXPECT_EQ(box, row.box);
    EXPECT_EQ(bar, row.bar);
    EXPECT_EQ(savedField("D", "VisibleDotDensity"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Texts, HSPDotDensityTest, ::testing::ValuesIn(dotDensityCases),
                         Testing::caseName<DotDensityCase>);

TEST_F(HSPDlgTest, TheDotDensityBarSnapsToItsStepsWithoutEndlessEcho) {
    setModelValue("ModelSelection", "ZT-CORBINA");
    Testing::SignalRecorder recorder;
    std::vector<std::string> states;
    edit("", [&](GUI& page, User& as) {
        recorder.connect(controlAt<ScrollBar>(page, L"HSP_sbInvisibleDotDensity"));
        // 60 lies between the steps 50 and 75 and snaps to 50, which is the density (50 - 75) / 25
        // = -1. Setting the bar from its own handler raises another scroll, so the handler must
        // stop once the position is on a step.
        as.move(L"HSP_sbInvisibleDotDensity", 60);
        states.push_back(stateOf(page, L"HSP_tbInvisibleDotDensity"));
        states.push_back(stateOf(page, L"HSP_sbInvisibleDotDensity"));
        // The other bar is read too, and must still stand at 75: the two densities share their way
        // of working but not their values.
        states.push_back(stateOf(page, L"HSP_sbVisibleDotDensity"));
        as.pressCancel();
    });
    EXPECT_EQ(states, (std::vector<std::string>{
                          "textbox \"HSP_tbInvisibleDotDensity\" text=\"-1\"",
                          "scrollbar \"HSP_sbInvisibleDotDensity\" position=50 min=0 max=150",
                          "scrollbar \"HSP_sbVisibleDotDensity\" position=75 min=0 max=150",
                      }));
    // The user's move and the snap, each read once the editor has snapped the bar; no more.
    EXPECT_EQ(recorder.take(), "scroll HSP_sbInvisibleDotDensity 50 | scroll "
                               "HSP_sbInvisibleDotDensity 50");
}

struct ModelCase {
    const char* name;
    const char* model;
    // True where the dot densities take the place of the density list, false where the list is
    // shown.
    bool dotDensities;
};

// The model's name is compared exactly, so the lower-case row counts as another model, as does an
// empty name.
const ModelCase modelCases[] = {
    {"ZT-CORBINA", "ZT-CORBINA", true},   {"ZT-VALNE", "ZT-VALNE", true},
    {"lower case", "zt-corbina", false},  {"empty", "", false},
    {"another model", "ZT-OTHER", false},
};

class HSPModelTest : public HSPDlgTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(HSPModelTest, TheModelShowsEitherTheDensityOrTheDotDensities) {
    const ModelCase& row = GetParam();
    setModelValue("ModelSelection", row.model);
    std::vector<bool> visible;
    const Outcome outcome = edit("Do not copy", [&](GUI& page, User& as) {
        // The first two are the density's label and list, the other five the dot densities' box
        // and its controls. The expected vector below follows this order.
        for (const wchar_t* id : {L"HSP_lbDensity", L"HSP_cbDensity", L"HSP_boxDotDensity",
                                  L"HSP_tbVisibleDotDensity", L"HSP_sbVisibleDotDensity",
                                  L"HSP_tbInvisibleDotDensity", L"HSP_sbInvisibleDotDensity"})
            visible.push_back(controlAt<Visible>(page, id).isVisible());
        as.pressOk();
    });
    const bool dots = row.dotDensities;
    EXPECT_EQ(visible, (std::vector<bool>{!dots, !dots, dots, dots, dots, dots, dots}));
    // The hidden controls' values are saved all the same.
    EXPECT_EQ(savedField("1", "Density"), "1");
    // The dot densities are hidden in some rows and the density in the others, so between them the
    // rows show that hiding a control does not drop its field.
    EXPECT_EQ(savedField("1", "VisibleDotDensity"), "0");
}

INSTANTIATE_TEST_SUITE_P(Models, HSPModelTest, ::testing::ValuesIn(modelCases),
                         Testing::caseName<ModelCase>);

// ---- The pattern file a saved style named

struct PatternFileCase {
    const char* name;
    const char* file;  // where the file lies, below the user folder
    const char* named; // what "opsfile" says, "<user>" standing for the user folder
    // Whether OK removes the file. The "opsfile" field is emptied in either case.
    bool deleted;
};

const PatternFileCase patternFileCases[] = {
    {"in the pattern folder", "patterns/S.ops", "<user>/patterns/S.ops", true},
    {"with backslashes", "patterns/S.ops", "<user>\\patterns\\S.ops", true},
    {"beside the pattern folder", "S.ops", "<user>/S.ops", false},
    {"another kind of file", "patterns/S.xml", "<user>/patterns/S.xml", false},
    {"out through dots", "S.ops", "<user>/patterns/../S.ops", false},
    {"in a folder below", "patterns/deep/S.ops", "<user>/patterns/deep/S.ops", false},
    {"the list file itself", "qDkhsp.xml", "<user>/qDkhsp.xml", false},
};

class HSPPatternFileTest : public HSPDlgTest,
                           public ::testing::WithParamInterface<PatternFileCase> {};

// The path came from the list file and was deleted whatever it named.
TEST_P(HSPPatternFileTest, OnlyAPatternFileOfThePatternFolderIsDeleted) {
    const PatternFileCase& row = GetParam();
    std::string named = row.named;
    // The 6 is the length of "<user>", with which the `named` text of each row begins; only the
    // real user folder makes an absolute path of it.
    named.replace(0, 6, Testing::plain(userFolder.getFile().getPath()));
    writeList(listWith(
        record("S", field("value", "S") + field("label", "Styled") + field("opsfile", named))));
    const std::filesystem::path user = userFolder.getPath();
    // For this row the file is the list that writeList has just written, and overwriting it with
    // the pattern text would destroy the record under test.
    if (std::string(row.file) != "qDkhsp.xml") {
        std::filesystem::create_directories((user / row.file).parent_path());
        userFolder.write(row.file, "pattern");
    }
    const Outcome outcome = edit("Styled", [&](GUI&, User& as) { as.pressOk(); });
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(std::filesystem::exists(user / row.file), !row.deleted);
    // Checked for rows whose file stays as well: the saved style no longer refers to a pattern
    // file, whether or not one was deleted.
    EXPECT_EQ(savedField("S", "opsfile"), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, HSPPatternFileTest, ::testing::ValuesIn(patternFileCases),
                         Testing::caseName<PatternFileCase>);

// A link in the pattern folder's place led the deletion to a file outside the folder.
TEST_F(HSPDlgTest, APatternFileIsNeverDeletedThroughALinkedFolder) {
#if defined(_WIN32)
    GTEST_SKIP() << "mingw's C++ library cannot make links";
#endif
    const std::filesystem::path user = userFolder.getPath();
    // The file that must survive. The record names it as patterns/F.ops, a path that fits the
    // pattern folder by its text alone.
    userFolder.write("elsewhere/F.ops", "outside");
    writeList(
        listWith(record("F", field("value", "F") + field("label", "Linked") +
                                 field("opsfile", Testing::plain(userFolder.getFile().getPath()) +
                                                      "/patterns/F.ops"))));
    // The first path is the target and the second the link. "patterns" must not exist before this,
    // or the link could not take its place.
    std::filesystem::create_directory_symlink(user / "elsewhere", user / "patterns");
    const Outcome outcome = edit("Linked", [&](GUI&, User& as) { as.pressOk(); });
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(userFolder.read("elsewhere/F.ops"), "outside");
    EXPECT_EQ(savedField("F", "opsfile"), "");
}

// The file was deleted before the list was saved, so a failed save left the style naming a
// file that was gone.
TEST_F(HSPDlgTest, APatternFileStaysWhileTheListCannotBeSaved) {
    const std::filesystem::path user = userFolder.getPath();
    writeList(
        listWith(record("S", field("value", "S") + field("label", "Styled") +
                                 field("opsfile", Testing::plain(userFolder.getFile().getPath()) +
                                                      "/patterns/S.ops"))));
    std::filesystem::create_directories(user / "patterns");
    userFolder.write("patterns/S.ops", "pattern");
    list();
    const Outcome outcome = edit("Styled", [&](GUI&, User& as) {
        // Blocked only once the page is open, so the style is loaded with its pattern file and the
        // save inside OK is the step that fails.
        blockListFile();
        as.pressOk();
        as.pressCancel();
    });
    unblockListFile();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_TRUE(std::filesystem::exists(user / "patterns" / "S.ops"));
    // The record in memory must name the file again, because OK empties the field for a save that
    // then did not happen. File and record stay together, and a later OK can still find the file.
    EXPECT_NE(inMemory("S").find("/patterns/S.ops"), std::string::npos);
}

// ---- Pages that lack controls

// A dot-density box without its bar, and a page of a few controls only.
class HSPPartialPageTest : public HSPDlgTest {
protected:
    // The host is pointed at the copy before SetUp loads the module. The tests change the page
    // afterwards, which still takes effect because the page is opened by `edit`.
    HSPPartialPageTest() { setChromeRoot(chrome.getRoot()); }

    Testing::ChromeCopy chrome{EFFECT_CHROME_ROOT};
};

TEST_F(HSPPartialPageTest, ADotDensityBoxWithoutItsBarIsLeftUnconnected) {
    // Only the bar of the visible density goes, and the invisible pair stays whole to show what a
    // connected box looks like.
    chrome.dropIds("effect/content/dlg_hsp.xul", {"HSP_sbVisibleDotDensity"});
    setModelValue("ModelSelection", "ZT-VALNE");
    std::vector<std::size_t> connections;
    edit("Do not copy", [&](GUI& page, User& as) {
        // Connections are counted while the page is open, and the box is not typed into: the count
        // alone tells whether the editor follows it.
        for (const wchar_t* id : {L"HSP_tbVisibleDotDensity", L"HSP_tbInvisibleDotDensity"})
            connections.push_back(
                controlAt<TextBox>(page, id).getTextChangeSignal().getConnectionCount());
        as.pressCancel();
    });
    // The box without its bar has no listener, the whole pair's box has the editor's one.
    EXPECT_EQ(connections, (std::vector<std::size_t>{0u, 1u}));
}

// The size, angle and position were left unset when the page lacked their controls, and a
// position combo box without entries had its missing entry read.
TEST_F(HSPPartialPageTest, EveryValueIsDefinedWhenThePageLacksItsControl) {
    // A page with the name box and two combo boxes without entries. The combo boxes are found but
    // have no entry to select, while the other controls are not found at all, so both ways of
    // lacking a value are met in one session.
    chrome.write("effect/content/dlg_hsp.xul", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<dialog id=\"dlg_hsp\" buttons=\"ok,cancel\">\n"
                                               "  <textbox id=\"HSP_tbStyleName\"/>\n"
                                               "  <combobox id=\"HSP_cbPosition\"/>\n"
                                               "  <combobox id=\"HSP_cbPattern\"/>\n"
                                               "</dialog>\n");
    const Outcome outcome = edit("Do not copy", [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Bare");
        as.pressOk();
    });
    EXPECT_TRUE(outcome.accepted);
    // The kinds stay as the record had them, such as String3=5 for the user name, since no combo
    // box could change them. The other settings fall back to fixed values: the size is 100, the
    // angle 0 in place of the record's 30, and the position and pattern 0 although their boxes
    // have no selected entry.
    EXPECT_EQ(saved("1"), "value=1 label=Bare String1Edit= String2Edit= String3Edit= "
                          "String1=1 String2=2 String3=5 FontName= FontSize=100 Position=0 "
                          "Angle=0 Repeat=false StringOnly=false PatternName=0 Density=1 "
                          "Effect=0 VisibleDotDensity=0 InvisibleDotDensity=0 opsfile=");
}

} // namespace
