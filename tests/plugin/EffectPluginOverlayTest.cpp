// The overlay group of the tab through the loaded module and the real pages, with an overlay
// folder that each test builds: the list from the overlay index, choosing, Details, Delete
// with its confirmation, the two boxes, the model's notifications and the control states
// they set, the check of the overlay source files, and the registration of an overlay that
// a print job creates.

#include "support/CaseName.h"
#include "support/ChromeCopy.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/OverlayIndex.h"
#include "support/RowPrinter.h"

#include "Zelk/FileSystem.h"
#include "zelk/File.h"
#include "zelk/Memory.h"
#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

const char* const confirmPage = "chrome://base/content/dlg_confirmdelete.xul";
const char* const namePage = "chrome://base/content/dlg_overlayname.xul";
const char* const overwritePage = "chrome://base/content/dlg_overwrite.xul";
const char* const fullPage = "chrome://effect/content/dlg_overlayfull.xul";
const char* const multipleOverlayPage = "chrome://effect/content/dlg_multipleoverlay.xul";

using Testing::nativeOf;
using Testing::PrintTo;

using Entries = Testing::OverlayEntries;
using Testing::overlayIndexOf;

// `count` entries "Form 1" .. "Form n" on OVL00001.opa ...
Entries numberedEntries(int count) {
    Entries entries;
    for (int number = 1; number <= count; ++number) {
        char fileName[32];
        std::snprintf(fileName, sizeof fileName, "OVL%05d.opa", number);
        entries.emplace_back("Form " + std::to_string(number), fileName);
    }
    return entries;
}

class OverlayTabTest : public Testing::HostFixture {
protected:
    OverlayTabTest() {
        setModelValue("OverlaySel", "None");
        setModelValue("OverlayImage", "None");
    }

    // Writes the index and one file (with its thumbnail) for each name of `files`.
    void writeFolder(const Entries& entries, const std::vector<std::string>& files) {
        overlayFolder.write("overlays.xml", overlayIndexOf(entries));
        for (const std::string& file : files)
            writeOverlay(file);
    }
    void writeOverlay(const std::string& fileName) {
        overlayFolder.write(fileName, "overlay " + fileName);
        const std::string stem = fileName.substr(0, fileName.rfind('.'));
        overlayFolder.write(stem + ".bmp", "thumbnail");
    }
    bool hasFile(const std::string& name) {
        return std::filesystem::exists(nativeOf(overlayFolder / name));
    }

    void start() {
        load(EFFECT_MODULE_PATH);
        ASSERT_TRUE(host().isReady());
        transcript();
    }

    // The folder in the text form that the settings carry.
    std::string folder() { return plain(overlayFolder.getFile().getNarrowPath()); }
    // The transcript with the folder written as <folder>, so that expectations read the same on
    // every machine. The transcript writes each "\\" of a value as "\\\\".
    std::string log() { return Testing::transcriptWithFolderMarked(transcript(), folder()); }

    ListData& items() { return *control<ComboBox>("cmb_EffOverlay")->getListData(); }
    // Every entry, with "(hidden)" after a hidden one.
    std::string entries() {
        std::string text;
        for (int i = 0; i < items().getCount(); ++i) {
            const ListItem& item = items().getItem(i);
            text += plain(toNarrow(item.getLabel())) + "=" + plain(toNarrow(item.getValue())) +
                    (item.isHidden() ? " (hidden)" : "") + "\n";
        }
        return text;
    }
    int selected() { return items().getSelectedIndex(); }

    // The group's controls: each "name" when enabled, "-name" when disabled, a box followed by
    // "+" when checked.
    std::string controls() {
        auto state = [&](const char* id, const char* name) {
            Visible* control = this->control<Visible>(id);
            std::string text = std::string(control->isEnabled() ? "" : "-") + name;
            if (auto* box = dynamic_cast<CheckBox*>(control); box && box->isChecked())
                text += "+";
            return text;
        };
        return state("lbl_Ovl", "label") + " " + state("cmb_EffOverlay", "combo") + " " +
               state("but_EffDet", "details") + " " + state("btn_OvlDel", "delete") + " " +
               state("ePTKWJobOverlayImage_Layering", "layering") + " " +
               state("ePTKWJobOverlayImage_PrintPerPage", "perpage");
    }

    // The model hears of a setting as from elsewhere (a profile, another group).
    void modelSays(const std::string& setting, const std::string& value) {
        setModelValue(setting, value);
        host().announce();
    }
};

// ---- The list from the overlay index

struct ListCase {
    const char* name;
    const char* index;
    std::vector<std::string> files;
    const char* entries;
    int errors;
};

const ListCase listCases[] = {
    {"no index", "", {}, "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n", 0},
    {"empty index",
     "<properties/>",
     {},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n",
     0},
    {"files missing",
     R"(<properties><property key="A" value="OVL00001.opa"/><property key="B" value="OVL00002.opa"/></properties>)",
     {},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n",
     0},
    {"one of two files",
     R"(<properties><property key="A" value="OVL00001.opa"/><property key="B" value="OVL00002.opa"/></properties>)",
     {"OVL00002.opa"},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nB=OVL00002.opa\n",
     0},
    {"index order",
     R"(<properties><property key="Zeta" value="OVL00002.opa"/><property key="Alpha" value="OVL00001.opa"/></properties>)",
     {"OVL00001.opa", "OVL00002.opa"},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nZeta=OVL00002.opa\nAlpha=OVL00001.opa\n",
     0},
    // An index entry must never lead to a file outside the folder, even one that exists.
    {"hostile file names",
     R"(<properties><property key="Up" value="../outside.opa"/><property key="Back" value="..\outside.opa"/><property key="Abs" value="/tmp/outside.opa"/><property key="Drive" value="C:outside.opa"/><property key="Dir" value="sub/OVL00001.opa"/></properties>)",
     {"sub/OVL00001.opa"},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n",
     0},
    // An index that cannot be read lists nothing; the tab is set up all the same.
    {"unreadable index",
     "<properties><property key=",
     {"OVL00001.opa"},
     "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n",
     1},
};

