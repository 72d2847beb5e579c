// Export and import of the security-pattern editor on its real page, run in-process on the
// headless host: the scripted user answers the editor and its file choosers, and the tests
// compare the files written, the editor's state dump and the style list.

#include "dialogs/hsp/HSPDlg.h"

#include "support/CaseName.h"
#include "support/ChromeCopy.h"
#include "support/HostFixture.h"
#include "support/PageControls.h"
#include "support/PlainText.h"
#include "support/StyleFiles.h"

#include "Zelk/FileSystem.h"
#include "plugin/DlgSettings.h"
#include "zelk/Memory.h"
#include "zelk/XUL/FileDialog.h"
#include "zelk/XUL/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Testing::controlAt;
using Testing::HostFixture;
using Testing::nativeOf;
using Testing::styleFile;
using namespace Zelk;
using namespace Zelk::XUL;

namespace {

// Drives the editor as a user would, by typing, choosing, pressing its buttons and answering file
// choosers, then compares exported bytes, dumps of the page and entries of the style list. The
// base fixture sets up the host, and each call of edit opens one editor and runs a script inside
// it. All editors of a test share the list that list() creates, so what OK saves can be looked up
// afterwards. Derived fixtures add renamed controls or a table of cases to the same steps. Tests
// that inject write or allocation failures switch them off again themselves.
const char* const editorPage = "chrome://effect/content/dlg_hsp.xul";
const wchar_t* const defaultList = L"chrome://effect/content/hsp.xml";

// The font size combo box is read through here too, so it has to be reachable as a TextBox just
// like the plain boxes.
std::string textOf(GUI& page, const wchar_t* id) {
    return Testing::plain(controlAt<TextBox>(page, id).getText());
}

// Tests treat two equal dumps as the same editor state, which spares them a list of controls to
// compare one by one.
std::string dumpOf(GUI& page) {
    return Testing::plain(page.describe());
}

std::string fileBytes(const std::filesystem::path& path) {
    // Binary mode matters on Windows, where text mode would turn CrLf into a single line feed and
    // hide a wrong line ending. A file that cannot be opened gives an empty string.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

class HSPExportTest : public HostFixture {
protected:
    HSPExportTest() {
        // Fonts, time, date and user name are set on the host, so that neither the exported bytes
        // nor the dumps depend on the machine or the day the tests run.
        HostEnvironment& environment = host().getEnvironment();
        environment.setFontSource(HostEnvironment::FontSource::listed);
        for (const wchar_t* name : {L"Times New Roman", L"Arial", L"Courier New"})
            environment.addFont(name);
        environment.setTime(L"10:30");
        environment.setDateTime(L"2027-01-01");
        environment.setUserName(L"alice");
        // The tests that type dot densities set another model, and they do so before they open the
        // editor.
        setModelValue("ModelSelection", "ZT-OTHER");
    }

    void SetUp() override {
        load(EFFECT_MODULE_PATH);
        // The returned text is dropped on purpose: the call discards what has been logged up to
        // here, so that a test's transcript begins with the first page it opens itself.
        transcript();
    }

    SmartPtr<DlgSettings> list() {
        // Created on the first call and then kept, so that several editors in one test work on the
        // same entries. Tests reach the list through this method, since the field is empty until
        // then.
        if (!styles) {
            styles = SmartPtr<DlgSettings>(
                new DlgSettings(SmartPtr<GUI>(), userFolder / "qDkhsp.xml", defaultList, &host()));
            // Set right after creation, before an editor can see the list. The test of OK after an
            // import expects entry 0 to carry this label.
            styles->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
        }
        return styles;
    }

    // Runs the editor for the style shown as `label`; true when it was accepted.
    bool edit(const std::string& label, ScriptedUser::Script script) {
        // The script has to be registered before HSPDlg is constructed, because the constructor
        // runs the page until it closes. By the next line the user's answer is known. A script
        // must therefore end by pressing OK or Cancel.
        expectPage(editorPage, std::move(script));
        HSPDlg dialog(&host(), list(), wide(label));
        return dialog.isAccepted();
    }

    // The user presses the button and answers its chooser with the path, or cancels it.
    void exportTo(User& as, const File& path) {
        // The answer is registered before the click, since the chooser opens and is answered while
        // the click is being handled. The path is captured by value, so the stored answer does not
        // depend on the parameter.
        user().expectFileDialog([path](FileDialog& chooser) { User::chooseFile(chooser, path); });
        as.click(L"HSP_bExport");
    }
    void importFrom(User& as, const File& path) {
        user().expectFileDialog([path](FileDialog& chooser) { User::chooseFile(chooser, path); });
        as.click(L"HSP_bImport");
    }

    // The editor's state dump after importing the bytes, and the dump before.
    std::pair<std::string, std::string> importing(const std::string& bytes) {
        const File file = userFolder.write("in.hsp", bytes);
        // first holds the dump taken before the import and second the one taken after it, which is
        // the order the rejection test unpacks them in.
        std::pair<std::string, std::string> dumps;
        edit("Do not copy", [&](GUI& page, User& as) {
            // Gives the page a state that differs from the opened style. An import that reloaded
            // that style on a refused file, instead of leaving the page alone, would lose this
            // text and show up in the second dump.
            as.type(L"HSP_tbStrings1", L"TYPED");
            dumps.first = dumpOf(page);
            importFrom(as, file);
            dumps.second = dumpOf(page);
            as.pressCancel();
        });
        return dumps;
    }

    SmartPtr<DlgSettings> styles;
};

// ---- Export

// The editor in a fixed state: a name with blanks and bars, texts with markup, a negative
// angle, the last position and the background effect.
void setFixedState(User& as) {
    as.type(L"HSP_tbStyleName", L"Golden style|1");
    as.type(L"HSP_tbStrings1", L"<DRAFT> & \"COPY\"");
    // choose picks an entry by its index, whereas chooseValue looks for its text. Reordering the
    // entries of these boxes in the page would therefore change what the exported file contains.
    as.choose(L"HSP_cbStrings2", 2);
    as.choose(L"HSP_cbStrings3", 5);
    as.chooseValue(L"HSP_cbFontName", L"Courier New");
    as.type(L"HSP_cbFontSize", L"72");
    as.type(L"HSP_tbAngle", L"-30");
    as.choose(L"HSP_cbPattern", 3);
}

// A dot density still being typed ("-") was written as it stood, which the editor then read
// as no density at all.
TEST_F(HSPExportTest, AFixedStateExportsTheGoldenFileByteForByte) {
    setModelValue("ModelSelection", "ZT-CORBINA");
    const File target = userFolder / "golden.hsp";
    edit("", [&](GUI&, User& as) {
        setFixedState(as);
        // The writer turns this lone minus into 0, while the complete number in the other box is
        // written as typed.
        as.type(L"HSP_tbVisibleDotDensity", L"-");
        as.type(L"HSP_tbInvisibleDotDensity", L"-2");
        exportTo(as, target);
        // Exporting does not depend on OK: the file is compared after the editor has been
        // cancelled.
        as.pressCancel();
    });
    EXPECT_EQ(fileBytes(nativeOf(target)),
              fileBytes(std::filesystem::path(EFFECT_SOURCE_ROOT) / "tests" / "data" / "golden" /
                        "hsp_export.hsp"));
    // The chooser's lines are indented between the opening and the closing of the editor, so it
    // ran while the editor was still up. The exact match also rules out further entries, such as a
    // message box after the export.
    EXPECT_EQ(transcript(), "open chrome://effect/content/dlg_hsp.xul\n"
                            "  open file dialog save \"Export Security Pattern\"\n"
                            "  close file dialog save \"Export Security Pattern\": chose " +
                                Testing::plain(toNarrow(target.getPath())) +
                                "\n"
                                "close chrome://effect/content/dlg_hsp.xul: cancelled\n");
}

TEST_F(HSPExportTest, BothChoosersRunOverTheEditorWithTheirTitleAndFilter) {
    std::vector<std::string> seen;
    // One function serves both choosers and notes what each one shows, its parent's page included.
    // It then cancels, so the export writes nothing and the import leaves the page as it was.
    auto note = [&](FileDialog& chooser) {
        seen.push_back(std::string(chooser.isSave() ? "save " : "load ") +
                       Testing::plain(toNarrow(chooser.getTitle())) + " " +
                       Testing::plain(toNarrow(chooser.getFilter())) + " over " +
                       Testing::plain(chooser.getParent()->getGUI()->getUrl()));
        User::cancelFile(chooser);
    };
    edit("Do not copy", [&](GUI&, User& as) {
        user().expectFileDialog(note);
        as.click(L"HSP_bExport");
        // An expectation answers a single chooser, so it is registered again before the second
        // button is pressed.
        user().expectFileDialog(note);
        as.click(L"HSP_bImport");
        as.pressCancel();
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "save Export Security Pattern (*.hsp),*.hsp over " + std::string(editorPage),
                  "load Import Security Pattern (*.hsp),*.hsp over " + std::string(editorPage),
              }));
}

TEST_F(HSPExportTest, TheChosenPathIsUsedWithoutAnExtensionAddedAndReplacesAFile) {
    userFolder.write("style", "old bytes");
    edit("Do not copy", [&](GUI&, User& as) {
        exportTo(as, userFolder / "style");
        as.pressCancel();
    });
    // 23 is the length of the first line: 21 characters of XML declaration and the CrLf. Finding
    // it at the start shows that the old bytes were replaced and not added to.
    EXPECT_EQ(userFolder.read("style").substr(0, 23), "<?xml version=\"1.0\"?>\r\n");
    EXPECT_FALSE(std::filesystem::exists(nativeOf(userFolder / "style.hsp")));
}

// A page without the kind, density and dot-density controls.
class HSPExportMissingControlsTest : public HSPExportTest {
protected:
    // All of this happens in the constructor, so the changed page is in place before SetUp loads
    // the module.
    HSPExportMissingControlsTest() {
        // The combo boxes span several lines, so they are renamed rather than dropped.
        const std::filesystem::path page =
            std::filesystem::path(chrome.getRoot()) / "effect" / "content" / "dlg_hsp.xul";
        std::string text = fileBytes(page);
        // Each id is searched with its quotes, so a longer id that begins the same way cannot
        // match, and the 2 added to the length covers those quotes. HSP_cbDensity becomes
        // HSP_cbDensity_gone, which the editor does not look for. If an id is no longer in the
        // page, find gives npos and replace throws, so the test fails instead of passing without
        // having removed anything.
        for (const std::string id :
             {"HSP_cbStrings1", "HSP_cbStrings2", "HSP_cbStrings3", "HSP_cbDensity",
              "HSP_tbVisibleDotDensity", "HSP_tbInvisibleDotDensity"})
            text.replace(text.find("\"" + id + "\""), id.size() + 2, "\"" + id + "_gone\"");
        chrome.write("effect/content/dlg_hsp.xul", text);
        setChromeRoot(chrome.getRoot());
    }

