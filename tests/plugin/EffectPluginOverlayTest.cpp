// The overlay group of the tab through the loaded module and the real pages, with an overlay
// folder that each test builds: the list from the overlay index, choosing, Details, Delete
// with its confirmation, the two boxes, the model's notifications and the control states
// they set, the check of the overlay source files, and the registration of an overlay that
// a print job creates.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/RowPrinter.h"

#include "zelk/File.h"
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

using Testing::PrintTo;

using Entries = std::vector<std::pair<std::string, std::string>>;

// The index as the framework writes it.
std::string indexOf(const Entries& entries) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (entries.empty())
        return declaration + "<properties/>\n";
    std::string text = declaration + "<properties>\n";
    for (const auto& [displayName, fileName] : entries)
        text += "  <property key=\"" + displayName + "\" value=\"" + fileName + "\"/>\n";
    return text + "</properties>\n";
}

// `count` entries "Form 1" .. "Form n" on OVL00001.opa ...
[[maybe_unused]] Entries numberedEntries(int count) {
    Entries entries;
    for (int number = 1; number <= count; ++number) {
        char fileName[16];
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
        overlayFolder.write("overlays.xml", indexOf(entries));
        for (const std::string& file : files)
            writeOverlay(file);
    }
    void writeOverlay(const std::string& fileName) {
        overlayFolder.write(fileName, "overlay " + fileName);
        const std::string stem = fileName.substr(0, fileName.rfind('.'));
        overlayFolder.write(stem + ".bmp", "thumbnail");
    }
    bool hasFile(const std::string& name) {
        return std::filesystem::exists(native(overlayFolder / name));
    }
    static std::filesystem::path native(const File& file) {
        return std::filesystem::path(file.getNativePath().c_str());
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
    std::string log() {
        std::string text = transcript();
        std::string path;
        for (const char c : folder())
            path += c == '\\' ? std::string("\\\\") : std::string(1, c);
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path))
            text.replace(at, path.size(), "<folder>");
        return text;
    }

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
    const std::string index = indexOf({{"A", "OVL00001.opa"}, {"B", "OVL00002.opa"}});
    overlayFolder.write("overlays.xml", index);
    writeOverlay("OVL00002.opa");
    start();
    EXPECT_EQ(overlayFolder.read("overlays.xml"), index);
}

// The set-up tells the model that no overlay file was made yet.
TEST_F(OverlayTabTest, SetUpSendsThatNoOverlayWasCreated) {
    load(EFFECT_MODULE_PATH);
    const std::string lines = transcript();
    EXPECT_NE(lines.find("ready\nsend(false, true) OvlDestCreated=\"False\"\n"), std::string::npos)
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
    std::filesystem::remove(native(overlayFolder / "overlays.xml"));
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
     "send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" OverlayStatus=\"Disabled\"\n"
     "notify selection OverlayStatus=\"Disabled\"\n"},
    // The editor is not built: only the choice reaches the model.
    {"multiple", 1, false,
     "> choose cmb_EffOverlay 1\n"
     "send(false, true) OverlaySel=\"Multiple\"\n"
     "notify selection OverlaySel=\"Multiple\"\n"
     "send(false, true) OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
     "notify selection OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"},
    {"a stored overlay", 2, false,
     "> choose cmb_EffOverlay 2\n"
     "send(false, true) OverlaySel=\"OVL00001.opa\" OverlayStatus=\"Enabled\" "
     "OverlaySourceFileName=\"<folder>\\\\OVL00001.opa\" OverlayImage=\"OverlayImage\"\n"
     "notify selection OverlaySel=\"OVL00001.opa\"\n"
     "send(false, true) OverlayName=\"Letterhead\"\n"
     "notify selection OverlayName=\"Letterhead\"\n"
     "notify selection OverlayStatus=\"Enabled\"\n"
     "notify selection OverlaySourceFileName=\"<folder>\\\\OVL00001.opa\"\n"
     "notify selection OverlayImage=\"OverlayImage\"\n"},
    // The file went after the list was built: the choice is reset and the combo box stays.
    {"a vanished overlay", 2, true,
     "> choose cmb_EffOverlay 2\n"
     "send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" OverlayStatus=\"Disabled\"\n"
     "notify selection OverlayStatus=\"Disabled\"\n"},
};