class OverlayListTest : public OverlayTabTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(OverlayListTest, ListsTheIndexEntriesWhoseFilesAreInTheFolder) {
    const ListCase& row = GetParam();
    if (*row.index)
        overlayFolder.write("overlays.xml", row.index);
    for (const std::string& file : row.files)
        writeOverlay(file);
    start();
    EXPECT_EQ(entries(), row.entries);
    EXPECT_EQ(errors().size(), static_cast<std::size_t>(row.errors));
    // No choice yet: the model's "None" is selected and nothing acts on a stored overlay.
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
}

INSTANTIATE_TEST_SUITE_P(Index, OverlayListTest, ::testing::ValuesIn(listCases),
                         Testing::caseName<ListCase>);

// The tab removes no entry whose overlay is missing: its job may not have written it yet.
TEST_F(OverlayTabTest, AnEntryWhoseFileIsMissingStaysInTheIndex) {
    const std::string index = overlayIndexOf({{"A", "OVL00001.opa"}, {"B", "OVL00002.opa"}});
    overlayFolder.write("overlays.xml", index);
    writeOverlay("OVL00002.opa");
    start();
    EXPECT_EQ(overlayFolder.read("overlays.xml"), index);
}

// The set-up tells the model that no overlay file was made yet.
TEST_F(OverlayTabTest, SetUpSendsThatNoOverlayWasCreated) {
    load(EFFECT_MODULE_PATH);
    const std::string lines = transcript();
    EXPECT_NE(lines.find("  ready\n    send(false, true) OvlDestCreated=\"False\"\n"),
              std::string::npos)
        << lines;
}

// A profile import rebuilds the stored part of the list; the two fixed items stay.
TEST_F(OverlayTabTest, AProfileImportRebuildsTheListInIndexOrder) {
    writeFolder({{"A", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    writeFolder({{"C", "OVL00003.opa"}, {"B", "OVL00002.opa"}, {"A", "OVL00001.opa"}},
                {"OVL00002.opa", "OVL00003.opa"});
    const File profile = userFolder.write("profile.xml", "<properties/>");
    host().importProfile(profile);
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nC=OVL00003.opa\n"
                         "B=OVL00002.opa\nA=OVL00001.opa\n");

    // Emptied: "Multiple" is hidden again and nothing acts on a stored overlay.
    std::filesystem::remove(nativeOf(overlayFolder / "overlays.xml"));
    host().importProfile(profile);
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n");
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
}

// ---- Choosing an overlay

struct ChoiceCase {
    const char* name;
    int index;
    bool removeFile;
    const char* transcript;
};

const ChoiceCase choiceCases[] = {
    {"none", 0, false,
     "> choose cmb_EffOverlay 0\n"
     "  send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" OverlayStatus=\"Disabled\"\n"
     "  notify selection OverlayStatus=\"Disabled\"\n"},
    // The choice reaches the model before the editor opens; cancelling the editor with
    // nothing stored switches the overlay off again.
    {"multiple", 1, false,
     "> choose cmb_EffOverlay 1\n"
     "  send(false, true) OverlaySel=\"Multiple\"\n"
     "  notify selection OverlaySel=\"Multiple\"\n"
     "    send(false, true) OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
     "    notify selection OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
     "    send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" OverlayStatus=\"Disabled\"\n"
     "    notify selection OverlaySel=\"None\"\n"
     "      send(false, true) OverlayName=\"$IDS_NONE;\"\n"
     "      notify selection OverlayName=\"$IDS_NONE;\"\n"
     "    notify selection OverlayStatus=\"Disabled\"\n"
     "  close chrome://effect/content/dlg_multipleoverlay.xul: cancelled\n"},
    {"a stored overlay", 2, false,
     "> choose cmb_EffOverlay 2\n"
     "  send(false, true) OverlaySel=\"OVL00001.opa\" OverlayStatus=\"Enabled\" "
     "OverlaySourceFileName=\"<folder>\\\\OVL00001.opa\" OverlayImage=\"OverlayImage\"\n"
     "  notify selection OverlaySel=\"OVL00001.opa\"\n"
     "    send(false, true) OverlayName=\"Letterhead\"\n"
     "    notify selection OverlayName=\"Letterhead\"\n"
     "  notify selection OverlayStatus=\"Enabled\"\n"
     "  notify selection OverlaySourceFileName=\"<folder>\\\\OVL00001.opa\"\n"
     "  notify selection OverlayImage=\"OverlayImage\"\n"},
    // The file went after the list was built: the choice is reset and the combo box stays.
    {"a vanished overlay", 2, true,
     "> choose cmb_EffOverlay 2\n"
     "  send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" OverlayStatus=\"Disabled\"\n"
     "  notify selection OverlayStatus=\"Disabled\"\n"},
};

class OverlayChoiceTest : public OverlayTabTest,
                          public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(OverlayChoiceTest, ChoosingSendsTheOverlaySettings) {
    const ChoiceCase& row = GetParam();
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    if (row.removeFile)
        std::filesystem::remove(nativeOf(overlayFolder / "OVL00001.opa"));
    if (row.index == 1)
        answerCancel(multipleOverlayPage);
    host().choose(L"cmb_EffOverlay", row.index);
    EXPECT_EQ(log(), row.transcript);
}

INSTANTIATE_TEST_SUITE_P(Item, OverlayChoiceTest, ::testing::ValuesIn(choiceCases),
                         Testing::caseName<ChoiceCase>);

TEST_F(OverlayTabTest, TheBoxesSendOneSettingEach) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    host().toggle(L"ePTKWJobOverlayImage_Layering");
    host().toggle(L"ePTKWJobOverlayImage_PrintPerPage");
    host().toggle(L"ePTKWJobOverlayImage_Layering");
    host().toggle(L"ePTKWJobOverlayImage_PrintPerPage");
    EXPECT_EQ(log(), "> toggle ePTKWJobOverlayImage_Layering\n"
                     "  send(false, true) OverlayLayering=\"Overlay\"\n"
                     "  notify selection OverlayLayering=\"Overlay\"\n"
                     "> toggle ePTKWJobOverlayImage_PrintPerPage\n"
                     "  send(false, true) OverlayOccurance=\"PerPage\"\n"
                     "  notify selection OverlayOccurance=\"PerPage\"\n"
                     "> toggle ePTKWJobOverlayImage_Layering\n"
                     "  send(false, true) OverlayLayering=\"Underlay\"\n"
                     "  notify selection OverlayLayering=\"Underlay\"\n"
                     "> toggle ePTKWJobOverlayImage_PrintPerPage\n"
                     "  send(false, true) OverlayOccurance=\"None\"\n"
                     "  notify selection OverlayOccurance=\"None\"\n");
    EXPECT_EQ(controls(), "label combo details delete layering perpage");
}

// Details shows "Multiple" when the editor left the multiple form in the model, and sends
// nothing itself.
TEST_F(OverlayTabTest, DetailsSelectsMultipleOnlyWhenTheModelHoldsTheMultipleForm) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    answerCancel(multipleOverlayPage);
    host().click(L"but_EffDet");
    EXPECT_EQ(selected(), 2);
    setModelValue("OverlayImage", "MultipleOverlayImage");
    answerCancel(multipleOverlayPage);
    host().click(L"but_EffDet");
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(log(), "> click but_EffDet\n"
                     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                     "  close chrome://effect/content/dlg_multipleoverlay.xul: cancelled\n"
                     "> click but_EffDet\n"
                     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                     "  close chrome://effect/content/dlg_multipleoverlay.xul: cancelled\n");
}

