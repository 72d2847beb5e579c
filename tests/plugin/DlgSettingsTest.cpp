// Record lists: the user file made from the chrome default on first use, filling a combo
// box, look-ups by shown name, new ids, removal and the damaged or missing files.

#include "plugin/DlgSettings.h"

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/Printers.h"

#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Memory.h"
#include "zelk/Services/Resource.h"
#include "zelk/Text.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/GUI.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <new>
#include <set>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

const char* const listFile = "list.xml";
const wchar_t* const watermarkDefaults = L"chrome://effect/content/effect.xml";
const wchar_t* const styleDefaults = L"chrome://effect/content/hsp.xml";

// A list as the user's folder may hold it: the none record, plain and translated labels, a
// record without a label and one whose label is empty.
const char* const userList = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="0">
    <property key="label" value="$IDS_NONE;"/>
    <property key="value" value="0"/>
  </property>
  <property key="w1">
    <property key="label" value="Draft copy"/>
    <property key="value" value="w1"/>
  </property>
  <property key="w2">
    <property key="label" value="$IDS_HSPSTR_STYLE1;"/>
    <property key="value" value="w2"/>
  </property>
  <property key="w3">
    <property key="value" value="w3"/>
  </property>
  <property key="w4">
    <property key="label"/>
    <property key="value" value="w4"/>
  </property>
</properties>
)";

// "WM_", then five runs of upper-case hexadecimal digits joined by "_": the time in seconds,
// two 16-bit numbers, two bytes and six bytes, each without leading zeros.
bool hasIdForm(const String& id) {
    if (id.rfind("WM_", 0) != 0)
        return false;
    const std::size_t longest[] = {8, 4, 4, 4, 12};
    const std::size_t shortest[] = {1, 1, 1, 2, 6};
    std::size_t part = 0;
    std::size_t length = 0;
    for (std::size_t i = 3; i <= id.size(); ++i) {
        if (i == id.size() || id[i] == '_') {
            if (part >= 5 || length < shortest[part] || length > longest[part])
                return false;
            ++part;
            length = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(id[i])) && (id[i] < 'A' || id[i] > 'F'))
            return false;
        ++length;
    }
    return part == 5;
}

class DlgSettingsTest : public Testing::HostFixture {
protected:
    // The lists need the host's resource library, which the host makes when it loads the
    // plug-in; in a mode without a tab the plug-in stays out of the way.
    void SetUp() override {
        host().setUIMode("Other");
        load(EFFECT_MODULE_PATH);
        gui = SmartPtr<GUI>(new GUI(host().getLibrary()));
        ASSERT_TRUE(gui->addPage(L"chrome://effect/content/tab_effect.xul"));
    }

    SmartPtr<DlgSettings> list(const wchar_t* defaultUrl = watermarkDefaults) {
        return Zelk::makeCounted<DlgSettings>(gui, userFolder / listFile, WString(defaultUrl),
                                              &host());
    }
    SmartPtr<DlgSettings> userListOf(const char* bytes = userList) {
        userFolder.write(listFile, bytes);
        return list();
    }
    SmartPtr<DefaultListData> comboEntries(const wchar_t* id = L"lst_selectedWatermark") {
        SmartPtr<ComboBox> combo = checkedCast<ComboBox>(gui->getElement(id));
        return checkedCast<DefaultListData>(combo->getListData());
    }
    std::string chromeFile(const char* relative) {
        SmartPtr<Services::Resource> resource =
            host().getLibrary()->getResourceLoader()->load(String(relative));
        return std::string(resource->getBytes().data(), resource->getBytes().size());
    }

    SmartPtr<GUI> gui;
};

// ---- The user file ---------------------------------------------------------------------

TEST_F(DlgSettingsTest, FirstUseCopiesTheDefaultIntoTheUserFolder) {
    ASSERT_FALSE((userFolder / listFile).exists());
    SmartPtr<DlgSettings> first = list();
    EXPECT_EQ(userFolder.read(listFile), chromeFile("chrome://effect/content/effect.xml"));
    EXPECT_TRUE(first->getRoot().exists("0"));

    // From then on the user file is the list, whatever the default holds.
    userFolder.write(listFile, userList);
    SmartPtr<DlgSettings> second = list();
    EXPECT_TRUE(second->getRoot().exists("w1"));
    EXPECT_FALSE(second->getRoot().exists("1"));
}

TEST_F(DlgSettingsTest, SavingALoadedListKeepsItsBytes) {
    userListOf()->save();
    EXPECT_EQ(userFolder.read(listFile), userList);
}