    // As a member it is constructed before the constructor body runs, which reads and rewrites the
    // page in it.
    Testing::ChromeCopy chrome{EFFECT_CHROME_ROOT};
};

TEST_F(HSPExportMissingControlsTest, MissingControlsAreWrittenWithTheirDefaults) {
    const File target = userFolder / "missing.hsp";
    edit("", [&](GUI&, User& as) {
        as.type(L"HSP_tbStyleName", L"Bare");
        exportTo(as, target);
        as.pressCancel();
    });
    // Without their controls the three kinds are written as 0, the density as 1 and both dot
    // densities as 0. The other values come from controls that are still there and show a new
    // style. No element is left out, so the file can be imported again.
    EXPECT_EQ(fileBytes(nativeOf(target)),
              styleFile("Bare", "      <String1>0</String1>\r\n"
                                "      <String1Edit></String1Edit>\r\n"
                                "      <String2>0</String2>\r\n"
                                "      <String2Edit></String2Edit>\r\n"
                                "      <String3>0</String3>\r\n"
                                "      <String3Edit></String3Edit>\r\n"
                                "      <FontName>Arial</FontName>\r\n"
                                "      <FontSize>100</FontSize>\r\n"
                                "      <Position>0</Position>\r\n"
                                "      <Angle>45</Angle>\r\n"
                                "      <Repeat>true</Repeat>\r\n"
                                "      <PatternName>0</PatternName>\r\n"
                                "      <Density>1</Density>\r\n"
                                "      <VisibleDotDensity>0</VisibleDotDensity>\r\n"
                                "      <InvisibleDotDensity>0</InvisibleDotDensity>\r\n"
                                "      <Effect>1</Effect>\r\n"
                                "      <StringOnly>false</StringOnly>\r\n"));
}

// The export replaced the old file in place, so a failed write left neither the old file nor
// a whole new one.
TEST_F(HSPExportTest, AFailedExportKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const File target = userFolder.write("kept.hsp", "old bytes");
    const File blocked = userFolder / "folder.hsp";
    // The folder holds another folder, so it can neither be replaced by a file nor removed by a
    // simple delete. The check further down that the inner folder still exists relies on this.
    std::filesystem::create_directories(nativeOf(blocked) / "inside");
    // Lists the names at the moment it is called, so it also serves for the listing after the
    // exports. The sorting is needed because directory_iterator gives no particular order.
    const auto before = [&] {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(nativeOf(userFolder.getFile())))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> namesBefore = before();
    edit("Do not copy", [&](GUI&, User& as) {
        // The injected failure strikes the next write, so it is set directly before the export to
        // the existing file. The two exports after it fail because of their targets: one is a
        // folder, the other lies in a folder that does not exist.
        FileSystem::failNextWriteAfter(10);
        exportTo(as, target);
        exportTo(as, blocked);
        exportTo(as, userFolder / "no such folder" / "style.hsp");
        as.pressCancel();
    });
    // Cleared before the checks, so that a failure that was not used up cannot reach a later
    // write.
    FileSystem::clearInjectedFailures();
    EXPECT_EQ(userFolder.read("kept.hsp"), "old bytes");
    EXPECT_TRUE(std::filesystem::is_directory(nativeOf(blocked) / "inside"));
    // Comparing all the names catches a temporary file under whatever name it was given.
    EXPECT_EQ(before(), namesBefore);
    // None of the three failed exports may leave an entry in the error log.
    EXPECT_EQ(errors(), std::vector<std::string>());
}

// ---- Round trip

struct RoundTripCase {
    const char* name;
    const wchar_t* styleName;
    const wchar_t* text;
};

// The name goes through the bar encoding and the text does not, so several rows use the same
// string for both. In the doubled bar row the name is stored as a||||b and the text as a||b, and
// both must be shown as a||b again.
const RoundTripCase roundTripCases[] = {
    {"blank and bar", L"my style|1", L"COPY"},
    {"doubled bar", L"a||b", L"a||b"},
    {"bar before s", L"x |s y", L"x |s y"},
    {"markup in the name", L"<&>\"'", L"<b>&amp;\"'"},
    {"outside ASCII", L"\u00c9t\u00e9 \u4e2d\u6587", L"\u00dcber \u00e9t\u00e9 \u20ac"},
    {"blanks at both ends", L" edge ", L" edge "},
};

class HSPRoundTripTest : public HSPExportTest,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(HSPRoundTripTest, AnExportedStyleImportsIntoTheSameState) {
    const RoundTripCase& row = GetParam();
    setModelValue("ModelSelection", "ZT-CORBINA");
    const File file = userFolder / "round.hsp";
    std::string exported, restored, imported;
    edit("", [&](GUI& page, User& as) {
        setFixedState(as);
        // Typed after the fixed state, so the row's name and text replace the ones set there.
        as.type(L"HSP_tbStyleName", row.styleName);
        as.type(L"HSP_tbStrings1", row.text);
        as.type(L"HSP_tbInvisibleDotDensity", L"-2");
        exported = dumpOf(page);
        exportTo(as, file);
        // Moves the page away from the exported state before the import. Without this step the
        // import would find its values already in place, and an import that did nothing would
        // pass.
        as.click(L"btn_EffHSPRestoreDefs");
        restored = dumpOf(page);
        importFrom(as, file);
        imported = dumpOf(page);
        as.pressCancel();
    });
    // Guards the comparison that follows: it shows that restoring the defaults really changed the
    // dump, so the equality below can come only from the import.
    EXPECT_NE(restored, exported);
    EXPECT_EQ(imported, exported);
}

INSTANTIATE_TEST_SUITE_P(Styles, HSPRoundTripTest, ::testing::ValuesIn(roundTripCases),
                         Testing::caseName<RoundTripCase>);

// ---- Import

TEST_F(HSPExportTest, AFileWithSomeFieldsLoadsThoseAndTreatsTheRestAsMissing) {
    const File file = userFolder.write(
        "some.hsp", styleFile("Some|sfields", "      <Angle>-30</Angle>\r\n"
                                              "      <String1>1</String1>\r\n"
                                              "      <String1Edit>PART</String1Edit>\r\n"
                                              "      <FontSize>20</FontSize>\r\n"));
    std::vector<std::string> shown;
    // The visible dot density is not in the file, and its box is expected to be empty afterwards.
    // An import does not fill a missing field from the writer's defaults, which would have shown
    // 0.
    edit("Do not copy", [&](GUI& page, User& as) {
        importFrom(as, file);
        for (const wchar_t* id : {L"HSP_tbStyleName", L"HSP_tbStrings1", L"HSP_tbAngle",
                                  L"HSP_cbFontSize", L"HSP_tbVisibleDotDensity"})
            shown.push_back(textOf(page, id));
        shown.push_back(Testing::plain(controlAt<Visible>(page, L"HSP_rbBackground").describe()));
        as.pressCancel();
    });
    // A missing effect is the background; a size outside the printable range is 100.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Some fields", "PART", "-30", "100", "",
                         "radio \"HSP_rbBackground\" label=\"$IDS_HSP_EFFECT_BACKGROUND;\" "
                         "checked=true"}));
}

