#pragma once

#include "Driver/PrintSchema.h"
#include "zelk/Dom/INode.h"
#include "zelk/String.h"

#include <string>
#include <string_view>

// Takes the settings out of a ticket. It only collects them, so that the caller applies them
// once the whole ticket has been found sound.
class PrintTicketReader {
public:
    struct Assignment {
        const PrintSchema::Setting* setting;
        Zelk::String value;
    };

    explicit PrintTicketReader(const PrintSchema& schema);

    // The settings the ticket gives, in its order. Throws Zelk::FormatError "Print Ticket:
    // <reason>" for a malformed ticket.
    Zelk::Vector<Assignment> read(const Zelk::Dom::INode& ticket);

private:
    void readFeature(const Zelk::Dom::INode& feature);
    void readParameter(const Zelk::Dom::INode& parameter);
    // The setting the element names, after the checks that hold for both kinds; null for a
    // name the schema does not know.
    const PrintSchema::Setting* findSetting(const Zelk::Dom::INode& element,
                                            PrintSchema::Kind kind);
    // The children of the innermost element of the scope that are the framework's elements
    // named `localName`.
    Zelk::Vector<Zelk::SmartPtr<Zelk::Dom::INode>> frameworkChildren(std::string_view localName);
    // The text of an element that may hold nothing but text.
    Zelk::String textOf(const Zelk::Dom::INode& element, const std::string& what);

    // Names in the scope of the innermost element: an element's own name, and a qualified
    // name that an attribute holds.
    PrintSchema::Name elementName(const Zelk::Dom::INode& element);
    PrintSchema::Name resolve(std::string_view qualified, std::string_view what);
    // The namespace that the declarations in force give the prefix; false when none does.
    bool lookUp(std::string_view prefix, Zelk::String& uri) const;

    const PrintSchema& schema;
    // The elements from the root down to the one being read, whose namespace declarations
    // are in force.
    Zelk::Vector<const Zelk::Dom::INode*> scope;
    Zelk::Vector<Assignment> assignments;
};
