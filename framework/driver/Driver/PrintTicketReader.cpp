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

Vector<PrintTicketReader::Assignment> PrintTicketReader::read(const INode& ticket) {
    scope.clear();
    assignments.clear();
    if (ticket.getType() != INode::ELEMENT_NODE)
        fail("the ticket is a text, not a PrintTicket element");
    scope.push_back(&ticket);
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
        scope.push_back(child.get());
        const Name name = elementName(*child);
        if (name.uri == framework && name.localName == "Feature")
            readFeature(*child);
        else if (name.uri == framework && name.localName == "ParameterInit")
            readParameter(*child);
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
    scope.push_back(options.front().get());
    if (!options.front()->hasAttribute("name"))
        fail(context + " has an option without a name");
    const String optionName = Zelk::toNarrow(options.front()->getAttribute("name"));
    const PrintSchema::Option* option =
        setting->findOption(resolve(view(optionName), "the option "));
    if (!option)
        fail(context + " has no option " + quoted(view(optionName)) + " in the schema");
    scope.pop_back();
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
    if (std::any_of(assignments.begin(), assignments.end(),
                    [setting](const Assignment& given) { return given.setting == setting; }))
        fail(quoted(view(name)) + " is given twice");
    return setting;
}

Vector<SmartPtr<INode>> PrintTicketReader::frameworkChildren(std::string_view localName) {
    const INode& parent = *scope.back();
    const String& framework = *schema.findNamespace(PrintSchema::frameworkPrefix);
    Vector<SmartPtr<INode>> found;
    for (int i = 0; i < parent.getChildCount(); ++i) {
        SmartPtr<INode> child = parent.getChild(i);
        if (child->getType() != INode::ELEMENT_NODE)
            continue;
        scope.push_back(child.get());
        const Name name = elementName(*child);
        scope.pop_back();
        if (name.uri == framework && view(name.localName) == localName)
            found.push_back(std::move(child));
    }
    return found;
}

String PrintTicketReader::textOf(const INode& element, const std::string& what) {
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
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (auto element = scope.rbegin(); element != scope.rend(); ++element)
        if ((*element)->hasAttribute(attribute)) {
            uri = Zelk::toNarrow((*element)->getAttribute(attribute));
            return true;
        }
    // Without a default namespace an unprefixed name is in no namespace.
    uri.clear();
    return prefix.empty();
}