struct MultipleCancelCase {
    const char* name;
    int before;
    bool removeFile;
    const char* selection;
    const char* image;
    bool source;
};

// The combo box index chosen before "Multiple", and what the model then holds.
const MultipleCancelCase multipleCancelCases[] = {
    {"a stored overlay comes back", 2, false, "OVL00001.opa", "OverlayImage", true},
    {"an overlay that has gone leaves none", 2, true, "None", "None", false},
    {"no overlay stays none", 0, false, "None", "None", false},
};

class OverlayMultipleCancelTest : public OverlayTabTest,
                                  public ::testing::WithParamInterface<MultipleCancelCase> {};

// "Multiple" cancelled over a stored set left it chosen over the single overlay the job
// printed, with that overlay's source emptied.
TEST_P(OverlayMultipleCancelTest, CancellingMultipleOverAStoredSetKeepsTheChoiceBefore) {
    const MultipleCancelCase& row = GetParam();
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    setModelValue("MultipleOverlayDetails", "OVL00001.opa;All$;$;$;$;$;$;$;$");
    start();
    host().choose(L"cmb_EffOverlay", row.before);
    if (row.removeFile)
        std::filesystem::remove(nativeOf(overlayFolder / "OVL00001.opa"));
    answerCancel(multipleOverlayPage);
    host().choose(L"cmb_EffOverlay", 1);
    EXPECT_EQ(modelValue("OverlaySel"), row.selection);
    EXPECT_EQ(modelValue("OverlayImage"), row.image);
    EXPECT_EQ(modelValue("OverlaySourceFileName"),
              row.source ? toNarrow((overlayFolder / "OVL00001.opa").getPath()).c_str() : "");
    EXPECT_EQ(plain(toNarrow(items().getSelectedItem().getValue())), row.selection);
    EXPECT_EQ(modelValue("MultipleOverlayDetails"), "OVL00001.opa;All$;$;$;$;$;$;$;$");
}

INSTANTIATE_TEST_SUITE_P(Before, OverlayMultipleCancelTest,
                         ::testing::ValuesIn(multipleCancelCases),
                         Testing::caseName<MultipleCancelCase>);

// ---- Delete

TEST_F(OverlayTabTest, DeletingTheOnlyOverlayEmptiesTheIndexAndResetsTheChoice) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    answerCancel(confirmPage);
    host().click(L"btn_OvlDel");
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nLetterhead=OVL00001.opa\n");
    transcript();

    answerOk(confirmPage);
    host().click(L"btn_OvlDel");
    EXPECT_EQ(log(), "> click btn_OvlDel\n"
                     "  open chrome://base/content/dlg_confirmdelete.xul\n"
                     "    send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" "
                     "OverlayStatus=\"Disabled\"\n"
                     "    notify selection OverlaySel=\"None\"\n"
                     "      send(false, true) OverlayName=\"$IDS_NONE;\"\n"
                     "      notify selection OverlayName=\"$IDS_NONE;\"\n"
                     "    notify selection OverlayImage=\"None\"\n"
                     "    notify selection OverlayStatus=\"Disabled\"\n"
                     "  close chrome://base/content/dlg_confirmdelete.xul: accepted\n");
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({}));
    EXPECT_FALSE(hasFile("OVL00001.opa"));
    EXPECT_FALSE(hasFile("OVL00001.bmp"));
}

// The entry was removed by display name alone: an entry that another window had given the
// same name but another file lost its overlay.
TEST_F(OverlayTabTest, DeleteLeavesAnEntryThatNoLongerMatchesTheItem) {
    writeFolder({{"Letterhead", "OVL00001.opa"}, {"Other", "OVL00002.opa"}},
                {"OVL00001.opa", "OVL00002.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    const std::string changed =
        overlayIndexOf({{"Letterhead", "OVL00002.opa"}, {"Other", "OVL00001.opa"}});
    overlayFolder.write("overlays.xml", changed);
    answerOk(confirmPage);
    host().click(L"btn_OvlDel");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), changed);
    EXPECT_TRUE(hasFile("OVL00001.opa"));
    EXPECT_TRUE(hasFile("OVL00002.opa"));
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nOther=OVL00002.opa\n");
}

// The confirmation acted on whatever was selected when it was accepted: with a fixed item
// selected it removed that item from the list.
TEST_F(OverlayTabTest, AConfirmedDeleteActsOnlyOnAStoredOverlay) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    expectPage(confirmPage, [&](GUI&, User& as) {
        items().select(1);
        as.pressOk();
    });
    host().click(L"btn_OvlDel");
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nLetterhead=OVL00001.opa\n");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({{"Letterhead", "OVL00001.opa"}}));
    EXPECT_EQ(log().find("send("), std::string::npos);
}

