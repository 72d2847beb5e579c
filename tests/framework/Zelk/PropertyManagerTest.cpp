/*
 * Checks how a tree of Property nodes becomes an XML document and how it is read back. The helpers
 * `loaded` and `saved` pass text through a store in memory, so most tests compare whole documents
 * byte by byte. The PropertyManagerFiles fixture does the same with real files, to see what is on
 * disk after an error. Two rules run through the tests: a load or save that is refused leaves the
 * tree and the file as they were, and what save accepts, load must read back.
 */
#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/TemporaryFolder.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/Services/MemoryBackingStoreIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

using Testing::TemporaryFolder;
using Zelk::FileError;
using Zelk::FormatError;
using Zelk::Property;
using Zelk::PropertyManager;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::Services::FileBackingStoreIO;
using Zelk::Services::MemoryBackingStoreIO;

namespace {

// Written exactly as save writes it: two spaces of indent for each level, no value attribute where
// the value is empty, and tab, line feed and carriage return as character references. Tests
// compare it byte by byte with saved output, so a change of layout here makes them fail. The bytes
// beyond ASCII stand in an ordinary literal in the middle, because a raw string would keep their
// escapes as plain text.
const char* const listDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="0">
    <property key="label" value="$IDS_NONE;"/>
    <property key="transparency">
      <property key="intensity" value="50"/>
    </property>
  </property>
  <property key="WM_5F3A_1A2B_3C4D_5E6F_7A8B9C0D1E2F">
    <property key="label" value="&quot;Top&quot; &amp; &lt;secret&gt; 'x'&#9;&#10;&#13; gr)"
                                 "\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"
                                 R"("/>
    <property key=""/>
    <property key="  spaced  " value="  both ends  "/>
  </property>
</properties>
)";

std::string text(const String& value) {
    return std::string(value.begin(), value.end());
}

SmartPtr<MemoryBackingStoreIO> memory(std::string_view bytes = "") {
    return SmartPtr<MemoryBackingStoreIO>(
        new MemoryBackingStoreIO(String("memory"), String(bytes.begin(), bytes.end())));
}

// Saves into a new, empty store and returns what arrived there. The tests also use this to compare
// trees: two trees count as equal when their documents are the same, order of the records
// included.
std::string saved(const PropertyManager& properties) {
    const auto store = memory();
    properties.save(store);
    return text(store->getBytes());
}

// An error in load leaves this helper as an exception, so a test that gets a tree back knows that
// the document was accepted.
PropertyManager loaded(std::string_view bytes) {
    PropertyManager properties;
    properties.load(memory(bytes));
    return properties;
}

class PropertyManagerFiles : public ::testing::Test {
protected:
    SmartPtr<FileBackingStoreIO> store(const Zelk::File& file, bool readOnly = false) {
        return SmartPtr<FileBackingStoreIO>(new FileBackingStoreIO(file, readOnly));
    }
    // The names of everything in the folder, so that a test sees stray temporary files.
    std::string listing() const {
        // Each name is followed by a space, so a folder with one file gives "list.xml " and an
        // empty one gives "". The order of a directory iterator is unspecified, so with several
        // files the result is no good for comparing with a fixed text.
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.getPath()))
            names += entry.path().filename().string() + " ";
        return names;
    }

    TemporaryFolder folder;
};

TEST(PropertyManager, LoadThenSaveGivesTheSameBytes) {
    const PropertyManager properties = loaded(listDocument);
    EXPECT_EQ(saved(properties), listDocument);

    const Property& wm = properties.getRoot()["WM_5F3A_1A2B_3C4D_5E6F_7A8B9C0D1E2F"];
    EXPECT_EQ(text(wm["label"].getValue()),
              "\"Top\" & <secret> 'x'\t\n\r gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80");
    // The empty text is a key like others, and a property without a value is still there.
    EXPECT_TRUE(wm.exists(""));
    EXPECT_EQ(text(wm["  spaced  "].getValue()), "  both ends  ");
    // The document holds the text "50", yet the loaded value must equal one made from the number
    // 50.
    EXPECT_EQ(properties.getRoot()["0"]["transparency"]["intensity"].getValue(), Value(50));
}

