// The watermark group of the tab through the loaded module and the real pages: choosing a
// watermark and the model properties that follow, Add, Edit and Delete with their pages, the
// limit of 20 watermarks, the first-page box, the group's enable state, and the list file
// the group and its editor write.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"

#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

// A test registers what the user does on one of these pages, with expectPage, answerOk or
// answerCancel, before the click that opens it: the page has opened and closed by the time the
// click returns.
const char* const editorPage = "chrome://effect/content/dlg_watermark.xul";
const char* const confirmPage = "chrome://base/content/dlg_confirmdelete.xul";

using Testing::PrintTo;

// A record of the list file with every field the editor writes.
std::string record(const std::string& id, const std::string& label, const std::string& fields) {
    // The id is written twice, as the record's key and as its "value", and the label comes before
    // the fields. The order matters, since tests compare the saved file with this text as a whole.
    return "  <property key=\"" + id + "\">\n    <property key=\"label\" value=\"" + label +
           "\"/>\n" + fields + "    <property key=\"value\" value=\"" + id +
           "\"/>\n  </property>\n";
}

// Font, style, size and position are fixed: Arial, Bold, 48, R and U. The intensity is written for
// whatever print style is given, so a Solid record made here has a transparency block, while one
// that Add saves as Solid has none.
std::string fullFields(const std::string& colour, const std::string& angle,
                       const std::string& printStyle, const std::string& intensity) {
    return "    <property key=\"colour\" value=\"" + colour +
           "\"/>\n"
           "    <property key=\"fontname\" value=\"Arial\"/>\n"
           "    <property key=\"fontstyle\" value=\"Bold\"/>\n"
           "    <property key=\"fontsize\" value=\"48\"/>\n"
           "    <property key=\"angle\" value=\"" +
           angle +
           "\"/>\n"
           "    <property key=\"positionX\" value=\"R\"/>\n"
           "    <property key=\"positionY\" value=\"U\"/>\n"
           "    <property key=\"printStyle\" value=\"" +
           printStyle +
           "\"/>\n"
           "    <property key=\"transparency\">\n"
           "      <property key=\"intensity\" value=\"" +
           intensity + "\"/>\n    </property>\n";
}

// The record behind the none entry. Add takes from it the values the user leaves alone, which is
// why a new watermark in these tests has Arial, and an angle of 45 unless it is changed.
std::string templateRecord() {
    return record("0", "$IDS_NONE;", fullFields("#000000", "45", "Transparency", "50"));
}

// The template record comes first, so it is entry 0 of the combo box and the given records start
// at entry 1.
std::string listOf(const std::string& records) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n" + templateRecord() +
           records + "</properties>\n";
}

// A list of `count` watermarks "W1" .. "Wn".
std::string listOfWatermarks(int count) {
    std::string records;
    // Numbering from 1 makes the entry index equal the number in the id: choosing entry 2 chooses
    // "W2". With a count of 3 the combo box has four entries, the none entry included.
    for (int number = 1; number <= count; ++number)
        records += record("W" + std::to_string(number), "Watermark " + std::to_string(number),
                          fullFields("#808080", "0", "Solid", "50"));
    return listOf(records);
}

// The constructor prepares the host, start() loads the module, and the other helpers read the
// tab's controls and the model's properties. A test has to call start() before it uses a helper
// that looks up a control.
class WatermarkTabTest : public Testing::HostFixture {
protected:
    // Sets the host state that the module finds at load: both colour options allowed, the none
    // entry chosen and the first-page box off. A test that needs another starting list passes it
    // to start().
    WatermarkTabTest() {
        setAllowed("Watermark-Color", "Black", true);
        setAllowed("Watermark-Color", "Non-Black", true);
        setModelValue("WatermarkSel", "0");
        setModelValue("FirstPageOnly", "False");
        HostEnvironment& environment = host().getEnvironment();
        // A fixed font list keeps the editor's font box the same on each machine: entry 1 is
        // Courier New, which the test of the saved document chooses by index.
        environment.setFontSource(HostEnvironment::FontSource::listed);
        environment.addFont(L"Arial");
        environment.addFont(L"Courier New");
    }

    // Loads the module, with `list` as the user's watermark list when given.
    void start(const std::string& list = std::string()) {
        // The file has to be in the folder before load(), which reads it. With an empty string no
        // file is written, and the tab shows the none entry and five watermarks, CONFIDENTIAL to
        // URGENT.
        if (!list.empty())
            userFolder.write("qDeffect.xml", list);
        load(EFFECT_MODULE_PATH);
        ASSERT_TRUE(host().isReady());
        // Reading the transcript also empties it, so the next reading starts with the test's own
        // first action and not with the lines of the load.
        transcript();
    }

