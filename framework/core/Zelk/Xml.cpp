#include "Zelk/Xml.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Sections: the character check, the markup check, the tree check, parse and load.

namespace Zelk::Xml {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// ---- The character check --------------------------------------------------------------------

// The offset, from `at` on, of the first byte that is not plain ASCII text (a printable
// character, tab, line feed or carriage return); the size of `text` when all are. Almost every
// byte of a document is plain, so this is the loop that decides the cost of the check.
std::size_t skipPlainText(std::string_view text, std::size_t at) noexcept {
    const char* data = text.data();
    const std::size_t size = text.size();
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    using Bytes = unsigned char __attribute__((vector_size(16)));
    while (at + 16 <= size) {
        Bytes chunk;
        std::memcpy(&chunk, data + at, sizeof chunk);
        const auto odd = (chunk >= 0x80) |
                         ((chunk < 0x20) & (chunk != '\t') & (chunk != '\n') & (chunk != '\r'));
        std::uint64_t halves[2];
        std::memcpy(halves, &odd, sizeof halves);
        if (halves[0])
            return at + static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 8;
        if (halves[1])
            return at + 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 8;
        at += 16;
    }
#endif
    // Eight bytes at a time: a byte from 0x80 up sets its top bit, one below 0x20 borrows and
    // sets it too. A borrow can also mark a plain byte above it, which the loop below then
    // clears up; it stops only at a byte that is really not plain.
    while (at + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        if (((word | (word - 0x2020202020202020u)) & 0x8080808080808080u) != 0)
            break;
        at += 8;
    }
    for (; at < size; ++at) {
        const unsigned char c = static_cast<unsigned char>(data[at]);
        if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            return at;
    }
    return size;
}

// The length of the valid UTF-8 sequence of a character XML allows at `at`, whose lead byte is
// not ASCII; 0 when there is none.
std::size_t allowedSequenceAt(std::string_view text, std::size_t at) noexcept {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    if (at + length > text.size() || !isValidUtf8(text.substr(at, length)))
        return 0;
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return isXmlChar(c) ? length : 0;
}

void checkCharacters(std::string_view bytes, std::string_view source) {
    const std::size_t at = findForbiddenCharacter(bytes);
    if (at == std::string_view::npos)
        return;
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (c < 0x80)
        refuse(source, bytes, at, "the character " + std::to_string(c) + " is not allowed in XML");
    const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    if (at + length > bytes.size() || !isValidUtf8(bytes.substr(at, length)))
        refuse(source, bytes, at, "invalid UTF-8");
    refuse(source, bytes, at, "a character that XML forbids");
}

// ---- The markup check -----------------------------------------------------------------------

// Checks one reference starting at the "&" at `at`; returns the offset after its ";".
std::size_t checkReference(std::string_view bytes, std::string_view source, std::size_t at) {
    // The longest reference XML knows is "&#x10FFFF;" with leading zeros; twelve is plenty.
    const std::size_t end = bytes.substr(0, at + 13).find(';', at);
    if (end == std::string_view::npos)
        refuse(source, bytes, at, "a \"&\" that starts no reference");
    const std::string_view name = bytes.substr(at + 1, end - at - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
        return end + 1;
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            refuse(source, bytes, at, "an empty character reference");
        char32_t value = 0;
        for (char d : digits) {
            int digit = -1;
            if (d >= '0' && d <= '9')
                digit = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                digit = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                digit = d - 'A' + 10;
            if (digit < 0)
                refuse(source, bytes, at, "a malformed character reference");
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            if (value > 0x10FFFF)
                refuse(source, bytes, at, "a character reference beyond Unicode");
        }
        if (!isXmlChar(value))
            refuse(source, bytes, at, "a character reference to a character that XML forbids");
        return end + 1;
    }
    refuse(source, bytes, at, "the unknown entity &" + std::string(name) + ";");
}

// Where the next of the bytes the markup check looks at lies, from `at` on. Each is searched
// with memchr and remembered until it is passed, so each byte is looked at once per kind.
class MarkupScanner {
public:
    explicit MarkupScanner(std::string_view bytes)
        : bytes(bytes) {}

