#pragma once

#include "Driver/PrintSchema.h"
#include "zelk/Dom/INode.h"
#include "zelk/String.h"

#include <cstddef>
#include <functional>
#include <map>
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

    // The names, attributes and texts of a ticket, counted in bytes: a real ticket holds a
    // few kilobytes, so anything near this is a hostile or broken one.
    static constexpr std::size_t maxTicketSize = 2 * 1024 * 1024;

    // The settings the ticket gives, in its order. Throws Zelk::FormatError "Print Ticket:
    // <reason>" for a malformed ticket and for one larger than maxTicketSize. Reading takes
    // time in proportion to the ticket's size.
    Zelk::Vector<Assignment> read(const Zelk::Dom::INode& ticket);

private:
    struct Level {
        const Zelk::Dom::INode* element;
        // The namespaces the element declares, by prefix (empty for the default namespace).
        std::map<Zelk::String, Zelk::String, std::less<>> declarations;
    };

    // Counts the ticket up to the cap and refuses it once the count goes past.
    static void checkSize(const Zelk::Dom::INode& ticket);
    // Puts the element innermost in the scope with its own declarations, read once.
    void enter(const Zelk::Dom::INode& element);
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
    Zelk::Vector<Level> scope;
    Zelk::Vector<Assignment> assignments;
};
