// The multiple-overlay editor through the loaded module, opened from the tab's "Multiple"
// entry and its Details button on the real pages, over an overlay folder that each test
// builds: the source list, adding, dropping, the master parity rule, page lists, clearing,
// OK, Cancel and Help, and the stored description read back.

#include "dialogs/multioverlay/MultiOverlayDlg.h"

#include "support/BmpWriter.h"
#include "support/CaseName.h"
#include "support/ChromeCopy.h"
#include "support/HostFixture.h"
#include "support/OverlayIndex.h"
#include "support/PageControls.h"
#include "support/PlainText.h"
#include "support/RowPrinter.h"

#include "XUL/User.h"
#include "zelk/BmpImage.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/DefaultPopupMenuData.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::controlAt;
using Testing::findControlIn;
using Testing::PrintTo;

namespace {

const char* const editorPage = "chrome://effect/content/dlg_multipleoverlay.xul";

using Entries = Testing::OverlayEntries;
using Testing::overlayIndexOf;
using Steps = std::function<void(GUI&, User&)>;

// The last part of an image's name: the bitmap file it came from, or "blank" for the
// editor's blank image.
std::string shortName(const StaticImage& image) {
    if (!image.getImage())
        return "none";
    const std::string name = Testing::plain(image.getImage()->getName());
    if (name == "BlankBitmap")
        return "blank";
    return name.substr(name.find_last_of("\\/") + 1);
}

// "name", "-name" when disabled, with "*" after a checked radio.
std::string flagged(const Visible& control, const std::string& name) {
    std::string text = (control.isEnabled() ? "" : "-") + name;
    if (auto* radio = dynamic_cast<const RadioButton*>(&control); radio && radio->isChecked())
        text += "*";
    return text;
}

std::string imageAt(GUI& page, int slot) {
    const std::wstring id = L"img_MulOvl" + std::to_wstring(slot) + L"Image";
    return shortName(controlAt<StaticImage>(page, id.c_str()));
}

// "1 A.bmp All* Even Odd | 2 noi.bmp -Even* -Odd"
std::string masters(GUI& page) {
    std::string text = "1 " + imageAt(page, 1);
    for (const wchar_t* id : {L"rad1_All", L"rad1_Even", L"rad1_Odd"})
        text +=
            " " + flagged(controlAt<RadioButton>(page, id), Testing::plain(WString(id).substr(5)));
    text += " | 2 " + imageAt(page, 2);
    for (const wchar_t* id : {L"rad2_Even", L"rad2_Odd"})
        text +=
            " " + flagged(controlAt<RadioButton>(page, id), Testing::plain(WString(id).substr(5)));
    return text;
}

// "3 B.bmp [1,3] | 4 xx02_NOI.bmp -[] | ..."
std::string manuals(GUI& page) {
    std::string text;
    for (int slot = 3; slot <= 8; ++slot) {
        const std::wstring id = L"edt_MulOvl" + std::to_wstring(slot) + L"Manual";
        const TextBox& box = controlAt<TextBox>(page, id.c_str());
        text += (slot > 3 ? " | " : "") + std::to_string(slot) + " " + imageAt(page, slot) + " " +
                flagged(box, "[" + Testing::plain(box.getText()) + "]");
    }
    return text;
}

std::string buttons(GUI& page) {
    return flagged(controlAt<Button>(page, L"btn_MulOvlAdd"), "add") + " " +
           flagged(controlAt<Button>(page, L"btn_MulOvlAddManual"), "manual") + " " +
           flagged(controlAt<Button>(page, L"ok"), "ok");
}

// Every entry of the source list: label, value, image and whether it is drawn red.
std::string sources(GUI& page) {
    ListData& entries = *controlAt<ListBox>(page, L"lib_MulOvlSource").getListData();
    std::string text;
    for (int index = 0; index < entries.getCount(); ++index) {
        const auto& entry = dynamic_cast<const DefaultListItem&>(entries.getItem(index));
        const std::string image =
            entry.getImage() ? Testing::plain(entry.getImage()->getName()) : "none";
        text +=
            Testing::plain(entry.getLabel()) + "=" + Testing::plain(entry.getValue()) + " " +
            image.substr(image.find_last_of("\\/") + 1) +
            (entry.hasTextColour() && entry.getTextColour() == Colour(255, 0, 0) ? " red" : "") +
            (index == entries.getSelectedIndex() ? " (selected)" : "") + "\n";
    }
    return text;
}

class MultiOverlayTest : public Testing::HostFixture {
protected:
    MultiOverlayTest() {
        setModelValue("OverlaySel", "None");
        setModelValue("OverlayImage", "None");
    }