// Regression: a damaged user file stopped the tab's set-up, and the next save overwrote it.
TEST_F(DlgSettingsTest, DamagedUserFileIsKeptAsideAndTheListStartsFromTheDefault) {
    struct Damage {
        const char* name;
        void (*make)(const Testing::TemporaryFolder& folder);
    };
    const Damage damages[] = {
        {"not a document",
         [](const Testing::TemporaryFolder& folder) { folder.write(listFile, "<properties"); }},
        {"another document",
         [](const Testing::TemporaryFolder& folder) { folder.write(listFile, "<html/>"); }},
        {"a folder in its place",
         [](const Testing::TemporaryFolder& folder) {
             folder.write(std::string(listFile) + "/inside", "x");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        (userFolder / (std::string(listFile) + ".bad")).remove();
        (userFolder / listFile).remove();
        damage.make(userFolder);
        const bool wasFolder = (userFolder / listFile).isDirectory();
        const std::string before = wasFolder ? "" : userFolder.read(listFile);

        SmartPtr<DlgSettings> settings;
        ASSERT_NO_THROW(settings = list());
        EXPECT_TRUE(settings->getRoot().exists("0"));
        EXPECT_EQ(userFolder.read(listFile), chromeFile("chrome://effect/content/effect.xml"));
        const File kept = userFolder / (std::string(listFile) + ".bad");
        ASSERT_TRUE(kept.exists());
        if (wasFolder)
            EXPECT_EQ(userFolder.read(std::string(listFile) + ".bad/inside"), "x");
        else
            EXPECT_EQ(userFolder.read(std::string(listFile) + ".bad"), before);
    }
}

// A missing user folder failed the first copy and every save; an empty folder path wrote the
// list into whatever folder the host ran in.
TEST_F(DlgSettingsTest, AMissingUserFolderIsMadeAndAnEmptyOneIsAClearError) {
    SmartPtr<DlgSettings> fresh = makeCounted<DlgSettings>(
        gui, userFolder / "not yet/made/list.xml", WString(watermarkDefaults), &host());
    EXPECT_EQ(userFolder.read("not yet/made/list.xml"),
              chromeFile("chrome://effect/content/effect.xml"));
    (userFolder / "not yet/made/list.xml").remove();
    (userFolder / "not yet/made").remove();
    fresh->save();
    EXPECT_TRUE((userFolder / "not yet/made/list.xml").exists());

    SmartPtr<DlgSettings> unplaced =
        makeCounted<DlgSettings>(gui, File(String(listFile)), WString(watermarkDefaults), &host());
    EXPECT_TRUE(unplaced->getRoot().exists("0"));
    try {
        unplaced->save();
        ADD_FAILURE() << "a list without a folder was saved";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "cannot write \"list.xml\": no user folder is set");
    }
    EXPECT_FALSE(File(String(listFile)).exists());
}

// A second damaged user file replaced the copy kept from the first.
TEST_F(DlgSettingsTest, EachDamagedUserFileIsKeptUnderItsOwnName) {
    const char* const damages[] = {"<first", "<second", "<third"};
    for (const char* damage : damages) {
        userFolder.write(listFile, damage);
        list();
    }
    EXPECT_EQ(userFolder.read(std::string(listFile) + ".bad"), "<first");
    EXPECT_EQ(userFolder.read(std::string(listFile) + ".2.bad"), "<second");
    EXPECT_EQ(userFolder.read(std::string(listFile) + ".3.bad"), "<third");
    EXPECT_EQ(userFolder.read(listFile), chromeFile("chrome://effect/content/effect.xml"));
}

// Regression: a refused store read as a damaged file, so the user's list was set aside as
// ".bad" and replaced by the default; with no user file, the default was written through
// nothing.
TEST_F(DlgSettingsTest, ARefusedAllocationLeavesTheUserFileAsItWas) {
    for (const bool hadFile : {true, false}) {
        SCOPED_TRACE(hadFile ? "a user file" : "no user file yet");
        // Each allocation of the list in turn, until one list is made without a refusal.
        for (std::size_t successes = 0;; ++successes) {
            (userFolder / (std::string(listFile) + ".bad")).remove();
            (userFolder / listFile).remove();
            if (hadFile)
                userFolder.write(listFile, userList);
            bool refused = false;
            Zelk::failAllocationsAfter(successes, 1);
            try {
                list();
            } catch (const std::bad_alloc&) {
                refused = true;
            }
            Zelk::failNextAllocations(0);
            ASSERT_FALSE((userFolder / (std::string(listFile) + ".bad")).exists()) << successes;
            if (hadFile) {
                ASSERT_EQ(userFolder.read(listFile), userList) << successes;
            }
            if (!refused)
                break;
        }
    }
}

// Regression: a missing default left a user file made of nothing.
TEST_F(DlgSettingsTest, DefaultThatCannotBeOpenedMakesNoUserFileAndAnEmptyList) {
    SmartPtr<DefaultListData> entries = comboEntries();
    entries->pushBack(DefaultListItem(L"Left over", L"x"));

    SmartPtr<DlgSettings> settings = list(L"chrome://effect/content/missing.xml");
    EXPECT_FALSE((userFolder / listFile).exists());
    EXPECT_EQ(settings->getRoot().getChildCount(), 0u);
    settings->fillList(L"lst_selectedWatermark");
    EXPECT_EQ(Testing::describeEntries(*entries), "$IDS_NONE;=0\n");
}

// ---- Filling a combo box ---------------------------------------------------------------

// Entry 0 comes from the page and stays; the record it stands for, and records without a
// label, get no entry. Labels are shown translated.
TEST_F(DlgSettingsTest, FillKeepsEntryZeroAndAppendsEachLabelledRecord) {
    SmartPtr<DlgSettings> settings = userListOf();
    SmartPtr<DefaultListData> entries = comboEntries();
    const std::string expected = "$IDS_NONE;=0\n"
                                 "Draft copy=w1\n"
                                 "Do not copy=w2\n";
    settings->fillList(L"lst_selectedWatermark");
    EXPECT_EQ(Testing::describeEntries(*entries), expected);
    settings->fillList(L"lst_selectedWatermark");
    EXPECT_EQ(Testing::describeEntries(*entries), expected);
    EXPECT_EQ(entries->getSelectedIndex(), 0);
}

TEST_F(DlgSettingsTest, FillOfAMissingComboOrAnotherControlDoesNothing) {
    SmartPtr<DlgSettings> settings = userListOf();
    EXPECT_NO_THROW(settings->fillList(L"no_such_combo"));
    EXPECT_NO_THROW(settings->fillList(L"btn_WMAdd"));
    SmartPtr<DlgSettings> withoutPage(
        new DlgSettings(SmartPtr<GUI>(), userFolder / listFile, watermarkDefaults, &host()));
    EXPECT_NO_THROW(withoutPage->fillList(L"lst_selectedWatermark"));
    EXPECT_EQ(Testing::describeEntries(*comboEntries()), "$IDS_NONE;=0\n");
}

// The style list keeps its built-in style out of the combo, whose entry 0 stands for it.
TEST_F(DlgSettingsTest, StyleListFillsThePatternComboFromItsDefault) {
    SmartPtr<DlgSettings> styles = list(styleDefaults);
    styles->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
    styles->fillList(L"menu_security_pattern");
    EXPECT_EQ(Testing::describeEntries(*comboEntries(L"menu_security_pattern")),
              "$IDS_HSPSTR_STYLE0;=None\n"
              "Do not copy=1\n");
}

// ---- Look-ups by shown name ------------------------------------------------------------

TEST_F(DlgSettingsTest, TranslateShowsTheNoneLabelEmptyAndTranslatesKeys) {
    struct Case {
        const wchar_t* noneLabel;
        const wchar_t* label;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"$IDS_NONE;", L"$IDS_NONE;", L""},
        {L"$IDS_NONE;", L"$IDS_HSPSTR_STYLE1;", L"Do not copy"},
        {L"$IDS_NONE;", L"Copy $IDS_NONE;", L"Copy $IDS_NONE;"},
        {L"$IDS_NONE;", L"", L""},
        {L"$IDS_HSPSTR_STYLE0;", L"$IDS_HSPSTR_STYLE0;", L""},
        {L"$IDS_HSPSTR_STYLE0;", L"$IDS_NONE;", L"None"},
    };
    SmartPtr<DlgSettings> settings = userListOf();
    for (const Case& c : cases) {
        SCOPED_TRACE(toNarrow(c.label));
        settings->setNoneLabel(c.noneLabel);
        EXPECT_EQ(settings->translateLabel(c.label), c.shown);
    }
}

