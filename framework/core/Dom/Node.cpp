#include "zelk/Dom/Node.h"

#include "Zelk/Xml.h"
#include "Zelk/XmlWriter.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <string>

namespace Zelk::Dom {

namespace {

// A name without a prefix, by XML's rules for every character, so that what is written reads
// back.
bool isLocalName(std::string_view name) {
    return name.find(':') == std::string_view::npos && Xml::isName(name);
}

bool isQualifiedName(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return isLocalName(name);
    return isLocalName(name.substr(0, colon)) && isLocalName(name.substr(colon + 1));
}

bool isWritable(const String& text) {
    return Xml::findForbiddenCharacter(std::string_view(text.data(), text.size())) ==
           std::string_view::npos;
}

std::string_view view(const String& text) {
    return std::string_view(text.data(), text.size());
}

String qualifiedName(const String& localName, const String& prefix) {
    if (!isLocalName(view(localName)) || (!prefix.empty() && !isLocalName(view(prefix))))
        throw FormatError(
            "\"" + std::string(prefix.begin(), prefix.end()) + (prefix.empty() ? "" : ":") +
            std::string(localName.begin(), localName.end()) + "\" is not an XML element name");
    return prefix.empty() ? localName : prefix + ":" + localName;
}

} // namespace

// Writes a tree without recursing, so that the depth of a tree a writer built costs no stack.
class Node::Serializer {
public:
    Serializer(String& out, Layout layout)
        : writer(out)
        , layout(layout) {}

    void write(const Node& top) {
        struct Step {
            const Node* node;
            std::size_t next;
            bool indentChildren;
            // Whether the run of adjacent texts that the last child belongs to is blank.
            bool blankRun;
        };
        Vector<Step> stack;
        if (!open(top))
            return;
        stack.push_back({&top, 0, indents(top), false});
        while (!stack.empty()) {
            Step& step = stack.back();
            if (step.next == step.node->children.size()) {
                if (step.indentChildren)
                    writer.newLine(stack.size() - 1);
                writer.end(view(step.node->content));
                stack.pop_back();
                continue;
            }
            const auto& siblings = step.node->children;
            const std::size_t at = step.next++;
            const Node& child = *siblings[at];
            if (child.type == TEXT_NODE) {
                if (at == 0 || siblings[at - 1]->type != TEXT_NODE)
                    step.blankRun = isBlankRun(siblings, at);
                text(child, step.blankRun);
                continue;
            }
            if (step.indentChildren)
                writer.newLine(stack.size());
            if (open(child))
                stack.push_back({&child, 0, indents(child), false});
        }
    }

private:
    // Writes a text, or the start of an element; true when the element's children and end
    // tag must follow.
    bool open(const Node& node) {
        if (node.type == TEXT_NODE) {
            text(node, isBlank(node));
            return false;
        }
        writer.openStart(view(node.content));
        for (const auto& [name, value] : node.attributes)
            writer.attribute(view(name), view(value));
        if (node.children.empty()) {
            writer.closeEmpty();
            return false;
        }
        writer.closeStart();
        return true;
    }

    // A reader drops text that is only blanks between tags, so such a text is written as
    // character references, which it keeps. The run of adjacent texts counts, since a reader
    // sees it as one text.
    void text(const Node& node, bool blank) {
        if (blank)
            writer.blanksAsReferences(view(node.content));
        else
            writer.text(view(node.content));
    }

    static bool isBlank(const Node& node) {
        return node.content.find_first_not_of(" \t\n\r") == String::npos;
    }

    static bool isBlankRun(const Vector<SmartPtr<Node>>& siblings, std::size_t from) {
        for (std::size_t i = from; i < siblings.size() && siblings[i]->type == TEXT_NODE; ++i)
            if (!isBlank(*siblings[i]))
                return false;
        return true;
    }

    bool indents(const Node& node) const {
        return layout == Layout::Indented &&
               std::none_of(node.children.begin(), node.children.end(),
                            [](const SmartPtr<Node>& child) { return child->type == TEXT_NODE; });
    }

    XmlWriter writer;
    Layout layout;
};

Node::Node(const String& localName, const String& prefix)
    : type(ELEMENT_NODE)
    , content(qualifiedName(localName, prefix)) {}

Node::Node(NodeType type, String nameOrText) noexcept
    : type(type)
    , content(std::move(nameOrText)) {}

Node::~Node() {
    for (const SmartPtr<Node>& child : children)
        child->parent = nullptr;
}

SmartPtr<Node> Node::make(NodeType type, String nameOrText) {
    return makeCounted<Node>(type, std::move(nameOrText));
}

SmartPtr<Node> Node::createText(const String& text) {
    if (!isWritable(text))
        return SmartPtr<Node>();
    return make(TEXT_NODE, text);
}

String Node::getName() const {
    return type == TEXT_NODE ? String("#text") : content;
}

String Node::getValue() const {
    return type == TEXT_NODE ? content : String();
}

int Node::getChildCount() const {
    return static_cast<int>(children.size());
}

SmartPtr<INode> Node::getChild(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        return SmartPtr<INode>();
    return SmartPtr<INode>(children[static_cast<std::size_t>(index)].get());
}

bool Node::hasAttribute(std::string_view name) const {
    return std::any_of(attributes.begin(), attributes.end(),
                       [name](const auto& attribute) { return view(attribute.first) == name; });
}

WString Node::getAttribute(std::string_view name) const {
    for (const auto& [attributeName, value] : attributes)
        if (view(attributeName) == name)
            return toWide(value);
    return WString();
}

Vector<std::pair<String, WString>> Node::getAttributes() const {
    Vector<std::pair<String, WString>> all;
    all.reserve(attributes.size());
    for (const auto& [attributeName, value] : attributes)
        all.emplace_back(attributeName, toWide(value));
    return all;
}

String Node::getPrefix() const {
    const std::size_t colon = type == ELEMENT_NODE ? content.find(':') : String::npos;
    return colon == String::npos ? String() : content.substr(0, colon);
}

bool Node::appendChild(SmartPtr<Node> child) {
    if (!child || type != ELEMENT_NODE)
        return false;
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent)
        if (ancestor == child.get())
            return false;
    // Room first, so that nothing is taken from the former parent unless the push succeeds.
    if (children.size() == children.capacity())
        children.reserve(children.empty() ? 4 : 2 * children.size());
    if (Node* former = child->parent) {
        auto& siblings = former->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    }
    child->parent = this;
    children.push_back(std::move(child));
    return true;
}

bool Node::setAttribute(std::string_view name, const String& value) {
    if (type != ELEMENT_NODE || !isQualifiedName(name) || !isWritable(value))
        return false;
    for (auto& attribute : attributes)
        if (view(attribute.first) == name) {
            attribute.second = value;
            return true;
        }
    attributes.emplace_back(String(name), value);
    return true;
}

bool Node::setAttribute(std::string_view name, const WString& value) {
    return setAttribute(name, toNarrow(value));
}

bool Node::addText(const String& text) {
    if (type != ELEMENT_NODE || !isWritable(text))
        return false;
    if (text.empty())
        return true;
    return appendChild(make(TEXT_NODE, text));
}

bool Node::addText(const WString& text) {
    return addText(toNarrow(text));
}

String Node::toXml(Layout layout) const {
    String out;
    Serializer(out, layout).write(*this);
    return out;
}

} // namespace Zelk::Dom