// An index that cannot be read when the deletion is confirmed keeps the overlay listed and
// the confirmation open; once it can, the deletion goes through.
TEST_F(OverlayTabTest, DeleteWithAnUnreadableIndexKeepsTheOverlayAndTheConfirmation) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    std::vector<bool> closed;
    expectPage(confirmPage, [&](GUI&, User& as) {
        overlayFolder.write("overlays.xml", "<properties><property");
        closed.push_back(as.pressOk());
        overlayFolder.write("overlays.xml", overlayIndexOf({{"Letterhead", "OVL00001.opa"}}));
        closed.push_back(as.pressOk());
    });
    host().click(L"btn_OvlDel");
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({}));
}

// An index that cannot be saved keeps the overlay listed, its file and the confirmation
// open; the user cancels and nothing has changed.
TEST_F(OverlayTabTest, DeleteWhoseSaveFailsKeepsTheOverlay) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    std::vector<bool> closed;
    expectPage(confirmPage, [&](GUI&, User& as) {
        FileSystem::failNextWritesUnder(overlayFolder.getFile(), 1);
        closed.push_back(as.pressOk());
        closed.push_back(as.pressCancel());
    });
    host().click(L"btn_OvlDel");
    FileSystem::clearInjectedFailures();
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nLetterhead=OVL00001.opa\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({{"Letterhead", "OVL00001.opa"}}));
    EXPECT_TRUE(hasFile("OVL00001.opa"));
    EXPECT_EQ(log().find("send("), std::string::npos);
}

// A refused allocation inside the confirmation's OK escaped the handler.
TEST_F(OverlayTabTest, EachRefusedAllocationOfADeleteKeepsTheIndexAndTheListInStep) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    bool toldByHandler = false;
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 100000u);
        bool deleted = false;
        expectPage(confirmPage, [&](GUI&, User& as) {
            failAllocationsAfter(granted, 1);
            deleted = as.pressOk();
            failNextAllocations(0);
            if (!deleted)
                as.pressCancel();
        });
        host().click(L"btn_OvlDel");
        failNextAllocations(0);
        const bool listed = entries().find("Letterhead") != std::string::npos;
        const bool indexed =
            overlayFolder.read("overlays.xml").find("Letterhead") != std::string::npos;
        ASSERT_EQ(listed, indexed) << granted;
        if (!listed)
            break;
        // The first refusals hit the scripted user before the handler runs; the later ones are
        // the handler's to report.
        for (const std::string& reported : errors())
            toldByHandler = toldByHandler || reported.rfind("page: ", 0) == 0;
        ASSERT_EQ(selected(), 2) << granted;
    }
    EXPECT_TRUE(toldByHandler);
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({}));
    EXPECT_EQ(modelValue("OverlaySel"), "None");
}

struct ImportCase {
    const char* name;
    const char* profile;
    bool kept;
    const char* selection;
    const char* controls;
};

// The overlay OVL00001.opa was chosen before the import; the new index holds it or not.
const ImportCase importCases[] = {
    {"a profile without the overlay keeps it shown", "<properties/>", true, "OVL00001.opa",
     "label combo details delete layering perpage"},
    {"a profile naming it keeps it shown",
     "<properties><property key=\"OverlaySel\" value=\"OVL00001.opa\"/></properties>", true,
     "OVL00001.opa", "label combo details delete layering perpage"},
    {"a profile's layering and occurrence show in the boxes",
     "<properties><property key=\"OverlayLayering\" value=\"Overlay\"/>"
     "<property key=\"OverlayOccurance\" value=\"PerPage\"/></properties>",
     true, "OVL00001.opa", "label combo details delete layering+ perpage+"},
    {"an index without it resets the choice", "<properties/>", false, "None",
     "label combo -details -delete -layering -perpage"},
};

class OverlayImportTest : public OverlayTabTest,
                          public ::testing::WithParamInterface<ImportCase> {};