    // The index and, for each of its files, the overlay and its thumbnail.
    void writeOverlays(const Entries& entries) {
        overlayFolder.write("overlays.xml", overlayIndexOf(entries));
        for (const auto& entry : entries)
            writeOverlay(entry.second, true);
    }
    void writeOverlay(const std::string& fileName, bool withThumbnail) {
        overlayFolder.write(fileName, "overlay " + fileName);
        const std::string::size_type extension = fileName.find(".opa");
        if (withThumbnail && extension != std::string::npos)
            overlayFolder.write(fileName.substr(0, extension) + ".bmp",
                                Testing::BmpWriter(2, 2, 24).write());
    }
    void writeABC() {
        writeOverlays({{"Form A", "A.opa"}, {"Form B", "B.opa"}, {"Form C", "C.opa"}});
    }

    void start() {
        load(EFFECT_MODULE_PATH);
        ASSERT_TRUE(host().isReady());
        transcript();
    }

    // Picks "Multiple" on the tab, which opens the editor, and runs `steps` on it.
    void openFromMultiple(Steps steps) {
        expectPage(editorPage, std::move(steps));
        host().choose(L"cmb_EffOverlay", 1);
    }
    void openFromDetails(Steps steps) {
        expectPage(editorPage, std::move(steps));
        host().click(L"but_EffDet");
    }

    std::string folder() { return Testing::plain(overlayFolder.getFile().getNarrowPath()); }
    // A model value with the overlay folder written as <folder>.
    std::string stored(const std::string& setting) {
        return Testing::withFolderMarked(modelValue(setting), folder());
    }
    // The transcript with the folder written as <folder> (a "\" of a value shows as "\\").
    std::string log() { return Testing::transcriptWithFolderMarked(transcript(), folder()); }
};

const char* const emptyManuals = "3 xx02_NOI.bmp -[] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | "
                                 "6 xx02_NOI.bmp -[] | 7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[]";
const char* const emptyMasters = "1 xx02_NOI.bmp -All* -Even -Odd | 2 xx02_NOI.bmp -Even* -Odd";

// ---- Opening, the source list, OK, Cancel and Help

TEST_F(MultiOverlayTest, TheSourceListHoldsTheTabsOverlaysWithTheirThumbnailsInRed) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        seen = {sources(page), masters(page), manuals(page), buttons(page)};
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Form A=A.opa A.bmp red (selected)\nForm B=B.opa B.bmp red\n"
                        "Form C=C.opa C.bmp red\n",
                        emptyMasters, emptyManuals, "add manual -ok"}));
}

// Picking "Multiple" with nothing stored and cancelling switches the overlay off; once a set
// is stored, a cancel sends nothing whatever was changed.
TEST_F(MultiOverlayTest, CancelSwitchesOffOnlyAMultipleChoiceWithNothingStored) {
    writeABC();
    start();
    openFromMultiple([](GUI&, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.pressCancel();
    });
    EXPECT_EQ(log(), "> choose cmb_EffOverlay 1\n"
                     "  send(false, true) OverlaySel=\"Multiple\"\n"
                     "  notify selection OverlaySel=\"Multiple\"\n"
                     "    send(false, true) OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
                     "    notify selection OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
                     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                     "    send(false, true) OverlaySel=\"None\" OverlayImage=\"None\" "
                     "OverlayStatus=\"Disabled\"\n"
                     "    notify selection OverlaySel=\"None\"\n"
                     "      send(false, true) OverlayName=\"$IDS_NONE;\"\n"
                     "      notify selection OverlayName=\"$IDS_NONE;\"\n"
                     "    notify selection OverlayStatus=\"Disabled\"\n"
                     "  close chrome://effect/content/dlg_multipleoverlay.xul: cancelled\n");

    openFromMultiple([](GUI&, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.pressOk();
    });
    transcript();
    const std::string before = settings();
    openFromDetails([](GUI&, User& as) {
        as.click(L"but_MulOvlClear");
        as.pressCancel();
    });
    EXPECT_EQ(log(), "> click but_EffDet\n"
                     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                     "  close chrome://effect/content/dlg_multipleoverlay.xul: cancelled\n");
    EXPECT_EQ(settings(), before);
}

TEST_F(MultiOverlayTest, OkWithOneMasterSendsTheFiveSettingsAndTheTabFollows) {
    writeABC();
    start();
    openFromMultiple([](GUI&, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.pressOk();
    });
    EXPECT_EQ(log(), "> choose cmb_EffOverlay 1\n"
                     "  send(false, true) OverlaySel=\"Multiple\"\n"
                     "  notify selection OverlaySel=\"Multiple\"\n"
                     "    send(false, true) OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
                     "    notify selection OverlayName=\"$IDS_OVL_MULTIPLE;\"\n"
                     "  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                     "    send(false, true) OverlaySel=\"Multiple\" OverlayStatus=\"Enabled\" "
                     "OverlayImage=\"MultipleOverlayImage\" "
                     "OverlaySourceFileName=\"<folder>\\\\A.opa;All$\" "
                     "MultipleOverlayDetails=\"A.opa;All$;$;$;$;$;$;$;$\"\n"
                     "    notify selection OverlayStatus=\"Enabled\"\n"
                     "    notify selection OverlayImage=\"MultipleOverlayImage\"\n"
                     "    notify selection OverlaySourceFileName=\"<folder>\\\\A.opa;All$\"\n"
                     "    notify selection MultipleOverlayDetails=\"A.opa;All$;$;$;$;$;$;$;$\"\n"
                     "  close chrome://effect/content/dlg_multipleoverlay.xul: accepted\n");
}

