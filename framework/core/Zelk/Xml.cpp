#include "Zelk/Xml.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Zelk::Xml {

namespace {

[[noreturn]] void refuse(std::string_view source, std::string_view bytes, std::size_t offset,
                         const std::string& reason) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ++line;
    throw FormatError(std::string(source) + ": line " + std::to_string(line) + ": " + reason);
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the run of plain ASCII characters (blank and above) starting at `i`, found
// eight bytes at a time; the per-character checks below then handle what stopped the run.
// The test for a byte below a blank may stop early, never late.
std::size_t plainRun(std::string_view bytes, std::size_t i) {
    constexpr std::uint64_t high = 0x8080808080808080ull;
    constexpr std::uint64_t blanks = 0x2020202020202020ull;
    const std::size_t start = i;
    while (i + 8 <= bytes.size()) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & high) != 0 || ((word - blanks) & ~word & high) != 0)
            break;
        i += 8;
    }
    return i - start;
}

// Checks the raw characters: valid UTF-8 and nothing XML forbids.
void checkCharacters(std::string_view bytes, std::string_view source) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        i += plainRun(bytes, i);
        if (i >= bytes.size())
            break;
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                refuse(source, bytes, i,
                       "the character " + std::to_string(lead) + " is not allowed in XML");
            ++i;
            continue;
        }
        const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        if (i + length > bytes.size() || !isValidUtf8(bytes.substr(i, length)))
            refuse(source, bytes, i, "invalid UTF-8");
        char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (!isXmlChar(c))
            refuse(source, bytes, i, "a character that XML forbids");
        i += length;
    }
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Checks one reference starting at the "&" at `at`; returns the offset after its ";".
std::size_t checkReference(std::string_view bytes, std::string_view source, std::size_t at) {
    const std::size_t end = bytes.find(';', at);
    if (end == std::string_view::npos || end - at > 12)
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

// Walks the markup: comments, CDATA sections and processing instructions are skipped; every
// declaration is refused; every reference must be one that XML predefines.
void checkMarkup(std::string_view bytes, std::string_view source) {
    std::size_t i = 0;
    // The next "&" at or after `i`; searched again only once `i` has passed it.
    std::size_t reference = bytes.find('&');
    while (i < bytes.size()) {
        if (reference != std::string_view::npos && reference < i)
            reference = bytes.find('&', i);
        const std::size_t tag = bytes.find('<', i);
        if (reference != std::string_view::npos && reference < tag) {
            i = checkReference(bytes, source, reference);
            continue;
        }
        if (tag == std::string_view::npos)
            return;
        i = tag;
        // Most tags open elements; only "<!" and "<?" need a closer look.
        const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
        if (next != '!' && next != '?') {
            ++i;
            continue;
        }
        std::string_view close;
        if (startsWith(bytes, i, "<!--"))
            close = "-->";
        else if (startsWith(bytes, i, "<![CDATA["))
            close = "]]>";
        else if (startsWith(bytes, i, "<?"))
            close = "?>";
        else if (startsWith(bytes, i, "<!"))
            refuse(source, bytes, i, "document type declarations are not accepted");
        if (close.empty()) {
            ++i;
            continue;
        }
        const std::size_t end = bytes.find(close, i + 2);
        if (end == std::string_view::npos)
            refuse(source, bytes, i, "an unterminated comment, section or instruction");
        i = end + close.size();
    }
}

// Walks every node without recursion; a node at depth d (the root element at 0) is too deep
// when d + 1 exceeds the cap.
bool isTooDeep(const pugi::xml_document& document, std::size_t maxDepth) {
    std::size_t depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (depth + 1 > maxDepth)
            return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            if (depth == 0)
                return false;
            node = node.parent();
            --depth;
        }
        node = node.next_sibling();
    }
    return false;
}

} // namespace

void parse(std::string_view bytes, std::string_view source, pugi::xml_document& document,
           const Limits& limits) {
    document.reset();
    if (bytes.size() > limits.maxBytes)
        throw FormatError(std::string(source) + ": larger than " + std::to_string(limits.maxBytes) +
                          " bytes");
    if (startsWith(bytes, 0, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    checkCharacters(bytes, source);
    checkMarkup(bytes, source);

    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(),
                             pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        document.reset();
        refuse(source, bytes, static_cast<std::size_t>(result.offset), result.description());
    }
    if (!document.document_element()) {
        document.reset();
        throw FormatError(std::string(source) + ": no root element");
    }
    if (isTooDeep(document, limits.maxDepth)) {
        document.reset();
        throw FormatError(std::string(source) + ": nesting deeper than " +
                          std::to_string(limits.maxDepth) + " levels");
    }
}

void load(const File& file, pugi::xml_document& document, const Limits& limits) {
    const String bytes = FileSystem::readFile(file, limits.maxBytes);
    const String name = file.getNarrowPath();
    parse(std::string_view(bytes.data(), bytes.size()), std::string_view(name.data(), name.size()),
          document, limits);
}

} // namespace Zelk::Xml
