#pragma once

// Reading XML for every part of the framework: property documents, the DOM, pages and
// tickets. pugixml does the parsing; this layer first refuses what pugixml would let through
// silently, so that only well-formed XML 1.0 is read: document type declarations (and with them
// every entity definition), references to unknown entities, characters that XML forbids (also
// as character references), invalid UTF-8, malformed markup (names, attributes, comments,
// instructions, the XML declaration, "]]>" in text), encodings other than UTF-8, ISO-8859-1
// and Windows-1252, nesting deeper than a cap, documents larger than a cap, and what is not one
// well-formed document: text or a second element beside the root element, a declaration that
// is not at the start, an attribute given twice.

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

namespace Zelk::Xml {

struct Limits {
    std::size_t maxBytes = 16 * 1024 * 1024;
    // Elements nested in one another, the root element counting as one.
    std::size_t maxDepth = 256;
};

// One attribute of an element, as views into the parsed document.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// Receives the elements and texts of a document in document order during the walk in which
// parse checks the tree, so that a reader builds its own tree without a second walk over a
// document that no longer fits in the cache. An exception from it ends the parse.
class Visitor {
public:
    // Before the element's children; `depth` is 1 for the root element. The element has
    // passed the checks of parse; `attributes` are its attributes in document order, valid
    // during the call.
    virtual void enterElement(const pugi::xml_node& element, std::size_t depth,
                              const Vector<Attribute>& attributes) = 0;
    // After its children.
    virtual void leaveElement(const pugi::xml_node& element) = 0;
    // A text or CDATA section inside the root element.
    virtual void text(const pugi::xml_node& text) = 0;

    // The text pugixml parsed (UTF-8 without a byte-order mark) while the walk lasts. Nodes'
    // offsets point into it, also in a document converted from another encoding, so a
    // visitor's own refusal passes it to offsetOf and refuse.
    std::string_view parsed;

protected:
    ~Visitor() = default;
};

// Parses `bytes` into `document`. `source` names the document in errors (a file path or a
// URL). Throws FormatError "<source>: <reason>" with the line of the fault where there is
// one; `document` is then empty. A document in ISO-8859-1 or Windows-1252 is read in UTF-8.
// Comments and processing instructions are skipped, and references are decoded. Text that is
// blank from one element's tag to the next is dropped (it only lays the elements out); blanks
// inside a text stay, also where a comment or an instruction splits it. `visitor`, when given,
// sees the tree as it is checked, without the dropped text; `document` keeps that text.
ZELK_CORE_API void parse(std::string_view bytes, std::string_view source,
                         pugi::xml_document& document, const Limits& limits = Limits(),
                         Visitor* visitor = nullptr);

// Reads and parses a file; FileError when it cannot be read.
ZELK_CORE_API void load(const File& file, pugi::xml_document& document,
                        const Limits& limits = Limits());

// Throws FormatError "<source>: line <n>: <reason>" for the place `offset` of `bytes`, which
// may start with a byte-order mark as parse accepts it.
[[noreturn]] ZELK_CORE_API void refuse(std::string_view source, std::string_view bytes,
                                       std::size_t offset, std::string_view reason);

// Where `node` of a document that parse made from `bytes` begins: an element at its name, a
// text at its first character that is not blank. 0 when pugixml cannot tell.
ZELK_CORE_API std::size_t offsetOf(const pugi::xml_node& node, std::string_view bytes) noexcept;

// The offset of the first byte of `text` that is not valid UTF-8 or starts a character
// that XML cannot carry at all (a control character other than tab, line feed and carriage
// return, a surrogate, U+FFFE, U+FFFF); npos when there is none. A writer checks its texts
// with it, so that it never writes a document that parse refuses.
ZELK_CORE_API std::size_t findForbiddenCharacter(std::string_view text) noexcept;

// Whether `text` is an XML name (the names of elements and attributes), so that a writer never
// writes a name that parse refuses.
ZELK_CORE_API bool isName(std::string_view text) noexcept;

// A pugixml text as framework text. pugixml runs in UTF-8 mode, so this is a copy.
inline String text(const char* value) {
    return String(value);
}

} // namespace Zelk::Xml
