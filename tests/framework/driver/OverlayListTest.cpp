// The overlay index: what it accepts from the file in the overlay folder, how it names new
// overlays, and that what it writes and deletes stays inside that folder.

#include "FolderListing.h"

#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"
#include "zelk/driver/OverlayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using Testing::listing;
using Testing::TemporaryFolder;
using Zelk::File;
using Zelk::WString;

namespace {

const char* const header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string index(const std::string& records) {
    if (records.empty())
        return header + std::string("<properties/>\n");
    return header + std::string("<properties>\n") + records + "</properties>\n";
}

std::string record(const std::string& name, const std::string& file) {
    return "  <property key=\"" + name + "\" value=\"" + file + "\"/>\n";
}

// "Letterhead=OVL00001.opa|Invoice=OVL00002.opa"
std::string entriesOf(const OverlayList& list) {
    std::string text;
    for (const OverlayList::Entry& entry : list) {
        if (!text.empty())
            text += "|";
        text += Zelk::toNarrow(entry.displayName).c_str();
        text += "=";
        text += Zelk::toNarrow(entry.fileName).c_str();
    }
    return text;
}

class OverlayListTest : public ::testing::Test {
protected:
    File overlays() const { return folder / "overlays"; }
    OverlayList list(bool readOnly = false) const { return OverlayList(overlays(), readOnly); }
    void writeIndex(const std::string& bytes) const {
        folder.write("overlays/overlays.xml", bytes);
    }
    std::string readIndex() const { return folder.read("overlays/overlays.xml"); }

    TemporaryFolder folder;
};

// Hostile and damaged index files

struct IndexCase {
    const char* name;
    std::string bytes;
    std::string entries;
    // The whole file is refused: it reads as empty and is set aside by the next write.
    bool damaged;
};

using Testing::PrintTo;

std::string manyRecords(int count) {
    std::string records;
    for (int i = 1; i <= count; ++i)
        records += record("Form " + std::to_string(i), "F" + std::to_string(i) + ".opa");
    return records;
}

std::string firstTwenty() {
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text +=
            (i > 1 ? "|Form " : "Form ") + std::to_string(i) + "=F" + std::to_string(i) + ".opa";
    return text;
}

const IndexCase indexCases[] = {
    {"two entries keep their order",
     index(record("Letterhead", "OVL00002.opa") + record("Invoice", "OVL00001.opa")),
     "Letterhead=OVL00002.opa|Invoice=OVL00001.opa", false},
    {"an empty index", index(""), "", false},
    {"a separator in the file name",
     index(record("A", "sub\\a.opa") + record("B", "sub/b.opa") + record("C", "c.opa")), "C=c.opa",
     false},
    {"a parent reference",
     index(record("A", "..\\a.opa") + record("B", "../b.opa") + record("C", "..opa") +
           record("D", "x..y.opa") + record("E", "e.opa")),
     "E=e.opa", false},
    {"a drive or an absolute path",
     index(record("A", "C:a.opa") + record("B", "C:\\a.opa") + record("C", "/etc/c.opa") +
           record("D", "\\\\server\\d.opa") + record("E", "e.opa")),
     "E=e.opa", false},
    {"a file that is no overlay",
     index(record("A", "overlays.xml") + record("B", "notes.txt") + record("C", ".opa") +
           record("D", "") + record("E", "e.OPA")),
     "E=e.OPA", false},
    {"a device name",
     index(record("A", "NUL.opa") + record("B", "com1.opa") + record("C", "Lpt9.x.opa") +
           record("D", "console.opa")),
     "D=console.opa", false},
    {"characters Windows refuses or drops",
     index(record("A", "a?.opa") + record("B", "b*.opa") + record("C", "c.opa.") +
           record("D", "d&#9;.opa") + record("E", "e|.opa") + record("F", "f.opa")),
     "F=f.opa", false},
    {"a display name that cannot be shown",
     index(record("", "a.opa") + record("Tab&#9;bed", "b.opa") + record("Line&#10;feed", "c.opa") +
           record(std::string(256, 'x'), "d.opa") + record(std::string(255, 'y'), "e.opa")),
     std::string(255, 'y') + "=e.opa", false},
    {"one file for two entries",
     index(record("First", "Same.opa") + record("Second", "same.opa") + record("Third", "t.opa")),
     "First=Same.opa|Third=t.opa", false},
    {"an entry with children",
     index("  <property key=\"A\" value=\"a.opa\">\n    <property key=\"x\"/>\n  </property>\n" +
           record("B", "b.opa")),
     "B=b.opa", false},
    {"more entries than the folder holds", index(manyRecords(25)), firstTwenty(), false},
    {"a duplicate display name",
     index(record("Letterhead", "a.opa") + record("Letterhead", "b.opa")), "", true},
    {"malformed XML", header + std::string("<properties>\n") + record("A", "a.opa"), "", true},
    {"another document", header + std::string("<overlays><overlay name=\"A\"/></overlays>\n"), "",
     true},
    {"an entity definition",
     header + std::string("<!DOCTYPE p [<!ENTITY x \"a.opa\">]>\n<properties>\n") +
         record("A", "&x;") + "</properties>\n",
     "", true},
    {"a file too large for an index", index(std::string(300 * 1024, ' ') + record("A", "a.opa")),
     "", true},
    {"no text at all", std::string("\x00\xff\xfe", 3), "", true},
};

class OverlayIndexTest : public OverlayListTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(OverlayIndexTest, LoadsWhatItAcceptsAndRepairsTheFileOnUpdate) {
    const IndexCase& row = GetParam();
    writeIndex(row.bytes);
    const std::string& expected = row.entries;

