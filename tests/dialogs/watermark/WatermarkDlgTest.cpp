// The watermark editor on its real page, run in-process on the headless host: the scripted
// user answers the page, and the tests read the controls, the preview, the editor's outcome
// and the list file it saved.

#include "dialogs/watermark/WatermarkDlg.h"

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/PageControls.h"
#include "support/PlainText.h"
#include "support/Printers.h"
#include "support/RecordText.h"
#include "support/RowPrinter.h"
#include "support/SignalRecorder.h"

#include "XUL/UserActionError.h"
#include "plugin/DlgSettings.h"
#include "zelk/Text.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/WMPreview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Testing::controlAt;
using Testing::describeRecord;
using Testing::field;
using Testing::HostFixture;
using namespace Zelk;
using namespace Zelk::XUL;

namespace {

// The script in edit() is registered for this address, so it must name the page that WatermarkDlg
// opens.
const char* const editorPage = "chrome://effect/content/dlg_watermark.xul";
// Passed to both the shared list and the fresh lists, so records "1" to "4", which the tests edit
// without writing a file, are the ones this list supplies.
const wchar_t* const defaultList = L"chrome://effect/content/effect.xml";

using Testing::PrintTo;

// The control's line of the state dump.
std::string stateOf(GUI& page, const wchar_t* id) {
    // `line` keeps the description alive while the return statement copies it by pointer and
    // length into a std::string, the type that the expectations compare.
    const String line = controlAt<Visible>(page, id).describe();
    return std::string(line.data(), line.size());
}

// The preview's id, "txt_EffWMText", differs by a few letters from "txt_EffWMTxtBox", the box the
// user types in. Mixing them up would give the line of the text box instead of the preview.
std::string previewOf(GUI& page) {
    return stateOf(page, L"txt_EffWMText");
}

// A list document with the template record "0" of the default list and `records` after it.
std::string listWith(const std::string& records) {
    // `records` goes in unescaped before the closing tag, so it has to be complete property
    // elements, as recordW() makes them. The template's 72 points, 45 degrees and 50 percent are
    // the values that a watermark without a record of its own starts from.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n"
           "  <property key=\"0\">\n"
           "    <property key=\"label\" value=\"$IDS_NONE;\"/>\n"
           "    <property key=\"colour\" value=\"#000000\"/>\n"
           "    <property key=\"fontname\" value=\"Arial\"/>\n"
           "    <property key=\"fontstyle\" value=\"Regular\"/>\n"
           "    <property key=\"fontsize\" value=\"72\"/>\n"
           "    <property key=\"angle\" value=\"45\"/>\n"
           "    <property key=\"positionX\" value=\"C\"/>\n"
           "    <property key=\"positionY\" value=\"C\"/>\n"
           "    <property key=\"printStyle\" value=\"Transparency\"/>\n"
           "    <property key=\"transparency\"><property key=\"intensity\" value=\"50\"/>"
           "</property>\n"
           "    <property key=\"value\" value=\"0\"/>\n"
           "  </property>\n" +
           records + "</properties>\n";
}

// One record "W" with the given fields (XML property elements).
std::string recordW(const std::string& fields) {
    // A field that is not passed is absent from the record, not empty. The cases that pass a null
    // pointer depend on that difference. The key and the "value" field are both "W", so such a
    // record is edited as L"W" and read back with saved("W").
    return "  <property key=\"W\">" + fields + "<property key=\"value\" value=\"W\"/></property>\n";
}

// Each test runs edit() with a script that plays the user. The script reads the live page into
// locals of the test, because the controls belong to a dialog that is gone when edit() returns.
// After that, saved() and savedField() show what reached the file, and inMemory() shows what the
// shared list holds. The two can differ when a save has failed.
class WatermarkDlgTest : public HostFixture {
protected:
    // Read from the dialog after it has closed. The text is filled on Cancel too: cancelling
    // record "2" still gives "DRAFT".
    struct Outcome {
        bool accepted;
        std::string text;
    };

    // The constructor runs before SetUp() loads the module. A test that needs another capability,
    // model or font source sets it in its body, before the call of edit() that opens the page.
    WatermarkDlgTest() {
        setAllowed("Watermark-Color", "Black", true);
        setAllowed("Watermark-Color", "Non-Black", true);
        // Deliberately not in name order, so that the test of the sorted font list can tell
        // sorting from plain insertion. Once sorted, Arial is entry 0, Courier New 1 and Times New
        // Roman 2, and tests that choose a font by index count on this.
        useFonts({L"Times New Roman", L"Arial", L"Courier New"});
    }

    void SetUp() override {
        load(EFFECT_MODULE_PATH);
        transcript();
    }

    void useFonts(std::initializer_list<const wchar_t*> names) {
        // The source is switched to the listed fonts first and the names are then added one by
        // one. A test that wants no font list switches the source again and leaves the names
        // alone.
        HostEnvironment& environment = host().getEnvironment();
        environment.setFontSource(HostEnvironment::FontSource::listed);
        for (const wchar_t* name : names)
            environment.addFont(name);
    }

    // The list the editor works on, made on first use over the user file.
    SmartPtr<DlgSettings> list() {
        // The same list serves all edits of one test, so a second edit sees what the first one did
        // to it. This also means that a file written with writeList() after the first call is not
        // picked up here.
        if (!watermarks)
            watermarks = SmartPtr<DlgSettings>(new DlgSettings(
                SmartPtr<GUI>(), userFolder / "qDeffect.xml", defaultList, &host()));
        return watermarks;
    }

    // Replaces the user file before the list is made.
    void writeList(const std::string& document) { userFolder.write("qDeffect.xml", document); }

    // The script has to be registered before the dialog is made, because the constructor of
    // WatermarkDlg runs the page until it closes. A script must therefore end by pressing OK or
    // Cancel. Since it runs inside this call, it can capture the caller's locals by reference.
    Outcome edit(const wchar_t* id, ScriptedUser::Script script) {
        expectPage(editorPage, std::move(script));
        // list() is evaluated here at the latest, so a test's user file must be in place before
        // edit() is called.
        WatermarkDlg dialog(&host(), list(), id);
        return {dialog.isAccepted(), Testing::plain(dialog.getWMText())};
    }

    // The record, or one of its fields, as a fresh list reads it from the file.
    std::string saved(const char* id) {
        // Goes through a new list instead of the shared one, so a change that stayed in memory
        // cannot pass for a saved one.
        return describeRecord(freshList()->getRoot().get(std::string_view(id)));
    }
    std::string savedField(const char* id, const char* name) {
        // The list is held in a local so that it outlives `text`, a reference that is still read
        // in the return statement.
        SmartPtr<DlgSettings> fresh = freshList();
        const String& text = fresh->getRoot()
                                 .get(std::string_view(id))
                                 .get(std::string_view(name))
                                 .getValue()
                                 .getText();
        return std::string(text.data(), text.size());
    }
    // Takes the same arguments as list() but keeps nothing: each call builds another list over the
    // file as it is at that moment.
    SmartPtr<DlgSettings> freshList() {
        return SmartPtr<DlgSettings>(
            new DlgSettings(SmartPtr<GUI>(), userFolder / "qDeffect.xml", defaultList, &host()));
    }

    // Reads the shared list that the editor worked on, without going to the file. An id without a
    // record gives "(no record)", which is how tests check that nothing was added.
    std::string inMemory(const char* id) {
        return describeRecord(list()->getRoot().get(std::string_view(id)));
    }

