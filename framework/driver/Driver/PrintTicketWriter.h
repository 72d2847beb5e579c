#pragma once

#include "Driver/PrintSchema.h"
#include "zelk/Dom/Node.h"
#include "zelk/Property.h"
#include "zelk/SmartPtr.h"
#include "zelk/driver/PTPlugin.h"

#include <string_view>

// Puts settings into a ticket's root element. Every element is built and checked before the
// root changes, so that a setting that cannot be written leaves the root as it was.
class PrintTicketWriter {
public:
    explicit PrintTicketWriter(const PrintSchema& schema);

    // Throws Zelk::FormatError "Print Ticket: <reason>".
    void write(Zelk::Dom::Node& root, const Zelk::Property& settings, PTLevel level);

private:
    void checkRoot(const Zelk::Dom::Node& root) const;
    Zelk::SmartPtr<Zelk::Dom::Node> feature(const PrintSchema::Setting& setting,
                                            std::string_view value) const;
    Zelk::SmartPtr<Zelk::Dom::Node> parameter(const PrintSchema::Setting& setting,
                                              std::string_view value) const;

    const PrintSchema& schema;
};