// An import that left "OverlaySel" as it was showed no overlay, with Delete still enabled, and
// boxes that did not show the profile's layering and occurrence.
TEST_P(OverlayImportTest, TheRefilledListShowsTheModelsOverlay) {
    const ImportCase& row = GetParam();
    writeFolder({{"A", "OVL00001.opa"}, {"B", "OVL00002.opa"}}, {"OVL00001.opa", "OVL00002.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    if (!row.kept)
        writeFolder({{"B", "OVL00002.opa"}}, {});
    host().importProfile(userFolder.write("profile.xml", row.profile));
    EXPECT_EQ(modelValue("OverlaySel"), row.selection);
    EXPECT_EQ(plain(toNarrow(items().getSelectedItem().getValue())), row.selection);
    EXPECT_EQ(controls(), row.controls);
}

INSTANTIATE_TEST_SUITE_P(Profiles, OverlayImportTest, ::testing::ValuesIn(importCases),
                         Testing::caseName<ImportCase>);

// A refused allocation while the import refilled the combo box left it half filled.
TEST_F(OverlayTabTest, EachRefusedAllocationOfAnImportLeavesTheListWhole) {
    writeFolder({{"A", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    writeFolder({{"C", "OVL00003.opa"}, {"B", "OVL00002.opa"}, {"A", "OVL00001.opa"}},
                {"OVL00002.opa", "OVL00003.opa"});
    const File profile = userFolder.write("profile.xml", "<properties/>");
    const std::string before = "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nA=OVL00001.opa\n";
    const std::string after = "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nC=OVL00003.opa\n"
                              "B=OVL00002.opa\nA=OVL00001.opa\n";
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 100000u);
        host().failAllocationsInNextCall(1, granted);
        host().importProfile(profile);
        const bool refused = !errors().empty();
        const std::string shown = entries();
        ASSERT_TRUE(shown == before || shown == after) << granted << "\n" << shown;
        ASSERT_EQ(plain(toNarrow(items().getSelectedItem().getValue())), "OVL00001.opa") << granted;
        if (!refused)
            break;
    }
    EXPECT_EQ(entries(), after);
}

// ---- Model notifications: control states

struct StateCase {
    const char* name;
    const char* selection;
    const char* controls;
};

const StateCase stateCases[] = {
    {"none", "None", "label combo -details -delete -layering -perpage"},
    {"multiple", "Multiple", "label combo details -delete layering+ perpage+"},
    {"a stored overlay", "OVL00001.opa", "label combo details delete layering+ perpage+"},
};

class OverlayStateTest : public OverlayTabTest, public ::testing::WithParamInterface<StateCase> {};

// The boxes keep their checked state where they are only enabled; "None" clears them. The
// same states follow the selection and a new enable notification, and a disabled feature
// shows "None" with everything greyed.
TEST_P(OverlayStateTest, TheSelectionAndTheEnableStateSetTheControls) {
    const StateCase& row = GetParam();
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    setModelValue("OverlayLayering", "Overlay");
    setModelValue("OverlayOccurance", "PerPage");
    start();
    modelSays("OverlaySel", row.selection);
    EXPECT_EQ(controls(), row.controls);

    setEnableState("OverlayImage", "OverlayImage", false);
    host().announce();
    EXPECT_EQ(controls(), "-label -combo -details -delete -layering -perpage");
    EXPECT_EQ(selected(), 0);
    // A choice made while disabled gave Details, Delete and the boxes of a disabled group.
    modelSays("OverlaySel", row.selection);
    EXPECT_EQ(controls(), "-label -combo -details -delete -layering -perpage");
    EXPECT_EQ(selected(), 0);

    // Enabled again, the combo box shows the choice that the model kept, and the boxes the
    // model's layering and occurrence.
    setEnableState("OverlayStatus", "Enabled", true);
    host().announce();
    EXPECT_EQ(controls(), row.controls);
    EXPECT_EQ(plain(toNarrow(items().getSelectedItem().getValue())), row.selection);
    transcript();
}

INSTANTIATE_TEST_SUITE_P(Selection, OverlayStateTest, ::testing::ValuesIn(stateCases),
                         Testing::caseName<StateCase>);

// With nothing selected the feature's enable notification took the empty value for a stored
// overlay and enabled Delete.
TEST_F(OverlayTabTest, AnEnableNotificationWithNothingSelectedCountsAsNone) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    items().select(-1);
    setEnableState("OverlayStatus", "Enabled", true);
    host().announce();
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
    EXPECT_EQ(log(), "> announce\n  notify enable OverlayStatus option=\"Enabled\" enabled=true\n");
}

// Disabled, enabled again, then chosen: the combo box showed "None" while the model kept the
// overlay, and choosing it again changed no setting, so its controls stayed disabled.
TEST_F(OverlayTabTest, AfterADisableAndAnEnableTheUserChoosesAgain) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    setEnableState("OverlayImage", "OverlayImage", false);
    host().announce();
    setEnableState("OverlayImage", "OverlayImage", true);
    host().announce();
    transcript();
    host().choose(L"cmb_EffOverlay", 2);
    EXPECT_EQ(modelValue("OverlaySel"), "OVL00001.opa");
    EXPECT_EQ(modelValue("OverlayName"), "Letterhead");
    EXPECT_EQ(controls(), "label combo details delete layering perpage");
}

// An overlay that a profile import brought into the list can be deleted at once.
TEST_F(OverlayTabTest, AnOverlayListedByAProfileImportCanBeDeleted) {
    start();
    writeFolder({{"Letterhead", "OVL00001.opa"}, {"Form", "OVL00002.opa"}},
                {"OVL00001.opa", "OVL00002.opa"});
    host().importProfile(userFolder.write("profile.xml", "<properties/>"));
    host().choose(L"cmb_EffOverlay", 3);
    answerOk(confirmPage);
    host().click(L"btn_OvlDel");
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nLetterhead=OVL00001.opa\n");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), overlayIndexOf({{"Letterhead", "OVL00001.opa"}}));
    EXPECT_FALSE(hasFile("OVL00002.opa"));
}

// ---- Model notifications: values the combo box cannot show

struct ResetCase {
    const char* name;
    const char* image;
    const char* transcript;
};

const ResetCase resetCases[] = {
    {"an overlay image", "OverlayImage",
     "post OverlaySel=\"None\" MultipleOverlayDetails=\"\" OverlayStatus=\"Disabled\" "
     "OverlayOccurance=\"None\" OverlayLayering=\"Underlay\" OverlayImage=\"None\"\n"},
    // The security pattern travels as the overlay "HSP"; the reset leaves it in place.
    {"the security pattern", "HSP",
     "post OverlaySel=\"None\" MultipleOverlayDetails=\"\" OverlayStatus=\"Disabled\" "
     "OverlayOccurance=\"None\" OverlayLayering=\"Underlay\"\n"},
};

class OverlayResetTest : public OverlayTabTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(OverlayResetTest, AnUnlistedSelectionResetsTheOverlayChoice) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    setModelValue("OverlayImage", GetParam().image);
    modelSays("OverlaySel", "OVL00009.opa");
    const std::string lines = log();
    const std::size_t post = lines.find("post ");
    ASSERT_NE(post, std::string::npos) << lines;
    EXPECT_EQ(lines.substr(post, lines.find('\n', post) + 1 - post), GetParam().transcript);
    // The handler itself tells no display name: the reset's own notification does.
    EXPECT_EQ(lines.substr(0, lines.find("run ")).find("OverlayName"), std::string::npos) << lines;
    EXPECT_EQ(modelValue("OverlaySel"), "None");
    EXPECT_EQ(modelValue("OverlayImage"), GetParam().image == std::string("HSP") ? "HSP" : "None");
    EXPECT_EQ(selected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Image, OverlayResetTest, ::testing::ValuesIn(resetCases),
                         Testing::caseName<ResetCase>);

// "Multiple" without a stored overlay to combine is reset, from the selection and from the
// enable notification alike, and nothing else happens.
TEST_F(OverlayTabTest, MultipleWithoutStoredOverlaysIsReset) {
    start();
    modelSays("OverlaySel", "Multiple");
    const char* const reset =
        "post OverlayImage=\"None\" OverlaySel=\"None\" MultipleOverlayDetails=\"\" "
        "OverlayStatus=\"Disabled\"\n";
    std::string lines = log();
    EXPECT_NE(lines.find(reset), std::string::npos) << lines;
    EXPECT_EQ(lines.substr(0, lines.find("run ")).find("OverlayName"), std::string::npos) << lines;

    // The model names "Multiple" again and only the enable notification comes.
    setModelValue("OverlaySel", "Multiple");
    host().getModel()->setEnabled("OverlayImage", Value("OverlayImage"), true);
    lines = log();
    EXPECT_NE(lines.find(reset), std::string::npos) << lines;
}

// ---- Source check

// "{F}" stands for the overlay folder, "{E}" for a folder the overlays were moved away from;
// `sent` is null when nothing is to be sent.
struct SourceCase {
    const char* name;
    const char* selection;
    const char* source;
    const char* sent;
};

const SourceCase sourceCases[] = {
    {"single in place", "OVL00001.opa", "{F}\\OVL00001.opa", nullptr},
    {"single moved into the folder", "OVL00001.opa", "{E}\\OVL00001.opa", "{F}\\OVL00001.opa"},
    {"single moved, forward slashes", "OVL00001.opa", "{E}/sub/OVL00001.opa", "{F}\\OVL00001.opa"},
    {"single found nowhere", "OVL00001.opa", "{E}\\Gone.opa", ""},
    {"single kept where it exists", "OVL00001.opa", "{E}\\Kept.opa", nullptr},
    {"empty source", "OVL00001.opa", "", nullptr},
    // A folder of the overlay's name in the overlay folder is not an overlay.
    {"single names a folder", "OVL00001.opa", "{E}\\Folder.opa", ""},
    // The base name ".." would reach the overlay folder's parent.
    {"single ends in dot dot", "OVL00001.opa", "{E}\\gone\\..", ""},
    {"multiple in place", "Multiple", "{F}\\OVL00001.opa;PerPage${F}\\OVL00002.opa;1,3$", nullptr},
    {"multiple without the final mark", "Multiple",
     "{F}\\OVL00001.opa;PerPage${F}\\OVL00002.opa;1,3",
     "{F}\\OVL00001.opa;PerPage${F}\\OVL00002.opa;1,3$"},
    {"multiple with one moved", "Multiple", "{E}\\OVL00001.opa;PerPage${F}\\OVL00002.opa;1$",
     "{F}\\OVL00001.opa;PerPage${F}\\OVL00002.opa;1$"},
    {"multiple with one found nowhere", "Multiple", "{E}\\Gone.opa;A${F}\\OVL00002.opa;B$",
     "{F}\\OVL00002.opa;B$"},
    {"multiple with no record left", "Multiple", "{E}\\Gone.opa;A$", ""},
    {"multiple occurrence holding a separator", "Multiple", "{E}\\OVL00001.opa;1;2$",
     "{F}\\OVL00001.opa;1;2$"},
    {"multiple given a single path", "Multiple", "{F}\\OVL00001.opa", ""},
    {"multiple record with dot dot", "Multiple", "{E}\\..;A${F}\\OVL00002.opa;B$",
     "{F}\\OVL00002.opa;B$"},
    // Narrow text is UTF-8: a name outside ASCII was emptied by the check.
    {"single outside ascii in place", "OVL00001.opa",
     "{F}\\\xC3\x9C"
     "berlagerung.opa",
     nullptr},
    {"single outside ascii moved", "OVL00001.opa",
     "{E}\\\xC3\x9C"
     "berlagerung.opa",
     "{F}\\\xC3\x9C"
     "berlagerung.opa"},
};

class OverlaySourceTest : public OverlayTabTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    std::string expand(std::string text) {
        for (const auto& [mark, path] : {std::pair<std::string, std::string>{"{F}", folder()},
                                         {"{E}", plain(elsewhere.getFile().getNarrowPath())}}) {
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), path);
        }
        return text;
    }

    Testing::TemporaryFolder elsewhere;
};

