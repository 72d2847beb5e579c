#include "zelk/Dom/Document.h"

#include "Zelk/FileSystem.h"
#include "Zelk/Xml.h"
#include "zelk/Exception.h"

#include <new>

namespace Zelk::Dom {

// Builds the nodes while Xml::parse checks the document, in the same walk.
class Document::Builder : public Xml::Visitor {
public:
    void enterElement(const pugi::xml_node& element, std::size_t,
                      const Vector<Xml::Attribute>& attributes) override {
        SmartPtr<Node> node = Node::make(Node::ELEMENT_NODE, String(element.name()));
        node->attributes.reserve(attributes.size());
        for (const Xml::Attribute& attribute : attributes)
            node->attributes.emplace_back(String(attribute.name), String(attribute.value));
        if (open.empty())
            root = node;
        else
            open.back()->appendChild(node);
        open.push_back(node.get());
    }

    void leaveElement(const pugi::xml_node&) override { open.pop_back(); }

    void text(const pugi::xml_node& text) override {
        open.back()->appendChild(Node::make(Node::TEXT_NODE, String(text.value())));
    }

    SmartPtr<Node> root;

private:
    // The elements entered and not yet left; `root` owns them all.
    Vector<Node*> open;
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
        Builder builder;
        Xml::parse(bytes, sourceName, document, Xml::Limits(), &builder);
        documentElement = builder.root;
        return true;
    } catch (const Exception& failure) {
        error = failure.what();
        return false;
    }
}

} // namespace Zelk::Dom