    OverlayList loaded = list();
    loaded.load();
    EXPECT_EQ(entriesOf(loaded), expected);
    EXPECT_EQ(loaded.getCount(),
              expected.empty() ? 0 : std::count(expected.begin(), expected.end(), '|') + 1);
    if (row.damaged) {
        const std::string error = loaded.getLoadError().c_str();
        EXPECT_NE(error.find(loaded.getIndexFile().getNarrowPath().c_str()), std::string::npos)
            << error;
    } else {
        EXPECT_EQ(loaded.getLoadError(), "");
    }

    // The tab's rebuild: load, update, save. Afterwards the file holds exactly the entries
    // shown, and a damaged file is kept aside, byte for byte.
    loaded.update();
    loaded.save();
    OverlayList again = list();
    again.load();
    EXPECT_EQ(entriesOf(again), expected);
    EXPECT_EQ(again.getLoadError(), "");
    if (row.damaged)
        EXPECT_EQ(folder.read("overlays/overlays.xml.bad"), row.bytes);
    else
        EXPECT_FALSE((overlays() / WString(L"overlays.xml.bad")).exists());
}

INSTANTIATE_TEST_SUITE_P(Files, OverlayIndexTest, ::testing::ValuesIn(indexCases),
                         Testing::caseName<IndexCase>);

TEST_F(OverlayListTest, AMissingIndexIsAnEmptyListAndNothingIsWrittenForIt) {
    OverlayList loaded = list();
    loaded.load();
    loaded.update();
    loaded.save();
    EXPECT_EQ(loaded.getCount(), 0u);
    EXPECT_EQ(loaded.getLoadError(), "");
    EXPECT_FALSE(overlays().exists());
}

TEST_F(OverlayListTest, AnIndexThatIsAFolderIsSetAside) {
    ASSERT_TRUE((overlays() / WString(L"overlays.xml")).makeDirectory());
    OverlayList loaded = list();
    loaded.load();
    EXPECT_NE(std::string(loaded.getLoadError().c_str()).find("folder"), std::string::npos);
    EXPECT_EQ(loaded.create(L"Letterhead"), L"OVL00001.opa");
    loaded.save();
    EXPECT_TRUE((overlays() / WString(L"overlays.xml.bad")).isDirectory());
    EXPECT_EQ(readIndex(), index(record("Letterhead", "OVL00001.opa")));
}

// Neither an entry nor a removal ever reaches a file outside the overlay folder, however the
// index spells its way there.
TEST_F(OverlayListTest, NoEntryReachesAFileOutsideTheFolder) {
    folder.write("victim.opa", "keep");
    folder.write("victim.bmp", "keep");
    folder.write("overlays/sub/victim.opa", "keep");
    writeIndex(index(record("A", "..\\victim.opa") + record("B", "../victim.opa") +
                     record("C", "sub\\victim.opa") + record("D", "sub/victim.opa") +
                     record("E", "..") + record("F", "overlays.xml")));
    OverlayList loaded = list();
    loaded.load();
    EXPECT_EQ(loaded.getCount(), 0u);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F"})
        EXPECT_FALSE(loaded.remove(name));
    loaded.update();
    loaded.save();
    EXPECT_EQ(folder.read("victim.opa"), "keep");
    EXPECT_EQ(folder.read("victim.bmp"), "keep");
    EXPECT_EQ(folder.read("overlays/sub/victim.opa"), "keep");
    EXPECT_EQ(readIndex(), index(""));
}

// Entries and changes

TEST_F(OverlayListTest, CreateNamesNewOverlaysInOrderAndSaveWritesThem) {
    OverlayList created = list();
    created.load();
    EXPECT_EQ(created.create(L"Letterhead"), L"OVL00001.opa");
    EXPECT_EQ(created.create(L"Invoice"), L"OVL00002.opa");
    EXPECT_EQ(created.create(L"Letterhead"), L"OVL00001.opa");
    EXPECT_EQ(created.getCount(), 2u);
    EXPECT_TRUE(created.exists(L"Invoice"));
    EXPECT_FALSE(created.exists(L"invoice"));
    EXPECT_FALSE(created.exists(L"Invoice "));
    created.save();
    EXPECT_EQ(readIndex(),
              index(record("Letterhead", "OVL00001.opa") + record("Invoice", "OVL00002.opa")));

    // Round trip: a loaded index saved after a change gives the same bytes for what it kept.
    OverlayList again = list();
    again.load();
    EXPECT_EQ(entriesOf(again), "Letterhead=OVL00001.opa|Invoice=OVL00002.opa");
    EXPECT_EQ(again.create(L"Statement \u00e9\u4e2d\U0001F600 <&>\""), L"OVL00003.opa");
    again.save();
    OverlayList third = list();
    third.load();
    EXPECT_EQ(third.begin()[2].displayName, L"Statement \u00e9\u4e2d\U0001F600 <&>\"");
}

// A stray file of an earlier overlay, or its thumbnail, is never overwritten by a new one;
// entries' names are compared without case, as Windows compares file names.
TEST_F(OverlayListTest, CreateSkipsFileNamesThatAreTakenInTheFolder) {
    folder.write("overlays/OVL00001.opa", "old");
    folder.write("overlays/OVL00002.bmp", "old thumbnail");
    writeIndex(index(record("Invoice", "ovl00003.opa")));
    OverlayList loaded = list();
    loaded.load();
    EXPECT_EQ(loaded.create(L"Letterhead"), L"OVL00004.opa");
}

TEST_F(OverlayListTest, TheIndexHoldsAtMostTwentyEntries) {
    OverlayList full = list();
    full.load();
    for (int i = 1; i <= 19; ++i)
        full.create(L"Form " + Zelk::toWide(std::to_string(i)));
    EXPECT_EQ(full.create(L"Twentieth"), L"OVL00020.opa");
    // A copy: binding a constant of an imported class by reference needs a definition that
    // a DLL does not export.
    const std::size_t maxEntries = OverlayList::maxEntries;
    EXPECT_EQ(full.getCount(), maxEntries);
    EXPECT_THROW(full.create(L"One too many"), Zelk::Exception);
    EXPECT_FALSE(full.exists(L"One too many"));
    // A name already entered is still given its file when the list is full.
    EXPECT_EQ(full.create(L"Twentieth"), L"OVL00020.opa");
    EXPECT_EQ(full.getCount(), maxEntries);
}

TEST_F(OverlayListTest, CreateRefusesNamesTheIndexCannotHold) {
    OverlayList names = list();
    names.load();
    for (const WString& name : {WString(), WString(L"Tab\tbed"), WString(L"a\x01"),
                                WString(256, L'x'), WString(L"Line\nfeed")})
        EXPECT_THROW(names.create(name), Zelk::Exception) << Zelk::toNarrow(name).c_str();
    EXPECT_EQ(names.getCount(), 0u);
    names.save();
    EXPECT_FALSE(overlays().exists());
}

// What a user expects of deleting an overlay: its file and thumbnail go with the entry, but
// only once the index that no longer lists it is written.
TEST_F(OverlayListTest, RemoveDeletesTheOverlayAndItsThumbnailOnSave) {
    writeIndex(index(record("Letterhead", "OVL00001.opa") + record("Invoice", "OVL00002.opa")));
    for (const char* name : {"OVL00001.opa", "OVL00001.bmp", "OVL00002.opa", "OVL00002.bmp"})
        folder.write(std::string("overlays/") + name, name);

    OverlayList removed = list();
    removed.load();
    EXPECT_TRUE(removed.remove(L"Letterhead"));
    EXPECT_FALSE(removed.remove(L"Letterhead"));
    EXPECT_FALSE(removed.remove(L"letterhead"));
    EXPECT_EQ(entriesOf(removed), "Invoice=OVL00002.opa");
    // The removed overlay's file name is not handed out while its old file is still there.
    EXPECT_EQ(removed.create(L"Letterhead"), L"OVL00003.opa");
    EXPECT_TRUE(removed.remove(L"Letterhead"));
    EXPECT_EQ(folder.read("overlays/OVL00001.opa"), "OVL00001.opa");

    removed.save();
    EXPECT_EQ(readIndex(), index(record("Invoice", "OVL00002.opa")));
    EXPECT_EQ(listing(folder),
              "overlays\noverlays/OVL00002.bmp\noverlays/OVL00002.opa\noverlays/overlays.xml\n");
}

// A registered overlay whose job has not written the file yet must survive the tab's
// rebuild, which skips it but must not lose it.
TEST_F(OverlayListTest, EntriesWithoutTheirFileSurviveTheRebuild) {
    // Not the layout save writes: a rewrite would show.
    const std::string bytes =
        "<properties><property key=\"Pending\" value=\"OVL00001.opa\"/></properties>";
    writeIndex(bytes);
    OverlayList rebuilt = list();
    rebuilt.load();
    rebuilt.update();
    rebuilt.save();
    EXPECT_EQ(entriesOf(rebuilt), "Pending=OVL00001.opa");
    EXPECT_EQ(readIndex(), bytes);
}

TEST_F(OverlayListTest, AReadOnlyListNeverWrites) {
    const std::string bytes = index(record("A", "a.opa") + record("B", "sub/b.opa"));
    writeIndex(bytes);
    OverlayList readOnly = list(true);
    readOnly.load();
    readOnly.update();
    readOnly.save();
    EXPECT_EQ(readIndex(), bytes);
    readOnly.create(L"C");
    EXPECT_THROW(readOnly.save(), Zelk::FileError);
    EXPECT_EQ(readIndex(), bytes);
}

TEST_F(OverlayListTest, SaveCreatesAMissingOverlayFolder) {
    OverlayList created(folder / "deep/er/overlays", false);
    created.load();
    created.create(L"Letterhead");
    created.save();
    EXPECT_EQ(folder.read("deep/er/overlays/overlays.xml"),
              index(record("Letterhead", "OVL00001.opa")));
}

// Atomic saves

TEST_F(OverlayListTest, AFailedSaveLeavesThePreviousIndexAndTheFilesWhole) {
    const std::string bytes = index(record("Letterhead", "OVL00001.opa"));
    writeIndex(bytes);
    folder.write("overlays/OVL00001.opa", "overlay");
    OverlayList changed = list();
    changed.load();
    changed.create(L"Invoice");
    changed.remove(L"Letterhead");
    Zelk::FileSystem::failNextWriteAfter(10);
    EXPECT_THROW(changed.save(), Zelk::FileError);
    EXPECT_EQ(readIndex(), bytes);
    EXPECT_EQ(folder.read("overlays/OVL00001.opa"), "overlay");
    EXPECT_EQ(listing(folder), "overlays\noverlays/OVL00001.opa\noverlays/overlays.xml\n");

    // The list is unchanged by the failure, so a second save writes it.
    changed.save();
    EXPECT_EQ(readIndex(), index(record("Invoice", "OVL00002.opa")));
    EXPECT_FALSE((overlays() / WString(L"OVL00001.opa")).exists());
}

// Repairing the file is not what the caller asked for, so a repair that cannot be written
// is given up without an error, and the old file stays whole.
TEST_F(OverlayListTest, ARepairThatCannotBeWrittenIsGivenUpQuietly) {
    const std::string bytes = index(record("A", "a.opa") + record("B", "sub/b.opa"));
    writeIndex(bytes);
    OverlayList repaired = list();
    repaired.load();
    repaired.update();
    Zelk::FileSystem::failNextWriteAfter(10);
    EXPECT_NO_THROW(repaired.save());
    EXPECT_EQ(readIndex(), bytes);
    EXPECT_EQ(entriesOf(repaired), "A=a.opa");
}

} // namespace
