#pragma once

// Reading XML for every part of the framework: property documents, the DOM, pages and
// tickets. pugixml does the parsing; this layer first refuses what pugixml would let through
// silently: document type declarations (and with them every entity definition), references
// to unknown entities, characters that XML forbids (also as character references), invalid
// UTF-8, nesting deeper than a cap and documents larger than a cap.

#include "zelk/File.h"
#include "zelk/String.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

namespace Zelk::Xml {

struct Limits {
    std::size_t maxBytes = 16 * 1024 * 1024;
    std::size_t maxDepth = 256;
};

// Parses `bytes` into `document`. `source` names the document in errors (a file path or a
// URL). Throws FormatError "<source>: <reason>" with the line of the fault where there is
// one. Blank text between elements is dropped and entities are decoded.
void parse(std::string_view bytes, std::string_view source, pugi::xml_document& document,
           const Limits& limits = Limits());

// Reads and parses a file; FileError when it cannot be read.
void load(const File& file, pugi::xml_document& document, const Limits& limits = Limits());

// A pugixml text as framework text. pugixml runs in UTF-8 mode, so this is a copy.
inline String text(const char* value) {
    return String(value);
}

} // namespace Zelk::Xml
