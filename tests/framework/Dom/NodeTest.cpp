/*
 * Builds trees with Node, writes them with toXml and, where the round trip matters, reads them
 * back through Document. The expected strings pin the exact output, including escapes, layout and
 * attribute order. Other tests cover what a node refuses, by exception from the constructor and by
 * a false or empty result elsewhere, and how the link between parent and child changes when a
 * child moves or its parent is destroyed.
 */
#include "support/Printers.h"

#include "zelk/Dom/Document.h"
#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"

#include <gtest/gtest.h>

#include <string>

using Zelk::FormatError;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::WString;
using Zelk::Dom::Document;
using Zelk::Dom::INode;
using Zelk::Dom::Node;

namespace {

// The local name and the prefix are passed apart; an empty prefix gives a name without a colon.
SmartPtr<Node> element(const char* name, const char* prefix = "") {
    return SmartPtr<Node>(new Node(String(name), String(prefix)));
}

// A ticket fragment of the shape a Print Ticket writer builds.
SmartPtr<Node> ticket() {
    // Holds one of each thing the writer must handle: a namespace declaration, a non-ASCII
    // attribute, a text with markup characters and CR LF, and an element without children.
    SmartPtr<Node> root = element("PrintTicket", "psk");
    root->setAttribute("xmlns:psk", String("http://example.com/keywords"));
    root->setAttribute("version", String("1"));
    SmartPtr<Node> feature = element("Feature", "psk");
    feature->setAttribute("name", WString(L"psk:Overlay \u00e9"));
    SmartPtr<Node> option = element("Option", "psk");
    option->addText(String("a < b & \"c\" > d\r\n"));
    feature->appendChild(option);
    feature->appendChild(element("Empty"));
    root->appendChild(feature);
    return root;
}

TEST(Node, ElementsAreNamedByLocalNameAndPrefix) {
    const SmartPtr<Node> root = element("PrintTicket", "psk");
    EXPECT_EQ(root->getName(), String("psk:PrintTicket"));
    EXPECT_EQ(root->getPrefix(), String("psk"));
    EXPECT_EQ(root->getType(), INode::ELEMENT_NODE);
    EXPECT_EQ(element("Plain")->getName(), String("Plain"));
    EXPECT_TRUE(element("Plain")->getPrefix().empty());
}

// Indentation goes only between elements: the text of psk:Option follows its tag directly, since
// added blanks would become part of it. In text, quotes stay as they are, while CR is written as
// &#13; because an XML reader turns a literal CR LF into a single LF.
TEST(Node, SerialisesIndentedOrCompactWithEscapes) {
    const SmartPtr<Node> root = ticket();
    EXPECT_EQ(root->toXml(),
              "<psk:PrintTicket xmlns:psk=\"http://example.com/keywords\" version=\"1\">\n"
              "  <psk:Feature name=\"psk:Overlay \xC3\xA9\">\n"
              "    <psk:Option>a &lt; b &amp; \"c\" &gt; d&#13;\n</psk:Option>\n"
              "    <Empty/>\n"
              "  </psk:Feature>\n"
              "</psk:PrintTicket>");
    EXPECT_EQ(root->toXml(Node::Layout::Compact),
              "<psk:PrintTicket xmlns:psk=\"http://example.com/keywords\" version=\"1\">"
              "<psk:Feature name=\"psk:Overlay \xC3\xA9\"><psk:Option>a &lt; b &amp; \"c\" &gt; "
              "d&#13;\n</psk:Option><Empty/></psk:Feature></psk:PrintTicket>");
    // A text node can be serialised by itself, with the same escaping and no element around it.
    EXPECT_EQ(Node::createText(String("x<y"))->toXml(), String("x&lt;y"));
}

// What a writer builds, a reader gets back unchanged.
TEST(Node, SerialisedTreesParseBackToTheSameTree) {
    const SmartPtr<Node> root = ticket();
    // An XML reader replaces a literal tab or line end in an attribute value with a space, so
    // these characters come back only if they are written as references. The value also holds both
    // kinds of quote.
    root->setAttribute("odd", String("tab\tline\nreturn\r'quote\""));
    for (const Node::Layout layout : {Node::Layout::Indented, Node::Layout::Compact}) {
        const String xml = root->toXml(layout);
        Document document;
        // The view carries the length of the string, so the parser gets exactly the bytes written.
        ASSERT_TRUE(document.parseText(std::string_view(xml.data(), xml.size()), "written"))
            << document.getError();
        // Writing the parsed tree again must give the same bytes, which compares names, order,
        // texts and layout in one step; the attribute is then checked by value as well.
        EXPECT_EQ(document.getDocumentElement()->toXml(layout), xml);
        EXPECT_EQ(document.getDocumentElement()->getAttribute("odd"),
                  WString(L"tab\tline\nreturn\r'quote\""));
    }
}

// Regression: a text of blanks only (from "&#32;" or a writer) was written as blanks, which a
// reader drops, so the text was lost on the way back.
TEST(Node, BlankTextsSurviveWritingAndReading) {
    // Three cases: b is a blank from a reference alone, c is a blank joined to "x", and d is a
    // space and a tab joined from plain text and CDATA. Only texts that are blank as a whole need
    // references, so c is written as "x " and d as &#32;&#9;.
    Document document;
    ASSERT_TRUE(
        document.parseText("<a><b>&#32;</b><c>x<![CDATA[ ]]></c><d> <![CDATA[\t]]></d></a>", "t"));
    const SmartPtr<Node> root = document.getDocumentElement();
    // The blank before the CDATA section belongs to the text, as the section does.
    EXPECT_EQ(root->toXml(Node::Layout::Compact), "<a><b>&#32;</b><c>x </c><d>&#32;&#9;</d></a>");
    const SmartPtr<Node> written = element("e");
    // The same rule holds for a text added by code: a lone LF is written as &#10;, although the LF
    // within the longer ticket text stays literal.
    written->addText(String("\n"));
    EXPECT_EQ(written->toXml(), String("<e>&#10;</e>"));

    for (const Node::Layout layout : {Node::Layout::Indented, Node::Layout::Compact}) {
        const String xml = root->toXml(layout);
        Document again;
        ASSERT_TRUE(again.parseText(std::string_view(xml.data(), xml.size()), "written"));
        EXPECT_EQ(again.getDocumentElement()->getChild(0)->getChild(0)->getValue(), String(" "));
        EXPECT_EQ(again.getDocumentElement()->toXml(layout), xml);
    }
}

TEST(Node, WritesThatWouldBreakTheDocumentAreRefused) {
    // The rows cover an empty name, characters that cannot start a name, characters not allowed
    // within one, and bytes that are not UTF-8. "a:b" is refused because the prefix has its own
    // argument. CC 80 is a combining mark, which cannot come first, and E2 80 8B is a zero-width
    // space.
    for (const char* name :
         {"", "1st", "-x", ".x", "a b", "a:b", "a<b", "\xFF", "\xCC\x80x", "x\xE2\x80\x8B"})
        EXPECT_THROW(Node(String(name)), FormatError) << name;
    EXPECT_THROW(Node(String("Ticket"), String("p:q")), FormatError);
    EXPECT_THROW(Node(String("Ticket"), String("1")), FormatError);

    const SmartPtr<Node> root = element("root");
    // After construction a refusal is a false result, not an exception, so callers have to look at
    // it.
    EXPECT_FALSE(root->setAttribute("", String("v")));
    EXPECT_FALSE(root->setAttribute("a b", String("v")));
    EXPECT_FALSE(root->setAttribute("a:", String("v")));
    EXPECT_FALSE(root->setAttribute("ok", String("bell\x07")));
    EXPECT_FALSE(root->setAttribute("ok", WString(L"\uFFFE")));
    // The explicit length of 4 keeps the NUL in the string; without it the text would end after
    // "nul" and be valid.
    EXPECT_FALSE(root->addText(String("nul\x00", 4)));
    EXPECT_FALSE(root->addText(String("\xC3")));
    EXPECT_FALSE(Node::createText(String("\x1B[0m")));
    EXPECT_FALSE(root->appendChild(SmartPtr<Node>()));
    // Adding an empty text succeeds but creates no child, so the element is still written as
    // <root/> and not as a pair of tags.
    EXPECT_TRUE(root->addText(String()));
    EXPECT_EQ(root->getChildCount(), 0);

    // A text node is a leaf: it takes no child, no attribute and no further text.
    const SmartPtr<Node> text = Node::createText(String("t"));
    EXPECT_FALSE(text->appendChild(element("child")));
    EXPECT_FALSE(text->setAttribute("a", String("v")));
    EXPECT_FALSE(text->addText(String("more")));
    // Shows that the refused calls left nothing behind, such as an attribute "ok" with part of its
    // value.
    EXPECT_EQ(root->toXml(), String("<root/>"));

    // A cycle would make the tree endless: a node cannot hold itself or an ancestor.
    const SmartPtr<Node> child = element("child");
    const SmartPtr<Node> grandchild = element("grandchild");
    root->appendChild(child);
    child->appendChild(grandchild);
    // The three refusals are the node itself, the grandparent and the direct parent, so the check
    // has to follow the whole chain of parents. The tree must be unchanged afterwards.
    EXPECT_FALSE(root->appendChild(root));
    EXPECT_FALSE(grandchild->appendChild(root));
    EXPECT_FALSE(grandchild->appendChild(child));
    EXPECT_EQ(root->toXml(Node::Layout::Compact),
              String("<root><child><grandchild/></child></root>"));
}

TEST(Node, AttributesAreReplacedInPlaceAndReadAsWideText) {
    const SmartPtr<Node> root = element("root");
    EXPECT_TRUE(root->setAttribute("a", String("1")));
    EXPECT_TRUE(root->setAttribute("b", String("2")));
    // Replacing "a" keeps its place before "b", so the output order is that of first setting. The
    // character lies beyond U+FFFF and is written as the four UTF-8 bytes F0 9F 98 80.
    EXPECT_TRUE(root->setAttribute("a", WString(L"\U0001F600")));
    EXPECT_EQ(root->getAttribute("a"), WString(L"\U0001F600"));
    EXPECT_EQ(root->toXml(), String("<root a=\"\xF0\x9F\x98\x80\" b=\"2\"/>"));
}

// A node has at most one parent. Appending it elsewhere moves it, so the first parent drops to no
// children and the same object, not a copy, is found under the second.
TEST(Node, AppendingAChildTakesItFromItsFormerParent) {
    const SmartPtr<Node> first = element("first");
    const SmartPtr<Node> second = element("second");
    const SmartPtr<Node> child = element("child");
    first->appendChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    second->appendChild(child);
    EXPECT_EQ(child->getParent(), second.get());
    EXPECT_EQ(first->getChildCount(), 0);
    EXPECT_EQ(second->getChild(0).get(), child.get());
}

// The test's own pointer keeps the child alive when the parent is destroyed at the end of the
// inner block. getParent gives a plain pointer, so it must be reset to null then, or it would
// dangle; the child can afterwards be appended again.
TEST(Node, AChildOutlivesItsParent) {
    SmartPtr<Node> child = element("child");
    {
        SmartPtr<Node> parent = element("parent");
        parent->appendChild(child);
    }
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(element("other")->appendChild(child));
}

} // namespace