TEST_F(MultiOverlayTest, HelpShowsTheEditorsTopicAndLeavesItOpen) {
    writeABC();
    start();
    openFromMultiple([](GUI&, User& as) {
        as.pressHelp();
        as.pressCancel();
    });
    const std::string text = transcript();
    EXPECT_NE(text.find("  open chrome://effect/content/dlg_multipleoverlay.xul\n"
                        "    help file=\"chrome://base/locale/help.chm\" topic=\"5100\"\n"),
              std::string::npos)
        << text;
}

// ---- Add, AddManual and drops

TEST_F(MultiOverlayTest, AddFillsMaster1OnAllPagesThenMaster2OnEvenPagesThenNothing) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.choose(L"lib_MulOvlSource", 1);
        as.click(L"btn_MulOvlAdd");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.choose(L"lib_MulOvlSource", 2);
        as.click(L"btn_MulOvlAdd");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressOk();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 B.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd / add manual ok",
                        "1 B.bmp All* Even Odd | 2 C.bmp Even* Odd / -add manual ok",
                    }));
    EXPECT_EQ(stored("MultipleOverlayDetails"), "B.opa;All$C.opa;Even$;$;$;$;$;$;$");
    EXPECT_EQ(stored("OverlaySourceFileName"), "<folder>\\B.opa;All$<folder>\\C.opa;Even$");
}

// AddManual takes the first empty manual slot in order, skipping one that a drop filled;
// once all six are filled it is disabled, and clearing any of them enables it again.
TEST_F(MultiOverlayTest, AddManualFillsTheManualSlotsInOrderAndIsDisabledWhenAllAreFilled) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.drop(L"lib_MulOvlSource", 2, L"img_MulOvl4Image");
        as.click(L"btn_MulOvlAddManual");
        as.choose(L"lib_MulOvlSource", 1);
        as.click(L"btn_MulOvlAddManual");
        seen.push_back(manuals(page) + " / " + buttons(page));
        for (int more = 0; more < 3; ++more)
            as.click(L"btn_MulOvlAddManual");
        seen.push_back(manuals(page) + " / " + buttons(page));
        as.choosePopupValue(L"img_MulOvl5Image", L"clear");
        seen.push_back(manuals(page) + " / " + buttons(page));
        as.click(L"btn_MulOvlAddManual");
        seen.push_back(manuals(page) + " / " + buttons(page));
        as.pressCancel();
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "3 A.bmp [] | 4 C.bmp [] | 5 B.bmp [] | 6 xx02_NOI.bmp -[] | "
                  "7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[] / add manual ok",
                  "3 A.bmp [] | 4 C.bmp [] | 5 B.bmp [] | 6 B.bmp [] | 7 B.bmp [] | 8 B.bmp [] "
                  "/ add -manual ok",
                  "3 A.bmp [] | 4 C.bmp [] | 5 blank -[] | 6 B.bmp [] | 7 B.bmp [] | 8 B.bmp [] "
                  "/ add manual ok",
                  "3 A.bmp [] | 4 C.bmp [] | 5 B.bmp [] | 6 B.bmp [] | 7 B.bmp [] | 8 B.bmp [] "
                  "/ add -manual ok",
              }));
}

// A drop on a filled slot replaces its file and keeps its pages.
TEST_F(MultiOverlayTest, FillingMaster2BeforeMaster1KeepsItOnEvenPagesWithBothRadios) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.drop(L"lib_MulOvlSource", 1, L"img_MulOvl2Image");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.drop(L"lib_MulOvlSource", 0, L"img_MulOvl1Image");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.toggle(L"rad1_Odd");
        as.drop(L"lib_MulOvlSource", 2, L"img_MulOvl1Image");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressOk();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 xx02_NOI.bmp -All* -Even -Odd | 2 B.bmp Even* Odd / add manual ok",
                        "1 A.bmp All* Even Odd | 2 B.bmp Even* Odd / -add manual ok",
                        "1 C.bmp All Even Odd* | 2 B.bmp Even* -Odd / -add manual ok",
                    }));
    EXPECT_EQ(stored("MultipleOverlayDetails"), "C.opa;Odd$B.opa;Even$;$;$;$;$;$;$");
}

// ---- The master parity rule

struct ParityCase {
    const char* name;
    std::vector<const wchar_t*> radios;
    const char* masters;
    const char* details;
};

