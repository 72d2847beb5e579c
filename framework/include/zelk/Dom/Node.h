#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <string_view>
#include <utility>

namespace Zelk::Dom {

class Document;

// An element or a text of a tree that the framework parsed or a writer builds. A node owns
// its children and knows its parent without owning it.
//
// Every write keeps the tree well-formed: a write that would not (a name that is no XML name,
// a text with a character XML cannot carry, a child that would close a cycle) is refused,
// returns false and changes nothing.
class ZELK_CORE_API Node : public INode {
public:
    enum class Layout { Compact, Indented };

    // An element named `localName`, in the namespace of `prefix` when it is not empty:
    // Node("PrintTicket", "psk") is the element "psk:PrintTicket". Throws FormatError when
    // either is not an XML name (letters, digits, "_", "-", ".", not starting with a digit,
    // "-" or ".").
    explicit Node(const String& localName, const String& prefix = String());
    ~Node() override;

    // A text node; empty when the text holds a character that XML cannot carry.
    static SmartPtr<Node> createText(const String& text);

    String getName() const override;
    String getValue() const override;
    NodeType getType() const override { return type; }
    int getChildCount() const override;
    SmartPtr<INode> getChild(int index) const override;
    bool hasAttribute(std::string_view name) const override;
    WString getAttribute(std::string_view name) const override;
    Vector<std::pair<String, WString>> getAttributes() const override;

    // The part before the ":" of the name; empty for an element without a prefix and a text.
    String getPrefix() const;
    // Null for a node that is no one's child.
    Node* getParent() const noexcept { return parent; }

    // Appends `child` at the end of this element's children, taking it from its former
    // parent if it had one. Refused for an empty child, on a text, and for this node or one
    // of its ancestors as the child.
    bool appendChild(SmartPtr<Node> child);
    // Sets the attribute, replacing its value when it is there already (it then keeps its
    // place). Refused on a text, for a name that is not an XML name (an optional prefix and
    // ":" before it are allowed, as in "xmlns:psk") and for a value that holds a character
    // XML cannot carry.
    bool setAttribute(std::string_view name, const String& value);
    bool setAttribute(std::string_view name, const WString& value);
    // Appends a text child. Refused on a text and for a text that holds a character XML
    // cannot carry; an empty text adds nothing.
    bool addText(const String& text);
    bool addText(const WString& text);

    // This node and everything below it as XML, without a declaration. Indented puts each
    // child element on a line of its own, two blanks deeper than its parent, except in an
    // element that holds text, whose content stays as it is.
    String toXml(Layout layout = Layout::Indented) const;

private:
    friend class Document;
    template <class T, class... Args>
    friend SmartPtr<T> Zelk::makeCounted(Args&&... args);
    class Serializer;

    Node(NodeType type, String nameOrText) noexcept;
    static SmartPtr<Node> make(NodeType type, String nameOrText);

    NodeType type;
    // The qualified name of an element, the text of a text.
    String content;
    Vector<std::pair<String, String>> attributes;
    Vector<SmartPtr<Node>> children;
    Node* parent = nullptr;
};

} // namespace Zelk::Dom
