#include "zelk/Dom/Document.h"

#include "Zelk/FileSystem.h"
#include "Zelk/Xml.h"
#include "zelk/Exception.h"

#include <new>

namespace Zelk::Dom {

class Document::Builder {
public:
    // The parser caps the depth, so the copy may recurse.
    static SmartPtr<Node> element(const pugi::xml_node& from) {
        SmartPtr<Node> element = Node::make(Node::ELEMENT_NODE, String(from.name()));
        for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
            element->attributes.emplace_back(String(a.name()), String(a.value()));
        for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                element->appendChild(Builder::element(child));
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                element->appendChild(Node::make(Node::TEXT_NODE, String(child.value())));
        }
        return element;
    }
};

bool Document::parse(const File& file) {
    const Xml::Limits limits;
    String bytes;
    try {
        bytes = FileSystem::readFile(file, limits.maxBytes);
    } catch (const Exception& failure) {
        documentElement = nullptr;
        error = failure.what();
        return false;
    }
    const String name = file.getNarrowPath();
    return parseText(std::string_view(bytes.data(), bytes.size()),
                     std::string_view(name.data(), name.size()));
}

bool Document::parseText(std::string_view bytes, std::string_view sourceName) {
    documentElement = nullptr;
    error.clear();
    try {
        pugi::xml_document document;
        Xml::parse(bytes, sourceName, document);
        documentElement = Builder::element(document.document_element());
        return true;
    } catch (const Exception& failure) {
        error = failure.what();
        return false;
    }
}

} // namespace Zelk::Dom