    // Chooses the entry, then runs the editor on it through Edit; the transcript starts at the
    // click.
    void editEntry(int index, Zelk::XUL::ScriptedUser::Script script) {
        // The index has to be 1 or more, because the none entry at 0 leaves Edit disabled.
        host().choose(L"lst_selectedWatermark", index);
        transcript();
        // Registered before the click, since the click opens the page and plays the script at
        // once.
        expectPage(editorPage, std::move(script));
        host().click(L"btn_WMEdit");
    }

    // One "label=value" line per entry, in list order, so a comparison catches a wrong label, a
    // wrong id and a wrong order together.
    std::string entries() {
        return Testing::describeEntries(*control<ComboBox>("lst_selectedWatermark")->getListData());
    }
    // Counts the none entry too: 20 watermarks give 21.
    int entryCount() {
        return control<ComboBox>("lst_selectedWatermark")->getListData()->getCount();
    }
    // Gives the id of a watermark just added, as Add appends to the end of the list. The list must
    // not be empty, or the index would be -1.
    std::string lastValue() {
        SmartPtr<ListData> list = control<ComboBox>("lst_selectedWatermark")->getListData();
        return plain(toNarrow(list->getItem(list->getCount() - 1).getValue()));
    }
    // The index the combo box shows, which can differ from the model's "WatermarkSel": a disabled
    // group shows 0 while the model keeps its choice.
    int selected() {
        return control<ComboBox>("lst_selectedWatermark")->getListData()->getSelectedIndex();
    }
    // The whole set as text, so that a comparison also fails on a property that is missing or was
    // added.
    std::string properties() { return plain(host().describeProperties()); }
    std::string property(const char* key) {
        return plain(host().getModel()->getProperties().get(key).getValue().getText());
    }
    // Looked up as Visible, so that one helper serves the combo box, the label and the buttons.
    bool enabled(const char* id) { return control<Visible>(id)->isEnabled(); }
    // Edit, Delete and the first-page box: "enabled" or "disabled", and the box's state.
    std::string entryControls() {
        // The box's two states are reported apart, so a greyed box that is still ticked reads "no
        // box checked" and does not pass for "no box unchecked".
        CheckBox* firstPage = control<CheckBox>("ePTKWPageWatermark_PrintFirstPageOnly");
        return std::string(enabled("btn_WMEdit") ? "edit " : "no edit ") +
               (enabled("btn_WMDel") ? "delete " : "no delete ") +
               (firstPage->isEnabled() ? "box " : "no box ") +
               (firstPage->isChecked() ? "checked" : "unchecked");
    }
};

// ---- Choosing a watermark

TEST_F(WatermarkTabTest, ChoosingAWatermarkSendsItAndTheModelPropertiesFollow) {
    start();
    // No list file was given, so these are the entries the tab starts with. Entry 0 is selected,
    // hence the disabled buttons and box in the next check.
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nCONFIDENTIAL=1\nDRAFT=2\nCOPY=3\nSAMPLE=4\nURGENT=5\n");
    EXPECT_EQ(entryControls(), "no edit no delete no box unchecked");

    // One choice sends two features in a single transition: the id in "WatermarkSel", and
    // "Watermark" as the on or off state that goes with it.
    host().choose(L"lst_selectedWatermark", 2);
    EXPECT_EQ(transcript(), "> choose lst_selectedWatermark 2\n"
                            "  send(false, true) WatermarkSel=\"2\" Watermark=\"Watermark\"\n"
                            "  notify selection WatermarkSel=\"2\"\n"
                            "  notify selection Watermark=\"Watermark\"\n");
    // The properties are not part of what is sent; they follow from the chosen record. The model's
    // angle is 360 less the record's, so 330 stands for 30 in the record.
    EXPECT_EQ(properties(), "WatermarkText=\"DRAFT\"\n"
                            "WatermarkTextWidth=\"C\"\n"
                            "WatermarkTextHeight=\"C\"\n"
                            "WatermarkTextScale=\"True\"\n"
                            "WatermarkLayering=\"Overlay\"\n"
                            "WatermarkTextFontSize=\"96\"\n"
                            "WatermarkTextAngle=\"330\"\n"
                            "WatermarkTextStyle=\"BoldItalic\"\n"
                            "WatermarkTextFont=\"Arial\"\n"
                            "WatermarkTextTransparency=\"0\"\n"
                            "WatermarkTextOutline=\"True\"\n"
                            "WatermarkTextColour=\"#00808080\"\n");
    EXPECT_EQ(entryControls(), "edit delete box unchecked");

    // The none entry: an empty text, the rest from the template record.
    host().toggle(L"ePTKWPageWatermark_PrintFirstPageOnly");
    // The box was ticked just before. Choosing the none entry unticks and greys it, yet the
    // transcript shows no "FirstPageOnly" being sent, so the model still holds "True".
    host().choose(L"lst_selectedWatermark", 0);
    EXPECT_EQ(transcript(), "> toggle ePTKWPageWatermark_PrintFirstPageOnly\n"
                            "  send(false, true) FirstPageOnly=\"True\"\n"
                            "  notify selection FirstPageOnly=\"True\"\n"
                            "> choose lst_selectedWatermark 0\n"
                            "  send(false, true) WatermarkSel=\"0\" Watermark=\"None\"\n"
                            "  notify selection WatermarkSel=\"0\"\n"
                            "  notify selection Watermark=\"None\"\n");
    // The text is empty and not the entry's label "$IDS_NONE;". The other values are the
    // template's: 315 is 360 - 45, and 50 is its intensity.
    EXPECT_EQ(properties(), "WatermarkText=\"\"\n"
                            "WatermarkTextWidth=\"C\"\n"
                            "WatermarkTextHeight=\"C\"\n"
                            "WatermarkTextScale=\"True\"\n"
                            "WatermarkLayering=\"Overlay\"\n"
                            "WatermarkTextFontSize=\"72\"\n"
                            "WatermarkTextAngle=\"315\"\n"
                            "WatermarkTextStyle=\"Regular\"\n"
                            "WatermarkTextFont=\"Arial\"\n"
                            "WatermarkTextTransparency=\"50\"\n"
                            "WatermarkTextOutline=\"False\"\n"
                            "WatermarkTextColour=\"#00000000\"\n");
    EXPECT_EQ(entryControls(), "no edit no delete no box unchecked");
}

