#include "Zelk/Xml.h"
#include "zelk/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string children(const pugi::xml_node& element) {
    std::string list;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_declaration)
            list += "<?" + std::string(child.name()) + "?>";
        else if (child.type() == pugi::node_element)
            list += "<" + std::string(child.name()) + ">";
        else
            list += "[" + std::string(child.value()) + "]";
    }
    return list;
}

// Readers that walk pugixml's tree (pages, string tables, tickets) see the texts a visitor
// sees: no blank layout, and the blanks of a text that comments split.
TEST(Xml, TheTreeHoldsNoBlankLayoutButEveryPartOfAText) {
    pugi::xml_document document;
    Zelk::Xml::parse("<?xml version=\"1.0\"?>\n<r>\n  <a/>x<!--c--> <!--d-->y\n  <b> </b>\n</r>\n",
                     "t", document);
    EXPECT_EQ(children(document), "<?xml?><r>");
    EXPECT_EQ(children(document.document_element()), "<a>[x][ ][y\n  ]<b>");
    EXPECT_EQ(children(document.document_element().child("b")), "");

    // Without anything that splits a text, pugixml's own dropping of blank text is used.
    Zelk::Xml::parse("<r>\n  <a/> x <b>&#32;</b>\n  <c> </c>\n</r>", "t", document);
    EXPECT_EQ(children(document.document_element()), "<a>[ x ]<b><c>");
    EXPECT_EQ(children(document.document_element().child("b")), "[ ]");
    EXPECT_EQ(children(document.document_element().child("c")), "");
}

// A document converted from a single-byte encoding keeps the line of a fault.
TEST(Xml, AConvertedDocumentNamesTheLineOfItsFault) {
    pugi::xml_document document;
    try {
        Zelk::Xml::parse(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xE9\xE9\xE9\n&bad;</r>",
            "latin.xml", document);
        FAIL() << "parsed";
    } catch (const Zelk::FormatError& error) {
        EXPECT_STREQ(error.what(), "latin.xml: line 3: the unknown entity &bad;");
    }
    EXPECT_FALSE(document.first_child());
}

} // namespace
