#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <string_view>

namespace Zelk {
class Host;
}

class PrintSchema;

// The scope of a Print Ticket conversion. A ticket of a level carries the settings of that
// level and of the narrower ones: a job ticket carries every setting, a document ticket the
// document and page settings, a page ticket the page settings alone.
enum class PTLevel { Job, Document, Page };

// Base of a plug-in that answers Print Ticket requests. The conversion is the framework's,
// driven by a schema document that lists the settings: each one is a feature with a closed
// set of options (one option name per value) or a parameter with a free text, under its
// Print Schema keyword and at its level.
//
// A ticket is the root element the plug-in made ("psk:PrintTicket") holding, per setting, a
// psf:Feature with one psf:Option, or a psf:ParameterInit with one psf:Value that holds the
// text; the names of features, options and parameters are qualified names of the schema's
// namespaces, which the writer declares on the root.
class ZELK_DRIVER_API PTPlugin : public virtual Zelk::RefCount {
public:
    explicit PTPlugin(Zelk::Host& host);
    ~PTPlugin() override;

    virtual Zelk::SmartPtr<Zelk::Dom::INode> getSchema() = 0;
    virtual Zelk::SmartPtr<Zelk::Dom::INode> convertPMtoPT(Zelk::Property& settings,
                                                           PTLevel level) = 0;
    virtual void convertPTtoPM(Zelk::SmartPtr<Zelk::Dom::INode> ticket,
                               Zelk::Property& settings) = 0;

    // A ticket in XML text as a tree that readPrintTicket takes; `sourceName` names the text
    // in errors. Throws Zelk::FormatError with the parser's reason. It checks the XML only;
    // whether it is a ticket is readPrintTicket's question.
    static Zelk::SmartPtr<Zelk::Dom::INode> ticketFromText(std::string_view text,
                                                           std::string_view sourceName);
    // A ticket tree as an XML document, with its declaration. Throws Zelk::FormatError for an
    // empty pointer and for a node that the framework did not make, whose attributes it
    // cannot list.
    static Zelk::String ticketToText(Zelk::SmartPtr<Zelk::Dom::INode> ticket);

protected:
    // Loads the schema document at `url` through the host's resource library and keeps it
    // for the conversions, replacing the one kept before; returns its root element. Throws
    // Zelk::FileError when the document cannot be read and Zelk::FormatError when it is no
    // schema, both naming the URL; the schema kept before stays then.
    Zelk::SmartPtr<Zelk::Dom::INode> loadSchema(const Zelk::String& url);

    // Adds to `root` one feature or parameter for each setting of the schema, at `level` or
    // narrower, that `settings` holds, in the schema's order. A feature setting with an empty
    // value counts as unset and is left out. Throws Zelk::FormatError, adding nothing, when
    // `root` is not a PrintTicket element the framework made, when it declares a prefix of
    // the schema for another namespace, when a feature setting holds a value that has no
    // option (naming the setting and the value) or a text holds a character XML cannot carry.
    // Without a kept schema it asks getSchema first.
    void writePrintTicket(Zelk::SmartPtr<Zelk::Dom::INode> root, Zelk::Property& settings,
                          PTLevel level);
    // Sets each setting that the ticket names and the schema knows, whatever its level; the
    // others keep their values. Features, parameters and elements the schema does not know
    // are passed over. Throws Zelk::FormatError, changing no setting, for a malformed ticket:
    // a root other than PrintTicket, a prefix without a namespace, a setting named twice or
    // with the wrong kind of element, a feature without exactly one option or with an option
    // the schema does not know, a parameter without exactly one value. Names are compared by
    // namespace, so any prefixes serve. Without a kept schema it asks getSchema first.
    void readPrintTicket(Zelk::SmartPtr<Zelk::Dom::INode> ticket, Zelk::Property& settings);

    Zelk::Host& getPrintTicketHost() const noexcept { return *host; }

private:
    const PrintSchema& requireSchema();

    Zelk::Host* host;
    Zelk::SmartPtr<PrintSchema> schema;
};