// The four fields after the name are the texts put into the list record; the last four are the
// model properties expected from them.
struct PropertyCase {
    const char* name;
    const char* colour;
    const char* angle;
    const char* printStyle;
    const char* intensity;
    const char* modelAngle;
    const char* modelTransparency;
    const char* modelOutline;
    const char* modelColour;
};

// The angle is turned round as 360 minus the record's value and is not brought back below 360: -90
// gives 450, 0 gives 360, 90 gives 270. The intensity reaches the model for the exact word
// "Transparency"; with another style, or the word in lower case, the model gets 0 although the
// record says 35. A colour "#1A2B3C" gains two zeros in front and becomes "#001A2B3C".
const PropertyCase propertyCases[] = {
    {"lowest angle", "#1A2B3C", "-90", "Solid", "50", "450", "0", "False", "#001A2B3C"},
    {"upright", "#1A2B3C", "0", "Solid", "50", "360", "0", "False", "#001A2B3C"},
    {"highest angle", "#1A2B3C", "90", "Solid", "50", "270", "0", "False", "#001A2B3C"},
    {"outline", "#1A2B3C", "0", "Outline", "35", "360", "0", "True", "#001A2B3C"},
    {"transparent", "#1A2B3C", "0", "Transparency", "35", "360", "35", "False", "#001A2B3C"},
    {"a style word in another case", "#1A2B3C", "0", "transparency", "35", "360", "0", "False",
     "#001A2B3C"},
    // A colour that is not "#RRGGBB" prints black, as the editor shows it.
    {"the custom entrys value", "custom", "0", "Solid", "50", "360", "0", "False", "#00000000"},
    {"no colour", "", "0", "Solid", "50", "360", "0", "False", "#00000000"},
};

class WatermarkPropertyTest : public WatermarkTabTest,
                              public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(WatermarkPropertyTest, TheModelPropertiesFollowTheChosenRecord) {
    const PropertyCase& row = GetParam();
    // The single record lands at entry 1, behind the template record that listOf() adds.
    start(
        listOf(record("W", "W", fullFields(row.colour, row.angle, row.printStyle, row.intensity))));
    host().choose(L"lst_selectedWatermark", 1);
    EXPECT_EQ(property("WatermarkTextAngle"), row.modelAngle);
    EXPECT_EQ(property("WatermarkTextTransparency"), row.modelTransparency);
    EXPECT_EQ(property("WatermarkTextOutline"), row.modelOutline);
    EXPECT_EQ(property("WatermarkTextColour"), row.modelColour);
    // Position goes into the width and height properties: the record's X value R into the width,
    // its Y value U into the height. Joining them checks both, and that they are not swapped.
    EXPECT_EQ(property("WatermarkTextWidth") + property("WatermarkTextHeight"), "RU");
    EXPECT_EQ(property("WatermarkTextFontSize"), "48");
}

INSTANTIATE_TEST_SUITE_P(Records, WatermarkPropertyTest, ::testing::ValuesIn(propertyCases),
                         Testing::caseName<PropertyCase>);