    std::size_t next(std::size_t at) {
        refresh(ampersand, '&', at);
        refresh(exclamation, '!', at);
        refresh(question, '?', at);
        return std::min({ampersand, exclamation, question});
    }

private:
    void refresh(std::size_t& position, char c, std::size_t at) {
        if (position == unknown || (position < at && position != std::string_view::npos))
            position = bytes.find(c, at);
    }

    static constexpr std::size_t unknown = std::string_view::npos - 1;
    std::string_view bytes;
    std::size_t ampersand = unknown;
    std::size_t exclamation = unknown;
    std::size_t question = unknown;
};

// Walks the markup: comments, CDATA sections and processing instructions are skipped; every
// declaration is refused; every reference must be one that XML predefines. Only "&", "<!"
// and "<?" matter here, and they are rare, so the walk jumps from one to the next.
//
// Returns whether a skipped part held an "&". A "<" inside an attribute value, which pugixml
// lets through, can make the walk take what follows for a comment or an instruction and pass
// over references that pugixml then decodes; the tree check then looks at what they produced.
bool checkMarkup(std::string_view bytes, std::string_view source) {
    MarkupScanner scanner(bytes);
    bool skippedReferences = false;
    std::size_t i = 0;
    for (;;) {
        i = scanner.next(i);
        if (i == std::string_view::npos)
            return skippedReferences;
        if (bytes[i] == '&') {
            i = checkReference(bytes, source, i);
            continue;
        }
        if (i == 0 || bytes[i - 1] != '<') {
            ++i;
            continue;
        }
        const std::size_t start = i - 1;
        std::string_view close;
        if (startsWith(bytes, start, "<!--"))
            close = "-->";
        else if (startsWith(bytes, start, "<![CDATA["))
            close = "]]>";
        else if (bytes[i] == '?')
            close = "?>";
        else
            refuse(source, bytes, start, "document type declarations are not accepted");
        const std::size_t end = bytes.find(close, start + 2);
        if (end == std::string_view::npos)
            refuse(source, bytes, start, "an unterminated comment, section or instruction");
        if (bytes.substr(start, end - start).find('&') != std::string_view::npos)
            skippedReferences = true;
        i = end + close.size();
    }
}

// ---- The tree check -------------------------------------------------------------------------

// Reads the attributes of an element into `attributes` (the list is reused from element to
// element, so it allocates only while it grows).
void readAttributes(const pugi::xml_node& element, Vector<Attribute>& attributes) {
    attributes.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        attributes.push_back({a.name(), a.value()});
}

bool hasRepeatedAttribute(const Vector<Attribute>& attributes) {
    // Few attributes are compared pair by pair; many are sorted, so that an element with
    // thousands of them costs no more than its size.
    constexpr std::size_t fewAttributes = 16;
    if (attributes.size() <= fewAttributes) {
        for (std::size_t i = 0; i < attributes.size(); ++i)
            for (std::size_t k = i + 1; k < attributes.size(); ++k)
                if (attributes[i].name == attributes[k].name)
                    return true;
        return false;
    }
    Vector<std::string_view> names;
    names.reserve(attributes.size());
    for (const Attribute& attribute : attributes)
        names.push_back(attribute.name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// What pugixml accepts but a document must not hold: text, a second element or a misplaced
// declaration beside the root element, an attribute given twice, nesting deeper than the cap.
// With `checkDecoded` it also checks the texts that references produced, for the references
// that the markup check may have passed over.
void checkTree(const pugi::xml_document& document, std::string_view bytes, std::string_view source,
               const Limits& limits, bool checkDecoded, Visitor* visitor) {
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        const std::size_t offset = offsetOf(node, bytes);
        switch (node.type()) {
        case pugi::node_element:
            if (root)
                refuse(source, bytes, offset, "a second root element");
            root = node;
            break;
        case pugi::node_declaration:
            if (node != document.first_child() || !startsWith(bytes, 0, "<?xml"))
                refuse(source, bytes, offset, "an XML declaration that is not at the start");
            break;
        default:
            refuse(source, bytes, offset, "text outside the root element");
        }
    }
    if (!root)
        throw FormatError(std::string(source) + ": no root element");

    Vector<Attribute> attributes;
    std::size_t depth = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (node.type() == pugi::node_element) {
            if (depth > limits.maxDepth)
                refuse(source, bytes, offsetOf(node, bytes),
                       "nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
            readAttributes(node, attributes);
            if (hasRepeatedAttribute(attributes))
                refuse(source, bytes, offsetOf(node, bytes),
                       "<" + std::string(node.name()) + ">: an attribute given twice");
            for (const Attribute& attribute : attributes)
                if (checkDecoded &&
                    findForbiddenCharacter(attribute.value) != std::string_view::npos)
                    refuse(source, bytes, offsetOf(node, bytes),
                           "a character that XML forbids in the attribute \"" +
                               std::string(attribute.name) + "\"");
            if (visitor)
                visitor->enterElement(node, depth, attributes);
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                ++depth;
                continue;
            }
            if (visitor)
                visitor->leaveElement(node);
        } else {
            if (checkDecoded && findForbiddenCharacter(node.value()) != std::string_view::npos)
                refuse(source, bytes, offsetOf(node, bytes), "a character that XML forbids");
            if (visitor)
                visitor->text(node);
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (visitor)
                visitor->leaveElement(node);
        }
        if (node == root)
            return;
        node = node.next_sibling();
    }
}

} // namespace

