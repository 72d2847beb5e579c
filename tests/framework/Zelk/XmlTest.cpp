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

// The check reads many bytes at a time; a byte it must stop at counts at every place of such a
// group, in each part of a document, and a second fault after it never hides it.
TEST(Xml, EveryByteOfEveryPartIsChecked) {
    struct Part {
        std::string before;
        std::string after;
        // The quotes that may stand inside it.
        std::string quotes;
    };
    const Part parts[] = {{"<r>", "</r>", "'\""},
                          {"<r a=\"", "\"/>", "'"},
                          {"<r a='", "'/>", "\""},
                          {"<r><!--", "--></r>", "'\""},
                          {"<r><![CDATA[", "]]></r>", "'\""},
                          {"<r><?pi ", "?></r>", "'\""}};
    struct Fault {
        std::string bytes;
        std::string reason;
    };
    const Fault faults[] = {{"\x01", "the character 1 is not allowed in XML"},
                            {"\xFF", "invalid UTF-8"},
                            {"\xEF\xBF\xBE", "a character that XML forbids"}};
    for (const Part& part : parts)
        for (std::size_t offset = 0; offset < 40; ++offset) {
            const std::string lead(offset, 'x');
            pugi::xml_document document;
            // Bytes the check stops at on its way but that are fine where they stand.
            EXPECT_NO_THROW(Zelk::Xml::parse(
                part.before + lead + "-]?" + part.quotes + "\xC3\xA9" + part.after, "t", document))
                << part.before << offset;
            for (const Fault& fault : faults) {
                try {
                    Zelk::Xml::parse(part.before + lead + fault.bytes + part.after + "<!--", "t",
                                     document);
                    ADD_FAILURE() << part.before << offset << " parsed";
                } catch (const Zelk::FormatError& error) {
                    EXPECT_EQ(error.what(), "t: line 1: " + fault.reason) << part.before << offset;
                }
            }
        }
    for (std::size_t offset = 0; offset < 40; ++offset) {
        pugi::xml_document document;
        try {
            Zelk::Xml::parse("<r>" + std::string(offset, 'x') + "]]></r>", "t", document);
            ADD_FAILURE() << offset << " parsed";
        } catch (const Zelk::FormatError& error) {
            EXPECT_STREQ(error.what(), "t: line 1: \"]]>\" in text") << offset;
        }
    }
}

} // namespace
