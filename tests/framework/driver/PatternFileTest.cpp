// The security-pattern data file: where createOPSFile puts it, what it writes from a style
// record, that it writes atomically and never outside its folders; and localizeLabel.

#include "FixedEnvironment.h"
#include "FolderListing.h"
#include "RecordingHost.h"

#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "Zelk/FileSystem.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/MemoryBackingStoreIO.h"
#include "zelk/Text.h"
#include "zelk/driver/DriverServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Testing::listing;
using Testing::RecordingHost;
using Testing::TemporaryFolder;
using Zelk::File;
using Zelk::Property;
using Zelk::SmartPtr;
using Zelk::WString;

namespace {

const char* const styleOne = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="1">
    <property key="value" value="1"/>
    <property key="label" value="Do not copy"/>
    <property key="String1Edit" value="DO NOT COPY"/>
    <property key="String2Edit" value="09:00 2026-12-31"/>
    <property key="String3Edit" value="bob"/>
    <property key="String1" value="1"/>
    <property key="String2" value="2"/>
    <property key="String3" value="5"/>
    <property key="FontName" value="Arial"/>
    <property key="FontSize" value="72"/>
    <property key="Position" value="0"/>
    <property key="Angle" value="30"/>
    <property key="Repeat" value="true"/>
    <property key="StringOnly" value="false"/>
    <property key="PatternName" value="2"/>
    <property key="Density" value="1"/>
    <property key="Effect" value="1"/>
    <property key="VisibleDotDensity" value="-2"/>
    <property key="InvisibleDotDensity" value="3"/>
    <property key="opsfile" value="0"/>
  </property>
</properties>
)";

// The exact bytes expected for styleOne in monochrome, including the order of the properties.
// "style" is the record's key, "colour" comes from the flag, and Effect 1 becomes "background".
// The record's "value" and "opsfile" are not carried over.
const char* const styleOneFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="format" value="ZelkSecurityPattern"/>
  <property key="version" value="1"/>
  <property key="style" value="1"/>
  <property key="label" value="Do not copy"/>
  <property key="colour" value="monochrome"/>
  <property key="string1">
    <property key="kind" value="Text"/>
    <property key="text" value="DO NOT COPY"/>
  </property>
  <property key="string2">
    <property key="kind" value="DateTime"/>
    <property key="text" value="10:30 2027-01-01"/>
  </property>
  <property key="string3">
    <property key="kind" value="UserName"/>
    <property key="text" value="alice"/>
  </property>
  <property key="font" value="Arial"/>
  <property key="size" value="72"/>
  <property key="position" value="0"/>
  <property key="angle" value="30"/>
  <property key="repeat" value="true"/>
  <property key="stringOnly" value="false"/>
  <property key="pattern" value="2"/>
  <property key="density" value="1"/>
  <property key="effect" value="background"/>
  <property key="visibleDotDensity" value="-2"/>
  <property key="invisibleDotDensity" value="3"/>
</properties>
)";

// Every field out of its range or absent, as a hand-edited list may hold them.
const char* const oddStyle = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="odd">
    <property key="label" value="$IDS_UNKNOWN;"/>
    <property key="String1Edit" value="kept"/>
    <property key="String1" value="9"/>
    <property key="String2" value="3"/>
    <property key="String3Edit" value="dropped"/>
    <property key="String3" value="0"/>
    <property key="FontName" value="0"/>
    <property key="FontSize" value="47"/>
    <property key="Position" value="-4"/>
    <property key="Angle" value="181"/>
    <property key="Repeat" value="True"/>
    <property key="StringOnly" value="true"/>
    <property key="PatternName" value="x"/>
    <property key="Effect" value="0"/>
    <property key="VisibleDotDensity" value="333"/>
    <property key="InvisibleDotDensity" value="-4"/>
  </property>
</properties>
)";