const ParityCase parityCases[] = {
    {"master 1 on even pages puts master 2 on odd ones",
     {L"rad1_Even"},
     "1 A.bmp All Even* Odd | 2 B.bmp -Even Odd*",
     "A.opa;Even$B.opa;Odd$"},
    {"master 1 on odd pages puts master 2 on even ones",
     {L"rad1_Odd"},
     "1 A.bmp All Even Odd* | 2 B.bmp Even* -Odd",
     "A.opa;Odd$B.opa;Even$"},
    {"back to all pages keeps master 2 and frees both radios",
     {L"rad1_Even", L"rad1_All"},
     "1 A.bmp All* Even Odd | 2 B.bmp Even Odd*",
     "A.opa;All$B.opa;Odd$"},
    {"master 2 chooses freely under all pages",
     {L"rad2_Odd"},
     "1 A.bmp All* Even Odd | 2 B.bmp Even Odd*",
     "A.opa;All$B.opa;Odd$"},
    {"from even to odd pages flips master 2 again",
     {L"rad1_Even", L"rad1_Odd"},
     "1 A.bmp All Even Odd* | 2 B.bmp Even* -Odd",
     "A.opa;Odd$B.opa;Even$"},
};

class ParityTest : public MultiOverlayTest, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(ParityTest, MastersStayOnOppositeParities) {
    const ParityCase& row = GetParam();
    writeABC();
    start();
    std::string seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.choose(L"lib_MulOvlSource", 1);
        as.click(L"btn_MulOvlAdd");
        for (const wchar_t* radio : row.radios)
            as.toggle(radio);
        seen = masters(page);
        as.pressOk();
    });
    EXPECT_EQ(seen, row.masters);
    EXPECT_EQ(stored("MultipleOverlayDetails"), std::string(row.details) + ";$;$;$;$;$;$");
}

INSTANTIATE_TEST_SUITE_P(Radios, ParityTest, ::testing::ValuesIn(parityCases),
                         Testing::caseName<ParityCase>);

// ---- Page lists

struct PageListCase {
    const char* name;
    const wchar_t* typed;
    const char* shown;
};

const PageListCase pageListCases[] = {
    {"pages and ranges", L"1,3-5", "1,3-5"},
    {"digits only", L"12", "12"},
    {"emptied", L"", ""},
    {"a letter", L"1,a", "2"},
    {"a blank", L"1, 3", "2"},
    {"a semicolon", L"1;3", "2"},
    {"a record mark", L"1$", "2"},
    // Order and ranges are the printing side's to check.
    {"a range backwards", L"5-3,,", "5-3,,"},
};

class PageListTest : public MultiOverlayTest, public ::testing::WithParamInterface<PageListCase> {};

TEST_P(PageListTest, OnlyDigitsCommasAndHyphensBecomeTheSlotsPages) {
    const PageListCase& row = GetParam();
    writeABC();
    start();
    std::string shown;
    openFromMultiple([&](GUI& page, User& as) {
        as.click(L"btn_MulOvlAddManual");
        as.type(L"edt_MulOvl3Manual", L"2");
        as.type(L"edt_MulOvl3Manual", row.typed);
        shown = Testing::plain(controlAt<TextBox>(page, L"edt_MulOvl3Manual").getText());
        as.pressOk();
    });
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(stored("MultipleOverlayDetails"),
              ";$;$A.opa;" + std::string(row.shown) + "$;$;$;$;$;$");
    EXPECT_EQ(stored("OverlaySourceFileName"),
              *row.shown ? "<folder>\\A.opa;" + std::string(row.shown) + "$" : std::string());
}

INSTANTIATE_TEST_SUITE_P(Typed, PageListTest, ::testing::ValuesIn(pageListCases),
                         Testing::caseName<PageListCase>);

// ---- Clearing

TEST_F(MultiOverlayTest, ClearingMaster1WithBothFilledEnablesAddAndFreesMaster2) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.click(L"btn_MulOvlAdd");
        as.toggle(L"rad1_Even");
        as.chooseValue(L"cmb_MulOvlGroupsToClear", L"ClearMaster1");
        as.click(L"but_MulOvlClear");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.click(L"btn_MulOvlAdd");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressOk();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 blank -All* -Even -Odd | 2 A.bmp Even Odd* / add manual ok",
                        "1 A.bmp All* Even Odd | 2 A.bmp Even Odd* / -add manual ok",
                    }));
    EXPECT_EQ(stored("MultipleOverlayDetails"), "A.opa;All$A.opa;Odd$;$;$;$;$;$;$");
}