// A profile or another program may name an id that the list lacks.
TEST_F(WatermarkTabTest, AnIdTheListLacksIsResetAfterTheNotification) {
    start();
    host().choose(L"lst_selectedWatermark", 2);
    const std::string before = properties();
    transcript();
    // Written straight into the model, past the tab, so the module first hears of the id when
    // announce() notifies it.
    setModelValue("WatermarkSel", "WM_GONE");
    host().announce();
    // The reset is posted while the notification is being handled and runs after it has ended; the
    // deeper indent of "post" and the separate "run" line show this. A send from inside the
    // handler would appear as "send" in this place.
    EXPECT_EQ(transcript(), "> announce\n"
                            "  notify selection WatermarkSel=\"WM_GONE\"\n"
                            "    post WatermarkSel=\"0\" Watermark=\"None\"\n"
                            "  run WatermarkSel=\"0\" Watermark=\"None\"\n"
                            "  notify selection WatermarkSel=\"0\"\n"
                            "  notify selection Watermark=\"None\"\n");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(property("WatermarkText"), "");
    // The properties written for DRAFT before the bad id must not be left in the model beside a
    // selection of none.
    EXPECT_NE(properties(), before);
}

// The group wrote the model properties from `wmSettings[id]`, which made an empty record for
// an id it lacked; the next save of the list wrote that record into the user's file.
TEST_F(WatermarkTabTest, ANotificationForAnIdWithoutARecordAddsNoRecordToTheList) {
    // The entry's value is "v1", the record's key "k1": the combo box holds an id that no
    // record of the list is keyed by.
    const std::string mismatched = "  <property key=\"k1\">\n"
                                   "    <property key=\"label\" value=\"Mismatched\"/>\n"
                                   "    <property key=\"value\" value=\"v1\"/>\n"
                                   "  </property>\n";
    start(listOf(mismatched + record("W2", "Other", "")));
    host().choose(L"lst_selectedWatermark", 1);
    // The entry's label still gives the text, but no record is keyed "v1", so there is no font to
    // take.
    EXPECT_EQ(property("WatermarkText"), "Mismatched");
    EXPECT_EQ(property("WatermarkTextFont"), "");

    // Deleting the other watermark forces a save of the whole list, which is where a record
    // created for "v1" by the earlier choice would show up. The file must hold the template and
    // "k1" alone.
    host().choose(L"lst_selectedWatermark", 2);
    answerOk(confirmPage);
    host().click(L"btn_WMDel");
    EXPECT_EQ(userFolder.read("qDeffect.xml"), listOf(mismatched));
}

// ---- Add

TEST_F(WatermarkTabTest, AddRunsTheEditorAppendsTheWatermarkAndSelectsIt) {
    // The list already has one watermark, so the test can tell appending from replacing: the new
    // one must be entry 2, behind "W1".
    start(listOf(record("W1", "First", fullFields("#808080", "0", "Solid", "50"))));
    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"ADDED");
        as.choose(L"cmb_EffWMCol", 4);
        // The scroll bar's position is not the angle: 60 is saved as -30, and the model then gets
        // 360 + 30 = 390.
        as.move(L"scr_EffWMAngScroll", 60);
        // The button's name gives the vertical place first and the horizontal second, so "LC" is
        // saved as positionY L and positionX C.
        as.click(L"LC");
        as.toggle(L"rad_EffWMSol");
        as.pressOk();
    });
    host().click(L"btn_WMAdd");
    // The id is made at run time, so the test reads it back from the list and builds the expected
    // texts with it; the check below fixes just its "WM_" prefix.
    const std::string id = lastValue();
    EXPECT_EQ(id.rfind("WM_", 0), 0u);
    // The new id is sent after the editor has closed. A delete differs: it sends while its page is
    // still open.
    EXPECT_EQ(transcript(), "> click btn_WMAdd\n"
                            "  open chrome://effect/content/dlg_watermark.xul\n"
                            "  close chrome://effect/content/dlg_watermark.xul: accepted\n"
                            "  send(false, true) WatermarkSel=\"" +
                                id +
                                "\" Watermark=\"Watermark\"\n"
                                "  notify selection WatermarkSel=\"" +
                                id +
                                "\"\n"
                                "  notify selection Watermark=\"Watermark\"\n");
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nFirst=W1\nADDED=" + id + "\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(entryControls(), "edit delete box unchecked");
    EXPECT_EQ(property("WatermarkText"), "ADDED");
    EXPECT_EQ(property("WatermarkTextAngle"), "390");
    // Fontname, fontstyle and fontsize were not touched in the editor and come from the template
    // record. Solid was chosen in place of the template's Transparency, so the new record has no
    // transparency block. The old record must come through the save unchanged.
    EXPECT_EQ(userFolder.read("qDeffect.xml"),
              listOf(record("W1", "First", fullFields("#808080", "0", "Solid", "50")) +
                     record(id, "ADDED",
                            "    <property key=\"colour\" value=\"#FF0000\"/>\n"
                            "    <property key=\"fontname\" value=\"Arial\"/>\n"
                            "    <property key=\"fontstyle\" value=\"Bold\"/>\n"
                            "    <property key=\"fontsize\" value=\"48\"/>\n"
                            "    <property key=\"angle\" value=\"-30\"/>\n"
                            "    <property key=\"positionX\" value=\"C\"/>\n"
                            "    <property key=\"positionY\" value=\"L\"/>\n"
                            "    <property key=\"printStyle\" value=\"Solid\"/>\n")));
}