    // Null until list() is first called.
    SmartPtr<DlgSettings> watermarks;
};

// ---- Opening, wiring and closing

TEST_F(WatermarkDlgTest, OpensOnTheRecordWithEveryControlAndThePreviewShowingIt) {
    // The list is made before the file is read, so anything its creation does to the file is
    // already part of `before`. The comparison at the end then covers the editor alone.
    list();
    const std::string before = userFolder.read("qDeffect.xml");
    std::vector<std::string> shown;
    SmartPtr<ComboBox> keptCombo;
    // Record "2" is a grey outline at 30 degrees, so one page shows a bold italic style, an angle
    // other than the template's and disabled transparency controls.
    const Outcome outcome = edit(L"2", [&](GUI& page, User& as) {
        for (const wchar_t* id :
             {L"ok", L"txt_EffWMTxtBox", L"cmb_EffWMCol", L"cmb_EffWMFonNam", L"cmb_EffWMSty",
              L"txt_EffWMFonSiz", L"txt_EffWMAngle", L"scr_EffWMAngScroll", L"rad_EffWMDrawAsOut",
              L"txt_EffWMOpa", L"scr_EffWMOpaScroll", L"lblTrans0", L"lblTransUnit",
              L"txt_EffWMText"})
            shown.push_back(stateOf(page, id));
        // This pointer keeps the combo box alive after the page has closed, so its connections can
        // be counted once the editor is destroyed.
        keptCombo = checkedCast<ComboBox>(page.getElement(L"cmb_EffWMCol"));
        as.pressCancel();
    });
    // The lines come in the order of the id list in the script. The angle bar stands at 30 + 90 =
    // 120. An outline prints opaque, so the preview has opacity 1 although the disabled box reads
    // 50. The one hidden colour entry is the custom one, as grey is a fixed colour.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "button \"ok\" label=\"OK\"",
                  "textbox \"txt_EffWMTxtBox\" text=\"DRAFT\" maxlength=63",
                  "combobox \"cmb_EffWMCol\" selected=2 value=\"#808080\" "
                  "entry=\"$IDS_COLOUR_GREY;\" entries=11 hiddenEntries=1",
                  "combobox \"cmb_EffWMFonNam\" selected=0 value=\"Arial\" entry=\"Arial\" "
                  "entries=3",
                  "combobox \"cmb_EffWMSty\" selected=3 value=\"BoldItalic\" "
                  "entry=\"$IDS_FONTSTYLE_BOLD_ITALIC;\" entries=4",
                  "textbox \"txt_EffWMFonSiz\" text=\"96\"",
                  "integertextbox \"txt_EffWMAngle\" text=\"30\" maxlength=3",
                  "scrollbar \"scr_EffWMAngScroll\" position=120 min=0 max=180",
                  "radio \"rad_EffWMDrawAsOut\" label=\"$IDS_WM_STYLE_OUTLINE;\" checked=true",
                  "textbox \"txt_EffWMOpa\" disabled text=\"50\" maxlength=3",
                  "scrollbar \"scr_EffWMOpaScroll\" disabled position=50 min=0 max=100",
                  "label \"lblTrans0\" disabled label=\"$IDS_WM_TRANS_0;\"",
                  "label \"lblTransUnit\" disabled label=\"$IDS_WM_PERCENT;\"",
                  "wmpreview \"txt_EffWMText\" text=\"DRAFT\" font=\"Arial\" size=96 bold=true "
                  "italic=true position=\"CC\" angle=30 repeat=false colour=#808080 opacity=1 "
                  "image=none",
              }));
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.text, "DRAFT");
    EXPECT_EQ(userFolder.read("qDeffect.xml"), before);
    // The editor is gone: nothing of the page is connected to it any more.
    ASSERT_TRUE(keptCombo);
    // A connection left behind would let a control that outlives the editor call into a destroyed
    // object.
    EXPECT_EQ(keptCombo->getSelectSignal().getConnectionCount(), 0u);
}

// The template's label "$IDS_NONE;" stands for no text, and a watermark needs one.
TEST_F(WatermarkDlgTest, ANewWatermarkStartsFromTheTemplateAndNeedsAText) {
    // One entry for each state of the OK button: on opening, then after "X", after the empty text
    // and after a single space.
    std::vector<bool> okEnabled;
    const Outcome outcome = edit(L"WM_NEW", [&](GUI& page, User& as) {
        // The page's root is the dialog itself, and the OK button is reached through it. The
        // reference stays good for the whole script because the page is open until pressOk().
        Button& ok = *checkedCast<SubDialog>(page.getRoot())->getOkButton();
        okEnabled.push_back(ok.isEnabled());
        as.type(L"txt_EffWMTxtBox", L"X");
        okEnabled.push_back(ok.isEnabled());
        as.type(L"txt_EffWMTxtBox", L"");
        okEnabled.push_back(ok.isEnabled());
        // A single space counts as a text: the button is enabled for it, while the empty text
        // disables it.
        as.type(L"txt_EffWMTxtBox", L" ");
        okEnabled.push_back(ok.isEnabled());
        as.type(L"txt_EffWMTxtBox", L"NEW");
        as.pressOk();
    });
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.text, "NEW");
    // The new record takes the template's fields, with the typed text as its label. Its "value" is
    // the id that was passed to the editor, not the template's "0".
    EXPECT_EQ(saved("WM_NEW"), "label=NEW colour=#000000 fontname=Arial fontstyle=Regular "
                               "fontsize=72 angle=45 positionX=C positionY=C "
                               "printStyle=Transparency transparency.intensity=50 value=WM_NEW");
    // The template must come out unchanged, label and value included. If the new record shared its
    // data with the template, the next new watermark would start as "NEW".
    EXPECT_EQ(saved("0"), "label=$IDS_NONE; colour=#000000 fontname=Arial fontstyle=Regular "
                          "fontsize=72 angle=45 positionX=C positionY=C printStyle=Transparency "
                          "transparency.intensity=50 value=0");
}

// A label that is a string-table key is shown translated and saved as the text shown.
TEST_F(WatermarkDlgTest, ATranslatedLabelIsSavedAsItsText) {
    std::string shown;
    const Outcome outcome = edit(L"1", [&](GUI& page, User& as) {
        shown = Testing::plain(controlAt<TextBox>(page, L"txt_EffWMTxtBox").getText());
        as.pressOk();
    });
    EXPECT_EQ(shown, "CONFIDENTIAL");
    EXPECT_TRUE(outcome.accepted);
    // The label becomes plain text, but DefaultSetting.label keeps its string-table key. Restoring
    // the defaults can therefore still produce the translated text from it. The other fields go
    // through OK with the values they had.
    EXPECT_EQ(saved("1"), "label=CONFIDENTIAL colour=#FF0000 fontname=Arial fontstyle=Bold "
                          "fontsize=72 angle=45 positionX=C positionY=C printStyle=Transparency "
                          "transparency.intensity=50 value=1 DefaultSetting.label=$IDS_WM_"
                          "CONFIDENTIAL; DefaultSetting.colour=#FF0000 DefaultSetting.fontname="
                          "Arial DefaultSetting.fontstyle=Bold DefaultSetting.fontsize=72 "
                          "DefaultSetting.angle=45 DefaultSetting.positionX=C "
                          "DefaultSetting.positionY=C DefaultSetting.printStyle=Transparency "
                          "DefaultSetting.transparency.intensity=50");
}

// 45 is the template's angle. The record is made up for the page alone: after Cancel the list must
// still have nothing under "WM_GONE".
TEST_F(WatermarkDlgTest, EditingAnIdTheListNoLongerHoldsStartsFromTheTemplate) {
    std::string shown;
    edit(L"WM_GONE", [&](GUI& page, User& as) {
        shown = stateOf(page, L"txt_EffWMAngle");
        as.pressCancel();
    });
    EXPECT_EQ(shown, "integertextbox \"txt_EffWMAngle\" text=\"45\" maxlength=3");
    EXPECT_EQ(inMemory("WM_GONE"), "(no record)");
}

TEST_F(WatermarkDlgTest, InstalledFontsFollowThePageEntriesInNameOrder) {
    std::vector<std::string> labels;
    edit(L"3", [&](GUI& page, User& as) {
        SmartPtr<ListData> entries = controlAt<ComboBox>(page, L"cmb_EffWMFonNam").getListData();
        // Goes by index because the order of the entries is what is being checked.
        for (int index = 0; index < entries->getCount(); ++index)
            labels.push_back(Testing::plain(entries->getItem(index).getLabel()));
        // The selection is appended as one more line, so a single comparison covers order and
        // choice. Record "3" uses Times New Roman, the last of the three names, hence "selected
        // 2".
        labels.push_back("selected " + std::to_string(entries->getSelectedIndex()));
        as.pressCancel();
    });
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Arial", "Courier New", "Times New Roman", "selected 2"}));
}

