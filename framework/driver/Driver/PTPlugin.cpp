/*
 * Joins ticket text, a schema resource and a property tree of settings. loadSchema() compiles a
 * schema and keeps it in the plug-in; writePrintTicket() and readPrintTicket() get it through
 * requireSchema(), which calls getSchema() while none is held, and then hand the work to a
 * PrintTicketWriter or PrintTicketReader made for that one call. The two text conversions need no
 * schema.
 */
#include "zelk/driver/PTPlugin.h"

#include "Driver/PrintSchema.h"
#include "Driver/PrintTicketMessage.h"
#include "Driver/PrintTicketReader.h"
#include "Driver/PrintTicketWriter.h"
#include "zelk/Dom/Document.h"
#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"
#include "zelk/Host.h"
#include "zelk/Services/Library.h"
#include "zelk/Services/Resource.h"

#include <string>

using PrintTicketMessage::fail;
using PrintTicketMessage::view;
using Zelk::FileError;
using Zelk::FormatError;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Dom::INode;
using Zelk::Dom::Node;

PTPlugin::PTPlugin(Zelk::Host& host)
    : host(&host) {}

PTPlugin::~PTPlugin() = default;

SmartPtr<INode> PTPlugin::ticketFromText(std::string_view text, std::string_view sourceName) {
    Zelk::Dom::Document document;
    if (!document.parseText(text, sourceName))
        throw FormatError(std::string(view(document.getError())));
    return document.getDocumentElement();
}

String PTPlugin::ticketToText(SmartPtr<INode> ticket) {
    // The cast fails both for a null pointer and for an INode of another class, so the pointer
    // itself then decides which message is given.
    const Node* node = dynamic_cast<const Node*>(ticket.get());
    if (!node)
        fail(ticket ? "the ticket is no node the framework made" : "there is no ticket");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + node->toXml() + "\n";
}

SmartPtr<INode> PTPlugin::loadSchema(const String& url) {
    const std::string name(view(url));
    const SmartPtr<Zelk::Services::Library> library = host->getLibrary();
    if (!library)
        throw FileError("cannot read the Print Ticket schema \"" + name +
                        "\": the host has no resource library");
    const SmartPtr<Zelk::Services::Resource> resource = library->getResourceLoader()->load(url);
    if (!resource->isFound())
        throw FileError("cannot read the Print Ticket schema \"" + name +
                        "\": " + std::string(view(resource->getReason())));
    Zelk::Dom::Document document;
    const String& bytes = resource->getBytes();
    if (!document.parseText(view(bytes), name))
        throw FormatError(std::string(view(document.getError())));
    const SmartPtr<Node> root = document.getDocumentElement();
    // Only a schema that compiled replaces the one held; when compile() throws, the member keeps
    // its former value.
    schema = PrintSchema::compile(*root, name);
    return root;
}

void PTPlugin::writePrintTicket(SmartPtr<INode> root, Zelk::Property& settings, PTLevel level) {
    const PrintSchema& current = requireSchema();
    Node* node = dynamic_cast<Node*>(root.get());
    if (!node)
        fail(root ? "the root is no element the framework made"
                  : "there is no root element to write into");
    PrintTicketWriter(current).write(*node, settings, level);
}

void PTPlugin::readPrintTicket(SmartPtr<INode> ticket, Zelk::Property& settings) {
    const PrintSchema& current = requireSchema();
    if (!ticket)
        fail("there is no ticket");
    // read() finishes before the first pass of the loop, so a ticket with a fault in its last
    // element leaves the settings untouched. The setting pointers lead into the schema, not into
    // the temporary reader.
    for (auto& [setting, value] : PrintTicketReader(current).read(*ticket))
        settings[view(setting->name)] = Zelk::Value(std::move(value));
}

const PrintSchema& PTPlugin::requireSchema() {
    if (!schema)
        getSchema();
    if (!schema)
        fail("the plug-in's getSchema loaded no schema");
    return *schema;
}