// The file is compared as well as the entry count, because a record written on Cancel would not
// show in the combo box. The count of 6 is the none entry and the five watermarks present at the
// start.
TEST_F(WatermarkTabTest, ACancelledAddChangesNothing) {
    start();
    const std::string list = userFolder.read("qDeffect.xml");
    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"NOT ADDED");
        as.pressCancel();
    });
    host().click(L"btn_WMAdd");
    EXPECT_EQ(transcript(), "> click btn_WMAdd\n"
                            "  open chrome://effect/content/dlg_watermark.xul\n"
                            "  close chrome://effect/content/dlg_watermark.xul: cancelled\n");
    EXPECT_EQ(entryCount(), 6);
    EXPECT_EQ(userFolder.read("qDeffect.xml"), list);
}

// ---- Edit

TEST_F(WatermarkTabTest, EditingWithoutANewTextKeepsTheListAndSendsTheSameIdAgain) {
    start();
    const std::string before = entries();
    editEntry(2, [](GUI&, User& as) {
        as.type(L"txt_EffWMAngle", L"-60");
        as.pressOk();
    });
    EXPECT_EQ(transcript(), "> click btn_WMEdit\n"
                            "  open chrome://effect/content/dlg_watermark.xul\n"
                            "  close chrome://effect/content/dlg_watermark.xul: accepted\n"
                            "  send(true, true) WatermarkSel=\"2\" Watermark=\"Watermark\"\n"
                            "  notify selection WatermarkSel=\"2\"\n"
                            "  notify selection Watermark=\"Watermark\"\n");
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(property("WatermarkTextAngle"), "420");
}

// A new text changes a label in the combo box, so the list is filled again. The id must stay 3 and
// the entry must be selected again afterwards, with the buttons and the box enabled as before.
TEST_F(WatermarkTabTest, EditingWithANewTextRefillsTheListAndKeepsTheSelection) {
    start();
    editEntry(3, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"COPY 2");
        as.pressOk();
    });
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nCONFIDENTIAL=1\nDRAFT=2\nCOPY 2=3\nSAMPLE=4\nURGENT=5\n");
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(property("WatermarkText"), "COPY 2");
    EXPECT_EQ(entryControls(), "edit delete box unchecked");
}

TEST_F(WatermarkTabTest, ACancelledEditSendsNothing) {
    start();
    editEntry(3, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"NOT SAVED");
        as.pressCancel();
    });
    EXPECT_EQ(transcript(), "> click btn_WMEdit\n"
                            "  open chrome://effect/content/dlg_watermark.xul\n"
                            "  close chrome://effect/content/dlg_watermark.xul: cancelled\n");
    // The typed text stays in the cancelled page; the model keeps the text of entry 3.
    EXPECT_EQ(property("WatermarkText"), "COPY");
}

// ---- Delete

TEST_F(WatermarkTabTest, DeleteAsksFirstThenRemovesTheWatermarkFromTheListAndItsFile) {
    const std::string w1 = record("W1", "First", fullFields("#808080", "0", "Solid", "50"));
    const std::string w2 = record("W2", "Second", fullFields("#808080", "0", "Solid", "50"));
    start(listOf(w1 + w2));
    host().choose(L"lst_selectedWatermark", 1);
    transcript();

    // Cancel comes first and must leave the list as it was, so that the second click starts from
    // the same three entries.
    answerCancel(confirmPage);
    host().click(L"btn_WMDel");
    EXPECT_EQ(transcript(), "> click btn_WMDel\n"
                            "  open chrome://base/content/dlg_confirmdelete.xul\n"
                            "  close chrome://base/content/dlg_confirmdelete.xul: cancelled\n");
    EXPECT_EQ(entryCount(), 3);

    answerOk(confirmPage);
    host().click(L"btn_WMDel");
    // The send and the notifications stand between "open" and "close": the watermark is removed
    // while the confirmation is still open. That order lets the page stay open when the removal
    // fails, as the next test checks.
    EXPECT_EQ(transcript(), "> click btn_WMDel\n"
                            "  open chrome://base/content/dlg_confirmdelete.xul\n"
                            "    send(false, true) WatermarkSel=\"0\" Watermark=\"None\"\n"
                            "    notify selection WatermarkSel=\"0\"\n"
                            "    notify selection Watermark=\"None\"\n"
                            "  close chrome://base/content/dlg_confirmdelete.xul: accepted\n");
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nSecond=W2\n");
    // After a delete the none entry is selected, not the neighbour that moved up to the deleted
    // entry's index.
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(entryControls(), "no edit no delete no box unchecked");
    EXPECT_EQ(userFolder.read("qDeffect.xml"), listOf(w2));
}