// What oddStyle must turn into. Kind 9 falls back to Text and keeps its edit text, while kind 0 is
// None and loses it. Size 47 becomes 100, angle 181 becomes 0, and "True" with a capital counts as
// false. The absent Density becomes 0, as do the dot densities 333 and -4, although -2 and 3 pass
// in styleOne. The unknown label key is written as it stands.
const char* const oddStyleFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="format" value="ZelkSecurityPattern"/>
  <property key="version" value="1"/>
  <property key="style" value="odd"/>
  <property key="label" value="$IDS_UNKNOWN;"/>
  <property key="colour" value="colour"/>
  <property key="string1">
    <property key="kind" value="Text"/>
    <property key="text" value="kept"/>
  </property>
  <property key="string2">
    <property key="kind" value="IPAddress"/>
    <property key="text" value="192.0.2.7"/>
  </property>
  <property key="string3">
    <property key="kind" value="None"/>
    <property key="text"/>
  </property>
  <property key="font" value="Arial"/>
  <property key="size" value="100"/>
  <property key="position" value="0"/>
  <property key="angle" value="0"/>
  <property key="repeat" value="false"/>
  <property key="stringOnly" value="true"/>
  <property key="pattern" value="0"/>
  <property key="density" value="0"/>
  <property key="effect" value="string"/>
  <property key="visibleDotDensity" value="0"/>
  <property key="invisibleDotDensity" value="0"/>
</properties>
)";

// Parses a list from memory, without a file that would appear in the folder listings. The tests
// keep the result in a local variable because the records they pass on are references into it.
Zelk::PropertyManager styles(const char* document) {
    Zelk::PropertyManager list;
    list.load(SmartPtr<Zelk::Services::MemoryBackingStoreIO>(
        new Zelk::Services::MemoryBackingStoreIO(Zelk::String("styles"), Zelk::String(document))));
    return list;
}

// Copies the narrow text into a std::string, so the result does not depend on the temporary that
// c_str() points into.
std::string plain(const WString& text) {
    return Zelk::toNarrow(text).c_str();
}

// Points the host's user folder into a temporary folder, so that whatever createOPSFile creates
// can be listed and compared.
class PatternFileTest : public ::testing::Test {
protected:
    PatternFileTest()
        : host(SmartPtr<Zelk::Services::Library>(
              new Zelk::Services::Library(File(EFFECT_CHROME_ROOT)))) {
        // Only the property is set. The folder itself is not made, so a listing without "user"
        // proves that nothing was created there.
        host.properties["zelkframe.user.path"] = Zelk::Value((folder / "user").getPath());
    }

    // Returns the path of the written file, or an empty string when nothing was written. With the
    // default empty path, createOPSFile names the file after the record's key, inside the pattern
    // folder.
    WString write(Property& record, bool monochrome, const WString& path = WString()) {
        return createOPSFile(host, record, monochrome, path);
    }

    TemporaryFolder folder;
    // No test refers to this member; it only has to exist while a pattern is written. It is
    // declared before the host and so outlives it.
    Testing::FixedEnvironment environment;
    RecordingHost host;
};

TEST_F(PatternFileTest, WritesTheStyleIntoThePatternFolderOfTheUserFolder) {
    Zelk::PropertyManager list = styles(styleOne);
    const WString written = write(list.getRoot()["1"], true);
    // Neither "user" nor "patterns" exists yet, so this write has to create both.
    EXPECT_EQ(written, (folder / "user/patterns/1.ops").getPath());
    EXPECT_EQ(folder.read("user/patterns/1.ops"), styleOneFile);
    // Writing a pattern file sends nothing to the model.
    EXPECT_EQ(host.transcript, "");

    // Writing again replaces the file; the colour mode follows the flag.
    write(list.getRoot()["1"], false);
    std::string colour = styleOneFile;
    // 10 is the length of "monochrome", which occurs only once in the expected text, so just the
    // value changes and the rest must stay identical.
    colour.replace(colour.find("monochrome"), 10, "colour");
    EXPECT_EQ(folder.read("user/patterns/1.ops"), colour);
    // After two writes there is still one file: no temporary or backup copy is left beside it.
    EXPECT_EQ(listing(folder), "user\nuser/patterns\nuser/patterns/1.ops\n");
}

