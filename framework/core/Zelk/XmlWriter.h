#pragma once

// Writes XML text for the framework's own documents (property documents, DOM nodes) into a
// string, escaping as it goes. The caller checks its texts with Xml::findForbiddenCharacter
// first: a character that XML cannot carry cannot be escaped either.

#include "zelk/String.h"

#include <cstddef>
#include <string_view>

namespace Zelk {

class XmlWriter {
public:
    explicit XmlWriter(String& out)
        : out(out) {}

    // The declaration the framework writes: UTF-8, followed by a line feed.
    void declaration();
    // A line feed and two blanks per level.
    void newLine(std::size_t depth);
    // "<name"; the attributes follow, then closeStart or closeEmpty.
    void openStart(std::string_view name);
    void attribute(std::string_view name, std::string_view value);
    void closeStart() { out += '>'; }
    void closeEmpty() { out += "/>"; }
    void end(std::string_view name);
    void text(std::string_view value);
    // A text of blanks (space, tab, line feed, carriage return), each written as a reference.
    void blanksAsReferences(std::string_view value);

private:
    enum class Place { Text, Attribute };
    void escaped(std::string_view value, Place place);

    String& out;
};

} // namespace Zelk