// The popup entry on an empty slot puts its controls into the empty state again; clearing
// the last filled slot disables OK, and the next fill enables it.
TEST_F(MultiOverlayTest, ClearingByPopupAndByGroupEmptiesSlotsAndOkFollows) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.choosePopupValue(L"img_MulOvl2Image", L"clear");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.drop(L"lib_MulOvlSource", 1, L"img_MulOvl6Image");
        as.type(L"edt_MulOvl6Manual", L"7");
        seen.push_back(manuals(page) + " / " + buttons(page));
        as.chooseValue(L"cmb_MulOvlGroupsToClear", L"ClearManual4");
        as.click(L"but_MulOvlClear");
        seen.push_back(manuals(page) + " / " + buttons(page));
        as.drop(L"lib_MulOvlSource", 0, L"img_MulOvl1Image");
        seen.push_back(buttons(page));
        as.choosePopupValue(L"img_MulOvl1Image", L"clear");
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressCancel();
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  std::string(emptyMasters) + " / add manual -ok",
                  "3 xx02_NOI.bmp -[] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | 6 B.bmp [7] | "
                  "7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[] / add manual ok",
                  "3 xx02_NOI.bmp -[] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | 6 blank -[] | "
                  "7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[] / add manual -ok",
                  "add manual ok",
                  "1 blank -All* -Even -Odd | 2 xx02_NOI.bmp -Even* -Odd / add manual -ok",
              }));
}

// ---- The stored description

// A fixed layout: master 1 on odd pages, master 2 on even ones, and a manual slot without a
// page list, which the source list leaves out.
const char* const fixedLayout = "A.opa;Odd$B.opa;Even$C.opa;$;$;$;$;$;$";

TEST_F(MultiOverlayTest, AFixedLayoutWritesTheGoldenDescriptionAndSourceList) {
    writeABC();
    start();
    openFromMultiple([](GUI&, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.choose(L"lib_MulOvlSource", 1);
        as.click(L"btn_MulOvlAdd");
        as.toggle(L"rad1_Odd");
        as.choose(L"lib_MulOvlSource", 2);
        as.click(L"btn_MulOvlAddManual");
        as.pressOk();
    });
    EXPECT_EQ(stored("MultipleOverlayDetails"), fixedLayout);
    EXPECT_EQ(stored("OverlaySourceFileName"), "<folder>\\A.opa;Odd$<folder>\\B.opa;Even$");
}

struct ReadBackCase {
    const char* name;
    int tabEntry; // the tab's entry when the editor opens
    const char* masters;
    const char* sources;
};

const ReadBackCase readBackCases[] = {
    {"with the tab on multiple", 1, "1 A.bmp All Even Odd* | 2 B.bmp Even* -Odd",
     "Form A=A.opa A.bmp red (selected)\nForm B=B.opa B.bmp red\nForm C=C.opa C.bmp red\n"},
    // The tab's own choice is the newer one: master 1 shows it on the stored pages.
    {"with the tab on an overlay", 4, "1 C.bmp All Even Odd* | 2 B.bmp Even* -Odd",
     "Form A=A.opa A.bmp red\nForm B=B.opa B.bmp red\nForm C=C.opa C.bmp red (selected)\n"},
};

class ReadBackTest : public MultiOverlayTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(ReadBackTest, TheStoredDescriptionRefillsTheSlots) {
    const ReadBackCase& row = GetParam();
    writeABC();
    setModelValue("MultipleOverlayDetails", fixedLayout);
    start();
    host().choose(L"cmb_EffOverlay", 4);
    if (row.tabEntry == 1)
        control<ComboBox>("cmb_EffOverlay")->getListData()->select(1);
    std::vector<std::string> seen;
    openFromDetails([&](GUI& page, User& as) {
        seen = {masters(page), manuals(page), buttons(page), sources(page)};
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        row.masters,
                        "3 C.bmp [] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | "
                        "6 xx02_NOI.bmp -[] | 7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[]",
                        "-add manual ok", row.sources}));
}

INSTANTIATE_TEST_SUITE_P(Tab, ReadBackTest, ::testing::ValuesIn(readBackCases),
                         Testing::caseName<ReadBackCase>);

// A description the editor cannot stand behind opens it as an empty one does: master 1 on
// the tab's overlay, or nothing. Stored descriptions come from profiles, tickets and other
// programs, so every part of one is checked.
struct DescriptionCase {
    const char* name;
    const char* details;
    const char* masters;
    const char* manuals;
};

const char* const presetMasters = "1 B.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd";

// Records beyond the eighth are ignored, but not without end.
const std::string oversized = "A.opa;Odd$" + std::string(20000, '$');