// Without a font list the font combo box keeps only the page's entries and is not wired.
TEST_F(WatermarkDlgTest, WithoutAFontListTheFontComboBoxStaysEmptyAndUnwired) {
    // Overrides the fonts from the fixture's constructor. It has to happen before edit(), because
    // the font combo box is filled when the page opens.
    host().getEnvironment().setFontSource(HostEnvironment::FontSource::none);
    std::string shown;
    // Starts at 1, not 0, so that the check for no connections fails if the script never ran.
    std::size_t connections = 1;
    edit(L"3", [&](GUI& page, User& as) {
        shown = stateOf(page, L"cmb_EffWMFonNam");
        connections =
            controlAt<ComboBox>(page, L"cmb_EffWMFonNam").getSelectSignal().getConnectionCount();
        as.pressOk();
    });
    EXPECT_EQ(shown, "combobox \"cmb_EffWMFonNam\" selected=-1 entries=0");
    EXPECT_EQ(connections, 0u);
    // The combo box has nothing selected, yet the record keeps Times New Roman: OK does not
    // overwrite the font name with an empty selection.
    EXPECT_EQ(saved("3"), "label=COPY colour=#0000FF fontname=Times New Roman fontstyle=Regular "
                          "fontsize=60 angle=0 positionX=R positionY=U printStyle=Solid "
                          "transparency.intensity=50 value=3");
}

// The custom entry gets no swatch until it holds a colour of the user's own.
TEST_F(WatermarkDlgTest, EveryFixedColourEntryShowsASwatchOfItsColour) {
    std::vector<std::string> swatches;
    edit(L"2", [&](GUI& page, User& as) {
        SmartPtr<ListData> entries = controlAt<ComboBox>(page, L"cmb_EffWMCol").getListData();
        for (int index = 0; index < entries->getCount(); ++index) {
            const ListItem& entry = entries->getItem(index);
            const SmartPtr<Image>& image = entry.getImage();
            // Pixel (7, 7) is the middle of a 15 by 15 image, which runs from 0 to 14, so it shows
            // the swatch's filling and not its edge. An entry without an image gives "none", which
            // also avoids reading through a null pointer.
            swatches.push_back(Testing::plain(entry.getValue()) + " " +
                               (image ? std::to_string(image->getWidth()) + "x" +
                                            std::to_string(image->getHeight()) + " " +
                                            std::string(image->getPixel(7, 7).toString().c_str())
                                      : std::string("none")));
        }
        as.pressCancel();
    });
    // This order fixes the indexes that other tests use: 2 is grey, 4 red, 7 green, 8 blue and 10
    // the custom entry.
    EXPECT_EQ(swatches, (std::vector<std::string>{"#000000 15x15 #000000", "#404040 15x15 #404040",
                                                  "#808080 15x15 #808080", "#C0C0C0 15x15 #C0C0C0",
                                                  "#FF0000 15x15 #FF0000", "#FF8000 15x15 #FF8000",
                                                  "#FFFF00 15x15 #FFFF00", "#008000 15x15 #008000",
                                                  "#0000FF 15x15 #0000FF", "#800080 15x15 #800080",
                                                  "custom none"}));
}

// ---- Colour

struct ColourCase {
    // One row sets the two capabilities and the model, then gives the expected state of the colour
    // controls and the colour expected in the preview and in the file.
    const char* name;
    bool black;
    bool nonBlack;
    const char* model;
    // Applies to the picker, the combo box and the text "txt_WMCol" alike, as does `visible`. In
    // these rows the controls are enabled just when both capabilities are allowed.
    bool enabled;
    // The model matters once colour is not allowed: ZT-VALNE and ZT-CORBINA then hide the
    // controls, while ZT-OTHER shows them disabled. With both capabilities allowed, ZT-VALNE keeps
    // them visible too.
    bool visible;
    // Does not follow from `enabled`: "black only" expects no connection, while "neither" expects
    // one although the picker is disabled in both.
    std::size_t pickConnections;
    const char* shownColour;
    const char* savedColour;
};

// Record "1" is red. The picker of a model that allows neither stays connected but cannot be
// used.
const ColourCase colourCases[] = {
    {"both allowed", true, true, "ZT-OTHER", true, true, 1, "#FF0000", "#FF0000"},
    {"both allowed on a black model", true, true, "ZT-VALNE", true, true, 1, "#FF0000", "#FF0000"},
    {"black only", true, false, "ZT-OTHER", false, true, 0, "#000000", "#000000"},
    {"neither", false, false, "ZT-OTHER", false, true, 1, "#000000", "#000000"},
    {"black only on ZT-VALNE", true, false, "ZT-VALNE", false, false, 0, "#000000", "#000000"},
    {"neither on ZT-CORBINA", false, false, "ZT-CORBINA", false, false, 1, "#000000", "#000000"},
    {"black only on ZT-CORBINA", true, false, "ZT-CORBINA", false, false, 0, "#000000", "#000000"},
};

// The base constructor allows both capabilities first, and the test body then replaces them with
// those of the row.
class WatermarkColourTest : public WatermarkDlgTest,
                            public ::testing::WithParamInterface<ColourCase> {};

TEST_P(WatermarkColourTest, TheCapabilityDecidesTheColourControlsAndTheColourSaved) {
    const ColourCase& row = GetParam();
    // The capabilities and the model have to be set before edit(), since the editor arranges its
    // controls while the page opens.
    setAllowed("Watermark-Color", "Black", row.black);
    setAllowed("Watermark-Color", "Non-Black", row.nonBlack);
    setModelValue("ModelSelection", row.model);
    std::vector<std::string> states;
    // No row expects 99, so a script that did not run cannot match by chance.
    std::size_t pickConnections = 99;
    std::string shownColour;
    const Outcome outcome = edit(L"1", [&](GUI& page, User& as) {
        for (const wchar_t* id : {L"colpic_WMBrowse", L"cmb_EffWMCol", L"txt_WMCol"}) {
            // The controls are read through their common base type, because a picker, a combo box
            // and a text have only this state in common here.
            const Visible& control = controlAt<Visible>(page, id);
            states.push_back(std::string(control.isEnabled() ? "enabled" : "disabled") +
                             (control.isVisible() ? " visible" : " hidden"));
        }
        pickConnections =
            controlAt<ColorPicker>(page, L"colpic_WMBrowse").getPickSignal().getConnectionCount();
        shownColour = controlAt<WMPreview>(page, L"txt_EffWMText").getColour().toString().c_str();
        as.pressOk();
    });
    const std::string state =
        std::string(row.enabled ? "enabled" : "disabled") + (row.visible ? " visible" : " hidden");
    // The same text is expected three times: the three controls are switched together.
    EXPECT_EQ(states, (std::vector<std::string>{state, state, state}));
    EXPECT_EQ(pickConnections, row.pickConnections);
    EXPECT_EQ(shownColour, row.shownColour);
    EXPECT_TRUE(outcome.accepted);
    // Pressing OK without touching anything is enough to turn the red of record "1" into "#000000"
    // when the capability rules colour out. The saved value follows what the preview showed.
    EXPECT_EQ(savedField("1", "colour"), row.savedColour);
}

INSTANTIATE_TEST_SUITE_P(Capabilities, WatermarkColourTest, ::testing::ValuesIn(colourCases),
                         Testing::caseName<ColourCase>);

// Choosing a fixed colour afterwards leaves the custom entry visible: it no longer holds
// "custom".
TEST_F(WatermarkDlgTest, AColourOfTheUsersOwnGoesIntoTheCustomEntry) {
    std::vector<std::string> states;
    edit(L"2", [&](GUI& page, User& as) {
        // Pure red also exists as the fixed entry 4. A colour from the picker goes into entry 10
        // all the same, so the expected selection is 10 and not 4.
        as.pick(L"colpic_WMBrowse", Colour(255, 0, 0));
        // Taken after the pick, when the entry holds the picked colour and has a swatch to read.
        // Before a colour is picked it has no image.
        const ListItem& custom =
            controlAt<ComboBox>(page, L"cmb_EffWMCol").getListData()->getItem(10);
        states.push_back(stateOf(page, L"cmb_EffWMCol"));
        states.push_back(std::string(custom.getImage()->getPixel(7, 7).toString().c_str()));
        states.push_back(previewOf(page));
        // Moves from the custom entry to the fixed blue. The line read after this has no
        // hiddenEntries part, so all 11 entries are still on show.
        as.choose(L"cmb_EffWMCol", 8);
        states.push_back(stateOf(page, L"cmb_EffWMCol"));
        as.pressOk();
    });
    EXPECT_EQ(states,
              (std::vector<std::string>{
                  "combobox \"cmb_EffWMCol\" selected=10 value=\"#FF0000\" "
                  "entry=\"$IDS_COLOUR_CUSTOM;\" entries=11",
                  "#FF0000",
                  "wmpreview \"txt_EffWMText\" text=\"DRAFT\" font=\"Arial\" size=96 bold=true "
                  "italic=true position=\"CC\" angle=30 repeat=false colour=#FF0000 opacity=1 "
                  "image=none",
                  "combobox \"cmb_EffWMCol\" selected=8 value=\"#0000FF\" "
                  "entry=\"$IDS_COLOUR_BLUE;\" entries=11",
              }));
    EXPECT_EQ(savedField("2", "colour"), "#0000FF");

    // The second edit presses OK while the custom entry is still selected, so the file gets the
    // colour itself and not the word "custom". The three parts 0x12, 0xAB and 0xEF become
    // "#12ABEF", two upper-case digits each.
    edit(L"2", [&](GUI&, User& as) {
        as.pick(L"colpic_WMBrowse", Colour(0x12, 0xAB, 0xEF));
        as.pressOk();
    });
    EXPECT_EQ(savedField("2", "colour"), "#12ABEF");
}