TEST(PropertyManager, SavesABuiltTreeInTheDocumentFormat) {
    PropertyManager properties;
    // A tree without properties is still a whole document, with the root written as a single
    // closed tag.
    EXPECT_EQ(saved(properties), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties/>\n");

    Property& root = properties.getRoot();
    root["UIMode"] = "DocProp";
    root["empty"] = "";
    root["WM_1"]["fontsize"] = 36;
    root["WM_1"]["bold"] = true;
    // An XML parser turns a raw line break inside an attribute into a space. The \r\n therefore
    // has to be saved as &#13;&#10;, or the value would come back changed.
    root["WM_1"]["label"] = L"a\"b<c>&d\r\ne";
    EXPECT_EQ(saved(properties), R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="UIMode" value="DocProp"/>
  <property key="empty"/>
  <property key="WM_1">
    <property key="fontsize" value="36"/>
    <property key="bold" value="True"/>
    <property key="label" value="a&quot;b&lt;c&gt;&amp;d&#13;&#10;e"/>
  </property>
</properties>
)");
}

TEST(PropertyManager, SaveLoadSaveIsIdenticalForAwkwardTexts) {
    PropertyManager properties;
    // Texts that are easily lost on the way: white space alone or at the ends, marks that mean
    // something in XML, and a character of four UTF-8 bytes. The text "&amp;" must come back as
    // these five characters and not as a single ampersand.
    const char* const texts[] = {"\t",     "\n",  "\r",  "\r\n",  " lead",
                                 "trail ", "]]>", "'\"", "&amp;", "\xF0\x90\x80\x80",
                                 "\x7F"};
    int i = 0;
    for (const char* value : texts) {
        properties.getRoot()[std::to_string(i)] = value;
        // The same text is used as a key too, since keys and values both end up in attributes. The
        // std::string makes it a text key, as the numbered keys are.
        properties.getRoot()[std::string(value)]["nested"] = value;
        ++i;
    }
    const std::string first = saved(properties);
    const PropertyManager again = loaded(first);
    EXPECT_EQ(saved(again), first);
    i = 0;
    for (const char* value : texts) {
        EXPECT_EQ(again.getRoot()[std::to_string(i++)].getValue(), Value(value));
        EXPECT_EQ(again.getRoot()[std::string(value)]["nested"].getValue(), Value(value));
    }
}

TEST(PropertyManager, CopiesAreDeep) {
    PropertyManager original = loaded(listDocument);
    PropertyManager copy = original;
    // One edit is made on each side, so shared nodes would show whichever tree they belong to.
    copy.getRoot()["0"]["label"] = "changed";
    original.getRoot().remove("WM_5F3A_1A2B_3C4D_5E6F_7A8B9C0D1E2F");
    EXPECT_EQ(text(original.getRoot()["0"]["label"].getValue()), "$IDS_NONE;");
    EXPECT_TRUE(copy.getRoot().exists("WM_5F3A_1A2B_3C4D_5E6F_7A8B9C0D1E2F"));
    // Here the target already holds a tree of its own, with the label changed; assignment must
    // replace it and not merge the two.
    copy = original;
    EXPECT_EQ(saved(copy), saved(original));
}

// A loaded list keeps its records side by side and indexed; after the same edits it must be
// the tree that the same edits make of a list built record by record.
TEST(PropertyManager, ALoadedLongListTakesEditsAsABuiltOne) {
    // The tree `read` is made from the saved text of this one, so both start out equal and differ
    // only in how they came about.
    PropertyManager built;
    for (int i = 0; i < 40; ++i) {
        Property& record = built.getRoot()["WM_" + std::to_string(i)];
        record["label"] = "record " + std::to_string(i);
        record["transparency"]["intensity"] = i;
    }
    PropertyManager read = loaded(saved(built));
    for (PropertyManager* properties : {&built, &read}) {
        Property& root = properties->getRoot();
        // Takes out records 0, 3, 6 and so on up to 39, which is 14 of the 40, spread from the
        // first to the last.
        for (int i = 0; i < 40; i += 3)
            ASSERT_TRUE(root.remove("WM_" + std::to_string(i)));
        root["WM_1"]["transparency"].remove("intensity");
        root["WM_2"] = root["WM_4"];
        // The source contains its own target. The tree has to be copied in full before the old
        // content of the target goes, or the copy would read freed nodes or run into itself.
        root["WM_5"]["transparency"] = root;
        // Record 0 went in the loop above, so this creates it anew under a key that was in use
        // before.
        root["WM_0"]["label"] = "back";
        // 7 is no multiple of 3 and must still be found by its key, while 9 is one and must be
        // gone; a stale index after the removals would get one of them wrong.
        ASSERT_EQ(root.get("WM_7")["label"].getValue(), Value("record 7"));
        ASSERT_FALSE(root.exists("WM_9"));
    }
    EXPECT_EQ(saved(read), saved(built));
    PropertyManager copy = read;
    // Replacing the tree that was copied from shows whether the copy still leans on its storage.
    read = PropertyManager();
    EXPECT_EQ(saved(copy), saved(built));
}

TEST(PropertyManager, WithoutAStoreNothingHappensButAnError) {
    PropertyManager properties = loaded(listDocument);
    // The null store must be refused before load clears anything, as the tree is compared with the
    // whole document at the end.
    EXPECT_THROW(properties.load(nullptr), FileError);
    EXPECT_THROW(properties.save(nullptr), FileError);
    EXPECT_EQ(saved(properties), listDocument);
}

// One document that load must refuse, with the error expected for it.
struct BadDocument {
    const char* name;
    // A function rather than a text, so that a large document is built when its own test runs and
    // not for the whole table at start.
    std::function<std::string()> bytes;
    // Whether the error must be a FormatError; with false, a FormatError would fail the test.
    bool formatError;
    // A part of the message, not all of it. Where it gives a line, the line is counted from 1 in
    // the document.
    const char* reason;
};

// GoogleTest finds this by its name and uses it to print the parameter of a failed test.
void PrintTo(const BadDocument& c, std::ostream* out) {
    *out << c.name;
}

// Puts `levels` properties inside one another below the root element. Sibling keys cannot clash,
// since each level holds a single child.
std::string nested(int levels) {
    std::string bytes = "<properties>";
    for (int i = 0; i < levels; ++i)
        bytes += "<property key=\"k\">";
    for (int i = 0; i < levels; ++i)
        bytes += "</property>";
    return bytes + "</properties>";
}

// The text ends at the first NUL, so a document that contains one cannot be written this way.
std::string fixed(const char* bytes) {
    return bytes;
}

const BadDocument badDocuments[] = {
    {"truncated", [] { return std::string(listDocument).substr(0, 200); }, true,
     "line 7: Start-end tags mismatch"},
    {"malformed", [] { return fixed("<properties><property key=\"a\"></properties>"); }, true,
     "mismatch"},
    {"empty", [] { return fixed(""); }, true, "no root element"},
    {"oversized", [] { return std::string(16 * 1024 * 1024 + 1, ' '); }, true, "larger than"},
    {"document type with entities",
     [] {
         return fixed("<!DOCTYPE p [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>\n"
                      "<properties><property key=\"&b;\"/></properties>");
     },
     true, "document type declarations are not accepted"},
    {"external entity",
     [] {
         return fixed("<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY x SYSTEM "
                      "\"file:///etc/passwd\">]><properties/>");
     },
     true, "line 2: document type"},
    {"unknown entity", [] { return fixed("<properties><property key=\"&x;\"/></properties>"); },
     true, "the unknown entity &x;"},
    {"deep nesting", [] { return nested(300); }, true, "nesting deeper than 256 levels"},
    {"invalid UTF-8", [] { return fixed("<properties><property key=\"\xC3\x28\"/></properties>"); },
     true, "invalid UTF-8"},
    {"overlong UTF-8",
     [] { return fixed("<properties><property key=\"\xC0\xAF\"/></properties>"); }, true,
     "invalid UTF-8"},
    {"forbidden character", [] { return fixed("<properties>\n\x01</properties>"); }, true,
     "line 2: the character 1 is not allowed"},
    {"forbidden U+FFFE", [] { return fixed("<properties key=\"\xEF\xBF\xBE\"/>"); }, true,
     "a character that XML forbids"},
    {"reference to NUL",
     [] { return fixed("<properties><property key=\"a&#0;b\"/></properties>"); }, true,
     "a character reference to a character that XML forbids"},
    {"reference to a lone surrogate",
     [] { return fixed("<properties><property key=\"&#xD800;\"/></properties>"); }, true,
     "a character reference to a character that XML forbids"},
    // Regression: a "<" inside an attribute value made the markup check skip the next key as a
    // comment, and the control character its reference makes reached the tree.
    {"reference hidden in a fake comment",
     [] {
         return fixed("<properties><property key=\"<!--\"/><property key=\"&#30;\"/>"
                      "<property key=\"-->\"/></properties>");
     },
     true, "a \"<\" in the value of the attribute \"key\""},
    {"unknown element", [] { return fixed("<properties>\n  <item key=\"a\"/>\n</properties>"); },
     true, "line 2: the unknown element <item>"},
    // Regression: the line was counted in the bytes as stored, but at an offset in the text
    // converted to UTF-8, so it fell lines too far after characters beyond ASCII.
    {"unknown element after Latin-1 text",
     [] {
         // Each of the eight \xE9 bytes becomes two bytes in UTF-8, so an offset in the converted
         // text lies eight further on than in the stored bytes. Counted in the wrong text, it
         // would take in line breaks that follow "<item" and give a line after 2.
         return fixed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><properties>"
                      "<property key=\"\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\"/>\n"
                      "<item\n\n\n\n\n\n\n\n\nkey=\"a\"/></properties>");
     },
     true, "line 2: the unknown element <item>"},
    {"unknown attribute",
     [] { return fixed("<properties>\n\n  <property key=\"a\" colour=\"red\"/>\n</properties>"); },
     true, "line 3: the unknown attribute \"colour\" on <property>"},
    {"attribute on the root", [] { return fixed("<properties version=\"2\"/>"); }, true,
     "the unknown attribute \"version\" on <properties>"},
    {"other root", [] { return fixed("<settings/>"); }, true, "the root element is <settings>"},
    {"property without key",
     [] { return fixed("<properties><property value=\"1\"/></properties>"); }, true,
     "a <property> without a key"},
    {"key given twice",
     [] { return fixed("<properties><property key=\"a\"/><property key=\"a\"/></properties>"); },
     true, "the key \"a\" is given twice"},
    // Keys alike in length, first, middle and last byte must still be told apart by their text.
    {"key given twice beside a near twin",
     [] {
         return fixed("<properties><property key=\"axbxc\"/><property key=\"aybyc\"/>"
                      "<property key=\"b\"/><property key=\"b\"/></properties>");
     },
     true, "the key \"b\" is given twice"},
    {"attribute given twice",
     [] { return fixed("<properties><property key=\"a\" key=\"b\"/></properties>"); }, true,
     "an attribute given twice"},
    {"text in a property",
     [] { return fixed("<properties><property key=\"a\">hello</property></properties>"); }, true,
     "text where only <property> elements may stand"},
    {"a second root", [] { return fixed("<properties/><properties/>"); }, true,
     "a second root element"},
    {"text after the root", [] { return fixed("<properties/>\ntrailing"); }, true,
     "line 2: text outside the root element"},
    {"late declaration", [] { return fixed("<properties/><?xml version=\"1.0\"?>"); }, true,
     "an XML declaration that is not at the start"},
};

