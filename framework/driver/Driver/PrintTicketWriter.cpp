/*
 * Writes a property tree's settings into a ticket's root element. write() checks the root, builds
 * a detached element for each setting that the ticket's level covers and the properties give, and
 * only then changes the root: namespace declarations, the version, then the new children. A failed
 * check or a value without an option therefore leaves the root as it was. feature() maps a value
 * to an option, while parameter() carries the value as text.
 */
#include "Driver/PrintTicketWriter.h"

#include "Driver/PrintTicketMessage.h"
#include "zelk/Text.h"

#include <string>

using PrintTicketMessage::fail;
using PrintTicketMessage::quoted;
using PrintTicketMessage::view;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Vector;
using Zelk::Dom::Node;

namespace {

// The levels run from the widest scope to the narrowest; a ticket carries its own level and
// the narrower ones.
bool covers(PTLevel ticket, PTLevel setting) {
    // A Document ticket takes Document and Page settings and leaves out Job ones; a Job ticket
    // takes all three.
    return static_cast<int>(setting) >= static_cast<int>(ticket);
}

std::string declarationOf(std::string_view prefix) {
    return prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
}

// An element of the ticket's framework namespace.
SmartPtr<Node> frameworkElement(std::string_view localName) {
    return Zelk::makeCounted<Node>(String(localName), String(PrintSchema::frameworkPrefix));
}

} // namespace

PrintTicketWriter::PrintTicketWriter(const PrintSchema& schema)
    : schema(schema) {}

void PrintTicketWriter::write(Node& root, const Zelk::Property& settings, PTLevel level) {
    checkRoot(root);
    Vector<SmartPtr<Node>> elements;
    for (const PrintSchema::Setting& setting : schema.getSettings()) {
        if (!covers(level, setting.level))
            continue;
        const Zelk::Property& given = settings.get(view(setting.name));
        if (!given.isValid())
            continue;
        const std::string_view value = view(given.getValue().getText());
        // No option can stand for an empty value, as the schema refuses one, so a feature without
        // a value is left out rather than failing; an empty parameter still goes to parameter().
        if (setting.kind == PrintSchema::Kind::Parameter)
            elements.push_back(parameter(setting, value));
        else if (!value.empty())
            elements.push_back(feature(setting, value));
    }
    for (const PrintSchema::Namespace& declared : schema.getNamespaces()) {
        const std::string attribute = declarationOf(view(declared.prefix));
        // checkRoot() has made sure that a declaration already there names the same uri, so it can
        // stay.
        if (!root.hasAttribute(attribute))
            root.setAttribute(attribute, declared.uri);
    }
    if (!root.hasAttribute("version"))
        root.setAttribute("version", String("1"));
    for (SmartPtr<Node>& element : elements)
        root.appendChild(std::move(element));
}

void PrintTicketWriter::checkRoot(const Node& root) const {
    if (root.getType() != Node::ELEMENT_NODE)
        fail("the ticket is a text, not a PrintTicket element");
    const String name = root.getName();
    std::string_view prefix, localName;
    PrintSchema::splitQualifiedName(view(name), prefix, localName);
    // The root's own declaration wins; otherwise the writer will declare the schema's.
    const std::string rootDeclaration = declarationOf(prefix);
    String uri;
    // An unprefixed PrintTicket needs an xmlns of its own, since no schema prefix is empty;
    // "psf:PrintTicket" passes without a declaration because write() adds it afterwards.
    if (root.hasAttribute(rootDeclaration))
        uri = Zelk::toNarrow(root.getAttribute(rootDeclaration));
    else if (const String* declared = schema.findNamespace(prefix))
        uri = *declared;
    if (localName != "PrintTicket" || (uri != *schema.findNamespace(PrintSchema::frameworkPrefix) &&
                                       uri != *schema.findNamespace(PrintSchema::keywordPrefix)))
        fail("the root element " + quoted(view(name)) +
             " is not a PrintTicket in the namespace of the prefix \"psf\" or \"psk\"");
    // The new elements are named with "psf", and keywords and options keep the schema's prefixes,
    // so another uri under one of these prefixes would change what they mean.
    for (const PrintSchema::Namespace& declared : schema.getNamespaces()) {
        const std::string attribute = declarationOf(view(declared.prefix));
        if (root.hasAttribute(attribute) &&
            Zelk::toNarrow(root.getAttribute(attribute)) != declared.uri)
            fail("the root element declares the prefix " + quoted(view(declared.prefix)) +
                 " for another namespace than the schema's");
    }
}

SmartPtr<Node> PrintTicketWriter::feature(const PrintSchema::Setting& setting,
                                          std::string_view value) const {
    // For the value "Watermark" of an option named "psk:On", the result is a psf:Feature named by
    // the setting's keyword, holding one psf:Option whose name is "psk:On".
    const PrintSchema::Option* option = setting.findValue(value);
    if (!option)
        fail("the setting " + quoted(view(setting.name)) + " has the value " + quoted(value) +
             ", for which the feature " + quoted(view(setting.keyword)) + " has no option");
    SmartPtr<Node> feature = frameworkElement("Feature");
    feature->setAttribute("name", setting.keyword);
    SmartPtr<Node> chosen = frameworkElement("Option");
    chosen->setAttribute("name", option->name);
    feature->appendChild(chosen);
    return feature;
}

SmartPtr<Node> PrintTicketWriter::parameter(const PrintSchema::Setting& setting,
                                            std::string_view value) const {
    SmartPtr<Node> parameter = frameworkElement("ParameterInit");
    parameter->setAttribute("name", setting.keyword);
    SmartPtr<Node> text = frameworkElement("Value");
    // Each parameter is typed xsd:string, whatever its value; both prefixes are ones the schema
    // must declare, and write() puts their declarations on the root.
    text->setAttribute(std::string(PrintSchema::instancePrefix) + ":type",
                       String(PrintSchema::typesPrefix) + ":string");
    if (!text->addText(String(value)))
        fail("the text of the setting " + quoted(view(setting.name)) +
             " holds a character that XML cannot carry");
    parameter->appendChild(text);
    return parameter;
}