// The record was removed from the list before a save that failed: the tab went on showing
// the watermark, and the next save of the list dropped it without asking.
TEST_F(WatermarkTabTest, ADeleteWhoseSaveFailsKeepsTheWatermarkAndTheConfirmationOpen) {
    const std::string w1 = record("W1", "First", fullFields("#808080", "0", "Solid", "50"));
    const std::string w2 = record("W2", "Second", fullFields("#808080", "0", "Solid", "50"));
    start(listOf(w1 + w2));
    host().choose(L"lst_selectedWatermark", 1);
    // Collects what each button press returns, which is whether the page closed: false for the OK
    // whose save fails, true for the Cancel after it.
    std::vector<bool> closed;
    expectPage(confirmPage, [&](GUI&, User& as) {
        // Blocked inside the script and not earlier, so that the failure hits the save made by OK.
        // It is lifted again before Cancel, because the second delete below needs to write the
        // file.
        userFolder.block("qDeffect.xml");
        closed.push_back(as.pressOk());
        userFolder.unblock("qDeffect.xml");
        closed.push_back(as.pressCancel());
    });
    host().click(L"btn_WMDel");
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    // The refused delete was silent.
    const std::vector<std::string> reported = errors();
    ASSERT_EQ(reported.size(), 1u);
    // rfind with position 0 tests for a prefix; what follows "cannot write " is left open and is
    // printed if the check fails.
    EXPECT_EQ(reported[0].rfind("page: The watermark could not be deleted: cannot write ", 0), 0u)
        << reported[0];
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nFirst=W1\nSecond=W2\n");
    EXPECT_EQ(selected(), 1);

    // Deleting the other watermark saves the list as the module holds it in memory. "W1" in the
    // file shows that the failed delete left its record there, and not just its entry in the combo
    // box.
    host().choose(L"lst_selectedWatermark", 2);
    answerOk(confirmPage);
    host().click(L"btn_WMDel");
    EXPECT_EQ(userFolder.read("qDeffect.xml"), listOf(w1));
}

// ---- The limit of 20 watermarks

struct LimitCase {
    const char* name;
    int watermarks;
    bool addAtSetUp;
};

// The none entry and 20 watermarks fill the combo box; a list file with more is shown whole.
const LimitCase limitCases[] = {
    {"19 watermarks", 19, true},
    {"20 watermarks", 20, false},
    {"21 watermarks", 21, false},
};

class WatermarkLimitTest : public WatermarkTabTest,
                           public ::testing::WithParamInterface<LimitCase> {};

// Traced for 20 watermarks: 21 entries with the none entry, so Add is disabled; the delete leaves
// 20 and enables it; the new watermark makes 21 and disables it again. With 19 the list ends at 20
// entries and Add stays enabled.
TEST_P(WatermarkLimitTest, AddIsDisabledFrom21EntriesAtSetUpAfterAnAddAndEnabledByADelete) {
    const LimitCase& row = GetParam();
    start(listOfWatermarks(row.watermarks));
    EXPECT_EQ(entryCount(), row.watermarks + 1);
    EXPECT_EQ(enabled("btn_WMAdd"), row.addAtSetUp);

    host().choose(L"lst_selectedWatermark", 1);
    answerOk(confirmPage);
    host().click(L"btn_WMDel");
    EXPECT_EQ(entryCount(), row.watermarks);
    // Expected in each row, the one with 21 watermarks included, where 21 entries are left at this
    // point.
    EXPECT_TRUE(enabled("btn_WMAdd"));

    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"ONE MORE");
        as.pressOk();
    });
    host().click(L"btn_WMAdd");
    EXPECT_EQ(entryCount(), row.watermarks + 1);
    EXPECT_EQ(enabled("btn_WMAdd"), row.addAtSetUp);
}

INSTANTIATE_TEST_SUITE_P(Lists, WatermarkLimitTest, ::testing::ValuesIn(limitCases),
                         Testing::caseName<LimitCase>);

// ---- The first-page box and the group's enable state

TEST_F(WatermarkTabTest, TheFirstPageBoxSendsItsStateAndFollowsTheModel) {
    start();
    // A real watermark has to be chosen first, since the box is disabled for the none entry.
    host().choose(L"lst_selectedWatermark", 1);
    transcript();
    host().toggle(L"ePTKWPageWatermark_PrintFirstPageOnly");
    host().toggle(L"ePTKWPageWatermark_PrintFirstPageOnly");
    EXPECT_EQ(transcript(), "> toggle ePTKWPageWatermark_PrintFirstPageOnly\n"
                            "  send(false, true) FirstPageOnly=\"True\"\n"
                            "  notify selection FirstPageOnly=\"True\"\n"
                            "> toggle ePTKWPageWatermark_PrintFirstPageOnly\n"
                            "  send(false, true) FirstPageOnly=\"False\"\n"
                            "  notify selection FirstPageOnly=\"False\"\n");
    setModelValue("FirstPageOnly", "True");
    host().announce();
    EXPECT_EQ(entryControls(), "edit delete box checked");
    // Just the exact value "True" ticks the box; another text such as "Yes" unticks it, and the
    // box stays usable.
    setModelValue("FirstPageOnly", "Yes");
    host().announce();
    EXPECT_EQ(entryControls(), "edit delete box unchecked");
}