// Joins the folder and store helpers of the file fixture with a parameter, so that the table runs
// against real files.
class PropertyManagerBadFile : public PropertyManagerFiles,
                               public ::testing::WithParamInterface<BadDocument> {};

// Each bad file gives an error that names the file and the reason, leaves the loaded tree
// as it was and writes nothing anywhere.
TEST_P(PropertyManagerBadFile, IsRefusedWithAClearErrorAndChangesNothing) {
    const BadDocument& bad = GetParam();
    PropertyManager properties = loaded(listDocument);
    const std::string bytes = bad.bytes();
    const Zelk::File file = folder.write("list.xml", bytes);
    // Taken after the bad file is written, so the later comparison shows only what load itself
    // adds or removes.
    const std::string before = listing();
    try {
        properties.load(store(file));
        FAIL() << "loaded";
    } catch (const Zelk::Exception& error) {
        const std::string message = error.what();
        // Compares in both directions: a FormatError where none is expected fails just as a
        // missing one does.
        EXPECT_EQ(dynamic_cast<const FormatError*>(&error) != nullptr, bad.formatError) << message;
        EXPECT_NE(message.find(text(file.getNarrowPath())), std::string::npos) << message;
        EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
    }
    // The tree had content before the failed load, so a load that clears first or keeps half of
    // the new document is noticed here.
    EXPECT_EQ(saved(properties), listDocument);
    EXPECT_EQ(folder.read("list.xml"), bytes);
    EXPECT_EQ(listing(), before);
}