class OverlayChoiceTest : public OverlayTabTest,
                          public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(OverlayChoiceTest, ChoosingSendsTheOverlaySettings) {
    const ChoiceCase& row = GetParam();
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    if (row.removeFile)
        std::filesystem::remove(native(overlayFolder / "OVL00001.opa"));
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
                     "send(false, true) OverlayLayering=\"Overlay\"\n"
                     "notify selection OverlayLayering=\"Overlay\"\n"
                     "> toggle ePTKWJobOverlayImage_PrintPerPage\n"
                     "send(false, true) OverlayOccurance=\"PerPage\"\n"
                     "notify selection OverlayOccurance=\"PerPage\"\n"
                     "> toggle ePTKWJobOverlayImage_Layering\n"
                     "send(false, true) OverlayLayering=\"Underlay\"\n"
                     "notify selection OverlayLayering=\"Underlay\"\n"
                     "> toggle ePTKWJobOverlayImage_PrintPerPage\n"
                     "send(false, true) OverlayOccurance=\"None\"\n"
                     "notify selection OverlayOccurance=\"None\"\n");
    EXPECT_EQ(controls(), "label combo details delete layering perpage");
}

// Details shows "Multiple" when the editor left the multiple form in the model, and sends
// nothing itself.
TEST_F(OverlayTabTest, DetailsSelectsMultipleOnlyWhenTheModelHoldsTheMultipleForm) {
    writeFolder({{"Letterhead", "OVL00001.opa"}}, {"OVL00001.opa"});
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    host().click(L"but_EffDet");
    EXPECT_EQ(selected(), 2);
    setModelValue("OverlayImage", "MultipleOverlayImage");
    host().click(L"but_EffDet");
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(log(), "> click but_EffDet\n> click but_EffDet\n");
}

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
                     "open chrome://base/content/dlg_confirmdelete.xul\n"
                     "  send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" "
                     "OverlayStatus=\"Disabled\"\n"
                     "  notify selection OverlaySel=\"None\"\n"
                     "  send(false, true) OverlayName=\"$IDS_NONE;\"\n"
                     "  notify selection OverlayName=\"$IDS_NONE;\"\n"
                     "  notify selection OverlayImage=\"None\"\n"
                     "  notify selection OverlayStatus=\"Disabled\"\n"
                     "close chrome://base/content/dlg_confirmdelete.xul: accepted\n");
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), indexOf({}));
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
        indexOf({{"Letterhead", "OVL00002.opa"}, {"Other", "OVL00001.opa"}});
    overlayFolder.write("overlays.xml", changed);
    answerOk(confirmPage);
    host().click(L"btn_OvlDel");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), changed);
    EXPECT_TRUE(hasFile("OVL00001.opa"));
    EXPECT_TRUE(hasFile("OVL00002.opa"));
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple\nOther=OVL00002.opa\n");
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
        overlayFolder.write("overlays.xml", indexOf({{"Letterhead", "OVL00001.opa"}}));
        closed.push_back(as.pressOk());
    });
    host().click(L"btn_OvlDel");
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(entries(), "$IDS_NONE;=None\n$IDS_OVL_MULTIPLE;=Multiple (hidden)\n");
    EXPECT_EQ(overlayFolder.read("overlays.xml"), indexOf({}));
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

    // Enabled again, the combo box's own selection (now "None") sets the states.
    setEnableState("OverlayStatus", "Enabled", true);
    host().announce();
    EXPECT_EQ(controls(), "label combo -details -delete -layering -perpage");
    transcript();
}

INSTANTIATE_TEST_SUITE_P(Selection, OverlayStateTest, ::testing::ValuesIn(stateCases),
                         Testing::caseName<StateCase>);

} // namespace
