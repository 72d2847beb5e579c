// The style file on its own: the bytes the writer makes of the editor's values, and the record
// the reader gives for a file's bytes or nothing. The editor's export and import are tested
// end to end in HSPExportTest.cpp.

#include "dialogs/hsp/HSPExportFile.h"

#include "support/CaseName.h"
#include "support/RecordText.h"
#include "support/StyleFiles.h"
#include "support/TemporaryFolder.h"

#include "zelk/Dom/Document.h"
#include "zelk/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Testing::styleFile;
using Zelk::String;
using Zelk::WString;
using Zelk::XUL::HSPExportFile;

namespace {

// Checks the style file as bytes and as records, with no editor open: values go through
// HSPExportFile::write and are compared as text, and bytes go through HSPExportFile::read and are
// compared as a one-line description. plain and readOf turn the module's strings and optional
// records into std::string, so a refusal is just another expected text. The tables feed
// parameterised tests, one row to a test, named after the row through Testing::caseName. The last
// test joins both directions through a file on disk.
std::string plain(const String& text) {
    return std::string(text.data(), text.size());
}

// The record the bytes give, as one line, or "refused".
std::string readOf(const std::string& bytes) {
    // An empty optional means the file was refused. Folding both outcomes into one string lets a
    // test use a plain comparison for either, with no check of the optional first.
    const std::optional<Zelk::PropertyManager> record = HSPExportFile::read(bytes);
    return record ? Testing::describeRecord(record->getRoot()) : "refused";
}

// Shared by the layout test and the save and load test, so a change here alters the expectations
// of both. string3Text is left unset and must come out as an empty String3Edit element, not as a
// missing one.
HSPExportFile::Values someValues() {
    HSPExportFile::Values values;
    // The blank and the bar are the two characters the name encoding changes: a blank becomes |s
    // and a bar becomes ||, so this name is written as my|sstyle||1.
    values.styleName = L"my style|1";
    values.string1Kind = 1;
    // Holds all five characters that XML has predefined entities for. The blanks stay as they are,
    // because the bar encoding applies to the style name and not to the texts.
    values.string1Text = L"A<B & \"C\" 'D'>";
    values.string2Kind = 2;
    values.string2Text = L"10:30 2027-01-01";
    values.string3Kind = 0;
    values.fontName = L"Courier New";
    values.fontSize = 72;
    values.position = 3;
    values.angle = -45;
    // Repeat and StringOnly are written as the words true and false, while backgroundEffect is
    // written as a number, 1 for true here.
    values.repeat = true;
    values.pattern = 4;
    values.density = 2;
    values.visibleDotDensity = L"-2";
    values.invisibleDotDensity = L"3";
    values.backgroundEffect = true;
    values.stringOnly = false;
    return values;
}

TEST(HSPExportFileTest, TheWriterLaysOutEveryLineWithCrLfAndBlanks) {
    // The output is compared in one piece, which pins the order of the elements, the indentation
    // by two blanks and the CrLf after every line, the last included. A field added to or moved in
    // the writer needs the same change here.
    EXPECT_EQ(plain(HSPExportFile::write(someValues())),
              "<?xml version=\"1.0\"?>\r\n"
              "<HSPexp>\r\n"
              "  <HSPfile>\r\n"
              "    <StyleName>my|sstyle||1</StyleName>\r\n"
              "    <Value>\r\n"
              "      <String1>1</String1>\r\n"
              "      <String1Edit>A&lt;B &amp; &quot;C&quot; &apos;D&apos;&gt;</String1Edit>\r\n"
              "      <String2>2</String2>\r\n"
              "      <String2Edit>10:30 2027-01-01</String2Edit>\r\n"
              "      <String3>0</String3>\r\n"
              "      <String3Edit></String3Edit>\r\n"
              "      <FontName>Courier New</FontName>\r\n"
              "      <FontSize>72</FontSize>\r\n"
              "      <Position>3</Position>\r\n"
              "      <Angle>-45</Angle>\r\n"
              "      <Repeat>true</Repeat>\r\n"
              "      <PatternName>4</PatternName>\r\n"
              "      <Density>2</Density>\r\n"
              "      <VisibleDotDensity>-2</VisibleDotDensity>\r\n"
              "      <InvisibleDotDensity>3</InvisibleDotDensity>\r\n"
              "      <Effect>1</Effect>\r\n"
              "      <StringOnly>false</StringOnly>\r\n"
              "    </Value>\r\n"
              "  </HSPfile>\r\n"
              "</HSPexp>\r\n");
}

// The one line of the file that carries the field.
std::string lineOf(const String& file, const std::string& field) {
    const std::string bytes = plain(file);
    // The closing bracket is part of the search, so String1 does not find String1Edit.
    const std::size_t start = bytes.find("<" + field + ">");
    // The line ends at the carriage return and not at the line feed, so a text that holds a bare
    // line feed, such as a, tab, b, line feed, c, comes back whole. A field that is not in the
    // file gives an empty string.
    return start == std::string::npos ? "" : bytes.substr(start, bytes.find('\r', start) - start);
}

struct TextCase {
    const char* name;
    WString text;     // the string text written
    const char* line; // the line of String1Edit
};

// The literal with forbidden characters is split after its hex escapes because an escape takes in
// every hex digit that follows: \x01 and b in one literal would be the single character 0x1b. Tab
// and line feed are control characters too, but XML allows them, so their row expects them back.
const TextCase textCases[] = {
    {"plain text", L"COPY", "<String1Edit>COPY</String1Edit>"},
    {"markup characters", L"<&>\"'", "<String1Edit>&lt;&amp;&gt;&quot;&apos;</String1Edit>"},
    {"text outside ASCII", L"\u00c9t\u00e9 \u4e2d",
     "<String1Edit>\xC3\x89t\xC3\xA9 \xE4\xB8\xAD</String1Edit>"},
    // A control character made a file that no reader, this one included, could parse again.
    {"forbidden characters dropped",
     WString(L"a\x01"
             L"b\x1f"
             L"c\xfffe\xffff"
             L"d"),
     "<String1Edit>abcd</String1Edit>"},
    {"tab and line breaks kept", L"a\tb\nc", "<String1Edit>a\tb\nc</String1Edit>"},
};

class HSPExportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HSPExportTextTest, TextsAreWrittenAsUtf8WithTheirMarkupEscaped) {
    HSPExportFile::Values values;
    values.string1Text = GetParam().text;
    // Everything except string1Text keeps its default, so the writer has to make a complete file
    // from default values as well.
    const String file = HSPExportFile::write(values);
    EXPECT_EQ(lineOf(file, "String1Edit"), GetParam().line);
    // The line alone would not show that a parser accepts the file, so the same bytes are also
    // read back. A forbidden character that slipped through would be refused here.
    EXPECT_NE(readOf(plain(file)), "refused");
}

