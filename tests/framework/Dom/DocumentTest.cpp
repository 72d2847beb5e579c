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
    std::string text;
    for (int i = 0; i < node->getChildCount(); ++i) {
        const SmartPtr<INode> child = node->getChild(i);
        if (child->getType() == INode::TEXT_NODE)
            text += child->getValue().c_str();
    }
    return text;
}

std::string nameOf(const SmartPtr<INode>& node) {
    return node ? node->getName().c_str() : "(none)";
}

TEST(Document, GivesElementsAndTextsWithEntitiesDecodedAndNoBlankText) {
    Document document;
    ASSERT_TRUE(document.parseText(exportFile, "style.hsp")) << document.getError();
    EXPECT_TRUE(document.getError().empty());

    const SmartPtr<INode> root = document.getDocumentElement();
    EXPECT_EQ(nameOf(root), "HSPexp");
    EXPECT_EQ(root->getType(), INode::ELEMENT_NODE);
    ASSERT_EQ(root->getChildCount(), 1);
    const SmartPtr<INode> file = root->getChild(0);
    EXPECT_EQ(nameOf(file), "HSPfile");
    EXPECT_EQ(nameOf(file->getChild(0)), "StyleName");
    EXPECT_EQ(nodeText(file->getChild(0)), "my|sstyle <1> & \"2\"");

    const SmartPtr<INode> value = file->getChild(1);
    EXPECT_EQ(nameOf(value), "Value");
    ASSERT_EQ(value->getChildCount(), 3);
    EXPECT_EQ(nameOf(value->getChild(0)), "String1");
    EXPECT_EQ(nodeText(value->getChild(1)), "");
    EXPECT_EQ(value->getChild(1)->getChildCount(), 0);
    EXPECT_EQ(nodeText(value->getChild(2)), "-45");

    const SmartPtr<INode> text = value->getChild(2)->getChild(0);
    EXPECT_EQ(text->getType(), INode::TEXT_NODE);
    EXPECT_EQ(nameOf(text), "#text");
    EXPECT_EQ(text->getChildCount(), 0);
    EXPECT_FALSE(text->getChild(0));
    EXPECT_TRUE(root->getValue().empty());
}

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
    const SmartPtr<INode> root = document.getDocumentElement();
    EXPECT_TRUE(root->hasAttribute("x"));
    EXPECT_EQ(root->getAttribute("x"), WString(L"gr\u00fc\u00df"));
    EXPECT_TRUE(root->hasAttribute("empty"));
    EXPECT_FALSE(root->hasAttribute("y"));
    EXPECT_TRUE(root->getAttribute("y").empty());
    EXPECT_EQ(nodeText(root), " one two<3>");
    EXPECT_FALSE(root->getChild(0)->hasAttribute("x"));
}

struct Refusal {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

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
    Document document;
    ASSERT_TRUE(document.parseText("<earlier/>", "earlier.xml"));
    EXPECT_FALSE(document.parseText(GetParam().bytes, "bad.hsp"));
    EXPECT_FALSE(document.getDocumentElement());
    const std::string error = document.getError().c_str();
    EXPECT_NE(error.find("bad.hsp"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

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
        Refusal{"hiddenReference", "<a x=\"<?\">&#30;<b y=\"?>\"/></a>", "forbids"},
        Refusal{"twoRoots", "<a/><b/>", "a second root element"},
        Refusal{"empty", "", "no root element"}),
    Testing::caseName<Refusal>);

TEST(Document, ParsesFilesAndFailsQuietlyOnAMissingOne) {
    TemporaryFolder folder;
    const Zelk::File file = folder.write("style.hsp", exportFile);
    Document document;
    ASSERT_TRUE(document.parse(file)) << document.getError();
    EXPECT_EQ(nameOf(document.getDocumentElement()), "HSPexp");

    const Zelk::File missing = folder / "missing.hsp";
    EXPECT_FALSE(document.parse(missing));
    EXPECT_FALSE(document.getDocumentElement());
    EXPECT_NE(std::string(document.getError().c_str()).find(missing.getNarrowPath().c_str()),
              std::string::npos)
        << document.getError();
}

} // namespace