// A new entry in badDocuments becomes a test of its own through this line, without further code.
INSTANTIATE_TEST_SUITE_P(Table, PropertyManagerBadFile, ::testing::ValuesIn(badDocuments),
                         Testing::caseName<BadDocument>);

TEST_F(PropertyManagerFiles, AMissingFileIsAFileErrorNamingIt) {
    PropertyManager properties;
    const Zelk::File file = folder / "missing.xml";
    try {
        properties.load(store(file));
        FAIL() << "loaded";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(text(file.getNarrowPath())), std::string::npos);
    }
    // Looking for a file that is not there must not create it.
    EXPECT_EQ(listing(), "");
}

TEST_F(PropertyManagerFiles, AnInterruptedSaveLeavesThePreviousFileWhole) {
    const Zelk::File file = folder.write("list.xml", listDocument);
    PropertyManager properties;
    properties.load(store(file));
    properties.getRoot()["0"]["label"] = "a longer label than before, so that the file grows";

    // Set after the load, so that the failure meets the save. It is used up by that one save: the
    // second save below goes through without a reset.
    Zelk::FileSystem::failNextWriteAfter(40);
    EXPECT_THROW(properties.save(store(file)), FileError);
    EXPECT_EQ(folder.read("list.xml"), listDocument);
    // The single name shows that the broken save also took its temporary file away.
    EXPECT_EQ(listing(), "list.xml ");

    properties.save(store(file));
    EXPECT_EQ(folder.read("list.xml"), saved(properties));
}

