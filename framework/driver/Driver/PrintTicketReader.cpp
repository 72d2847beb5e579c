/*
 * Checks a ticket against a schema and collects the settings it gives. read() bounds the ticket's
 * size, then enters the root and each child element in turn; readFeature() and readParameter()
 * turn the framework's Feature and ParameterInit children into assignments. Element names and
 * keywords are compared by namespace uri and local name, not by prefix, which is why an element
 * goes onto the scope stack through enter() before its name is resolved. The scope and the
 * assignments are shared by these methods and belong to one read() at a time.
 */
#include "Driver/PrintTicketReader.h"

#include "Driver/PrintTicketMessage.h"
#include "zelk/SmartPtr.h"
#include "zelk/Text.h"

#include <algorithm>
#include <string>

using PrintTicketMessage::fail;
using PrintTicketMessage::quoted;
using PrintTicketMessage::view;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Vector;
using Zelk::Dom::INode;
using Name = PrintSchema::Name;

namespace {

// The one prefix that needs no declaration.
constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";

} // namespace

PrintTicketReader::PrintTicketReader(const PrintSchema& schema)
    : schema(schema) {}

// Walks the whole tree without recursion, so that neither a deep nor a wide ticket costs more
// than its size up to the cap.
void PrintTicketReader::checkSize(const INode& ticket) {
    std::size_t size = 0;
    Vector<SmartPtr<INode>> pending;
    // Children go on the stack last to first, so they come off in document order. The stack holds
    // its nodes through smart pointers.
    const auto pushChildren = [&pending](const INode& node) {
        for (int i = node.getChildCount() - 1; i >= 0; --i)
            pending.push_back(node.getChild(i));
    };
    const auto count = [&size](const INode& node) {
        size += node.getType() == INode::TEXT_NODE ? node.getValue().size() : node.getName().size();
        for (const auto& [name, value] : node.getAttributes())
            size += name.size() + value.size();
        // The sum is tested after each node, before its children are fetched, so an oversized
        // ticket is left early. A count of exactly 2097152 passes; 2097153 does not.
        if (size > maxTicketSize)
            fail("the ticket is larger than " + std::to_string(maxTicketSize) +
                 " bytes, far beyond any real Print Ticket");
    };
    count(ticket);
    pushChildren(ticket);
    while (!pending.empty()) {
        const SmartPtr<INode> node = std::move(pending.back());
        pending.pop_back();
        count(*node);
        pushChildren(*node);
    }
}

// Each element's attributes are read once here, so that a name is looked up in the
// declarations without going through every attribute of every element around it.
void PrintTicketReader::enter(const INode& element) {
    Level level{&element, {}};
    for (const auto& [name, value] : element.getAttributes()) {
        const std::string_view attribute = view(name);
        // A default declaration is kept under the empty prefix. For "xmlns:psk", cutting the first
        // 6 characters leaves "psk"; a name shorter than that comes back whole from substr(0, 6)
        // and fails the comparison.
        if (attribute == "xmlns")
            level.declarations[String()] = Zelk::toNarrow(value);
        else if (attribute.substr(0, 6) == "xmlns:")
            level.declarations[String(attribute.substr(6))] = Zelk::toNarrow(value);
    }
    scope.push_back(std::move(level));
}

Vector<PrintTicketReader::Assignment> PrintTicketReader::read(const INode& ticket) {
    // A read() that threw leaves its elements and assignments behind, and the root is not popped
    // even on success, so both lists start afresh here.
    scope.clear();
    assignments.clear();
    if (ticket.getType() != INode::ELEMENT_NODE)
        fail("the ticket is a text, not a PrintTicket element");
    checkSize(ticket);
    enter(ticket);
    // PrintSchema::compile() refuses a schema without these two prefixes, so neither pointer is
    // null.
    const String& framework = *schema.findNamespace(PrintSchema::frameworkPrefix);
    const String& keywords = *schema.findNamespace(PrintSchema::keywordPrefix);
    const Name root = elementName(ticket);
    if (root.localName != "PrintTicket" || (root.uri != framework && root.uri != keywords))
        fail("the root element " + quoted(view(ticket.getName())) +
             " is not a PrintTicket in the namespace of the prefix \"psf\" or \"psk\"");
    for (int i = 0; i < ticket.getChildCount(); ++i) {
        const SmartPtr<INode> child = ticket.getChild(i);
        if (child->getType() != INode::ELEMENT_NODE)
            continue;
        // An element may declare the very prefix it is named with, so it is entered before its
        // name is resolved. Anything but a Feature or ParameterInit of the framework is passed
        // over, yet its prefix must still be declared.
        enter(*child);
        const Name name = elementName(*child);
        if (name.uri == framework && name.localName == "Feature")
            readFeature(*child);
        else if (name.uri == framework && name.localName == "ParameterInit")
            readParameter(*child);
        // The scope keeps a bare pointer to the element, so the entry has to go before the child
        // is released.
        scope.pop_back();
    }
    return std::move(assignments);
}

