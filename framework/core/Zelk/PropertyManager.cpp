/*
 * Moves a property tree to and from an XML document kept in a backing store. On loading,
 * Xml::parse checks the bytes and calls DocumentReader for the elements it walks through; the
 * reader builds a separate tree, and root takes over its contents only after parse has returned,
 * so a refused document leaves the held properties as they were. Saving renders the whole text in
 * memory first, so a tree that cannot be written throws before anything goes to the store. Both
 * directions use the default Xml::Limits and so agree on depth and size.
 */
#include "zelk/PropertyManager.h"

#include "Zelk/Xml.h"
#include "Zelk/XmlWriter.h"
#include "zelk/Exception.h"

#include <string>

// Sections: loading, saving.

namespace Zelk {

namespace {

constexpr std::string_view rootName = "properties";
constexpr std::string_view nodeName = "property";

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string nameOf(const Services::BackingStoreIO& store) {
    const String name = store.getName();
    return std::string(name.begin(), name.end());
}

} // namespace

// ---- Loading --------------------------------------------------------------------------------

// Builds the tree during the walk in which Xml::parse checks the document, so that the parsed
// document is walked once: every step through it is a call into the parser's library, and a
// second walk cost as much as building the tree.
class PropertyManager::DocumentReader : public Xml::Visitor {
public:
    DocumentReader(std::string_view source, Property& root)
        : source(source)
        , root(root) {
        const Xml::Limits limits;
        // The tree check refuses an element deeper than maxDepth before it calls the visitor, so
        // the list never outgrows this.
        levels.reserve(limits.maxDepth + 1);
    }

    // After a complete walk the list is empty. Levels are left only when an exception cut the walk
    // short, and their blocks are still open then.
    ~DocumentReader() {
        for (const Level& level : levels)
            if (level.block)
                Property::closeBlock(level.block);
    }

    void enterElement(const pugi::xml_node& element, std::size_t depth,
                      const Vector<Xml::Attribute>& attributes) override {
        if (depth == 1) {
            if (element.name() != rootName)
                refuse(element, "the root element is <" + std::string(element.name()) + ">, not <" +
                                    std::string(rootName) + ">");
            if (!attributes.empty())
                refuse(element, "the unknown attribute " + quoted(attributes.front().name) +
                                    " on <" + std::string(rootName) + ">");
            enter(root, element);
            return;
        }
        if (element.name() != nodeName)
            refuse(element, "the unknown element <" + std::string(element.name()) + ">");
        // Null means the attribute is absent, which differs from empty: an empty key is accepted,
        // a missing one is refused. The tree check has already refused repeated attributes, so
        // neither pointer is set twice.
        const std::string_view* key = nullptr;
        const std::string_view* value = nullptr;
        for (const Xml::Attribute& attribute : attributes) {
            if (attribute.name == "key")
                key = &attribute.value;
            else if (attribute.name == "value")
                value = &attribute.value;
            else
                refuse(element,
                       "the unknown attribute " + quoted(attribute.name) + " on <property>");
        }
        if (!key)
            refuse(element, "a <property> without a key");
        Level& parent = levels.back();
        Property* node = Property::createIn(*parent.block, *key);
        // The list was reserved for every child when the parent was entered.
        parent.node->children.push_back(node);
        // An empty value counts as none; the writer likewise leaves the attribute out.
        if (value && !value->empty())
            node->value = Value(*value);
        enter(*node, element);
    }

    void leaveElement(const pugi::xml_node& element) override {
        // Taken off the list before the block is closed, so that the destructor does not close it
        // again when the refusal below throws.
        const Level level = levels.back();
        levels.pop_back();
        if (level.block)
            Property::closeBlock(level.block);
        // Repeats are looked for once all children are in place, so the error gives the line of
        // the enclosing element, not of the second key.
        if (const String* key = level.node->findRepeatedKey())
            refuse(element, "the key " + quoted(std::string_view(key->data(), key->size())) +
                                " is given twice");
    }

    // Blank text that only lays out elements is dropped by the tree check and does not arrive
    // here; blanks written as character references do, and are refused.
    void text(const pugi::xml_node& text) override {
        refuse(text, "text where only <property> elements may stand");
    }

private:
    struct Level {
        Property* node;
        // Where the node's children are made; null when it has none.
        Property::Block* block;
    };

    void enter(Property& node, const pugi::xml_node& element) {
        // Counts every child node, not only elements, so it is an upper bound. With a comment and
        // then one property, each on its own line, the blank texts stay in the tree until the walk
        // drops them: three texts and one element give 4, though one child is made.
        std::size_t count = 0;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            ++count;
        Property::Block* block = nullptr;
        if (count > 0) {
            node.children.reserve(count);
            block = Property::openBlock(count);
        }
        levels.push_back({&node, block});
    }