TEST_F(PropertyManagerFiles, AReadOnlyStoreRefusesToSave) {
    const Zelk::File file = folder.write("list.xml", listDocument);
    PropertyManager properties;
    properties.load(store(file, true));
    // The tree now differs from the file, so a save that went through in spite of the error would
    // show in the comparison below.
    properties.getRoot()["new"] = "1";
    EXPECT_THROW(properties.save(store(file, true)), FileError);
    EXPECT_EQ(folder.read("list.xml"), listDocument);
}

// A tree that the document cannot carry is refused before anything is written, so that no
// save ever leaves a file that the next load refuses.
TEST_F(PropertyManagerFiles, ATreeTheDocumentCannotCarryIsNotSaved) {
    // `build` spoils a tree that was fine until then, and `reason` is a part of the message
    // expected from save.
    struct Case {
        const char* name;
        std::function<void(Property&)> build;
        const char* reason;
    };
    // The message names a property by the keys that lead to it, joined by slashes: "a/b" is the
    // property b inside a.
    const Case cases[] = {
        {"control character in a value", [](Property& root) { root["a"]["b"] = "x\x01y"; },
         "the property \"a/b\" has a value with a character that XML cannot carry"},
        {"control character in a key", [](Property& root) { root["a\x1F"] = "1"; },
         "has a key with a character"},
        {"invalid UTF-8", [](Property& root) { root["a"] = "\xFF"; }, "has a value"},
        {"U+FFFF from wide text", [](Property& root) { root["a"] = L"\uFFFF"; }, "has a value"},
        {"value on the root", [](Property& root) { root = Value("x"); }, "the root holds a value"},
        {"too deep",
         [](Property& root) {
             // Asking for a key that does not exist creates it, so each turn goes one level down.
             // The root and 256 keys make 257 levels, one too many.
             Property* node = &root;
             for (int i = 0; i < 256; ++i)
                 node = &(*node)["k"];
         },
         "is nested deeper than 256 levels"},
    };
    const Zelk::File file = folder.write("list.xml", listDocument);
    for (const Case& c : cases) {
        // Each case starts from a new copy of the good list, so one spoiled tree cannot cause the
        // error of the next.
        PropertyManager properties = loaded(listDocument);
        c.build(properties.getRoot());
        try {
            properties.save(store(file));
            // Notes the failure and goes on, where FAIL would leave the test and skip the
            // remaining cases.
            ADD_FAILURE() << c.name << ": saved";
        } catch (const FormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(text(file.getNarrowPath())), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
        }
        // The good records stand in the tree as well, so a save that checked while writing could
        // have replaced the file with half a document.
        EXPECT_EQ(folder.read("list.xml"), listDocument) << c.name;
        EXPECT_EQ(listing(), "list.xml ") << c.name;
    }

    // One level less is still a document that loads again.
    PropertyManager deepest;
    Property* node = &deepest.getRoot();
    // 255 keys and the root make exactly the 256 levels allowed.
    for (int i = 0; i < 255; ++i)
        node = &(*node)["k"];
    deepest.save(store(file));
    PropertyManager again;
    // Save and load must count levels alike; if load allowed fewer, it would throw here on a file
    // that save had accepted.
    again.load(store(file));
    EXPECT_EQ(saved(again), saved(deepest));
}

} // namespace