// ---- Parse and load -------------------------------------------------------------------------

void refuse(std::string_view source, std::string_view bytes, std::size_t offset,
            std::string_view reason) {
    if (startsWith(bytes, 0, byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    const std::size_t end = std::min(offset, bytes.size());
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
    throw FormatError(std::string(source) + ": line " + std::to_string(line) + ": " +
                      std::string(reason));
}

std::size_t offsetOf(const pugi::xml_node& node, std::string_view bytes) noexcept {
    const std::ptrdiff_t found = node.offset_debug();
    if (found < 0)
        return 0;
    if (startsWith(bytes, 0, byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    std::size_t offset = static_cast<std::size_t>(found);
    if (node.type() == pugi::node_pcdata)
        while (offset < bytes.size() && (bytes[offset] == ' ' || bytes[offset] == '\t' ||
                                         bytes[offset] == '\n' || bytes[offset] == '\r'))
            ++offset;
    return offset;
}

std::size_t findForbiddenCharacter(std::string_view text) noexcept {
    std::size_t at = 0;
    for (;;) {
        at = skipPlainText(text, at);
        if (at == text.size())
            return std::string_view::npos;
        if (static_cast<unsigned char>(text[at]) < 0x80)
            return at;
        const std::size_t length = allowedSequenceAt(text, at);
        if (length == 0)
            return at;
        at += length;
    }
}

void parse(std::string_view bytes, std::string_view source, pugi::xml_document& document,
           const Limits& limits, Visitor* visitor) {
    document.reset();
    if (bytes.size() > limits.maxBytes)
        throw FormatError(std::string(source) + ": larger than " + std::to_string(limits.maxBytes) +
                          " bytes");
    if (startsWith(bytes, 0, byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    checkCharacters(bytes, source);
    const bool skippedReferences = checkMarkup(bytes, source);

    // As a fragment, pugixml keeps the text beside the root element instead of dropping it,
    // so that the tree check can refuse it.
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.data(), bytes.size(),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment, pugi::encoding_utf8);
    try {
        if (!result)
            refuse(source, bytes, static_cast<std::size_t>(result.offset), result.description());
        checkTree(document, bytes, source, limits, skippedReferences, visitor);
    } catch (...) {
        document.reset();
        throw;
    }
}

void load(const File& file, pugi::xml_document& document, const Limits& limits) {
    const String bytes = FileSystem::readFile(file, limits.maxBytes);
    const String name = file.getNarrowPath();
    parse(std::string_view(bytes.data(), bytes.size()), std::string_view(name.data(), name.size()),
          document, limits);
}

} // namespace Zelk::Xml