// Disabling the feature selects the none entry without sending anything; enabling it again
// shows the model's choice, with the buttons and the box following it.
TEST_F(WatermarkTabTest, DisablingTheFeatureGreysTheGroupAndSendsNothing) {
    start(listOfWatermarks(3));
    host().choose(L"lst_selectedWatermark", 2);
    // Leaves "FirstPageOnly" at "True" in the model, so that the box has a state to come back to
    // when the group is enabled again.
    host().toggle(L"ePTKWPageWatermark_PrintFirstPageOnly");
    transcript();

    setEnableState("Watermark", "Watermark", false);
    host().announce();
    EXPECT_EQ(transcript(), "> announce\n"
                            "  notify enable Watermark option=\"Watermark\" enabled=false\n");
    // The combo box shows none while the model still holds "W2". Sending that 0 would lose the
    // user's choice, which is why the transcript has just the notification.
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(enabled("lst_selectedWatermark"));
    EXPECT_FALSE(enabled("lbl_WM"));
    EXPECT_FALSE(enabled("btn_WMAdd"));
    EXPECT_EQ(entryControls(), "no edit no delete no box unchecked");

    setEnableState("Watermark", "Watermark", true);
    host().announce();
    EXPECT_TRUE(enabled("lst_selectedWatermark"));
    EXPECT_TRUE(enabled("lbl_WM"));
    EXPECT_TRUE(enabled("btn_WMAdd"));
    // The combo box stayed on the none entry while the model still held the watermark.
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(entryControls(), "edit delete box checked");

    // An enable that arrives while the group is already enabled must keep the choice made since,
    // "W1", and not go back to the "W2" that was shown earlier.
    host().choose(L"lst_selectedWatermark", 1);
    setEnableState("Watermark", "Watermark", true);
    host().announce();
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(entryControls(), "edit delete box checked");
}

// Enabling the group must not simply enable each of its controls: 20 watermarks and the none entry
// make 21 entries, so Add has to stay disabled.
TEST_F(WatermarkTabTest, EnablingTheFeatureKeepsAddDisabledForAFullList) {
    start(listOfWatermarks(20));
    setEnableState("Watermark", "Watermark", false);
    host().announce();
    setEnableState("Watermark", "Watermark", true);
    host().announce();
    EXPECT_FALSE(enabled("btn_WMAdd"));
}

// ---- A profile import

// A profile that names the watermark already chosen, written into the user folder.
File sameChoiceProfile(Testing::TemporaryFolder& folder) {
    // The id is fixed, so the list in use has to hold "W2", as listOfWatermarks() gives from a
    // count of 2 upwards.
    return folder.write("profile.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<properties>\n"
                                       "  <property key=\"WatermarkSel\" value=\"W2\"/>\n"
                                       "</properties>\n");
}

// The refilled combo box lost its selection while the model kept "WatermarkSel", so the tab
// showed nothing chosen, and Edit then wrote a record under an empty id.
TEST_F(WatermarkTabTest, AnImportKeepingTheChoiceShowsItAndEditActsOnIt) {
    start(listOfWatermarks(3));
    // The same id as in the profile: the import then brings no new value for the model, and the
    // tab has to restore the selection after refilling the list.
    host().choose(L"lst_selectedWatermark", 2);
    host().toggle(L"ePTKWPageWatermark_PrintFirstPageOnly");

    host().importProfile(sameChoiceProfile(userFolder));
    EXPECT_EQ(selected(), 2);
    // The profile does not name "FirstPageOnly", so the model's "True" from the toggle still
    // decides the box.
    EXPECT_EQ(entryControls(), "edit delete box checked");

    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"Renamed");
        as.pressOk();
    });
    // Edit acts on the selected entry, so the new text must land on "W2", with its neighbours and
    // the order untouched.
    host().click(L"btn_WMEdit");
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nWatermark 1=W1\nRenamed=W2\nWatermark 3=W3\n");
    EXPECT_EQ(selected(), 2);
    // An edit without a selection would show in the file as a record with an empty key.
    EXPECT_EQ(userFolder.read("qDeffect.xml").find("key=\"\""), std::string::npos);
}