// `stored` is written into record "W", `shown` is the combo box's line after its id, and `saved`
// is what an OK without any change leaves in the file.
struct StoredColourCase {
    const char* name;
    const char* stored;
    const char* shown;
    const char* saved;
};

// There are three outcomes. A fixed colour selects its own entry and keeps the custom one hidden.
// Another well-formed colour such as "#123456" fills and shows entry 10. Anything else, such as
// "#12345" with five digits, falls back to entry 0 and is saved as "#000000".
const StoredColourCase storedColourCases[] = {
    {"a colour of the combo box", "#008000",
     "selected=7 value=\"#008000\" entry=\"$IDS_COLOUR_GREEN;\" entries=11 hiddenEntries=1",
     "#008000"},
    {"a colour of the users own", "#123456",
     "selected=10 value=\"#123456\" entry=\"$IDS_COLOUR_CUSTOM;\" entries=11", "#123456"},
    // A stored "custom" matched the custom entry and was written back as "#ustom".
    {"the custom entrys value", "custom",
     "selected=0 value=\"#000000\" entry=\"$IDS_COLOUR_BLACK;\" entries=11 hiddenEntries=1",
     "#000000"},
    // Texts that are not "#RRGGBB" were cut into broken colours.
    {"no colour", "",
     "selected=0 value=\"#000000\" entry=\"$IDS_COLOUR_BLACK;\" entries=11 hiddenEntries=1",
     "#000000"},
    {"too short", "#12345",
     "selected=0 value=\"#000000\" entry=\"$IDS_COLOUR_BLACK;\" entries=11 hiddenEntries=1",
     "#000000"},
    {"a word", "red",
     "selected=0 value=\"#000000\" entry=\"$IDS_COLOUR_BLACK;\" entries=11 hiddenEntries=1",
     "#000000"},
};

class WatermarkStoredColourTest : public WatermarkDlgTest,
                                  public ::testing::WithParamInterface<StoredColourCase> {};

