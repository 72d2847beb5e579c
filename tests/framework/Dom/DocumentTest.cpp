/*
 * Feeds XML text and files to Document and checks either the node tree that comes back or the
 * refusal. The first tests walk a parsed tree through getDocumentElement and getChild; two
 * parameterised tables follow, one of inputs that must be refused with a stated reason, one of
 * inputs that must be read with an exact text. The helpers nodeText and nameOf turn nodes into
 * plain strings, so that a mismatch prints readably. The last test takes the same path through a
 * file on disk.
 */
#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/TemporaryFolder.h"

#include "zelk/Dom/Document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Testing::TemporaryFolder;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::WString;
using Zelk::Dom::Document;
using Zelk::Dom::INode;

namespace {

// An export file as the security-pattern editor writes it: CR LF line ends, no encoding.
const char* const exportFile =
    "<?xml version=\"1.0\"?>\r\n"
    "<HSPexp>\r\n"
    "  <HSPfile>\r\n"
    "    <StyleName>my|sstyle &lt;1&gt; &amp; &quot;2&quot;</StyleName>\r\n"
    "    <Value>\r\n"
    "      <String1>0</String1>\r\n"
    "      <String1Edit></String1Edit>\r\n"
    "      <!-- a comment is no child -->\r\n"
    "      <Angle>-45</Angle>\r\n"
    "    </Value>\r\n"
    "  </HSPfile>\r\n"
    "</HSPexp>\r\n";

// The texts of a node's text children, joined, as a reader of export files takes them.
std::string nodeText(const SmartPtr<INode>& node) {
    // Only direct children count: text inside a nested element is left out, so an element holding
    // just elements gives "". The node must not be empty, as it is dereferenced at once.
    std::string text;
    for (int i = 0; i < node->getChildCount(); ++i) {
        const SmartPtr<INode> child = node->getChild(i);
        if (child->getType() == INode::TEXT_NODE)
            text += child->getValue().c_str();
    }
    return text;
}

// Takes an empty pointer as well and gives "(none)", so a missing node shows as a failed
// comparison instead of a crash.
std::string nameOf(const SmartPtr<INode>& node) {
    return node ? node->getName().c_str() : "(none)";
}

// The sample mixes layout blanks, entities, an empty element and a comment, so one parse shows
// what becomes a node and what is dropped.
TEST(Document, GivesElementsAndTextsWithEntitiesDecodedAndNoBlankText) {
    Document document;
    ASSERT_TRUE(document.parseText(exportFile, "style.hsp")) << document.getError();
    EXPECT_TRUE(document.getError().empty());

    const SmartPtr<INode> root = document.getDocumentElement();
    EXPECT_EQ(nameOf(root), "HSPexp");
    EXPECT_EQ(root->getType(), INode::ELEMENT_NODE);
    // The line end and indentation around HSPfile would be two more children if blank text between
    // elements were kept; the count of 1 shows that it is not.
    ASSERT_EQ(root->getChildCount(), 1);
    const SmartPtr<INode> file = root->getChild(0);
    EXPECT_EQ(nameOf(file), "HSPfile");
    EXPECT_EQ(nameOf(file->getChild(0)), "StyleName");
    EXPECT_EQ(nodeText(file->getChild(0)), "my|sstyle <1> & \"2\"");

    const SmartPtr<INode> value = file->getChild(1);
    EXPECT_EQ(nameOf(value), "Value");
    // The three are String1, String1Edit and Angle. The comment between the last two takes no
    // index, so Angle is child 2.
    ASSERT_EQ(value->getChildCount(), 3);
    EXPECT_EQ(nameOf(value->getChild(0)), "String1");
    // An element without content has no text child at all, not one with an empty value; the joined
    // text is "" either way, so the child count is checked too.
    EXPECT_EQ(nodeText(value->getChild(1)), "");
    EXPECT_EQ(value->getChild(1)->getChildCount(), 0);
    EXPECT_EQ(nodeText(value->getChild(2)), "-45");

    // The characters of an element sit one level down, in a text node named "#text". The element's
    // own value stays empty, as the check on the root shows.
    const SmartPtr<INode> text = value->getChild(2)->getChild(0);
    EXPECT_EQ(text->getType(), INode::TEXT_NODE);
    EXPECT_EQ(nameOf(text), "#text");
    EXPECT_EQ(text->getChildCount(), 0);
    EXPECT_FALSE(text->getChild(0));
    EXPECT_TRUE(root->getValue().empty());
}

// Callers may probe an index without asking for the count first: the index just past the last
// child, a negative one, and index 0 of a childless element give an empty pointer.
TEST(Document, ChildrenPastEitherEndAreEmpty) {
    Document document;
    ASSERT_TRUE(document.parseText("<a><b/></a>", "t"));
    const SmartPtr<INode> root = document.getDocumentElement();
    EXPECT_TRUE(root->getChild(0));
    EXPECT_FALSE(root->getChild(1));
    EXPECT_FALSE(root->getChild(-1));
    EXPECT_FALSE(root->getChild(0)->getChild(0));
}

TEST(Document, KeepsAttributesTextAroundElementsAndCdataAsText) {
    Document document;
    ASSERT_TRUE(document.parseText(
        "<a x=\"gr&#xFC;&#223;\" empty=\"\"> one <b/>two<![CDATA[<3>]]></a>", "t"));
    // &#xFC; is 252 and &#223; is 0xDF, so hexadecimal and decimal references both decode, here to
    // "grüß" without its "üß" tail doubled: g, r, ü, ß.
    const SmartPtr<INode> root = document.getDocumentElement();
    EXPECT_TRUE(root->hasAttribute("x"));
    EXPECT_EQ(root->getAttribute("x"), WString(L"gr\u00fc\u00df"));
    // An attribute that is present but empty and one that is absent both read as empty text; only
    // hasAttribute tells them apart.
    EXPECT_TRUE(root->hasAttribute("empty"));
    EXPECT_FALSE(root->hasAttribute("y"));
    EXPECT_TRUE(root->getAttribute("y").empty());
    // The blank before "one" stays because that text is not blank as a whole. The element b splits
    // the text in two, and the CDATA content joins as literal characters, so its "<" starts no
    // tag.
    EXPECT_EQ(nodeText(root), " one two<3>");
    EXPECT_FALSE(root->getChild(0)->hasAttribute("x"));
}

// One row of the refusal table. The bytes are a std::string, not a C string, because the UTF-16
// row contains NUL bytes; the reason is a fragment that the error message must contain.
struct Refusal {
    const char* name;
    std::string bytes;
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name instead of
// the bytes, which run to over 16 MiB in one row.
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

// Builds well-formed nesting, for example "<a><a></a></a>" for 2, so that depth is the only ground
// for refusing the result.
std::string nested(int levels) {
    std::string bytes;
    for (int i = 0; i < levels; ++i)
        bytes += "<a>";
    for (int i = 0; i < levels; ++i)
        bytes += "</a>";
    return bytes;
}

class DocumentRefusal : public ::testing::TestWithParam<Refusal> {};

// A refused document fails quietly: false, no element, and the reason naming the source.
TEST_P(DocumentRefusal, FailsWithoutAnElementAndKeepsTheReason) {
    // The successful first parse matters: without it the check for no element would also pass if a
    // failed parse merely left the previous tree in place.
    Document document;
    ASSERT_TRUE(document.parseText("<earlier/>", "earlier.xml"));
    EXPECT_FALSE(document.parseText(GetParam().bytes, "bad.hsp"));
    EXPECT_FALSE(document.getDocumentElement());
    const std::string error = document.getError().c_str();
    EXPECT_NE(error.find("bad.hsp"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Reasons are matched as fragments, so a row also fails when its input is refused on other
// grounds. Some inputs need their numbers: E2 82 is a three-byte UTF-8 sequence cut short,
// &#55296; is 0xD800, a surrogate, and 0x81 is the byte 129 of the message. The UTF-16 row passes
// its length, 10, because a C string would end at the first NUL. Literals such as "\xCC\x80" "A/>"
// are split because A would otherwise be read as another hexadecimal digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentRefusal,
    ::testing::Values(
        Refusal{"doctype", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "document type"},
        Refusal{"external", "<!DOCTYPE a SYSTEM \"http://x/a.dtd\"><a/>", "document type"},
        Refusal{"unknownEntity", "<a>&nbsp;</a>", "unknown entity &nbsp;"},
        Refusal{"deep", nested(300), "nesting deeper"},
        Refusal{"invalidUtf8", "<a>\xE2\x82</a>", "invalid UTF-8"},
        Refusal{"nulReference", "<a>&#x0;</a>", "forbids"},
        Refusal{"surrogate", "<a b=\"&#55296;\"/>", "forbids"},
        Refusal{"oversized", "<a>" + std::string(16 * 1024 * 1024, 'x') + "</a>", "larger than"},
        Refusal{"truncated", "<a><b>", "line 1"},
        Refusal{"hiddenReference", "<a x=\"<?\">&#30;<b y=\"?>\"/></a>", "\"<\" in the value"},
        // Regression: a "<" in a value put the markup check out of step, so that a forbidden
        // reference after it, or an unknown entity, went through.
        Refusal{"hiddenNul", "<a x=\"<?\">&#0;?></a>", "\"<\" in the value of the attribute \"x\""},
        Refusal{"hiddenEntity",
                "<properties><property key=\"<!--\" value=\"&bogus;\"/><!-- --></properties>",
                "\"<\" in the value"},
        Refusal{"cdataEndInText", "<r>a]]>b</r>", "\"]]>\" in text"},
        Refusal{"doubleHyphenInComment", "<r><!-- a -- b --></r>", "\"--\" inside a comment"},
        Refusal{"commentEndingInThreeHyphens", "<!--a---><r/>", "\"--\" inside a comment"},
        Refusal{"instructionWithoutBlank", "<?pi+++?><r/>", "not followed by a blank"},
        Refusal{"lateDeclarationInCapitals", "<r/><?XML version=\"1.0\"?>", "not at the start"},
        Refusal{"declarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><r/>", "without a version"},
        Refusal{"versionInCapitals", "<?xml VERSION=\"1.0\"?><r/>", "without a version"},
        Refusal{"versionTwice", "<?xml version=\"1.0\" version=\"1.0\"?><r/>", "malformed XML"},
        Refusal{"versionTwo", "<?xml version=\"2.0\"?><r/>", "is not 1.x"},
        Refusal{"standaloneInCapitals", "<?xml version=\"1.0\" standalone=\"YES\"?><r/>",
                "standalone must be"},
        Refusal{"unknownPseudoAttribute", "<?xml version=\"1.0\" valid=\"no\"?><r/>",
                "malformed XML"},
        Refusal{"blankInEncodingName", "<?xml version=\"1.0\" encoding=\" UTF-8\"?><r/>",
                "malformed"},
        Refusal{
            "unreadEncoding", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r/>",
            "\"EUC-JP\" is not read; the encodings read are UTF-8, ISO-8859-1 and Windows-1252"},
        Refusal{"utf16DeclaredOnUtf8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>",
                "\"UTF-16\" is not read"},
        Refusal{"utf16Bytes", std::string("\xFF\xFE<\0r\0/\0>\0", 10), "UTF-16 or UTF-32"},
        Refusal{"byteOrderMarkOnLatin1",
                "\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><x/>", "byte-order mark"},
        Refusal{"undefinedWindows1252Byte",
                "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x81</r>",
                "the byte 129 is no character of Windows-1252"},
        Refusal{"combiningMarkStartsName",
                "<\xCC\x80"
                "A/>",
                "starts no element"},
        Refusal{"middleDotStartsAttribute",
                "<r \xC2\xB7"
                "a=\"1\"/>",
                "malformed start tag"},
        Refusal{"attributesWithoutBlank", "<r a=\"1\"b=\"2\"/>", "malformed start tag"},
        Refusal{"secondByteOrderMark", "\xEF\xBB\xBF\xEF\xBB\xBF<f/>", "text outside the root"},
        Refusal{"referenceOutsideRoot", "<r/>\n&#32;", "a reference outside the root element"},
        Refusal{"twoRoots", "<a/><b/>", "a second root element"},
        Refusal{"empty", "", "no root element"}),
    Testing::caseName<Refusal>);

// One row of the reading table: the input bytes and the text expected directly under the root, in
// UTF-8 whatever encoding the input declares.
struct Reading {
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const Reading& c, std::ostream* out) {
    *out << c.name;
}

class DocumentReading : public ::testing::TestWithParam<Reading> {};

// Well-formed documents that the reader once refused or changed read as XML reads them.
TEST_P(DocumentReading, GivesTheRootElementsText) {
    Document document;
    ASSERT_TRUE(document.parseText(GetParam().bytes, "t")) << document.getError();
    EXPECT_EQ(nodeText(document.getDocumentElement()), GetParam().text);
}

// In the latin1 row C3 A9 is two characters, not one, so each is re-encoded: C3 becomes C3 83 and
// A9 becomes C2 A9. In the windows1252 row 80, 9F and E9 become the euro sign, Ÿ and é. A blank
// between two comments, sections or instructions survives when the text around it has other
// characters, as in "x y"; in blankLayout nothing but blanks surrounds the elements, so the text
// is "".
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentReading,
    ::testing::Values(
        Reading{"leadingZeros", "<r>&#0000000000065;&#x000000000042;</r>", "AB"},
        Reading{"blankBetweenComments", "<r>x<!--c--> <!--d-->y</r>", "x y"},
        Reading{"blankBetweenSections", "<r><![CDATA[x]]> <![CDATA[y]]></r>", "x y"},
        Reading{"blankBetweenInstructions", "<r>x<?p a?> <?p b?>y</r>", "x y"},
        Reading{"blankLayout", "<r>\n  <!-- c -->\n  <a/>\n</r>", ""},
        Reading{"lessThanEscapedInValue", "<a x=\"&lt;?\">&#65;?&gt;</a>", "A?>"},
        Reading{"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC3\xA9</r>",
                "\xC3\x83\xC2\xA9"},
        Reading{"windows1252", "<?xml version='1.0' encoding='windows-1252'?><r>\x80\x9F\xE9</r>",
                "\xE2\x82\xAC\xC5\xB8\xC3\xA9"},
        Reading{"utf8WithMarkAndDeclaration",
                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone='no' "
                "?><r>\xC3\xA9</r>",
                "\xC3\xA9"},
        Reading{"version11", "<?xml version=\"1.1\"?><r>x</r>", "x"},
        Reading{"nonAsciiNames", "<\xC3\xA9l \xE4\xB8\xAD\xC2\xB7=\"1\">x</\xC3\xA9l>", "x"}),
    Testing::caseName<Reading>);

// Parsing a file must behave as parsing its text does, and a file that cannot be found must be
// reported through the return value and getError.
TEST(Document, ParsesFilesAndFailsQuietlyOnAMissingOne) {
    TemporaryFolder folder;
    const Zelk::File file = folder.write("style.hsp", exportFile);
    Document document;
    ASSERT_TRUE(document.parse(file)) << document.getError();
    EXPECT_EQ(nameOf(document.getDocumentElement()), "HSPexp");

    // The same Document is used again, so this also shows that the tree of style.hsp is gone after
    // the failure. The error has to contain the full path.
    const Zelk::File missing = folder / "missing.hsp";
    EXPECT_FALSE(document.parse(missing));
    EXPECT_FALSE(document.getDocumentElement());
    EXPECT_NE(std::string(document.getError().c_str()).find(missing.getNarrowPath().c_str()),
              std::string::npos)
        << document.getError();
}

} // namespace