// Add kept the state of the list before the import: enabled for a list that had grown to 20
// watermarks, disabled for one that had shrunk.
TEST_F(WatermarkTabTest, AnImportAppliesTheLimitToTheListItBrings) {
    start(listOfWatermarks(3));
    // Replaced after loading, so the tab still has the three old watermarks until the import reads
    // the file again.
    userFolder.write("qDeffect.xml", listOfWatermarks(20));
    host().importProfile(sameChoiceProfile(userFolder));
    EXPECT_EQ(entryCount(), 21);
    EXPECT_FALSE(enabled("btn_WMAdd"));

    // The way back, from a full list to one with room, checks that the import can enable Add as
    // well as disable it.
    userFolder.write("qDeffect.xml", listOfWatermarks(3));
    host().importProfile(sameChoiceProfile(userFolder));
    EXPECT_EQ(entryCount(), 4);
    EXPECT_TRUE(enabled("btn_WMAdd"));

    // A disabled group keeps Add disabled whatever the list holds.
    setEnableState("Watermark", "Watermark", false);
    host().announce();
    host().importProfile(sameChoiceProfile(userFolder));
    // The file still holds three watermarks, so the limit is not the reason here: the disabled
    // group outweighs the room in the list.
    EXPECT_FALSE(enabled("btn_WMAdd"));
}

// ---- The list file

// Add, edit and delete through the real pages, then the whole file as the group and its
// editor left it: markup in texts escaped, no transparency for a new outline watermark.
TEST_F(WatermarkTabTest, TheSavedListIsTheExpectedDocument) {
    // "W1" is there to be deleted and "W2" to be edited; the third watermark is added in between.
    // The file at the end has passed through the three kinds of save.
    const std::string w1 = record("W1", "First", fullFields("#808080", "0", "Solid", "50"));
    const std::string w2 =
        record("W2", "Second", fullFields("#0000FF", "15", "Transparency", "20"));
    start(listOf(w1 + w2));

    editEntry(2, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"Second & more");
        // The record's style is Transparency, so the typed 75 replaces its intensity of 20 in the
        // file.
        as.type(L"txt_EffWMOpa", L"75");
        as.choose(L"cmb_EffWMFonNam", 1);
        as.pressOk();
    });

    expectPage(editorPage, [](GUI&, User& as) {
        as.type(L"txt_EffWMTxtBox", L"<Third>");
        // The picked colour is saved as two hexadecimal digits per part: 0x12, 0x34 and 0x56
        // become "#123456".
        as.pick(L"colpic_WMBrowse", Colour(0x12, 0x34, 0x56));
        as.choose(L"cmb_EffWMSty", 2);
        as.type(L"txt_EffWMFonSiz", L"120");
        as.toggle(L"rad_EffWMDrawAsOut");
        // Vertical place first, as with "LC" above: U goes to positionY and L to positionX.
        as.click(L"UL");
        as.pressOk();
    });
    host().click(L"btn_WMAdd");
    const std::string id = lastValue();

    // The delete comes last and writes the whole list again, so the records the editor saved must
    // already be in the list the group holds, or they would be missing from the file.
    host().choose(L"lst_selectedWatermark", 1);
    answerOk(confirmPage);
    host().click(L"btn_WMDel");

    // The combo box holds the texts as typed; the escapes "&amp;", "&lt;" and "&gt;" belong to the
    // file alone.
    EXPECT_EQ(entries(), "$IDS_NONE;=0\nSecond & more=W2\n<Third>=" + id + "\n");
    // "W2" keeps what the script did not touch: colour, Bold, 48, angle 15 and position. The new
    // record has its font Arial and angle 45 from the template, and the switch to Outline leaves
    // the template's transparency block out.
    EXPECT_EQ(userFolder.read("qDeffect.xml"),
              listOf(record("W2", "Second &amp; more",
                            "    <property key=\"colour\" value=\"#0000FF\"/>\n"
                            "    <property key=\"fontname\" value=\"Courier New\"/>\n"
                            "    <property key=\"fontstyle\" value=\"Bold\"/>\n"
                            "    <property key=\"fontsize\" value=\"48\"/>\n"
                            "    <property key=\"angle\" value=\"15\"/>\n"
                            "    <property key=\"positionX\" value=\"R\"/>\n"
                            "    <property key=\"positionY\" value=\"U\"/>\n"
                            "    <property key=\"printStyle\" value=\"Transparency\"/>\n"
                            "    <property key=\"transparency\">\n"
                            "      <property key=\"intensity\" value=\"75\"/>\n"
                            "    </property>\n") +
                     record(id, "&lt;Third&gt;",
                            "    <property key=\"colour\" value=\"#123456\"/>\n"
                            "    <property key=\"fontname\" value=\"Arial\"/>\n"
                            "    <property key=\"fontstyle\" value=\"Italic\"/>\n"
                            "    <property key=\"fontsize\" value=\"120\"/>\n"
                            "    <property key=\"angle\" value=\"45\"/>\n"
                            "    <property key=\"positionX\" value=\"L\"/>\n"
                            "    <property key=\"positionY\" value=\"U\"/>\n"
                            "    <property key=\"printStyle\" value=\"Outline\"/>\n")));
}

} // namespace