INSTANTIATE_TEST_SUITE_P(Texts, HSPExportTextTest, ::testing::ValuesIn(textCases),
                         Testing::caseName<TextCase>);

// A lone surrogate made a file with bytes that are not UTF-8.
TEST(HSPExportFileTest, ALoneSurrogateIsDroppedAndAPairKept) {
    HSPExportFile::Values values;
    // The half 0xD800 is followed by b and not by its second half, so it has no UTF-8 form. The
    // letters on both sides must survive it.
    values.styleName = WString(L"a") + static_cast<wchar_t>(0xD800) + L"b";
    // wchar_t has two bytes on some platforms and four on others, so U+1F600 is either the pair
    // D83D DE00 or a single unit. Both forms must give the same four bytes, F0 9F 98 80.
    if (sizeof(wchar_t) == 2)
        values.styleName += WString{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    else
        values.styleName += static_cast<wchar_t>(0x1F600);
    EXPECT_EQ(lineOf(HSPExportFile::write(values), "StyleName"),
              "<StyleName>ab\xF0\x9F\x98\x80</StyleName>");
}

struct DotDensityCase {
    const char* name;
    const wchar_t* shown;
    const char* line;
};

// "" and "-" are what the user is still typing; written as they stand, they made a file
// whose density the editor reads as nothing at all.
const DotDensityCase dotDensityCases[] = {
    {"empty box", L"", "<VisibleDotDensity>0</VisibleDotDensity>"},
    {"lone minus", L"-", "<VisibleDotDensity>0</VisibleDotDensity>"},
    {"negative", L"-3", "<VisibleDotDensity>-3</VisibleDotDensity>"},
    {"positive", L"2", "<VisibleDotDensity>2</VisibleDotDensity>"},
};

class HSPExportDotDensityTest : public ::testing::TestWithParam<DotDensityCase> {};

TEST_P(HSPExportDotDensityTest, ADensityStillBeingTypedIsWrittenAsZero) {
    HSPExportFile::Values values;
    // The density is handed over as the text of its box and not as a number, which is how
    // half-typed input can reach the writer.
    values.visibleDotDensity = GetParam().shown;
    EXPECT_EQ(lineOf(HSPExportFile::write(values), "VisibleDotDensity"), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(DotDensities, HSPExportDotDensityTest,
                         ::testing::ValuesIn(dotDensityCases), Testing::caseName<DotDensityCase>);

struct NameCase {
    const char* name;
    const char* inFile;
    const char* decoded; // nullptr when refused
};

// Decoding goes from left to right and takes a bar together with the character after it. In |||s
// the first two bars give one bar and the remaining |s gives a blank. In a|xb the bar stays, as x
// is neither s nor a bar. In a|x| the last bar has nothing after it, so the whole name is refused.
const NameCase nameCases[] = {
    {"blank and bar pairs", "my|sstyle||1", "my style|1"},
    {"bar at the end", "ab|", nullptr},
    {"bar before another letter", "a|xb", "a|xb"},
    {"produced bar not scanned again", "|||s", "| "},
    {"doubled pairs", "a||||b", "a||b"},
    {"bar before another letter at the end", "a|x|", nullptr},
    {"a lone bar", "|", nullptr},
    {"no bar", "plain", "plain"},
    {"empty", "", ""},
};

class HSPStyleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HSPStyleNameTest, TheStyleNameIsDecodedPairByPair) {
    const std::optional<String> decoded = HSPExportFile::decodeStyleName(GetParam().inFile);
    // A null pointer stands for a refusal. The empty name is a valid result and must not be mixed
    // up with it, so its row carries an empty string and goes on to the comparison.
    if (!GetParam().decoded) {
        EXPECT_FALSE(decoded);
        return;
    }
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(plain(*decoded), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Names, HSPStyleNameTest, ::testing::ValuesIn(nameCases),
                         Testing::caseName<NameCase>);

TEST(HSPExportFileTest, EncodingAndDecodingAStyleNameGiveItBack) {
    // The names mix blanks, bars and the letter s so that a wrong pairing would show. For example,
    // x |s y is encoded as x|s||s|sy, and the || must come back as a bar followed by a plain s,
    // not as a blank.
    for (const wchar_t* name : {L"my style|1", L"a||b", L"x |s y", L"| |", L" ", L"|"}) {
        const std::optional<String> back =
            HSPExportFile::decodeStyleName(Zelk::toNarrow(HSPExportFile::encodeStyleName(name)));
        ASSERT_TRUE(back) << plain(Zelk::toNarrow(WString(name)));
        EXPECT_EQ(Zelk::toWide(*back), name);
    }
}

TEST(HSPExportFileTest, GetNodeTextJoinsOnlyTheTextChildren) {
    Zelk::Dom::Document document;
    // The word inner belongs to the child element b and is left out, while the text on both sides
    // of b is joined without a separator. A CDATA section counts as text, and its brackets are
    // kept as characters.
    ASSERT_TRUE(document.parseText("<a>one<b>inner</b>two<![CDATA[<3>]]></a>", "inline"));
    EXPECT_EQ(plain(HSPExportFile::getNodeText(document.getDocumentElement())), "onetwo<3>");
    ASSERT_TRUE(document.parseText("<a><b/></a>", "inline"));
    EXPECT_EQ(plain(HSPExportFile::getNodeText(document.getDocumentElement())), "");
    // A null node gives an empty text, so a caller may pass the result of a lookup that found
    // nothing.
    EXPECT_EQ(plain(HSPExportFile::getNodeText(Zelk::SmartPtr<Zelk::Dom::INode>())), "");
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // Null marks the row whose expected text is built in the test itself, because it consists of
    // long runs of letters.
    const char* record;
};

// The style name is stored under the key label, the same key a label element inside Value uses;
// Value is read later, so its text wins. Bytes that are not valid UTF-8 are taken as Windows-1252,
// even under a declaration of UTF-8: E9 becomes the letter é and 80 the euro sign.
const ReadCase readCases[] = {
    {"some fields", styleFile("a|sb", "      <Angle>-45</Angle>\r\n      <Effect>0</Effect>\r\n"),
     "label=a b Angle=-45 Effect=0"},
    {"entities decoded",
     styleFile("&lt;&amp;&gt;&quot;&apos;", "      <String1Edit>&#x41;&#66;</String1Edit>\r\n"),
     "label=<&>\"' String1Edit=AB"},
    {"label inside Value replaces the name", styleFile("first", "      <label>second</label>\r\n"),
     "label=second"},
    {"a later field replaces an earlier one", styleFile("n", "<Angle>1</Angle><Angle>2</Angle>"),
     "label=n Angle=2"},
    // Text and its children's names became fields called "#text".
    {"only elements become fields", styleFile("n", "stray<Angle>1</Angle>text"), "label=n Angle=1"},
    {"an unknown field is kept", styleFile("n", "<Other>x</Other>"), "label=n Other=x"},
    {"children after Value are not read",
     "<HSPexp><HSPfile><StyleName>n</StyleName><Value/><Value><Angle>1</Angle></Value></HSPfile>"
     "<HSPfile/></HSPexp>",
     "label=n"},
    {"empty Value", "<HSPexp><HSPfile><StyleName/><Value/></HSPfile></HSPexp>", "label="},
    // Typing keeps a name to 63 characters and a string to 20; a file could go round that.
    {"texts cut to the typing limits",
     styleFile(std::string(70, 'n'), "<String2Edit>" + std::string(25, 's') + "</String2Edit>"),
     nullptr},
    // An 8-bit installation's file stopped loading once the parser insisted on UTF-8.
    {"Windows-1252 bytes", styleFile("Caf\xe9|s\x80", "<FontName>\x93Q\x94</FontName>"),
     "label=Caf\xc3\xa9 \xe2\x82\xac FontName=\xe2\x80\x9cQ\xe2\x80\x9d"},
    {"UTF-8 bytes", styleFile("Caf\xc3\xa9", ""), "label=Caf\xc3\xa9"},
    {"8-bit bytes under a declaration of UTF-8",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?><HSPexp><HSPfile><StyleName>\xe9"
     "</StyleName><Value/></HSPfile></HSPexp>",
     "label=\xc3\xa9"},
    {"a declared 8-bit encoding",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><HSPexp><HSPfile><StyleName>\xe9"
     "</StyleName><Value/></HSPfile></HSPexp>",
     "label=\xc3\xa9"},
};

class HSPExportReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HSPExportReadTest, TheReaderGivesTheFieldsOfTheFile) {
    const ReadCase& row = GetParam();
    if (row.record) {
        EXPECT_EQ(readOf(row.bytes), row.record);
        return;
    }
    // The name goes in with 70 letters and comes out with 63; the string goes in with 25 and comes
    // out with 20.
    EXPECT_EQ(readOf(row.bytes),
              "label=" + std::string(63, 'n') + " String2Edit=" + std::string(20, 's'));
}

INSTANTIATE_TEST_SUITE_P(Files, HSPExportReadTest, ::testing::ValuesIn(readCases),
                         Testing::caseName<ReadCase>);

TEST(HSPExportFileTest, CuttingANameNeverSplitsACharacter) {
    const std::string name = std::string(62, 'n') + "\xF0\x9F\x98\x80" + "\xc3\xa9";
    // The limit of 63 counts wchar_t units. With two-byte units the emoji takes the 63rd and 64th,
    // so it is dropped whole and 62 letters remain. With four-byte units it is the 63rd itself and
    // stays, and only the letter after it goes.
    const std::string expected =
        sizeof(wchar_t) == 2 ? std::string(62, 'n') : std::string(62, 'n') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(readOf(styleFile(name, "")), "label=" + expected);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
};

// Together the rows fix the required shape: the root is HSPexp, its first child element is
// HSPfile, and the first two child elements of that are StyleName and Value, in this order. A
// document type is refused even though it declares the entity used. Thirty nested elements below
// HSPexp, HSPfile and Value make 33 levels, one too many. In the last row the letters alone fill 1
// MiB, so the tags push it over.
const RefusalCase refusalCases[] = {
    {"empty file", ""},
    {"unparseable", "<HSPexp><HSPfile>"},
    {"wrong root", "<HSPexport><HSPfile><StyleName>n</StyleName><Value/></HSPfile></HSPexport>"},
    {"HSPexp without children", "<HSPexp/>"},
    {"HSPexp with text only", "<HSPexp>text</HSPexp>"},
    {"first child not HSPfile", "<HSPexp><Other/><HSPfile/></HSPexp>"},
    {"HSPfile without children", "<HSPexp><HSPfile/></HSPexp>"},
    {"HSPfile with only StyleName", "<HSPexp><HSPfile><StyleName>n</StyleName></HSPfile></HSPexp>"},
    {"Value before StyleName",
     "<HSPexp><HSPfile><Value/><StyleName>n</StyleName></HSPfile></HSPexp>"},
    {"second child not Value",
     "<HSPexp><HSPfile><StyleName>n</StyleName><Other/><Value/></HSPfile></HSPexp>"},
    {"name ending in a bar", styleFile("ab|", "")},
    {"document type declaration", "<!DOCTYPE HSPexp [<!ENTITY e \"x\">]>" + styleFile("&e;", "")},
    {"unknown entity", styleFile("&nbsp;", "")},
    {"reference to a control character", styleFile("a&#1;b", "")},
    {"reference to a surrogate", styleFile("a&#xD800;b", "")},
    {"reference to U+FFFF", styleFile("a&#xFFFF;b", "")},
    {"nesting deeper than 32", styleFile("n", Testing::nestedElements(30))},
    {"larger than 1 MiB", styleFile("n", "<Other>" + std::string(1024 * 1024, 'x') + "</Other>")},
};

class HSPExportRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HSPExportRefusalTest, TheReaderRefusesTheFile) {
    // A refusal has to arrive as an empty result; an exception leaving the reader would fail the
    // row.
    EXPECT_EQ(readOf(GetParam().bytes), "refused");
}

INSTANTIATE_TEST_SUITE_P(Files, HSPExportRefusalTest, ::testing::ValuesIn(refusalCases),
                         Testing::caseName<RefusalCase>);

TEST(HSPExportFileTest, TheCapsLetAFileJustWithinThemThrough) {
    // HSPexp, HSPfile, Value and Other make four levels before the nested ones.
    EXPECT_NE(readOf(styleFile("n", "<Other>" + Testing::nestedElements(28) + "</Other>")),
              "refused");
    // The shell is measured with the empty Other element already in it, so the letters bring the
    // file to exactly 1 MiB. A shell of 300 bytes, for instance, would take 1048576 - 300 =
    // 1048276 letters. The limit itself is still accepted.
    const std::string shell = styleFile("n", "<Other></Other>");
    EXPECT_NE(readOf(styleFile("n", "<Other>" + std::string(1024 * 1024 - shell.size(), 'x') +
                                        "</Other>")),
              "refused");
}

TEST(HSPExportFileTest, SaveReplacesTheFileAndLoadReadsItBack) {
    Testing::TemporaryFolder folder;
    // The file exists beforehand, so the comparison below fails if the save appends to it or
    // leaves it alone.
    const Zelk::File file = folder.write("style.hsp", "old");
    HSPExportFile::save(file, someValues());
    EXPECT_EQ(folder.read("style.hsp"), plain(HSPExportFile::write(someValues())));
    const std::optional<Zelk::PropertyManager> record = HSPExportFile::load(file);
    ASSERT_TRUE(record);
    // The record holds decoded text: the name has its blank and bar back and the markup is
    // unescaped. Numbers and flags stay in the form the file gives them, and the empty String3Edit
    // is kept as an empty field.
    EXPECT_EQ(Testing::describeRecord(record->getRoot()),
              "label=my style|1 String1=1 String1Edit=A<B & \"C\" 'D'> String2=2 String2Edit=10:30 "
              "2027-01-01 String3=0 String3Edit= FontName=Courier New FontSize=72 Position=3 "
              "Angle=-45 Repeat=true PatternName=4 Density=2 VisibleDotDensity=-2 "
              "InvisibleDotDensity=3 Effect=1 StringOnly=false");
    // A file that does not exist gives the same empty result as a refused one.
    EXPECT_FALSE(HSPExportFile::load(folder / "missing.hsp"));
}

} // namespace