void PrintTicketReader::readFeature(const INode& feature) {
    const PrintSchema::Setting* setting = findSetting(feature, PrintSchema::Kind::Feature);
    if (!setting)
        return;
    const std::string context = "the feature " + quoted(view(setting->keyword)) + " (setting " +
                                quoted(view(setting->name)) + ")";
    const Vector<SmartPtr<INode>> options = frameworkChildren("Option");
    if (options.size() != 1)
        fail(context + (options.empty() ? " has no option" : " has more than one option"));
    // The option may declare a prefix that its own name attribute uses, so it stays in scope while
    // that name is resolved.
    enter(*options.front());
    if (!options.front()->hasAttribute("name"))
        fail(context + " has an option without a name");
    const String optionName = Zelk::toNarrow(options.front()->getAttribute("name"));
    const PrintSchema::Option* option =
        setting->findOption(resolve(view(optionName), "the option "));
    if (!option)
        fail(context + " has no option " + quoted(view(optionName)) + " in the schema");
    scope.pop_back();
    // If the schema's option has the value "Watermark" and the name "psk:On", a ticket that says
    // "x:On", with x declared for the same uri, yields "Watermark".
    assignments.push_back({setting, option->value});
}

void PrintTicketReader::readParameter(const INode& parameter) {
    const PrintSchema::Setting* setting = findSetting(parameter, PrintSchema::Kind::Parameter);
    if (!setting)
        return;
    const std::string context = "the parameter " + quoted(view(setting->keyword)) + " (setting " +
                                quoted(view(setting->name)) + ")";
    const Vector<SmartPtr<INode>> values = frameworkChildren("Value");
    if (values.size() != 1)
        fail(context + (values.empty() ? " has no value" : " has more than one value"));
    assignments.push_back({setting, textOf(*values.front(), context)});
}

const PrintSchema::Setting* PrintTicketReader::findSetting(const INode& element,
                                                           PrintSchema::Kind kind) {
    const bool feature = kind == PrintSchema::Kind::Feature;
    if (!element.hasAttribute("name"))
        fail(feature ? "a feature has no name" : "a parameter has no name");
    const String name = Zelk::toNarrow(element.getAttribute("name"));
    const PrintSchema::Setting* setting = schema.findKeyword(resolve(view(name), "the name "));
    if (!setting)
        return nullptr;
    if (setting->kind != kind)
        fail(quoted(view(name)) + " names the setting " + quoted(view(setting->name)) +
             (feature ? ", a parameter, as a feature" : ", a feature, as a parameter"));
    // Assignments point into the schema, so equal pointers mean the same setting even when two
    // elements spell its keyword with different prefixes.
    if (std::any_of(assignments.begin(), assignments.end(),
                    [setting](const Assignment& given) { return given.setting == setting; }))
        fail(quoted(view(name)) + " is given twice");
    return setting;
}

Vector<SmartPtr<INode>> PrintTicketReader::frameworkChildren(std::string_view localName) {
    // The reference is to the element, not to the scope entry: enter() below appends to the scope
    // and may move its entries.
    const INode& parent = *scope.back().element;
    const String& framework = *schema.findNamespace(PrintSchema::frameworkPrefix);
    Vector<SmartPtr<INode>> found;
    for (int i = 0; i < parent.getChildCount(); ++i) {
        SmartPtr<INode> child = parent.getChild(i);
        if (child->getType() != INode::ELEMENT_NODE)
            continue;
        enter(*child);
        const Name name = elementName(*child);
        scope.pop_back();
        if (name.uri == framework && view(name.localName) == localName)
            found.push_back(std::move(child));
    }
    return found;
}

String PrintTicketReader::textOf(const INode& element, const std::string& what) {
    // Neighbouring text nodes are joined; an element without children gives an empty string, which
    // readParameter() accepts as the value.
    String text;
    for (int i = 0; i < element.getChildCount(); ++i) {
        const SmartPtr<INode> child = element.getChild(i);
        if (child->getType() != INode::TEXT_NODE)
            fail(what + " holds an element in its value");
        text += child->getValue();
    }
    return text;
}

Name PrintTicketReader::elementName(const INode& element) {
    const String name = element.getName();
    return resolve(view(name), "the element ");
}

Name PrintTicketReader::resolve(std::string_view qualified, std::string_view what) {
    std::string_view prefix, localName;
    if (!PrintSchema::splitQualifiedName(qualified, prefix, localName))
        fail(std::string(what) + quoted(qualified) + " is not a qualified name");
    // An unprefixed name takes the default namespace, also when it comes from an attribute's text.
    Name name{String(), String(localName)};
    if (!lookUp(prefix, name.uri))
        fail(std::string(what) + quoted(qualified) + " has a prefix that no namespace is " +
             "declared for");
    return name;
}

bool PrintTicketReader::lookUp(std::string_view prefix, String& uri) const {
    if (prefix == "xml") {
        uri = String(xmlNamespace);
        return true;
    }
    // The innermost element comes first, so that a redeclared prefix hides the outer one. A
    // declaration xmlns="" is found with an empty uri and thereby hides an outer default
    // namespace.
    for (auto level = scope.rbegin(); level != scope.rend(); ++level) {
        const auto declared = level->declarations.find(prefix);
        if (declared != level->declarations.end()) {
            uri = declared->second;
            return true;
        }
    }
    // Without a default namespace an unprefixed name is in no namespace.
    uri.clear();
    return prefix.empty();
}
