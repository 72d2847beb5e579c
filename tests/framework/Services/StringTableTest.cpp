/*
 * Checks how entity declarations are read into a string table and how the table translates text of
 * the form $KEY;. Most tests wrap a text as an already loaded resource, so no file is needed, and
 * then add it and look up its keys. Later definitions win over earlier ones, and a file with an
 * error anywhere adds nothing at all. The last test takes the full path, from a file in the chrome
 * folder through a library's loader into its table.
 */
#include "zelk/Services/StringTable.h"

#include "support/Printers.h"
#include "support/TemporaryFolder.h"
#include "zelk/Exception.h"
#include "zelk/Services/Library.h"

#include <gtest/gtest.h>

#include <string>

using Zelk::SmartPtr;
using Zelk::String;
using Zelk::WString;
using Zelk::Services::Resource;
using Zelk::Services::StringTable;

namespace {

const char* const dtdUrl = "chrome://effect/locale/effect.dtd";

// Makes a resource as if the loader had found it: the flag says found, the bytes are the text and
// the reason is empty. Every text gets the same URL, so tests that add several of them also show
// that the URL alone does not decide which definitions are used.
SmartPtr<Resource> dtd(const std::string& text) {
    return SmartPtr<Resource>(
        new Resource(dtdUrl, Zelk::File(), true, String(text.begin(), text.end()), String()));
}

struct DefinitionCase {
    const char* name;
    const char* dtd;
    const wchar_t* text; // of IDS_A
};

// Each row defines IDS_A so that one lookup serves them all. The reference rows show both number
// forms: &#233; and &#xE9; are the same letter, as decimal 233 is hexadecimal E9. In the last row
// the entry in between has a reference of its own, and the final text still comes out as "new &
// improved".
const DefinitionCase definitions[] = {
    {"double quotes", R"(<!ENTITY IDS_A "Watermark">)", L"Watermark"},
    {"single quotes", R"(<!ENTITY IDS_A 'Say "hello"'>)", L"Say \"hello\""},
    {"blanks inside the text are kept", R"(<!ENTITY IDS_A "  two  words ">)", L"  two  words "},
    {"empty text", R"(<!ENTITY IDS_A "">)", L""},
    {"UTF-8 text", "<!ENTITY IDS_A \"d\xC3\xA9j\xC3\xA0 \xE6\xB0\xB4\xE5\x8D\xB0\">",
     L"d\u00E9j\u00E0 \u6C34\u5370"},
    {"character references", R"(<!ENTITY IDS_A "&#233;t&#xE9; &#x1F600;">)",
     L"\u00E9t\u00E9 \U0001F600"},
    {"predefined entities", R"(<!ENTITY IDS_A "&lt;&amp;&gt;&quot;&apos;">)", L"<&>\"'"},
    {"comments around and between",
     "<!-- head -->\n<!ENTITY IDS_A \"x\">\n<!-- <!ENTITY IDS_A \"commented out\"> -->\n", L"x"},
    // Only a blank after ENTITY was accepted, so a tab or a line break gave an error.
    {"tab and line breaks between the parts", "<!ENTITY\tIDS_A\n  \"x\"\r\n>", L"x"},
    // The byte order mark that Windows editors write made the whole file an error.
    {"byte order mark", "\xEF\xBB\xBF<!ENTITY IDS_A \"x\">", L"x"},
    {"later definition replaces the earlier one",
     R"(<!ENTITY IDS_A "old"><!ENTITY IDS_B "&amp;"><!ENTITY IDS_A "new &amp; improved">)",
     L"new & improved"},
};

TEST(StringTableTest, ReadsEntityDeclarations) {
    for (const auto& c : definitions) {
        SCOPED_TRACE(c.name);
        StringTable table;
        table.addDefinitions(dtd(c.dtd));
        // Checked apart from translate, which hands back an unknown key as it stands and so gives
        // no direct sign that a definition exists.
        EXPECT_TRUE(table.hasDefinition(L"IDS_A"));
        EXPECT_EQ(table.translate(L"$IDS_A;"), c.text);
    }
}

TEST(StringTableTest, LaterFileReplacesEarlierDefinitionsAndKeepsTheRest) {
    StringTable table;
    table.addDefinitions(dtd(R"(<!ENTITY IDS_A "first"><!ENTITY IDS_B "kept">)"));
    table.addDefinitions(dtd(R"(<!ENTITY IDS_A "second">)"));
    EXPECT_EQ(table.translate(L"$IDS_A;"), L"second");
    EXPECT_EQ(table.translate(L"$IDS_B;"), L"kept");
}

// Tables share what was read of a file of the same URL and bytes; a file whose bytes changed
// is read anew, and one added again wins over the files added in between.
TEST(StringTableTest, TablesShareAFileReadOnceAndSeeItsChanges) {
    const std::string first = R"(<!ENTITY IDS_A "first"><!ENTITY IDS_B "kept">)";
    StringTable one;
    one.addDefinitions(dtd(first));
    StringTable two;
    two.addDefinitions(dtd(first));
    EXPECT_EQ(two.translate(L"$IDS_A;"), L"first");
    EXPECT_EQ(two.translate(L"$IDS_B;"), L"kept");

    // The URL is the same as before but the bytes differ, so this table must not receive the two
    // definitions read earlier. IDS_B would show up here if it did.
    StringTable changed;
    changed.addDefinitions(dtd(R"(<!ENTITY IDS_A "changed">)"));
    EXPECT_EQ(changed.translate(L"$IDS_A;"), L"changed");
    EXPECT_FALSE(changed.hasDefinition(L"IDS_B"));
    // Reading the changed file for another table leaves the definitions this table already has
    // alone.
    EXPECT_EQ(one.translate(L"$IDS_A;"), L"first");

    one.addDefinitions(dtd(R"(<!ENTITY IDS_A "second">)"));
    EXPECT_EQ(one.translate(L"$IDS_A;"), L"second");
    // These bytes were added to this table once before. Adding them again must still move them to
    // the front, so IDS_A goes from "second" back to "first".
    one.addDefinitions(dtd(first));
    EXPECT_EQ(one.translate(L"$IDS_A;"), L"first");
    EXPECT_TRUE(one.hasDefinitionsFrom(String(dtdUrl)));
}

TEST(StringTableTest, TranslatesOnlyAWholeKnownKey) {
    StringTable table;
    table.addDefinitions(dtd(R"(<!ENTITY IDS_A "Watermark"><!ENTITY IDS_EMPTY "">)"));
    // A key counts only when the whole text is one "$", a known name and one ";". Anything before
    // or after it, a missing part or an unknown name leaves the text as it was. IDS_EMPTY shows
    // that a known key with an empty text translates to nothing and is not taken for unknown.
    const struct {
        const wchar_t* text;
        const wchar_t* translated;
    } cases[] = {
        {L"$IDS_A;", L"Watermark"},
        {L"$IDS_EMPTY;", L""},
        {L"$IDS_UNKNOWN;", L"$IDS_UNKNOWN;"},
        {L"IDS_A", L"IDS_A"},
        {L"x$IDS_A;", L"x$IDS_A;"},
        {L" $IDS_A;", L" $IDS_A;"},
        {L"$IDS_A; ", L"$IDS_A; "},
        {L"$IDS_A", L"$IDS_A"},
        {L"$$IDS_A;", L"$$IDS_A;"},
        {L"$;", L"$;"},
        {L"$", L"$"},
        {L"", L""},
        {L"Plain text", L"Plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.translate(c.text), c.translated) << Zelk::toNarrow(c.text).c_str();
}

struct HostileCase {
    const char* name;
    const char* fault; // the second line of a file whose first line is good
    const char* reason;
};

// The reason is a part of the expected message, not all of it. In the invalid UTF-8 row the byte
// C3 announces a two-byte character, but "(" cannot continue one. Character 1 and the surrogate
// D800 are refused even when written as references, since XML allows neither.
const HostileCase hostile[] = {
    // Parameter and external entities were reported only as a declaration without a name or
    // without a quoted text.
    {"parameter entity", R"(<!ENTITY % p "x">)", "parameter entity"},
    {"parameter entity reference in a text", R"(<!ENTITY IDS_B "%p;">)", "parameter entity"},
    {"markup in a text", R"(<!ENTITY IDS_B "<b>bold</b>">)", "markup"},
    {"external entity", R"(<!ENTITY IDS_B SYSTEM "file:///etc/passwd">)", "external entity"},
    {"public external entity", R"(<!ENTITY IDS_B PUBLIC "-//X//EN" "x.dtd">)", "external entity"},
    {"unterminated text", R"(<!ENTITY IDS_B "never closed>)", "unterminated text"},
    {"unterminated declaration", R"(<!ENTITY IDS_B "x")", "does not end"},
    {"unterminated comment", "<!-- never closed", "unterminated comment"},
    {"declaration without a name", R"(<!ENTITY "x">)", "without a name"},
    {"declaration without a text", R"(<!ENTITY IDS_B>)", "without a quoted text"},
    {"document type", R"(<!DOCTYPE x [<!ENTITY IDS_B "x">]>)", "other than"},
    {"element", "<IDS_B>x</IDS_B>", "other than"},
    // Invalid UTF-8 was reported on line 1 wherever it was.
    {"invalid UTF-8", "<!ENTITY IDS_B \"\xC3(\">", "invalid UTF-8"},
    // Control characters went into the table as they stood.
    {"control character", "<!ENTITY IDS_B \"a\x01z\">", "control character"},
    // An error inside a text named line 1 of the text, not the line of the file.
    {"unknown entity", R"(<!ENTITY IDS_B "&nbsp;">)", "unknown entity &nbsp;"},
    {"reference to a forbidden character", R"(<!ENTITY IDS_B "&#1;">)", "forbids"},
    {"reference to a surrogate", R"(<!ENTITY IDS_B "&#xD800;">)", "forbids"},
    {"ampersand that starts no reference", R"(<!ENTITY IDS_B "a & b">)", "no reference"},
};

TEST(StringTableTest, MalformedOrHostileFileIsAFormatErrorAndAddsNothing) {
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.name);
        StringTable table;
        // Definitions from an earlier good file have to survive the failure of the next one.
        table.addDefinitions(dtd(R"(<!ENTITY IDS_KEEP "kept">)"));
        try {
            table.addDefinitions(dtd(std::string("<!ENTITY IDS_A \"first\">\n") + c.fault));
            ADD_FAILURE() << "no error";
        } catch (const Zelk::FormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(dtdUrl), std::string::npos) << message;
            EXPECT_NE(message.find("line 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        // IDS_A stood before the fault and was read without an error, yet it must not be there: a
        // file is added whole or not at all.
        EXPECT_FALSE(table.hasDefinition(L"IDS_A"));
        EXPECT_FALSE(table.hasDefinition(L"IDS_B"));
        EXPECT_EQ(table.translate(L"$IDS_KEEP;"), L"kept");
    }
}

TEST(StringTableTest, MissingFileIsAFileError) {
    StringTable table;
    // An empty pointer has no URL or reason to report, so only the type of the error is checked.
    EXPECT_THROW(table.addDefinitions(SmartPtr<Resource>()), Zelk::FileError);
    // A resource that was looked for and not found: the flag is false, the bytes are empty and the
    // reason is one that the error has to pass on.
    const SmartPtr<Resource> missing(
        new Resource(dtdUrl, Zelk::File(), false, String(), String("no such file")));
    try {
        table.addDefinitions(missing);
        ADD_FAILURE() << "no error";
    } catch (const Zelk::FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(dtdUrl), std::string::npos) << message;
        EXPECT_NE(message.find("no such file"), std::string::npos) << message;
    }
}

TEST(StringTableTest, LibraryTranslatesThroughAStringTableInTheChrome) {
    Testing::TemporaryFolder chrome;
    chrome.write("effect/locale/effect.dtd",
                 "<!-- Effect tab -->\n<!ENTITY IDS_WATERMARK \"Watermark\">\n");
    const SmartPtr<Zelk::Services::Library> library(new Zelk::Services::Library(chrome.getFile()));
    // The URL resolves below the folder given to the library, so its path part must match the file
    // written above.
    library->getStringTable()->addDefinitions(library->getResourceLoader()->load(String(dtdUrl)));
    EXPECT_EQ(library->getStringTable()->translate(L"$IDS_WATERMARK;"), L"Watermark");
}

} // namespace