const DescriptionCase descriptionCases[] = {
    {"a missing file", "A.opa;All$Gone.opa;Even$;$;$;$;$;$;$", presetMasters, emptyManuals},
    {"a ninth record naming a missing file", "A.opa;Odd$;$;$;$;$;$;$;$Gone.opa;1$", presetMasters,
     emptyManuals},
    {"a ninth record naming a stored overlay", "A.opa;Odd$;$;$;$;$;$;$;$C.opa;x$",
     "1 B.bmp All Even Odd* | 2 xx02_NOI.bmp -Even* -Odd", emptyManuals},
    // The tab's overlay does not replace an empty first record.
    {"an empty first record", ";$A.opa;Odd$;$;$;$;$;$;$",
     "1 xx02_NOI.bmp -All* -Even -Odd | 2 A.bmp Even Odd*", emptyManuals},
    {"an occurrence without an image", ";Odd$;Even$;1-2$;$;$;$;$;$",
     "1 xx02_NOI.bmp -All* -Even -Odd | 2 xx02_NOI.bmp -Even* -Odd", emptyManuals},
    {"a short description", "A.opa;Even$", "1 B.bmp All Even* Odd | 2 xx02_NOI.bmp -Even* -Odd",
     emptyManuals},
    // Faults: names that reach outside the folder or are not stored overlays, and occurrences
    // that the slot cannot hold.
    {"a path", "..\\A.opa;All$", presetMasters, emptyManuals},
    {"a folder", "sub/A.opa;All$", presetMasters, emptyManuals},
    {"a drive", "C:A.opa;All$", presetMasters, emptyManuals},
    {"dot dot", ";$..;Even$", presetMasters, emptyManuals},
    {"a file that is not a stored overlay", ";$overlays.xml;Even$", presetMasters, emptyManuals},
    {"master 1 on other pages", "A.opa;Sometimes$", presetMasters, emptyManuals},
    {"master 2 on all pages", ";$A.opa;All$", presetMasters, emptyManuals},
    {"a manual slot with a letter", ";$;$A.opa;1,x$", presetMasters, emptyManuals},
    {"a record without a separator", "A.opa$", presetMasters, emptyManuals},
    {"over the size cap", oversized.c_str(), presetMasters, emptyManuals},
    {"inner empty records", ";$$A.opa;1$",
     "1 xx02_NOI.bmp -All* -Even -Odd | 2 xx02_NOI.bmp -Even* -Odd",
     "3 A.bmp [1] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | 6 xx02_NOI.bmp -[] | "
     "7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[]"},
};

class DescriptionTest : public MultiOverlayTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTest, OnlyAValidDescriptionFillsTheSlots) {
    const DescriptionCase& row = GetParam();
    writeABC();
    setModelValue("MultipleOverlayDetails", row.details);
    start();
    host().choose(L"cmb_EffOverlay", 3);
    std::vector<std::string> seen;
    openFromDetails([&](GUI& page, User& as) {
        seen = {masters(page), manuals(page)};
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{row.masters, row.manuals}));
}

INSTANTIATE_TEST_SUITE_P(Stored, DescriptionTest, ::testing::ValuesIn(descriptionCases),
                         Testing::caseName<DescriptionCase>);

// The description was once split as narrow text, which made a stored set with a name
// outside ASCII vanish.
TEST_F(MultiOverlayTest, NamesOutsideAsciiRoundTrip) {
    writeOverlays({{"Brief", "Brief\xC3\xBC.opa"}, {"Logo", "\xE6\x97\xA5.opa"}});
    start();
    openFromMultiple([](GUI&, User& as) {
        as.click(L"btn_MulOvlAdd");
        as.choose(L"lib_MulOvlSource", 1);
        as.click(L"btn_MulOvlAddManual");
        as.type(L"edt_MulOvl3Manual", L"2-4");
        as.pressOk();
    });
    const std::string details = "Brief\xC3\xBC.opa;All$;$\xE6\x97\xA5.opa;2-4$;$;$;$;$;$";
    EXPECT_EQ(stored("MultipleOverlayDetails"), details);
    std::vector<std::string> seen;
    openFromDetails([&](GUI& page, User& as) {
        seen = {masters(page), manuals(page)};
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 Brief\xC3\xBC.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd",
                        "3 \xE6\x97\xA5.bmp [2-4] | 4 xx02_NOI.bmp -[] | 5 xx02_NOI.bmp -[] | "
                        "6 xx02_NOI.bmp -[] | 7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[]"}));
}

// ---- Restore defaults

// The tab's restore-all-defaults reaches the next editor only, which opens on the tab's
// overlay; the editor's own button does the same and resets the group to clear.
TEST_F(MultiOverlayTest, RestoreDefaultsOpensOnTheTabsOverlayOnce) {
    writeABC();
    setModelValue("MultipleOverlayDetails", fixedLayout);
    start();
    host().choose(L"cmb_EffOverlay", 3);
    host().click(L"but_ResAllDef");
    std::vector<std::string> seen;
    auto look = [&](GUI& page, User& as) {
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressCancel();
    };
    openFromDetails(look);
    openFromDetails(look);
    openFromDetails([&](GUI& page, User& as) {
        as.chooseValue(L"cmb_MulOvlGroupsToClear", L"ClearManual2");
        as.click(L"but_MulOvlRestDef");
        seen.push_back(masters(page) + " / " + manuals(page) + " / " + buttons(page) + " / " +
                       Testing::plain(controlAt<ComboBox>(page, L"cmb_MulOvlGroupsToClear")
                                          .getListData()
                                          ->getSelectedItem()
                                          .getValue()));
        as.pressCancel();
    });
    // Slots that the stored set had filled show the blank image once cleared.
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "1 B.bmp All* Even Odd | 2 blank -Even* -Odd / add manual ok",
            "1 B.bmp All Even Odd* | 2 B.bmp Even* -Odd / -add manual ok",
            "1 B.bmp All* Even Odd | 2 blank -Even* -Odd / 3 blank -[] | 4 xx02_NOI.bmp -[] | "
            "5 xx02_NOI.bmp -[] | 6 xx02_NOI.bmp -[] | 7 xx02_NOI.bmp -[] | 8 xx02_NOI.bmp -[] "
            "/ add manual ok / ClearMaster1",
        }));
    EXPECT_EQ(stored("MultipleOverlayDetails"), fixedLayout);
}