// Damaged fields do not stop the write; each is replaced by a usable value of its own. The key
// "odd" also shows that a style id need not be a number.
TEST_F(PatternFileTest, ReadsTheRecordAsTheEditorDoes) {
    Zelk::PropertyManager list = styles(oddStyle);
    EXPECT_EQ(plain(write(list.getRoot()["odd"], false)),
              plain((folder / "user/patterns/odd.ops").getPath()));
    EXPECT_EQ(folder.read("user/patterns/odd.ops"), oddStyleFile);
}

TEST_F(PatternFileTest, WritesAGivenPathThere) {
    Zelk::PropertyManager list = styles(styleOne);
    // The given path decides the name, not the record's key, and the extension may be in capitals.
    // The content still says style 1.
    const File given = folder / "jobs/pattern.OPS";
    // Outside the pattern folder the parent must already exist; the "missing/pattern.ops" row
    // below shows that createOPSFile does not make it.
    ASSERT_TRUE(given.getParent().makeDirectory());
    EXPECT_EQ(write(list.getRoot()["1"], true, given.getPath()), given.getPath());
    EXPECT_EQ(folder.read("jobs/pattern.OPS"), styleOneFile);

    // A given file in the pattern folder recreates the folder, as after a clean-up.
    const File inPatterns = folder / "user/patterns/old.ops";
    // The write above went to "jobs", so the pattern folder does not exist until this call.
    EXPECT_EQ(write(list.getRoot()["1"], true, inPatterns.getPath()), inPatterns.getPath());
    EXPECT_EQ(folder.read("user/patterns/old.ops"), styleOneFile);
}

struct RefusedPath {
    const char* name;
    std::string path; // relative to the temporary folder, "/" between names; absolute if "!"
};

using Testing::PrintTo;

// Each row has one reason to be refused. The "jobs" folder exists, so the rows below it fail
// because of the name or the spelling alone: the parent reference is refused although it leads
// back to a folder that could be written.
const RefusedPath refusedPaths[] = {
    {"a folder that does not exist", "missing/pattern.ops"},
    {"no pattern file", "jobs/pattern.ini"},
    {"no name before the extension", "jobs/.ops"},
    {"a parent reference", "jobs/../jobs/pattern.ops"},
    {"a device name", "jobs/NUL.ops"},
    {"a folder", "jobs/folder.ops"},
    {"a bare name", "!pattern.ops"},
};

