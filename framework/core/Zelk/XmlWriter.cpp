#include "Zelk/XmlWriter.h"

#include <string>

namespace Zelk {

namespace {

// The replacement of a byte that cannot stand as it is; null for one that can. In attribute
// values tab, line feed and carriage return are written as references, since a reader turns
// them into blanks otherwise; in text a carriage return is, since a reader drops it before a
// line feed. ">" is escaped everywhere, which also keeps "]]>" out of text.
const char* replacement(char c, bool inAttribute) noexcept {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return inAttribute ? "&quot;" : nullptr;
    case '\t':
        return inAttribute ? "&#9;" : nullptr;
    case '\n':
        return inAttribute ? "&#10;" : nullptr;
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

} // namespace

void XmlWriter::declaration() {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlWriter::newLine(std::size_t depth) {
    out += '\n';
    out.append(2 * depth, ' ');
}

void XmlWriter::openStart(std::string_view name) {
    out += '<';
    out += name;
}

void XmlWriter::attribute(std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    escaped(value, Place::Attribute);
    out += '"';
}

void XmlWriter::end(std::string_view name) {
    out += "</";
    out += name;
    out += '>';
}

void XmlWriter::text(std::string_view value) {
    escaped(value, Place::Text);
}

void XmlWriter::blanksAsReferences(std::string_view value) {
    for (char c : value) {
        out += "&#";
        out += std::to_string(static_cast<int>(c)).c_str();
        out += ';';
    }
}

void XmlWriter::escaped(std::string_view value, Place place) {
    const bool inAttribute = place == Place::Attribute;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char* with = replacement(value[i], inAttribute);
        if (!with)
            continue;
        out.append(value.data() + start, i - start);
        out += with;
        start = i + 1;
    }
    out.append(value.data() + start, value.size() - start);
}

} // namespace Zelk