TEST_P(OverlaySourceTest, TheSourceIsRepairedFromTheOverlayFolder) {
    const SourceCase& row = GetParam();
    writeFolder({{"Letterhead", "OVL00001.opa"}, {"Form", "OVL00002.opa"}},
                {"OVL00001.opa", "OVL00002.opa"});
    overlayFolder.write("\xC3\x9C"
                        "berlagerung.opa",
                        "overlay");
    overlayFolder.write("Folder.opa/inside", "not an overlay");
    elsewhere.write("Kept.opa", "overlay kept outside");
    start();
    const std::string source = expand(row.source);
    setModelValue("OverlaySourceFileName", source);
    modelSays("OverlaySel", row.selection);

    std::vector<std::string> sent;
    const std::string lines = transcript();
    const std::string send = "send(false, true) OverlaySourceFileName=";
    for (std::size_t at = lines.find(send); at != std::string::npos; at = lines.find(send, at + 1))
        sent.push_back(lines.substr(at, lines.find('\n', at) - at));
    if (!row.sent) {
        EXPECT_TRUE(sent.empty()) << lines;
        EXPECT_EQ(modelValue("OverlaySourceFileName"), source);
        return;
    }
    EXPECT_EQ(sent.size(), 1u) << lines;
    EXPECT_EQ(modelValue("OverlaySourceFileName"), expand(row.sent));
}

INSTANTIATE_TEST_SUITE_P(Source, OverlaySourceTest, ::testing::ValuesIn(sourceCases),
                         Testing::caseName<SourceCase>);

// The repaired text is sent once: the next check finds every file in place.
TEST_F(OverlayTabTest, ARepairedSourceIsFoundInPlaceNextTime) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    setModelValue("OverlaySourceFileName", "C:\\Old\\OVL00001.opa");
    modelSays("OverlaySel", "OVL00001.opa");
    EXPECT_EQ(modelValue("OverlaySourceFileName"), folder() + "\\OVL00001.opa");
    transcript();
    modelSays("OverlaySel", "None");
    modelSays("OverlaySel", "OVL00001.opa");
    EXPECT_EQ(log().find("OverlaySourceFileName"), std::string::npos);
}

// ---- Overlay creation by printing

class OverlayCreationTest : public OverlayTabTest {
protected:
    OverlayCreationTest() {
        setModelValue("PrintJob", "Overlay");
        setModelValue("OverlayImageName", "");
    }

    void answerName(const std::string& name) {
        const WString text = wide(name);
        expectPage(namePage, [text](GUI&, User& as) {
            as.type(L"tb_OverlayName", text);
            as.pressOk();
        });
    }
    std::string index() { return overlayFolder.read("overlays.xml"); }
    std::string indexWith(int count, const Entries& more) {
        Entries entries = numberedEntries(count);
        entries.insert(entries.end(), more.begin(), more.end());
        return overlayIndexOf(entries);
    }
};