TEST_P(WatermarkStoredColourTest, LoadsAsTheComboBoxCanShowItAndSavesOnlyColours) {
    const StoredColourCase& row = GetParam();
    // The record holds a label and a colour and nothing else. The label matters, because without a
    // text OK would be disabled.
    writeList(listWith(recordW(field("label", "W") + field("colour", row.stored))));
    std::string shown;
    edit(L"W", [&](GUI& page, User& as) {
        shown = stateOf(page, L"cmb_EffWMCol");
        as.pressOk();
    });
    // Compares the whole line, so a row without "hiddenEntries=1" also checks that the custom
    // entry is visible.
    EXPECT_EQ(shown, std::string("combobox \"cmb_EffWMCol\" ") + row.shown);
    EXPECT_EQ(savedField("W", "colour"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Records, WatermarkStoredColourTest, ::testing::ValuesIn(storedColourCases),
                         Testing::caseName<StoredColourCase>);

// ---- Font

struct StyleCase {
    // `entry` is the index in the style combo box, and `saved` is the word that this entry writes
    // to the record.
    const char* name;
    int entry;
    bool bold;
    bool italic;
    const char* saved;
};

// In the order of the combo box entries. "BoldItalic" is one word in the file and switches on both
// flags of the preview.
const StyleCase styleCases[] = {
    {"regular", 0, false, false, "Regular"},
    {"bold", 1, true, false, "Bold"},
    {"italic", 2, false, true, "Italic"},
    {"bold italic", 3, true, true, "BoldItalic"},
};

class WatermarkStyleTest : public WatermarkDlgTest,
                           public ::testing::WithParamInterface<StyleCase> {};

TEST_P(WatermarkStyleTest, TheStyleSwitchesBoldAndItalicOfThePreview) {
    const StyleCase& row = GetParam();
    // Both flags start as the opposite of what is expected, so the preview has to be read for the
    // test to pass.
    bool bold = !row.bold;
    bool italic = !row.italic;
    edit(L"3", [&](GUI& page, User& as) {
        // Record "3" is already Regular, so the first row chooses the entry that is selected
        // anyway. The other rows change it.
        as.choose(L"cmb_EffWMSty", row.entry);
        bold = controlAt<WMPreview>(page, L"txt_EffWMText").isBold();
        italic = controlAt<WMPreview>(page, L"txt_EffWMText").isItalic();
        as.pressOk();
    });
    EXPECT_EQ(bold, row.bold);
    EXPECT_EQ(italic, row.italic);
    EXPECT_EQ(savedField("3", "fontstyle"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Styles, WatermarkStyleTest, ::testing::ValuesIn(styleCases),
                         Testing::caseName<StyleCase>);

TEST_F(WatermarkDlgTest, AChosenFontReachesThePreviewAndTheRecord) {
    std::string font;
    edit(L"3", [&](GUI& page, User& as) {
        // Entry 1 is Courier New because the fonts are shown in name order, although it was added
        // last.
        as.choose(L"cmb_EffWMFonNam", 1);
        font = Testing::plain(controlAt<WMPreview>(page, L"txt_EffWMText").getFont());
        as.pressOk();
    });
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(savedField("3", "fontname"), "Courier New");
}

// The record kept only what the font combo box could show: OK saved an empty font name.
TEST_F(WatermarkDlgTest, AFontThatIsNotInstalledIsKeptThroughAnOkThatLeftItAlone) {
    // Neither "Old Face" nor the style "Heavy" matches an entry of its combo box, so both must
    // survive from the record rather than from the page.
    writeList(listWith(recordW(field("label", "W") + field("fontname", "Old Face") +
                               field("fontstyle", "Heavy"))));
    std::string fontCombo;
    edit(L"W", [&](GUI& page, User& as) {
        fontCombo = stateOf(page, L"cmb_EffWMFonNam");
        // Changes the text and nothing else, so OK has a real edit to save while the font controls
        // stay untouched.
        as.type(L"txt_EffWMTxtBox", L"W2");
        as.pressOk();
    });
    // With no entry selected there is no font name to take from the combo box, and the record's
    // own must be kept.
    EXPECT_EQ(fontCombo, "combobox \"cmb_EffWMFonNam\" selected=-1 entries=3");
    EXPECT_EQ(savedField("W", "fontname"), "Old Face");
    EXPECT_EQ(savedField("W", "fontstyle"), "Heavy");
}

// `afterLeaving` is the text in the box once the user has left it. `savedWithoutLeaving` is what
// the file gets when OK is pressed with the typed text still in the box.
struct FontSizeCase {
    const char* name;
    const wchar_t* typed;
    const char* afterLeaving;
    const char* savedWithoutLeaving;
};

// The range is 6 to 300, both included. A size outside it becomes 6 whichever end it passed: 301
// gives 6, not 300. Leading digits count, so "72pt" is used as 72, while the box goes on showing
// "72pt".
const FontSizeCase fontSizeCases[] = {
    {"below the range", L"5", "6", "6"},
    {"above the range", L"301", "6", "6"},
    {"empty", L"", "6", "6"},
    {"not a number", L"abc", "6", "6"},
    {"lowest", L"6", "6", "6"},
    {"highest", L"300", "300", "300"},
    {"number then text", L"72pt", "72pt", "72"},
};

class WatermarkFontSizeTest : public WatermarkDlgTest,
                              public ::testing::WithParamInterface<FontSizeCase> {};

TEST_P(WatermarkFontSizeTest, IsCorrectedWhenTheBoxIsLeftAndOnOk) {
    const FontSizeCase& row = GetParam();
    std::string afterLeaving;
    double previewSize = 0;
    edit(L"3", [&](GUI& page, User& as) {
        as.type(L"txt_EffWMFonSiz", row.typed);
        as.leave(L"txt_EffWMFonSiz");
        afterLeaving = Testing::plain(controlAt<TextBox>(page, L"txt_EffWMFonSiz").getText());
        previewSize = controlAt<WMPreview>(page, L"txt_EffWMText").getFontSize();
        // Cancelled so that the second edit starts from the stored record again and not from the
        // corrected size.
        as.pressCancel();
    });
    EXPECT_EQ(afterLeaving, row.afterLeaving);
    // The preview is compared with the saved number because `afterLeaving` may hold text such as
    // "72pt". The "0" in front leaves the value as it is: "072" is read as 72.
    EXPECT_DOUBLE_EQ(previewSize, std::stod(std::string("0") + row.savedWithoutLeaving));

    // The same text again, this time without leaving the box first, so the correction has to come
    // from OK itself.
    edit(L"3", [&](GUI&, User& as) {
        as.type(L"txt_EffWMFonSiz", row.typed);
        as.pressOk();
    });
    EXPECT_EQ(savedField("3", "fontsize"), row.savedWithoutLeaving);
}

INSTANTIATE_TEST_SUITE_P(Texts, WatermarkFontSizeTest, ::testing::ValuesIn(fontSizeCases),
                         Testing::caseName<FontSizeCase>);

// ---- Angle

// The angle box and the transparency box each move their scroll bar and the scroll bar
// writes the box: the angle bar stands at the angle + 90, the transparency bar at the
// transparency. Each change comes across once.
const wchar_t* const angleBox = L"txt_EffWMAngle";
// The bar runs from 0 to 180 for the angles -90 to 90. The preview counts the angle from 0 to 359
// instead, so -45 appears there as 315.
const wchar_t* const angleBar = L"scr_EffWMAngScroll";
// The box and its bar hold the transparency in percent, and the preview shows the opposite: 30
// here is an opacity of 1 - 30 / 100 = 0.7.
const wchar_t* const opacityBox = L"txt_EffWMOpa";
const wchar_t* const opacityBar = L"scr_EffWMOpaScroll";

// Typed text can be taken, in which case the bar, the preview and the record follow, or refused,
// in which case all of them stay at the values of record "4".
struct BoxTextCase {
    const char* name;
    const wchar_t* box;
    const wchar_t* bar;
    const wchar_t* typed;
    // Equal to the typed text when it is accepted. A refused text leaves the earlier one: "1234"
    // is limited to "123" by the box's length of three, 123 is above 90, and the box still reads
    // "-45".
    const char* shown;
    int position;
    // Searched for inside the preview's line. The blank at the end of the opacity texts closes the
    // number, so that "opacity=0 " does not match "opacity=0.5". The intensity texts in `saved`
    // end in a blank for the same reason.
    const char* preview;
    const char* saved;
    // 0 both for a refused text and for one that repeats the current value. The expected count is
    // never above 1, which shows that the bar does not answer the box with a second change.
    int barChanges;
};

// Record "4" stands at -45 degrees (box "-45", bar 45, preview 315) and prints transparent at
// 30 (box "30", bar 30, opacity 0.7).
const BoxTextCase boxTextCases[] = {
    {"angle lowest", angleBox, angleBar, L"-90", "-90", 0, "angle=270", "angle=-90", 1},
    {"angle highest", angleBox, angleBar, L"90", "90", 180, "angle=90", "angle=90", 1},
    {"angle small negative", angleBox, angleBar, L"-5", "-5", 85, "angle=355", "angle=-5", 1},
    {"angle minus alone", angleBox, angleBar, L"-", "-", 90, "angle=0", "angle=0", 1},
    {"angle empty", angleBox, angleBar, L"", "", 90, "angle=0", "angle=0", 1},
    {"angle unchanged", angleBox, angleBar, L"-45", "-45", 45, "angle=315", "angle=-45", 0},
    {"angle above the range", angleBox, angleBar, L"91", "-45", 45, "angle=315", "angle=-45", 0},
    {"angle below the range", angleBox, angleBar, L"-91", "-45", 45, "angle=315", "angle=-45", 0},
    {"angle minus inside", angleBox, angleBar, L"1-2", "-45", 45, "angle=315", "angle=-45", 0},
    // "--5" and "-1-" were read as minus what follows the first "-": 5 and -1.
    {"angle two minus signs", angleBox, angleBar, L"--5", "-45", 45, "angle=315", "angle=-45", 0},
    {"angle minus at both ends", angleBox, angleBar, L"-1-", "-45", 45, "angle=315", "angle=-45",
     0},
    {"angle letters", angleBox, angleBar, L"4a", "-45", 45, "angle=315", "angle=-45", 0},
    {"angle cut at three characters", angleBox, angleBar, L"1234", "-45", 45, "angle=315",
     "angle=-45", 0},
    {"transparency none", opacityBox, opacityBar, L"0", "0", 0, "opacity=1 ", "intensity=0 ", 1},
    {"transparency full", opacityBox, opacityBar, L"100", "100", 100, "opacity=0 ",
     "intensity=100 ", 1},
    {"transparency half", opacityBox, opacityBar, L"50", "50", 50, "opacity=0.5 ", "intensity=50 ",
     1},
    {"transparency empty", opacityBox, opacityBar, L"", "", 0, "opacity=1 ", "intensity=0 ", 1},
    {"transparency unchanged", opacityBox, opacityBar, L"30", "30", 30, "opacity=0.7 ",
     "intensity=30 ", 0},
    {"transparency above the range", opacityBox, opacityBar, L"101", "30", 30, "opacity=0.7 ",
     "intensity=30 ", 0},
    {"transparency negative", opacityBox, opacityBar, L"-5", "30", 30, "opacity=0.7 ",
     "intensity=30 ", 0},
    {"transparency fraction", opacityBox, opacityBar, L"1.5", "30", 30, "opacity=0.7 ",
     "intensity=30 ", 0},
    {"transparency letters", opacityBox, opacityBar, L"5x", "30", 30, "opacity=0.7 ",
     "intensity=30 ", 0},
};

// One set of rows serves the angle pair and the transparency pair, because each row names its own
// box and bar.
class WatermarkBoxTextTest : public WatermarkDlgTest,
                             public ::testing::WithParamInterface<BoxTextCase> {};

TEST_P(WatermarkBoxTextTest, TheBoxTakesItsRangeAndMovesItsScrollBarOnce) {
    const BoxTextCase& row = GetParam();
    Testing::SignalRecorder recorder;
    std::string shown;
    int position = -1;
    std::string preview;
    edit(L"4", [&](GUI& page, User& as) {
        // Connected once the page is open, so the movements made while the record was loaded are
        // not counted.
        recorder.connect(controlAt<ScrollBar>(page, row.bar));
        as.type(row.box, row.typed);
        shown = Testing::plain(controlAt<TextBox>(page, row.box).getText());
        position = controlAt<ScrollBar>(page, row.bar).getPosition();
        // Read before OK, and without leaving the box, so the preview must follow the typing
        // itself. A lone "-" already shows as angle 0 while the box still reads "-".
        preview = previewOf(page);
        as.pressOk();
    });
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(position, row.position);
    EXPECT_THAT(preview, ::testing::HasSubstr(row.preview));
    EXPECT_EQ(recorder.count("scroll"), row.barChanges);
    EXPECT_THAT(saved("4"), ::testing::HasSubstr(row.saved));
}

INSTANTIATE_TEST_SUITE_P(Texts, WatermarkBoxTextTest, ::testing::ValuesIn(boxTextCases),
                         Testing::caseName<BoxTextCase>);

// The opposite direction: the bar is moved, and the box, the preview and the number of changes
// proposed to the box are checked.
struct BarMoveCase {
    const char* name;
    const wchar_t* bar;
    const wchar_t* box;
    int position;
    const char* shown;
    const char* preview;
    // 0 when the bar is put where it already stands, otherwise 1. A 2 would mean that the box had
    // moved the bar and been written again.
    int proposals;
};

// Record "4" starts with the angle bar at 45 and the transparency bar at 30. One step right is 46,
// so the box gets 46 - 90 = -44 and the preview 360 - 44 = 316.
const BarMoveCase barMoveCases[] = {
    {"angle left end", angleBar, angleBox, 0, "-90", "angle=270", 1},
    {"angle right end", angleBar, angleBox, 180, "90", "angle=90", 1},
    {"angle middle", angleBar, angleBox, 90, "0", "angle=0", 1},
    {"angle a step right", angleBar, angleBox, 46, "-44", "angle=316", 1},
    {"angle where it stands", angleBar, angleBox, 45, "-45", "angle=315", 0},
    {"transparency left end", opacityBar, opacityBox, 0, "0", "opacity=1 ", 1},
    {"transparency a fifth", opacityBar, opacityBox, 20, "20", "opacity=0.8 ", 1},
    {"transparency where it stands", opacityBar, opacityBox, 30, "30", "opacity=0.7 ", 0},
};

class WatermarkBarMoveTest : public WatermarkDlgTest,
                             public ::testing::WithParamInterface<BarMoveCase> {};

TEST_P(WatermarkBarMoveTest, TheScrollBarWritesItsBoxOnce) {
    const BarMoveCase& row = GetParam();
    Testing::SignalRecorder recorder;
    std::string shown;
    std::string preview;
    edit(L"4", [&](GUI& page, User& as) {
        // Listens to the box and not to the bar, because the box is the side that must be written
        // a single time.
        recorder.connect(controlAt<TextBox>(page, row.box));
        as.move(row.bar, row.position);
        shown = Testing::plain(controlAt<TextBox>(page, row.box).getText());
        preview = previewOf(page);
        as.pressOk();
    });
    EXPECT_EQ(shown, row.shown);
    EXPECT_THAT(preview, ::testing::HasSubstr(row.preview));
    EXPECT_EQ(recorder.count("changing"), row.proposals);
}

INSTANTIATE_TEST_SUITE_P(Positions, WatermarkBarMoveTest, ::testing::ValuesIn(barMoveCases),
                         Testing::caseName<BarMoveCase>);

TEST_F(WatermarkDlgTest, LeavingTheAngleBoxEmptyOrAtMinusWritesZero) {
    std::vector<std::string> boxes;
    edit(L"2", [&](GUI& page, User& as) {
        // Each text is typed and then left. The two incomplete ones become "0" with the bar at 0 +
        // 90 = 90. The complete "45" is kept and stands at 135.
        for (const wchar_t* typed : {L"-", L"", L"45"}) {
            as.type(L"txt_EffWMAngle", typed);
            as.leave(L"txt_EffWMAngle");
            boxes.push_back(
                Testing::plain(controlAt<TextBox>(page, L"txt_EffWMAngle").getText()) + " at " +
                std::to_string(controlAt<ScrollBar>(page, L"scr_EffWMAngScroll").getPosition()));
        }
        // The loop ended at 45, so the "0" found in the file can only come from leaving the box at
        // "-" once more.
        as.type(L"txt_EffWMAngle", L"-");
        as.leave(L"txt_EffWMAngle");
        as.pressOk();
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"0 at 90", "0 at 90", "45 at 135"}));
    EXPECT_EQ(savedField("2", "angle"), "0");
}

// `box` and `scroll` are read as loaded, before anything is typed, and `saved` is the file after
// an OK without changes.
struct StoredAngleCase {
    const char* name;
    // A null pointer leaves the field out of the record. The missing angle loads as an empty box,
    // while an angle that the box refuses loads as "0". Both put the bar at 90 and save "0".
    const char* stored;
    const char* box;
    int scroll;
    const char* saved;
};

// A stored angle that the box refuses left the page's "45" in the box and the scroll bar at
// 135 while the editor held, and saved, another angle.
const StoredAngleCase storedAngleCases[] = {
    {"in range", "-45", "-45", 45, "-45"},
    {"above the range", "120", "0", 90, "0"},
    {"two minus signs", "--5", "0", 90, "0"},
    {"missing", nullptr, "", 90, "0"},
};

class WatermarkStoredAngleTest : public WatermarkDlgTest,
                                 public ::testing::WithParamInterface<StoredAngleCase> {};

TEST_P(WatermarkStoredAngleTest, LoadsAsTheBoxCanShowIt) {
    const StoredAngleCase& row = GetParam();
    // The null check has to stay in front of field(), which would otherwise be given a null
    // pointer in the "missing" row.
    writeList(
        listWith(recordW(field("label", "W") + (row.stored ? field("angle", row.stored) : ""))));
    std::string box;
    int scroll = -1;
    edit(L"W", [&](GUI& page, User& as) {
        box = Testing::plain(controlAt<TextBox>(page, L"txt_EffWMAngle").getText());
        scroll = controlAt<ScrollBar>(page, L"scr_EffWMAngScroll").getPosition();
        as.pressOk();
    });
    EXPECT_EQ(box, row.box);
    EXPECT_EQ(scroll, row.scroll);
    // An OK writes a usable angle even where the record had none, so the next load no longer meets
    // the missing field.
    EXPECT_EQ(savedField("W", "angle"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Records, WatermarkStoredAngleTest, ::testing::ValuesIn(storedAngleCases),
                         Testing::caseName<StoredAngleCase>);

// ---- Print style and transparency

TEST_F(WatermarkDlgTest, LeavingTheTransparencyBoxEmptyWrites50) {
    std::vector<std::string> states;
    edit(L"4", [&](GUI& page, User& as) {
        // While it is being typed, an empty box counts as 0. Leaving it puts 50 in the box and on
        // the bar, unlike the angle box, where leaving an empty text gives 0.
        as.type(L"txt_EffWMOpa", L"");
        as.leave(L"txt_EffWMOpa");
        states.push_back(stateOf(page, L"txt_EffWMOpa"));
        states.push_back(stateOf(page, L"scr_EffWMOpaScroll"));
        as.pressOk();
    });
    EXPECT_EQ(states, (std::vector<std::string>{
                          "textbox \"txt_EffWMOpa\" text=\"50\" maxlength=3",
                          "scrollbar \"scr_EffWMOpaScroll\" position=50 min=0 max=100",
                      }));
    // The record held 30 before. The 50 saved here is the value written when the box was left, and
    // the record's other fields are unchanged.
    EXPECT_EQ(saved("4"), "label=SAMPLE colour=#008000 fontname=Arial fontstyle=Italic "
                          "fontsize=80 angle=-45 positionX=C positionY=C printStyle=Transparency "
                          "transparency.intensity=50 value=4");
}

// Choosing a style starts the transparency again at 50; only "Transparency" lets the user
// change it, and the others keep the record's transparency as it was.
TEST_F(WatermarkDlgTest, ThePrintStyleDecidesTheTransparencyControls) {
    std::vector<std::string> states;
    // Joins the box, the bar, one of the labels and the preview's opacity into one text, so each
    // step of the script is a single entry in `states`. std::to_string writes six decimals, hence
    // "0.500000".
    const auto note = [&](GUI& page) {
        states.push_back(stateOf(page, L"txt_EffWMOpa") + " | " +
                         stateOf(page, L"scr_EffWMOpaScroll") + " | " +
                         stateOf(page, L"lblTrans100") + " | opacity " +
                         std::to_string(controlAt<WMPreview>(page, L"txt_EffWMText").getOpacity()));
    };
    // Set when the scripted user refuses to act on a disabled control by throwing UserActionError.
    // The exception is caught inside the script so that the remaining steps still run.
    bool typingRefused = false;
    bool scrollingRefused = false;
    edit(L"4", [&](GUI& page, User& as) {
        // Record "4" has a transparency of 30. Choosing solid sets the disabled controls to 50 and
        // the preview to opacity 1.
        as.toggle(L"rad_EffWMSol");
        note(page);
        try {
            as.type(L"txt_EffWMOpa", L"20");
        } catch (const UserActionError&) {
            typingRefused = true;
        }
        try {
            as.move(L"scr_EffWMOpaScroll", 20);
        } catch (const UserActionError&) {
            scrollingRefused = true;
        }
        as.toggle(L"rad_EffWMTrans");
        note(page);
        // Typed so that the next change of style has something to discard: the outline shows 50
        // again, not 20.
        as.type(L"txt_EffWMOpa", L"20");
        as.toggle(L"rad_EffWMDrawAsOut");
        note(page);
        as.pressOk();
    });
    EXPECT_TRUE(typingRefused);
    EXPECT_TRUE(scrollingRefused);
    EXPECT_EQ(states,
              (std::vector<std::string>{
                  "textbox \"txt_EffWMOpa\" disabled text=\"50\" maxlength=3 | scrollbar "
                  "\"scr_EffWMOpaScroll\" disabled position=50 min=0 max=100 | label "
                  "\"lblTrans100\" disabled label=\"$IDS_WM_TRANS_100;\" | opacity 1.000000",
                  "textbox \"txt_EffWMOpa\" text=\"50\" maxlength=3 | scrollbar "
                  "\"scr_EffWMOpaScroll\" position=50 min=0 max=100 | label \"lblTrans100\" "
                  "label=\"$IDS_WM_TRANS_100;\" | opacity 0.500000",
                  "textbox \"txt_EffWMOpa\" disabled text=\"50\" maxlength=3 | scrollbar "
                  "\"scr_EffWMOpaScroll\" disabled position=50 min=0 max=100 | label "
                  "\"lblTrans100\" disabled label=\"$IDS_WM_TRANS_100;\" | opacity 1.000000",
              }));
    // Three values were in play: 30 from the record, 20 typed and 50 on the page. As the final
    // style is an outline, the record keeps its 30.
    EXPECT_EQ(saved("4"), "label=SAMPLE colour=#008000 fontname=Arial fontstyle=Italic "
                          "fontsize=80 angle=-45 positionX=C positionY=C printStyle=Outline "
                          "transparency.intensity=30 value=4");
}

// ---- Position

TEST_F(WatermarkDlgTest, APositionButtonPlacesTheWatermark) {
    std::string preview;
    edit(L"3", [&](GUI& page, User& as) {
        // The button's id is the position code, the vertical letter first. Record "3" starts at
        // upper right, so the click changes the vertical letter and the horizontal one stays R.
        as.click(L"LR");
        preview =
            Testing::plain(toWide(controlAt<WMPreview>(page, L"txt_EffWMText").getPositionCode()));
        as.pressOk();
    });
    EXPECT_EQ(preview, "LR");
    // The code "LR" is split over two fields. "L" means lower in positionY, while the same letter
    // in positionX would mean left.
    EXPECT_EQ(savedField("3", "positionY"), "L");
    EXPECT_EQ(savedField("3", "positionX"), "R");
}

// A null pointer leaves the field out of the record, while an empty string stores it without a
// letter. Both are loaded as the centre.
struct StoredPositionCase {
    const char* name;
    const char* positionY;
    const char* positionX;
    // The vertical letter followed by the horizontal one. If either letter does not fit its place,
    // both fall back to the centre: "U" without a horizontal letter gives "CC" and not "UC".
    const char* shown;
};

// The loader read the second letter of the two fields run together, outside the text when
// they held fewer than two letters.
const StoredPositionCase storedPositionCases[] = {
    {"upper right", "U", "R", "UR"},
    {"lower centre", "L", "C", "LC"},
    {"no letters", nullptr, nullptr, "CC"},
    {"empty letters", "", "", "CC"},
    {"only the vertical letter", "U", nullptr, "CC"},
    {"both letters in one field", "UL", "", "CC"},
    {"a horizontal letter for the vertical place", "R", "L", "CC"},
    {"a vertical letter for the horizontal place", "U", "U", "CC"},
    {"lower case", "u", "l", "CC"},
};

class WatermarkStoredPositionTest : public WatermarkDlgTest,
                                    public ::testing::WithParamInterface<StoredPositionCase> {};

TEST_P(WatermarkStoredPositionTest, LoadsTheCentreUnlessTheLettersNameAPosition) {
    const StoredPositionCase& row = GetParam();
    // Each field is judged by itself. "UL" in positionY with an empty positionX would read as
    // upper left if the two were joined, but it counts as no position.
    writeList(listWith(recordW(field("label", "W") +
                               (row.positionX ? field("positionX", row.positionX) : "") +
                               (row.positionY ? field("positionY", row.positionY) : ""))));
    std::string shown;
    edit(L"W", [&](GUI& page, User& as) {
        shown =
            Testing::plain(toWide(controlAt<WMPreview>(page, L"txt_EffWMText").getPositionCode()));
        as.pressOk();
    });
    EXPECT_EQ(shown, row.shown);
    // Joined in the same order as the preview's code. OK writes both fields, even where the record
    // lacked them.
    EXPECT_EQ(savedField("W", "positionY") + savedField("W", "positionX"), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Records, WatermarkStoredPositionTest,
                         ::testing::ValuesIn(storedPositionCases),
                         Testing::caseName<StoredPositionCase>);

// ---- Restore defaults

struct RestoreCase {
    // `text`, `colour`, `angle` and `okEnabled` are the expected state after the restore button.
    // The print style has no field because all the rows return to transparency.
    const char* name;
    const wchar_t* id;
    const char* text;
    const char* colour;
    const char* angle;
    // False where the values come from the template: its label stands for no text, so the restored
    // text box is empty and OK is disabled.
    bool okEnabled;
};

// Record "1" carries a DefaultSetting of its own. Record "2" does not and a new watermark cannot,
// so both get the template's black and 45 degrees.
const RestoreCase restoreCases[] = {
    {"from the records default setting", L"1", "CONFIDENTIAL", "#FF0000", "45", true},
    {"from the template without one", L"2", "", "#000000", "45", false},
    {"from the template for a new watermark", L"WM_NEW", "", "#000000", "45", false},
};

class WatermarkRestoreTest : public WatermarkDlgTest,
                             public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(WatermarkRestoreTest, RestoresTheControlsAndSavesNothingBeforeOk) {
    const RestoreCase& row = GetParam();
    // Made before the file is read, so the final comparison is not disturbed by the creation of
    // the list.
    list();
    const std::string before = userFolder.read("qDeffect.xml");
    std::vector<std::string> shown;
    edit(row.id, [&](GUI& page, User& as) {
        // Four controls are moved away from the defaults first: the text, the colour to blue, the
        // angle to 0 - 90 = -90 and the style to solid. Without this, a restore button that did
        // nothing could pass for record "1".
        as.type(L"txt_EffWMTxtBox", L"CHANGED");
        as.choose(L"cmb_EffWMCol", 8);
        as.move(L"scr_EffWMAngScroll", 0);
        as.toggle(L"rad_EffWMSol");
        as.click(L"but_EffWMResDef");
        shown.push_back(Testing::plain(controlAt<TextBox>(page, L"txt_EffWMTxtBox").getText()));
        shown.push_back(Testing::plain(controlAt<ComboBox>(page, L"cmb_EffWMCol")
                                           .getListData()
                                           ->getSelectedItem()
                                           .getValue()));
        shown.push_back(Testing::plain(controlAt<TextBox>(page, L"txt_EffWMAngle").getText()));
        shown.push_back(controlAt<RadioButton>(page, L"rad_EffWMTrans").isChecked()
                            ? "transparent"
                            : "not transparent");
        shown.push_back(checkedCast<SubDialog>(page.getRoot())->getOkButton()->isEnabled()
                            ? "ok enabled"
                            : "ok disabled");
        as.pressCancel();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{row.text, row.colour, row.angle, "transparent",
                                               row.okEnabled ? "ok enabled" : "ok disabled"}));
    // The script ends with Cancel, so the file must be the same text as before although the page
    // had shown other values.
    EXPECT_EQ(userFolder.read("qDeffect.xml"), before);
}

INSTANTIATE_TEST_SUITE_P(Records, WatermarkRestoreTest, ::testing::ValuesIn(restoreCases),
                         Testing::caseName<RestoreCase>);

TEST_F(WatermarkDlgTest, RestoredValuesReachTheListThroughOk) {
    // The counterpart of the test above: the restored values are confirmed with OK and must
    // replace the changed text and the -90 degrees in the file.
    edit(L"1", [&](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"CHANGED");
        as.move(L"scr_EffWMAngScroll", 0);
        as.click(L"but_EffWMResDef");
        as.pressOk();
    });
    EXPECT_EQ(savedField("1", "label"), "CONFIDENTIAL");
    EXPECT_EQ(savedField("1", "angle"), "45");
}

// ---- OK when the list cannot be saved

// A directory in place of the list file makes every save fail.
void blockListFile(const Testing::TemporaryFolder& folder) {
    // Tests call this inside the script, after the list has been made and the page opened, so that
    // only saving meets the directory.
    folder.block("qDeffect.xml");
}

// The report of a save that the folder in the list file's place refused.
::testing::Matcher<std::string> blockedSaveReport() {
    // The start and the end of the message are fixed and the path between them is left open,
    // because it lies in a temporary folder that differs between runs.
    return ::testing::AllOf(
        ::testing::StartsWith("page: The watermarks were not saved: cannot write "),
        ::testing::EndsWith("qDeffect.xml\": Is a directory"));
}

// Must run before anything is expected to reach the file again, be it a second OK or the next
// edit.
void unblockListFile(const Testing::TemporaryFolder& folder) {
    folder.unblock("qDeffect.xml");
}

// Without the record and the template the editor saved its own starting values, not the
// font, size and angle that the page showed the user.
TEST_F(WatermarkDlgTest, AListWithoutTheTemplateSavesWhatThePageShows) {
    // The file holds one unrelated record and no "0", so neither the id nor the template can
    // supply starting values.
    writeList("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n"
              "  <property key=\"5\">\n    <property key=\"label\" value=\"Other\"/>\n"
              "  </property>\n</properties>\n");
    std::string shown;
    const Outcome outcome = edit(L"WM_NEW", [&](GUI& page, User& as) {
        as.type(L"txt_EffWMTxtBox", L"SHOWN");
        // The font is compared by its label. With nothing selected it gives an empty text, which
        // matches a record that was saved without a font name.
        const auto selectedLabel = [&](const wchar_t* id) {
            const ListData& entries = *controlAt<ComboBox>(page, id).getListData();
            return entries.getSelectedIndex() < 0
                       ? std::string()
                       : Testing::plain(toNarrow(entries.getSelectedItem().getLabel()));
        };
        // The style is compared by its value, since its label is a string-table key. With nothing
        // selected it gives "(none)", which no saved style equals, so the page must have a style
        // selected.
        const auto selectedValue = [&](const wchar_t* id) {
            const ListData& entries = *controlAt<ComboBox>(page, id).getListData();
            return entries.getSelectedIndex() < 0
                       ? std::string("(none)")
                       : Testing::plain(toNarrow(entries.getSelectedItem().getValue()));
        };
        // Built in the same layout as the text made from the saved fields below, so one comparison
        // covers all four values.
        shown = "fontname=" + selectedLabel(L"cmb_EffWMFonNam") +
                " fontstyle=" + selectedValue(L"cmb_EffWMSty") + " fontsize=" +
                Testing::plain(controlAt<TextBox>(page, L"txt_EffWMFonSiz").getText()) +
                " angle=" + Testing::plain(controlAt<TextBox>(page, L"txt_EffWMAngle").getText());
        as.pressOk();
    });
    // Stops the test here if OK did not go through, because there would be no saved record to
    // compare.
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ("fontname=" + savedField("WM_NEW", "fontname") +
                  " fontstyle=" + savedField("WM_NEW", "fontstyle") + " fontsize=" +
                  savedField("WM_NEW", "fontsize") + " angle=" + savedField("WM_NEW", "angle"),
              shown);
}

// OK set `accepted` before saving and let a failed save close the dialog: the tab was told
// of a record that was not saved, and the user's edits were gone.
TEST_F(WatermarkDlgTest, AnOkWhoseSaveFailsKeepsTheDialogOpenUntilASaveGoesThrough) {
    // The list must exist before its file is blocked, otherwise making it would meet the directory
    // instead of the save.
    list();
    std::vector<bool> closed;
    std::string textAfterFailure;
    const Outcome outcome = edit(L"WM_NEW", [&](GUI& page, User& as) {
        as.type(L"txt_EffWMTxtBox", L"KEPT");
        // Position 100 is 100 - 90 = 10 degrees. The "angle=10" in the saved record shows that
        // this edit outlived the failed save.
        as.move(L"scr_EffWMAngScroll", 100);
        blockListFile(userFolder);
        // pressOk() returns whether the dialog closed. The first call has to give false and the
        // second, on the same dialog and with the file writable again, true.
        closed.push_back(as.pressOk());
        textAfterFailure = Testing::plain(controlAt<TextBox>(page, L"txt_EffWMTxtBox").getText());
        unblockListFile(userFolder);
        closed.push_back(as.pressOk());
    });
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    // A failed save was silent: the user saw OK do nothing and never learnt why.
    EXPECT_THAT(errors(), ::testing::ElementsAre(blockedSaveReport()));
    EXPECT_EQ(textAfterFailure, "KEPT");
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(saved("WM_NEW"), "label=KEPT colour=#000000 fontname=Arial fontstyle=Regular "
                               "fontsize=72 angle=10 positionX=C positionY=C "
                               "printStyle=Transparency transparency.intensity=50 "
                               "value=WM_NEW");
}

// The failed save left the edit in the list in memory, for the next save to write although
// the user cancelled.
TEST_F(WatermarkDlgTest, CancellingAfterAFailedSaveLeavesTheListAsItWas) {
    // Taken from the shared list and not from the file, since the edit must leave no trace in
    // memory. The call also makes the list before the file is blocked.
    const std::string recordBefore = inMemory("2");
    const Outcome outcome = edit(L"2", [&](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"LOST");
        blockListFile(userFolder);
        as.pressOk();
        as.pressCancel();
    });
    // Unblocked after the dialog has gone, so Cancel also takes place while nothing can be saved.
    unblockListFile(userFolder);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(inMemory("2"), recordBefore);
    EXPECT_THAT(errors(), ::testing::ElementsAre(blockedSaveReport()));

    // The same sequence for an id that the list does not hold. Undoing it means removing the added
    // record, where the first half had to restore the old contents of one.
    const Outcome added = edit(L"WM_NEW", [&](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"NEW");
        blockListFile(userFolder);
        as.pressOk();
        as.pressCancel();
    });
    unblockListFile(userFolder);
    EXPECT_FALSE(added.accepted);
    EXPECT_EQ(inMemory("WM_NEW"), "(no record)");
    // Again exactly one report: the earlier call of errors() took the first one, so this is the
    // report of the second failed save.
    EXPECT_THAT(errors(), ::testing::ElementsAre(blockedSaveReport()));
}

// ---- A page that lacks controls

// A chrome root whose editor page holds only the text box.
class WatermarkBarePageTest : public WatermarkDlgTest {
protected:
    // The chrome root has to be set before SetUp() loads the module. The page keeps the address
    // that edit() expects, so the same scripts work on it, with a text box and the two dialog
    // buttons as the only controls.
    WatermarkBarePageTest() {
        chrome.write("effect/content/dlg_watermark.xul",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<dialog id=\"dlg_watermark\" buttons=\"ok,cancel\">\n"
                     "  <textbox id=\"txt_EffWMTxtBox\"/>\n"
                     "</dialog>\n");
        setChromeRoot(chrome.getFile().getNarrowPath().c_str());
    }
    void SetUp() override {
        // The base class has to run first, since it loads the module. What that load reports is
        // then taken out of errors(), so it does not mix with later reports.
        WatermarkDlgTest::SetUp();
        // The tab page is not in this chrome root.
        errors();
    }

    // A member, so the folder exists before the constructor's body writes into it and lasts as
    // long as the test object.
    Testing::TemporaryFolder chrome;
};

// The angle, size, colour, position and print style were left unset when the page lacked
// their controls, and saved all the same; a colour of no digits broke the save.
TEST_F(WatermarkBarePageTest, EveryValueIsDefinedWhenThePageLacksItsControl) {
    // The record has values for controls that the page lacks, but no position and no transparency,
    // so it shows both what is replaced and what is added.
    writeList(listWith(recordW(field("label", "W") + field("colour", "#FF0000") +
                               field("fontname", "Arial") + field("fontstyle", "Bold") +
                               field("fontsize", "20") + field("angle", "10") +
                               field("printStyle", "Outline"))));
    const Outcome outcome = edit(L"W", [&](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"BARE");
        as.pressOk();
    });
    EXPECT_TRUE(outcome.accepted);
    // Font name and style are kept from the record. Without their controls the colour becomes
    // black, the size goes from 20 to 6, the angle from 10 to 0 and the outline to solid. The
    // position, which was missing, is added as the centre after the existing fields, while no
    // transparency is added.
    EXPECT_EQ(saved("W"), "label=BARE colour=#000000 fontname=Arial fontstyle=Bold fontsize=6 "
                          "angle=0 printStyle=Solid value=W positionX=C positionY=C");
}

} // namespace