// ---- Faults mended

// Names that a record cannot carry were offered and then lost on OK; they are left out.
TEST_F(MultiOverlayTest, OverlaysWhoseNameARecordCannotCarryAreNotOffered) {
    writeOverlays({{"Semi", "A;B.opa"}, {"Dollar", "C$.opa"}, {"Plain", "D.opa"}});
    start();
    std::string seen;
    openFromMultiple([&](GUI& page, User& as) {
        seen = sources(page);
        as.pressCancel();
    });
    EXPECT_EQ(seen, "Plain=D.opa D.bmp red (selected)\n");
}

// The tab's overlay was looked up by its position, shifted by the entries left out, and
// master 1 took the wrong overlay.
TEST_F(MultiOverlayTest, TheTabsOverlayIsFoundByNameWhenEntriesWereLeftOut) {
    writeOverlays({{"Semi", "A;B.opa"}, {"Plain", "D.opa"}, {"Other", "E.opa"}});
    start();
    host().choose(L"cmb_EffOverlay", 3);
    std::vector<std::string> seen;
    openFromDetails([&](GUI& page, User& as) {
        seen = {masters(page), sources(page)};
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 D.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd",
                        "Plain=D.opa D.bmp red (selected)\nOther=E.opa E.bmp red\n"}));
}

// The thumbnail was searched for ".opa" in the folder's name as well, and a name with a
// path could load a bitmap from elsewhere.
TEST_F(MultiOverlayTest, ThumbnailsComeOnlyFromBesideTheOverlayInTheOverlayFolder) {
    writeOverlay("A.opa", true);
    const WString folder = overlayFolder.getFile().getPath();
    struct Case {
        const char* name;
        WString folder;
        WString file;
        const char* image;
    };
    overlayFolder.write("x.opa.d/T.opa", "overlay");
    overlayFolder.write("x.opa.d/T.bmp", Testing::BmpWriter(2, 2, 24).write());
    const WString inner = (overlayFolder / "x.opa.d").getPath();
    const std::vector<Case> cases = {
        {"beside the overlay", folder, L"A.opa", "A.bmp"},
        {"a name in capitals", folder, L"A.OPA", "ovl_error.bmp"},
        {"another extension", folder, L"A.ovl", "ovl_error.bmp"},
        {"no thumbnail", folder, L"B.opa", "ovl_error.bmp"},
        {"a folder holding .opa", inner, L"T.opa", "T.bmp"},
        {"a path out of the folder", inner, L"..\\A.opa", "ovl_error.bmp"},
    };
    start();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SmartPtr<Image> image = MultiOverlayDlg::loadThumbnail(host(), row.folder, row.file);
        ASSERT_TRUE(image);
        const std::string name = Testing::plain(image->getName());
        EXPECT_EQ(name.substr(name.find_last_of("\\/") + 1), row.image);
    }
}

} // namespace

namespace {

// A drop was taken with whatever it carried, or half applied when it carried no image: the
// radios of master 1 opened on an empty slot. Only image data with the index of a source
// entry fills a slot, and then with that entry's own image and file.
struct DropCase {
    const char* name;
    bool withImage;
    int sourceIndex;
    const char* masters;
};

const DropCase dropCases[] = {
    {"a source entry", true, 1, "1 B.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd"},
    {"no image", false, 1, emptyMasters},
    {"no source entry", true, -1, emptyMasters},
    {"an index past the list", true, 3, emptyMasters},
};

class DropTest : public MultiOverlayTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, OnlyASourceEntryWithItsImageFillsASlot) {
    const DropCase& row = GetParam();
    writeABC();
    start();
    std::string seen;
    openFromMultiple([&](GUI& page, User& as) {
        SmartPtr<RefCount> data;
        if (row.withImage)
            data = makeCounted<BmpImage>(WString(L"Foreign"), 1, 1, Colour(0, 0, 0));
        User::drop(controlAt<StaticImage>(page, L"img_MulOvl1Image"), data, row.sourceIndex);
        seen = masters(page) + " / " + buttons(page);
        as.pressCancel();
    });
    EXPECT_EQ(seen, row.masters + std::string(row.sourceIndex == 1 && row.withImage
                                                  ? " / add manual ok"
                                                  : " / add manual -ok"));
}

INSTANTIATE_TEST_SUITE_P(Data, DropTest, ::testing::ValuesIn(dropCases),
                         Testing::caseName<DropCase>);

// Add and AddManual read the selected source entry, which may be none: the source list may
// be empty, or the user's selection gone.
struct NoSourceCase {
    const char* name;
    Entries overlays;
};