TEST_F(DlgSettingsTest, FindComparesTranslatedTexts) {
    struct Case {
        const wchar_t* field;
        const wchar_t* text;
        const char* key;
    };
    const Case cases[] = {
        {L"label", L"Draft copy", "w1"},          {L"label", L"Do not copy", "w2"},
        {L"label", L"$IDS_HSPSTR_STYLE1;", "w2"}, {L"value", L"w3", "w3"},
        {L"label", L"draft copy", nullptr},       {L"colour", L"Draft copy", nullptr},
    };
    SmartPtr<DlgSettings> settings = userListOf();
    for (const Case& c : cases) {
        SCOPED_TRACE(toNarrow(c.text));
        Property& found = settings->findEntry(c.field, c.text);
        if (!c.key) {
            EXPECT_FALSE(found.isValid());
            continue;
        }
        ASSERT_TRUE(found.isValid());
        EXPECT_EQ(found.getKey(), c.key);
    }
}

// The none record is never reported, even by the text its key translates to.
TEST_F(DlgSettingsTest, HasNeverCountsTheNoneRecord) {
    SmartPtr<DlgSettings> styles = list(styleDefaults);
    styles->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
    EXPECT_TRUE(styles->hasEntry(L"Do not copy"));
    EXPECT_FALSE(styles->hasEntry(L"No pattern"));
    EXPECT_FALSE(styles->hasEntry(L"$IDS_HSPSTR_STYLE1;"));
    EXPECT_FALSE(styles->hasEntry(L"do not copy"));
}

