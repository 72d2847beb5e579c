#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

namespace Zelk {
class Host;
}

// How much of the settings a Print Ticket conversion covers.
enum class PTLevel { Job, Document, Page };

// Base of a plug-in that answers Print Ticket requests. The conversion is the framework's,
// driven by a schema document that lists the settings and their Print Schema names.
class ZELK_DRIVER_API PTPlugin : public virtual Zelk::RefCount {
public:
    explicit PTPlugin(Zelk::Host& host);
    ~PTPlugin() override;

    virtual Zelk::SmartPtr<Zelk::Dom::INode> getSchema() = 0;
    virtual Zelk::SmartPtr<Zelk::Dom::INode> convertPMtoPT(Zelk::Property& settings,
                                                           PTLevel level) = 0;
    virtual void convertPTtoPM(Zelk::SmartPtr<Zelk::Dom::INode> ticket,
                               Zelk::Property& settings) = 0;

protected:
    // The schema document at a chrome URL; it is kept for the conversions. Throws
    // Zelk::FormatError or Zelk::FileError naming the URL.
    Zelk::SmartPtr<Zelk::Dom::INode> loadSchema(const Zelk::String& url);
    // Adds to `root` one feature or parameter per setting of the schema that `settings`
    // holds. Throws Zelk::FormatError when no schema is loaded or a value has no option.
    void writePrintTicket(Zelk::SmartPtr<Zelk::Dom::INode> root, Zelk::Property& settings,
                          PTLevel level);
    // Sets each setting that the ticket names and the schema knows; features the schema does
    // not know are left out. Throws Zelk::FormatError for a malformed ticket, changing
    // nothing then.
    void readPrintTicket(Zelk::SmartPtr<Zelk::Dom::INode> ticket, Zelk::Property& settings);

    Zelk::Host& getPrintTicketHost() const noexcept { return *host; }

private:
    Zelk::Host* host;
    Zelk::SmartPtr<Zelk::Dom::INode> schema;
};