// The first attempt is always announced as not created, also when the index is full.
TEST_F(OverlayCreationTest, AnIndexOf19TakesOneMoreOverlayWithItsNameTrimmed) {
    overlayFolder.write("overlays.xml", overlayIndexOf(numberedEntries(19)));
    start();
    answerName("  Price list \t");
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(log(), "> accept\n"
                     "  send(false, true) OvlDestCreated=\"False\"\n"
                     "  open chrome://base/content/dlg_overlayname.xul\n"
                     "  close chrome://base/content/dlg_overlayname.xul: accepted\n"
                     "  send(false, true) OverlayImageName=\"  Price list \\t\"\n"
                     "  notify selection OverlayImageName=\"  Price list \\t\"\n"
                     "  send(false, true) OvlDestCreated=\"True\" "
                     "OverlayDestFileName=\"<folder>\\\\OVL00020.opa\"\n"
                     "  notify selection OvlDestCreated=\"True\"\n"
                     "  notify selection OverlayDestFileName=\"<folder>\\\\OVL00020.opa\"\n"
                     "  send(false, true)\n"
                     "  accepted\n");
    EXPECT_EQ(index(), indexWith(19, {{"Price list", "OVL00020.opa"}}));
}

struct RacingJobCase {
    const char* name;
    int before;
    int meanwhile;
    bool accepted;
};

// Another job registers overlays while the user types the name.
const RacingJobCase racingJobCases[] = {
    {"one more", 1, 2, true},
    {"up to the limit", 19, 20, false},
};

class OverlayRacingJobTest : public OverlayCreationTest,
                             public ::testing::WithParamInterface<RacingJobCase> {};

// The index read before the name was saved over the other job's entry, and its file was
// handed to the new overlay as well.
TEST_P(OverlayRacingJobTest, TheIndexIsReadAgainOnceTheNameIsGiven) {
    const RacingJobCase& row = GetParam();
    overlayFolder.write("overlays.xml", overlayIndexOf(numberedEntries(row.before)));
    start();
    const std::string meanwhile = overlayIndexOf(numberedEntries(row.meanwhile));
    expectPage(namePage, [&](GUI&, User& as) {
        overlayFolder.write("overlays.xml", meanwhile);
        as.type(L"tb_OverlayName", L"Invoice");
        as.pressOk();
    });
    if (!row.accepted)
        answerOk(fullPage);
    EXPECT_EQ(host().accept(), row.accepted);
    const std::string fileName = numberedEntries(row.meanwhile + 1).back().second;
    EXPECT_EQ(index(),
              row.accepted ? indexWith(row.meanwhile, {{"Invoice", fileName}}) : meanwhile);
}

INSTANTIATE_TEST_SUITE_P(Jobs, OverlayRacingJobTest, ::testing::ValuesIn(racingJobCases),
                         Testing::caseName<RacingJobCase>);

TEST_F(OverlayCreationTest, AFullIndexShowsItsPageAndAsksNoName) {
    const std::string full = overlayIndexOf(numberedEntries(20));
    overlayFolder.write("overlays.xml", full);
    start();
    answerOk(fullPage);
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(log(), "> accept\n"
                     "  send(false, true) OvlDestCreated=\"False\"\n"
                     "  open chrome://effect/content/dlg_overlayfull.xul\n"
                     "  close chrome://effect/content/dlg_overlayfull.xul: accepted\n"
                     "  send(false, true)\n"
                     "  not accepted\n");
    EXPECT_EQ(index(), full);
}

struct NameCase {
    const char* name;
    const char* typed;
    bool cancel;
};

const NameCase blankNames[] = {
    {"nothing typed", "", false},
    {"only blanks", " \t  ", false},
    {"name page cancelled", "Price list", true},
};

class OverlayBlankNameTest : public OverlayCreationTest,
                             public ::testing::WithParamInterface<NameCase> {};

TEST_P(OverlayBlankNameTest, NoNameRefusesTheAccept) {
    writeFolder(numberedEntries(1), {"OVL00001.opa"});
    start();
    if (GetParam().cancel)
        answerCancel(namePage);
    else
        answerName(GetParam().typed);
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(modelValue("OvlDestCreated"), "False");
    EXPECT_EQ(index(), overlayIndexOf(numberedEntries(1)));
}

INSTANTIATE_TEST_SUITE_P(Name, OverlayBlankNameTest, ::testing::ValuesIn(blankNames),
                         Testing::caseName<NameCase>);

// An existing name keeps its entry and its file name once the user confirms.
TEST_F(OverlayCreationTest, AnExistingNameIsReusedOnceTheOverwriteIsConfirmed) {
    writeFolder(numberedEntries(2), {"OVL00001.opa", "OVL00002.opa"});
    start();
    answerName("Form 2");
    answerOk(overwritePage);
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(modelValue("OvlDestCreated"), "True");
    EXPECT_EQ(modelValue("OverlayDestFileName"), folder() + "\\OVL00002.opa");
    EXPECT_EQ(index(), overlayIndexOf(numberedEntries(2)));
}

// Declining takes the name back; the next accept asks for a name again.
TEST_F(OverlayCreationTest, ADeclinedOverwriteTakesTheNameBackAndTheNextAcceptAsksAgain) {
    writeFolder(numberedEntries(1), {"OVL00001.opa"});
    start();
    answerName("Form 1");
    answerCancel(overwritePage);
    EXPECT_FALSE(host().accept());
    const std::string lines = log();
    EXPECT_NE(lines.find("  send(false, true) OvlDestCreated=\"False\" OverlayImageName=\"\"\n"),
              std::string::npos)
        << lines;
    EXPECT_EQ(modelValue("OverlayImageName"), "");
    EXPECT_EQ(index(), overlayIndexOf(numberedEntries(1)));

    answerName("Form 1 (new)");
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(index(), indexWith(1, {{"Form 1 (new)", "OVL00002.opa"}}));
    EXPECT_EQ(modelValue("OverlayDestFileName"), folder() + "\\OVL00002.opa");
}