TEST_F(DlgSettingsTest, EntryIdIsTheKeyOfTheRecordShownSo) {
    SmartPtr<DlgSettings> settings = userListOf();
    EXPECT_EQ(settings->getEntryId(L"Draft copy"), "w1");
    EXPECT_EQ(settings->getEntryId(L"$IDS_HSPSTR_STYLE1;"), "w2");
    EXPECT_EQ(settings->getEntryId(L"Nobody"), "");
}

// ---- New ids ---------------------------------------------------------------------------

// Regression: ids came from the C generator seeded with the time, so two records added
// within one second got one id and the second overwrote the first.
TEST_F(DlgSettingsTest, NewIdsWithinOneSecondDifferAndKeepTheirForm) {
    SmartPtr<DlgSettings> settings = userListOf();
    std::set<String> ids;
    for (int i = 0; i < 200; ++i) {
        const String id = settings->getEntryId(L"");
        ASSERT_TRUE(hasIdForm(id)) << id.c_str();
        const long long seconds =
            std::stoll(std::string(id.substr(3, id.find('_', 3) - 3)), nullptr, 16);
        EXPECT_LE(std::llabs(seconds - static_cast<long long>(std::time(nullptr) & 0xFFFFFFFF)), 2);
        EXPECT_FALSE(settings->getRoot().exists(id));
        EXPECT_TRUE(ids.insert(id).second) << "handed out twice: " << id.c_str();
    }
}

// Regression: asking for an id reseeded the process's C generator.
TEST_F(DlgSettingsTest, NewIdLeavesTheCGeneratorAlone) {
    SmartPtr<DlgSettings> settings = userListOf();
    std::srand(42);
    const int expected = std::rand();
    std::srand(42);
    settings->getEntryId(L"");
    EXPECT_EQ(std::rand(), expected);
}

// ---- Removal ---------------------------------------------------------------------------

TEST_F(DlgSettingsTest, RemoveTakesTheFirstRecordShownSoAndTheCallerSaves) {
    SmartPtr<DlgSettings> settings = userListOf();
    settings->removeEntry(L"Do not copy");
    settings->removeEntry(L"Nobody");
    EXPECT_EQ(userFolder.read(listFile), userList);
    settings->save();
    EXPECT_EQ(userFolder.read(listFile), R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="0">
    <property key="label" value="$IDS_NONE;"/>
    <property key="value" value="0"/>
  </property>
  <property key="w1">
    <property key="label" value="Draft copy"/>
    <property key="value" value="w1"/>
  </property>
  <property key="w3">
    <property key="value" value="w3"/>
  </property>
  <property key="w4">
    <property key="label"/>
    <property key="value" value="w4"/>
  </property>
</properties>
)");
}

// Regression: removing by the empty name, or by the none label itself, removed the record
// the none entry stands for.
TEST_F(DlgSettingsTest, RemoveNeverTakesTheNoneRecord) {
    SmartPtr<DlgSettings> styles = list(styleDefaults);
    styles->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
    for (const wchar_t* name : {L"", L"$IDS_HSPSTR_STYLE0;", L"No pattern"})
        styles->removeEntry(name);
    EXPECT_TRUE(styles->getRoot().exists("0"));
    EXPECT_TRUE(styles->getRoot().exists("1"));
}

} // namespace