// Typing keeps the name to 63 characters and a string to 20; an imported file went round
// that and OK saved what the boxes could never hold.
TEST_F(HSPExportTest, ImportedTextsAreCutToTheTypingLimits) {
    // The kind is set to 1 along with the text, as in the other imports that fill the first string
    // box.
    const File file = userFolder.write(
        "long.hsp", styleFile(std::string(80, 'n'), "<String1>1</String1><String1Edit>" +
                                                        std::string(30, 's') + "</String1Edit>"));
    std::vector<std::string> shown;
    edit("Do not copy", [&](GUI& page, User& as) {
        importFrom(as, file);
        shown = {textOf(page, L"HSP_tbStyleName"), textOf(page, L"HSP_tbStrings1")};
        as.pressCancel();
    });
    // 80 letters in the file are shown as 63 and 30 as 20, the same cuts the reader makes when it
    // is tested on its own.
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(63, 'n'), std::string(20, 's')}));
}

struct RejectionCase {
    const char* name;
    std::string bytes;
    // Only the first row sets this to true. It is the control case: it shows that an import can
    // change the dump at all, without which the unchanged dumps of the other rows would prove
    // little.
    bool loads = false;
};

// Many of the refused rows carry an angle of 10, the value that changes the page in the first row,
// so a partial load would be noticed. The unparseable row is that same file cut after 90 bytes,
// which leaves its elements open.
const RejectionCase rejectionCases[] = {
    {"a style file, which loads", styleFile("n", "<Angle>10</Angle>"), true},
    {"Value before StyleName", "<HSPexp><HSPfile><Value><Angle>10</Angle></Value><StyleName>n</"
                               "StyleName></HSPfile></HSPexp>"},
    {"HSPexp without children", "<?xml version=\"1.0\"?>\r\n<HSPexp>\r\n</HSPexp>\r\n"},
    {"HSPfile with only StyleName",
     "<HSPexp><HSPfile><StyleName>Only</StyleName></HSPfile></HSPexp>"},
    {"wrong root", "<HSPexport><HSPfile><StyleName>n</StyleName><Value/></HSPfile></HSPexport>"},
    {"unparseable", styleFile("n", "<Angle>10</Angle>").substr(0, 90)},
    {"empty file", ""},
    {"name ending in a bar", styleFile("Trailing|", "<Angle>10</Angle>")},
    {"document type with an entity",
     "<!DOCTYPE HSPexp [<!ENTITY big \"x\">]>" + styleFile("&big;", "<Angle>10</Angle>")},
    {"unknown entity", styleFile("n&nbsp;", "<Angle>10</Angle>")},
    {"reference to a control character", styleFile("n", "<String1Edit>&#27;</String1Edit>")},
    {"nesting deeper than 32", styleFile("n", "<Angle>10</Angle>" + Testing::nestedElements(30))},
    {"larger than 1 MiB", styleFile("n", "<Other>" + std::string(1024 * 1024, 'x') + "</Other>")},
};