const NoSourceCase noSourceCases[] = {
    {"no sources", {{"Semi", "A;B.opa"}}},
    {"no selection", {{"Form A", "A.opa"}, {"Form B", "B.opa"}}},
};

class NoSourceTest : public MultiOverlayTest, public ::testing::WithParamInterface<NoSourceCase> {};

TEST_P(NoSourceTest, AddAndAddManualChangeNothing) {
    writeOverlays(GetParam().overlays);
    start();
    std::string seen;
    openFromMultiple([&](GUI& page, User& as) {
        controlAt<ListBox>(page, L"lib_MulOvlSource").getListData()->select(-1);
        as.click(L"btn_MulOvlAdd");
        as.click(L"btn_MulOvlAddManual");
        seen = masters(page) + " / " + manuals(page) + " / " + buttons(page);
        as.pressCancel();
    });
    EXPECT_EQ(seen, std::string(emptyMasters) + " / " + emptyManuals + " / add manual -ok");
}

INSTANTIATE_TEST_SUITE_P(Add, NoSourceTest, ::testing::ValuesIn(noSourceCases),
                         Testing::caseName<NoSourceCase>);

// Menus from elsewhere: an index outside the menu and any entry but "clear" do nothing.
TEST_F(MultiOverlayTest, APopupChoiceOtherThanClearChangesNothing) {
    writeABC();
    start();
    std::vector<std::string> seen;
    openFromMultiple([&](GUI& page, User& as) {
        as.click(L"btn_MulOvlAdd");
        StaticImage& image = controlAt<StaticImage>(page, L"img_MulOvl1Image");
        SmartPtr<DefaultPopupMenuData> other = makeCounted<DefaultPopupMenuData>();
        other->addEntry(L"Keep", L"keep");
        const SmartPtr<StaticImage> source(&image);
        image.getPopupMenuSignal().raise(
            PopupMenuDataEventArg(source, image.getPopupMenuData(), 1));
        image.getPopupMenuSignal().raise(
            PopupMenuDataEventArg(source, image.getPopupMenuData(), -1));
        image.getPopupMenuSignal().raise(PopupMenuDataEventArg(source, other, 0));
        seen.push_back(masters(page) + " / " + buttons(page));
        as.pressCancel();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1 A.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd "
                                              "/ add manual ok"}));
}

// A page without a control that the rules use was shown half wired.
TEST_F(MultiOverlayTest, APageWithoutAControlTheRulesNeedOpensNothing) {
    Testing::ChromeCopy chrome(EFFECT_CHROME_ROOT);
    chrome.dropIds("effect/content/dlg_multipleoverlay.xul", {"rad2_Odd"});
    setChromeRoot(chrome.getRoot());
    writeABC();
    setModelValue("MultipleOverlayDetails", fixedLayout);
    start();
    host().choose(L"cmb_EffOverlay", 2);
    transcript();
    const std::string before = settings();
    host().click(L"but_EffDet");
    const std::string message = "chrome://effect/content/dlg_multipleoverlay.xul lacks the control "
                                "\"rad2_Odd\"; the multiple-overlay editor is not shown";
    EXPECT_EQ(transcript(), "> click but_EffDet\n  page error: " + message + "\n");
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(errors(), (std::vector<std::string>{"page: " + message}));
}

} // namespace

namespace {

// Each allocation that OK makes before the host has the transition, refused in turn: OK
// sends nothing and keeps the editor open with its slots, and an Add after it still works.
// Once the transition reaches the host, what a refusal does there is the host's.
TEST_F(MultiOverlayTest, ARefusedAllocationInsideOkSendsNothingAndKeepsTheSlots) {
    writeABC();
    start();
    openFromMultiple([&](GUI& page, User& as) {
        as.click(L"btn_MulOvlAdd");
        transcript();
        for (std::size_t granted = 0;; ++granted) {
            const std::string before = settings();
            failAllocationsAfter(granted, 1);
            // A refusal in the host's own part of the press may escape to the script.
            try {
                as.pressOk();
            } catch (const std::bad_alloc&) {
            }
            failNextAllocations(0);
            if (transcript().find("send(") != std::string::npos)
                break;
            EXPECT_EQ(settings(), before) << "after " << granted << " allocations";
            EXPECT_EQ(masters(page), granted == 0
                                         ? "1 A.bmp All* Even Odd | 2 xx02_NOI.bmp -Even* -Odd"
                                         : "1 A.bmp All* Even Odd | 2 A.bmp Even* Odd");
            if (granted == 0) {
                as.click(L"btn_MulOvlAdd");
                EXPECT_EQ(buttons(page), "-add manual ok");
            }
        }
        if (findControlIn<Button>(page, L"ok"))
            as.pressOk();
    });
    EXPECT_EQ(stored("MultipleOverlayDetails"), "A.opa;All$A.opa;Even$;$;$;$;$;$;$");
    errors();
}

} // namespace