// Without the overwrite page nothing is overwritten unasked.
TEST_F(OverlayCreationTest, AMissingOverwritePageCountsAsDeclined) {
    const Testing::ChromeCopy chrome(EFFECT_CHROME_ROOT);
    std::filesystem::remove(std::filesystem::path(chrome.getRoot()) /
                            "base/content/dlg_overwrite.xul");
    setChromeRoot(chrome.getRoot());
    writeFolder(numberedEntries(1), {"OVL00001.opa"});
    start();
    answerName("Form 1");
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(modelValue("OvlDestCreated"), "False");
    EXPECT_FALSE(errors().empty());
}

struct JobCase {
    const char* name;
    const char* printJob;
    const char* overlayName;
    const char* transcript;
};

const JobCase jobCases[] = {
    {"another job", "Normal", "",
     "> accept\n  send(false, true) OverlayDestFileName=\"\"\n  accepted\n"},
    {"an overlay job with its name", "Overlay", "Price list",
     "> accept\n  send(false, true)\n  accepted\n"},
};

class OverlayJobTest : public OverlayCreationTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(OverlayJobTest, AJobThatNeedsNoNameIsAcceptedWithoutAPage) {
    setModelValue("PrintJob", GetParam().printJob);
    setModelValue("OverlayImageName", GetParam().overlayName);
    start();
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(log(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(Job, OverlayJobTest, ::testing::ValuesIn(jobCases),
                         Testing::caseName<JobCase>);

// A typed name is a display name only: the file is always a fresh plain name in the folder.
TEST_F(OverlayCreationTest, AHostileNameStaysADisplayName) {
    start();
    answerName("..\\..\\outside");
    EXPECT_TRUE(host().accept());
    EXPECT_EQ(index(), overlayIndexOf({{"..\\..\\outside", "OVL00001.opa"}}));
    EXPECT_EQ(modelValue("OverlayDestFileName"), folder() + "\\OVL00001.opa");
}

// The framework refused the name with an exception that ended the accept handler.
TEST_F(OverlayCreationTest, ANameTheIndexCannotHoldRefusesTheAccept) {
    start();
    answerName("bad\x01name");
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(modelValue("OvlDestCreated"), "False");
    EXPECT_FALSE(hasFile("overlays.xml"));
    EXPECT_EQ(errors().size(), 1u);
}

// Writing a new index over one that cannot be read would hide the overlays it names.
TEST_F(OverlayCreationTest, AnUnreadableIndexRefusesTheAcceptAndStaysAsItIs) {
    start();
    overlayFolder.write("overlays.xml", "<properties><property");
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(index(), "<properties><property");
    EXPECT_EQ(errors().size(), 1u);
}

// An index that cannot be saved registers nothing: the accept is refused and the job's
// destination is not sent.
TEST_F(OverlayCreationTest, AnIndexThatCannotBeSavedRefusesTheAccept) {
    writeFolder(numberedEntries(1), {"OVL00001.opa"});
    start();
    answerName("Price list");
    FileSystem::setReadOnlyFolder(overlayFolder.getFile(), true);
    const bool accepted = host().accept();
    FileSystem::clearInjectedFailures();
    EXPECT_FALSE(accepted);
    EXPECT_EQ(modelValue("OvlDestCreated"), "False");
    EXPECT_EQ(modelValue("OverlayDestFileName"), "");
    EXPECT_EQ(index(), overlayIndexOf(numberedEntries(1)));
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(OverlayCreationTest, AFolderThatCannotBeMadeRefusesTheAccept) {
    overlayFolder.write("taken", "a file where the folder should be");
    host().setOverlayFolder(overlayFolder / "taken/overlays");
    start();
    EXPECT_FALSE(host().accept());
    EXPECT_EQ(modelValue("OvlDestCreated"), "False");
    EXPECT_EQ(errors().size(), 1u);
}

// ---- "PrePrint" and the creation trigger

struct PrePrintCase {
    const char* name;
    const char* overlayName;
    const char* answer;
    const char* cancelJob;
    const char* created;
};

// No tab is set up in this mode, so only the step itself sends "OvlDestCreated".
const PrePrintCase prePrintCases[] = {
    {"a name given", "", "Price list", "", "True"},
    {"no name given", "", nullptr, "CancelJob=\"True\"\n", "False"},
    {"a name already set", "Price list", "", "", ""},
};

class OverlayPrePrintTest : public OverlayCreationTest,
                            public ::testing::WithParamInterface<PrePrintCase> {};

TEST_P(OverlayPrePrintTest, TheReadyGUIRegistersTheOverlayOrCancelsTheJob) {
    const PrePrintCase& row = GetParam();
    host().setUIMode("PrePrint");
    setModelValue("OverlayImageName", row.overlayName);
    if (!row.answer)
        answerCancel(namePage);
    else if (*row.answer)
        answerName(row.answer);
    start();
    EXPECT_EQ(plain(host().describeProperties()), row.cancelJob);
    EXPECT_EQ(modelValue("OvlDestCreated"), row.created);
}

INSTANTIATE_TEST_SUITE_P(Name, OverlayPrePrintTest, ::testing::ValuesIn(prePrintCases),
                         Testing::caseName<PrePrintCase>);

struct TriggerCase {
    const char* name;
    const char* printJob;
    const char* answer;
    const char* trigger;
    const char* created;
};

const TriggerCase triggerCases[] = {
    {"registered", "Overlay", "Price list", "Off", "True"},
    {"refused", "Overlay", "", "Off", "False"},
    {"another job", "Normal", nullptr, "On", "False"},
};

class OverlayTriggerTest : public OverlayCreationTest,
                           public ::testing::WithParamInterface<TriggerCase> {};

// The trigger is set back whatever the step gave, and left alone for another job.
TEST_P(OverlayTriggerTest, SwitchingTheTriggerOnRunsTheStepOnce) {
    const TriggerCase& row = GetParam();
    setModelValue("PrintJob", row.printJob);
    start();
    if (row.answer)
        answerName(row.answer);
    modelSays("OverlayImageCreate", "On");
    EXPECT_EQ(modelValue("OverlayImageCreate"), row.trigger);
    EXPECT_EQ(modelValue("OvlDestCreated"), row.created);
}

INSTANTIATE_TEST_SUITE_P(Trigger, OverlayTriggerTest, ::testing::ValuesIn(triggerCases),
                         Testing::caseName<TriggerCase>);

} // namespace