    // Node offsets count in parsed, which Xml::parse sets just before the walk: the text without
    // its byte-order mark and after any conversion to UTF-8, not the bytes of the store.
    [[noreturn]] void refuse(const pugi::xml_node& node, const std::string& reason) const {
        Xml::refuse(source, parsed, Xml::offsetOf(node, parsed), reason);
    }

    std::string_view source;
    Property& root;
    Vector<Level> levels;
};

// ---- Saving ---------------------------------------------------------------------------------

class PropertyManager::DocumentWriter {
public:
    DocumentWriter(std::string source, const Xml::Limits& limits)
        : source(std::move(source))
        , limits(limits) {}

    String write(const Property& root) {
        if (!root.getValue().isEmpty())
            throw FormatError(source + ": the root holds a value, which a document cannot carry");
        String out;
        XmlWriter writer(out);
        writer.declaration();
        writer.openStart(rootName);
        if (root.getChildCount() == 0) {
            writer.closeEmpty();
        } else {
            writer.closeStart();
            for (const Property& child : root)
                writeNode(writer, child, Level{&child, nullptr}, 1);
            writer.newLine(0);
            writer.end(rootName);
        }
        out += '\n';
        // Loading refuses anything above the same limit, so a larger document could not be read
        // back; one of exactly maxBytes passes.
        if (out.size() > limits.maxBytes)
            throw FormatError(source + ": the document would be larger than " +
                              std::to_string(limits.maxBytes) + " bytes");
        return out;
    }

private:
    // The way from the root to a node, for errors; it lives on the stack of the writer.
    struct Level {
        const Property* node;
        const Level* up;
    };

    // A child of the root has depth 1 but stands on level 2 of the document. With maxDepth 2 it
    // passes (1 + 1 is not above 2), while its own children are refused (2 + 1). This also bounds
    // the recursion.
    void writeNode(XmlWriter& writer, const Property& node, const Level& level, std::size_t depth) {
        // The root element is the first level of the document.
        if (depth + 1 > limits.maxDepth)
            refuse(level, "is nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        const String& key = node.getKey();
        const String& value = node.getValue().getText();
        if (Xml::findForbiddenCharacter(std::string_view(key.data(), key.size())) !=
            std::string_view::npos)
            refuse(level, "has a key with a character that XML cannot carry");
        if (Xml::findForbiddenCharacter(std::string_view(value.data(), value.size())) !=
            std::string_view::npos)
            refuse(level, "has a value with a character that XML cannot carry");
        writer.newLine(depth);
        writer.openStart(nodeName);
        writer.attribute("key", std::string_view(key.data(), key.size()));
        if (!value.empty())
            writer.attribute("value", std::string_view(value.data(), value.size()));
        if (node.getChildCount() == 0) {
            writer.closeEmpty();
            return;
        }
        writer.closeStart();
        // The temporary Level lives until the call returns, so the links up to the root stay valid
        // throughout the recursion.
        for (const Property& child : node)
            writeNode(writer, child, Level{&child, &level}, depth + 1);
        writer.newLine(depth);
        writer.end(nodeName);
    }

    // Builds the path from the node upwards, putting each key in front: for c inside b inside a it
    // grows from c to b/c to a/b/c. The root is not in the chain.
    [[noreturn]] void refuse(const Level& level, const std::string& reason) const {
        std::string path;
        for (const Level* at = &level; at; at = at->up) {
            const String& key = at->node->getKey();
            path = std::string(key.begin(), key.end()) + (path.empty() ? "" : "/") + path;
        }
        throw FormatError(source + ": cannot save: the property " + quoted(path) + " " + reason);
    }

    std::string source;
    Xml::Limits limits;
};

void PropertyManager::load(SmartPtr<Services::BackingStoreIO> store) {
    if (!store)
        throw FileError("cannot load properties: no store was given");
    const std::string source = nameOf(*store);
    const Xml::Limits limits;
    const String bytes = store->read(limits.maxBytes);
    const std::string_view view(bytes.data(), bytes.size());
    pugi::xml_document document;
    Property loaded;
    {
        DocumentReader reader(source, loaded);
        Xml::parse(view, source, document, limits, &reader);
    }
    root.swapContents(loaded);
}

void PropertyManager::save(SmartPtr<Services::BackingStoreIO> store) const {
    if (!store)
        throw FileError("cannot save properties: no store was given");
    const String bytes = DocumentWriter(nameOf(*store), Xml::Limits()).write(root);
    store->write(std::string_view(bytes.data(), bytes.size()));
}

} // namespace Zelk