class RefusedPathTest : public PatternFileTest,
                        public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(RefusedPathTest, WritesNothing) {
    // Makes both levels at once: "jobs" as an existing parent, and "folder.ops" as a folder that
    // carries the name of a pattern file.
    ASSERT_TRUE((folder / "jobs/folder.ops").makeDirectory());
    const std::string& path = GetParam().path;
    // A leading "!" is cut off and the rest is passed as it stands, so "!pattern.ops" becomes the
    // bare name "pattern.ops". Other paths are placed below the temporary folder.
    const WString given = path[0] == '!' ? Zelk::toWide(path.substr(1)) : (folder / path).getPath();
    Zelk::PropertyManager list = styles(styleOne);
    EXPECT_EQ(write(list.getRoot()["1"], true, given), L"");
    // The record and the user folder are both valid here, so a refused path must not fall back to
    // the default place: no "user" folder may appear.
    EXPECT_EQ(listing(folder), "jobs\njobs/folder.ops\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPathTest, ::testing::ValuesIn(refusedPaths),
                         Testing::caseName<RefusedPath>);

// One path and whether isInPatternFolder must accept it.
struct FolderCase {
    const char* name;
    std::string path; // relative to the temporary folder; absolute if "!"
    bool inside;
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter;
// without it a failure would show the raw bytes of the row.
void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

// None of these files exists, so the answer has to come from the path itself. Only a file directly
// in the folder counts; the parent reference is refused although it would resolve to an accepted
// path.
const FolderCase folderCases[] = {
    {"a pattern file of the folder", "user/patterns/1.ops", true},
    {"another case of the extension", "user/patterns/1.OPS", true},
    {"backslashes", "user\\patterns\\1.ops", true},
    {"a file of a sub-folder", "user/patterns/deeper/1.ops", false},
    {"a parent reference back into it", "user/patterns/../patterns/1.ops", false},
    {"the user folder", "user/1.ops", false},
    {"another extension", "user/patterns/1.ini", false},
    {"a device name", "user/patterns/NUL.ops", false},
    {"the folder itself", "user/patterns", false},
    {"a bare name", "!1.ops", false},
    {"nothing", "!", false},
};

class PatternFolderTest : public PatternFileTest,
                          public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PatternFolderTest, TellsAPlainPatternFileDirectlyInsideTheFolder) {
    const std::string& path = GetParam().path;
    // The row "!" leaves an empty string after the cut, which is how the case of no path at all is
    // passed.
    const WString given = path[0] == '!' ? Zelk::toWide(path.substr(1)) : (folder / path).getPath();
    // The pattern folder is named even though nothing has created it.
    EXPECT_EQ(getPatternFolder(host), (folder / "user/patterns").getPath());
    EXPECT_EQ(isInPatternFolder(host, given), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Paths, PatternFolderTest, ::testing::ValuesIn(folderCases),
                         Testing::caseName<FolderCase>);

TEST_F(PatternFileTest, WithoutAUserFolderNoPathIsInThePatternFolder) {
    host.properties.remove("zelkframe.user.path");
    EXPECT_EQ(getPatternFolder(host), L"");
    // A relative path that would seem to match if a missing user folder were taken as an empty
    // prefix.
    EXPECT_FALSE(isInPatternFolder(host, L"patterns\\1.ops"));
}

// A style id names the file only when it is a plain name: no record can make the library
// write outside the pattern folder, nor to a device.
TEST_F(PatternFileTest, AStyleIdThatIsNoPlainNameWritesNothing) {
    folder.write("victim.ops", "keep");
    // Covers an empty id, parent references, both separators, drive, server and absolute paths,
    // device names in either case, a trailing dot and a control character.
    for (const char* id : {"", "..", "../victim", "..\\victim", "a/b", "a\\b", "C:victim",
                           "\\\\server\\share\\x", "NUL", "com1", "x.", "a\tb", "/tmp/victim"}) {
        Property record;
        // Indexing creates the child under this key, so the id reaches createOPSFile exactly as
        // written here, without passing through an XML file first.
        Property& style = record[std::string_view(id)];
        style["label"] = Zelk::Value("hostile");
        EXPECT_EQ(write(style, true), L"") << id;
    }
    // The listing would show a file created anywhere in the temporary folder, and also a pattern
    // folder made before the id was refused.
    EXPECT_EQ(listing(folder), "victim.ops\n");
    EXPECT_EQ(folder.read("victim.ops"), "keep");
}

TEST_F(PatternFileTest, NothingIsWrittenWithoutAUserFolderOrARecord) {
    Zelk::PropertyManager list = styles(styleOne);
    // The user folder is still set at this point, so only the invalid record can be the reason.
    // The property is removed afterwards to test the other reason with a good record.
    EXPECT_EQ(write(Property::invalid(), true), L"");
    host.properties.remove("zelkframe.user.path");
    EXPECT_EQ(write(list.getRoot()["1"], true), L"");
    EXPECT_EQ(listing(folder), "");
}

TEST_F(PatternFileTest, AFailedWriteLeavesTheOldFileWhole) {
    folder.write("user/patterns/1.ops", "old pattern");
    Zelk::PropertyManager list = styles(styleOne);
    // Armed last, right before the write it is meant for, because it makes the next write fail.
    Zelk::FileSystem::failNextWriteAfter(20);
    // The failure is reported by an empty path and not by an exception, so a caller has to check
    // the result.
    EXPECT_EQ(write(list.getRoot()["1"], true), L"");
    EXPECT_EQ(folder.read("user/patterns/1.ops"), "old pattern");
    // The half-written data must not remain beside the old file either.
    EXPECT_EQ(listing(folder), "user\nuser/patterns\nuser/patterns/1.ops\n");
}

// A record that holds what XML cannot carry is not written at all.
TEST_F(PatternFileTest, ARecordTheFileCannotCarryWritesNothing) {
    Zelk::PropertyManager list = styles(styleOne);
    // XML 1.0 has no way to express the control character 7. String1 has kind 1, Text, so this
    // edit text really goes into the file; in String2 or String3 it would be replaced and never
    // written.
    list.getRoot()["1"]["String1Edit"] = Zelk::Value(L"bell\x07");
    EXPECT_EQ(write(list.getRoot()["1"], true), L"");
    EXPECT_FALSE((folder / "user/patterns/1.ops").exists());
}

// Labels

struct LabelCase {
    const char* name;
    const char* label; // null: the record has no label
    const char* expected;
};

// Only a label that consists of one known key, from "$" to ";", is replaced. A key within other
// text and a key the table lacks both stay as they are, so a user's own label is not altered.
const LabelCase labelCases[] = {
    {"a key of the string table", "$IDS_HSPSTR_STYLE1;", "Do not copy"},
    {"the built-in style", "$IDS_HSPSTR_STYLE0;", "No pattern"},
    {"plain text", "My pattern", "My pattern"},
    {"an unknown key", "$IDS_NO_SUCH_TEXT;", "$IDS_NO_SUCH_TEXT;"},
    {"a key inside a text", "Copy $IDS_HSPSTR_STYLE1;", "Copy $IDS_HSPSTR_STYLE1;"},
    {"no label", nullptr, nullptr},
};

class LocalizeLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LocalizeLabelTest, TranslatesOnlyAWholeKnownKey) {
    SmartPtr<Zelk::Services::Library> library(
        new Zelk::Services::Library(File(EFFECT_CHROME_ROOT)));
    // The string table has to be filled before the call; until then the "$IDS_" keys of the rows
    // would count as unknown and stay unchanged.
    library->getStringTable()->addDefinitions(
        library->getResourceLoader()->load(Zelk::String("chrome://base/locale/strings.dtd")));
    Property list;
    Property& record = list["1"];
    // Gives the record a child besides the label, which sets the counts checked at the end: 2 with
    // a label, 1 without.
    record["value"] = Zelk::Value("1");
    if (GetParam().label)
        record["label"] = Zelk::Value(GetParam().label);

    localizeLabel(record, library);
    if (GetParam().expected)
        EXPECT_EQ(record.get("label").getValue().getText(), GetParam().expected);
    else
        EXPECT_FALSE(record.exists("label"));
    // Catches a stray child, for example an empty label that a mere lookup has created in a record
    // without one.
    EXPECT_EQ(record.getChildCount(), GetParam().label ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Labels, LocalizeLabelTest, ::testing::ValuesIn(labelCases),
                         Testing::caseName<LabelCase>);

TEST(LocalizeLabelTest, AnInvalidRecordOrNoLibraryChangesNothing) {
    Property record;
    record["label"] = Zelk::Value("$IDS_HSPSTR_STYLE1;");
    // The key is a known one, so it stays only because there is no library to translate it.
    localizeLabel(record, SmartPtr<Zelk::Services::Library>());
    EXPECT_EQ(record.get("label").getValue().getText(), "$IDS_HSPSTR_STYLE1;");
    SmartPtr<Zelk::Services::Library> library(
        new Zelk::Services::Library(File(EFFECT_CHROME_ROOT)));
    localizeLabel(Property::invalid(), library);
    // Asks for the invalid property again: a label stored in it by the call would turn up here and
    // in later uses.
    EXPECT_FALSE(Property::invalid().exists("label"));
}

} // namespace