class HSPRejectionTest : public HSPExportTest,
                         public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(HSPRejectionTest, OnlyAStyleFileChangesTheEditor) {
    const auto [before, after] = importing(GetParam().bytes);
    // One comparison covers both outcomes: the dumps must be equal when the row does not load and
    // must differ when it does.
    EXPECT_EQ(after == before, !GetParam().loads);
    // A refused file is passed over without an entry in the error log, just as an accepted one is.
    EXPECT_EQ(errors(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Files, HSPRejectionTest, ::testing::ValuesIn(rejectionCases),
                         Testing::caseName<RejectionCase>);

TEST_F(HSPExportTest, AFileThatCannotBeReadOrACancelledChooserChangesNothing) {
    std::vector<std::string> dumps;
    edit("Do not copy", [&](GUI& page, User& as) {
        dumps.push_back(dumpOf(page));
        importFrom(as, userFolder / "missing.hsp");
        dumps.push_back(dumpOf(page));
        // Picks the folder itself: the path exists, but it cannot be read as a file. It is a
        // different failure from the missing file above.
        importFrom(as, userFolder.getFile());
        dumps.push_back(dumpOf(page));
        user().expectFileDialog([](FileDialog& chooser) { User::cancelFile(chooser); });
        as.click(L"HSP_bImport");
        dumps.push_back(dumpOf(page));
        as.pressCancel();
    });
    // Four dumps are expected: the starting state and one after each of the three attempts, all
    // equal to the first. Comparing with a vector of that size also checks that the script ran to
    // its end.
    EXPECT_EQ(dumps, std::vector<std::string>(4, dumps.front()));
}

TEST_F(HSPExportTest, ImportThenCancelLeavesTheListFileByteForByte) {
    // Saves the list first, so that there is a file on disk to compare with. An import changes the
    // page, and it may reach the list only through OK.
    list()->save();
    const std::string before = userFolder.read("qDkhsp.xml");
    const File file = userFolder.write("in.hsp", styleFile("Imported", "<Angle>10</Angle>"));
    const bool accepted = edit("Do not copy", [&](GUI&, User& as) {
        importFrom(as, file);
        as.pressCancel();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(userFolder.read("qDkhsp.xml"), before);
}

// The record read from a file names its own id and pattern file; only the editor's own record
// may reach the list, so a file cannot make OK delete or overwrite another style's files.
TEST_F(HSPExportTest, OkAfterAnImportSavesIntoTheOpenedStyleWithoutTheFilesIdOrPatternFile) {
    const File file = userFolder.write(
        "forged.hsp", styleFile("Imported", "<Angle>10</Angle><value>0</value>"
                                            "<opsfile>..\\..\\elsewhere.ops</opsfile>"));
    const bool accepted = edit("Do not copy", [&](GUI&, User& as) {
        importFrom(as, file);
        as.pressOk();
    });
    EXPECT_TRUE(accepted);
    // Entry 1 is the style the editor was opened on. Its label and angle come from the file, but
    // it keeps its own value of 1 and its empty opsfile, although the file asked for 0 and for a
    // path outside the folder.
    const Property& saved = list()->getRoot().get("1");
    EXPECT_EQ(Testing::plain(saved.get("label").getValue().getText()), "Imported");
    EXPECT_EQ(Testing::plain(saved.get("value").getValue().getText()), "1");
    EXPECT_EQ(Testing::plain(saved.get("opsfile").getValue().getText()), "");
    EXPECT_EQ(Testing::plain(saved.get("Angle").getValue().getText()), "10");
    // Entry 0 is the one the file's value pointed at. Its unchanged label shows that the save did
    // not follow that number.
    EXPECT_EQ(Testing::plain(list()->getRoot().get("0").get("label").getValue().getText()),
              "$IDS_HSPSTR_STYLE0;");
}

// Loading sets one control after another; a refused allocation part way showed half of the
// imported style beside half of the old one.
TEST_F(HSPExportTest, AnImportThatRunsOutOfMemoryShowsTheOldStyleOrTheNewOneWhole) {
    const File file = userFolder.write(
        "in.hsp", styleFile("Imported", "<String1>1</String1><String1Edit>NEW</String1Edit>"
                                        "<Angle>-30</Angle><PatternName>5</PatternName>"
                                        "<Effect>0</Effect><FontSize>72</FontSize>"));
    std::string imported;
    // A first import without failures records what the complete new state looks like. The loop
    // below needs this dump to recognise the round in which the import got through.
    edit("Do not copy", [&](GUI& page, User& as) {
        importFrom(as, file);
        imported = dumpOf(page);
        as.pressCancel();
    });
    int failedWhole = 0;
    // Each round lets one more allocation succeed before a single one is refused, so the refusal
    // moves through the import step by step. With successes at 0 the first allocation fails, with
    // 1 the second. The loop ends once the whole style has been loaded, and 400 is merely an upper
    // bound.
    for (std::size_t successes = 0; successes < 400; ++successes) {
        std::string before, after;
        edit("Do not copy", [&](GUI& page, User& as) {
            before = dumpOf(page);
            // The failure is armed inside the chooser's answer, after the file has been chosen, so
            // allocations made while opening the editor and the chooser are not counted. Both
            // captures are by value, as the function is stored until the chooser opens.
            user().expectFileDialog([file, successes](FileDialog& chooser) {
                User::chooseFile(chooser, file);
                failAllocationsAfter(successes, 1);
            });
            as.click(L"HSP_bImport");
            // Switched off before the dump is taken, since building the dump allocates too and
            // could use up a refusal the import did not reach.
            failNextAllocations(0);
            after = dumpOf(page);
            as.pressCancel();
        });
        if (after == imported)
            break;
        // A dump that is not the complete import must equal the one from before. This is where a
        // mixture of old and new controls would be caught.
        EXPECT_EQ(after, before) << "after " << successes << " allocations";
        ++failedWhole;
    }
    // At least one refusal must have hit the import. Otherwise the first round would have ended
    // the loop, and nothing would have been tested.
    EXPECT_GT(failedWhole, 0);
    // Collects whatever the refused allocations logged without checking it, because this test
    // makes no demand on those messages.
    errors();
}

} // namespace
