#include "Zelk/Xml.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sections: the character check, names, the declaration and the encoding, the markup check, the
// tree check, parse and load.

namespace Zelk::Xml {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return at <= text.size() && text.size() - at >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin() + at);
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// ---- The character check --------------------------------------------------------------------

// The offset, from `at` on, of the first byte that is not plain ASCII text (a printable
// character, tab, line feed or carriage return) or is one of `a`, `b` and `c`; the size of
// `text` when there is none. Almost every byte of a document is plain, so this is the loop
// that decides the cost of reading: the markup check stops only where markup may start or end
// and where a character needs a closer look, so that one pass both finds the markup and checks
// every character. A stop byte of '\0' stops at nothing more, as that byte is never plain.
// The stop bytes are constants, so that the loop compares with them at no cost of its own.
template <char a = '\0', char b = '\0', char c = '\0'>
std::size_t skipPlainText(std::string_view text, std::size_t at) noexcept {
    const char* data = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    // The signed compare with 0x20 marks the bytes from 0x80 up along with the control
    // characters; of those, tab, line feed and carriage return are plain. They are rare
    // enough (one line feed a line) to be passed over one by one rather than compared for.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i stopA = _mm_set1_epi8(a);
    const __m128i stopB = _mm_set1_epi8(b);
    const __m128i stopC = _mm_set1_epi8(c);
    while (at + 16 <= size) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i stop =
            _mm_or_si128(_mm_cmpeq_epi8(chunk, stopA),
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, stopB), _mm_cmpeq_epi8(chunk, stopC)));
        for (unsigned mask = static_cast<unsigned>(
                 _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(chunk, space), stop)));
             mask != 0; mask &= mask - 1) {
            const std::size_t found = at + static_cast<std::size_t>(__builtin_ctz(mask));
            const char byte = data[found];
            if (byte != '\t' && byte != '\n' && byte != '\r')
                return found;
        }
        at += 16;
    }
#elif defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    using Bytes = unsigned char __attribute__((vector_size(16)));
    const unsigned char stopA = static_cast<unsigned char>(a);
    const unsigned char stopB = static_cast<unsigned char>(b);
    const unsigned char stopC = static_cast<unsigned char>(c);
    while (at + 16 <= size) {
        Bytes chunk;
        std::memcpy(&chunk, data + at, sizeof chunk);
        const auto odd = (chunk >= 0x80) |
                         ((chunk < 0x20) & (chunk != '\t') & (chunk != '\n') & (chunk != '\r')) |
                         (chunk == stopA) | (chunk == stopB) | (chunk == stopC);
        std::uint64_t halves[2];
        std::memcpy(halves, &odd, sizeof halves);
        if (halves[0])
            return at + static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 8;
        if (halves[1])
            return at + 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 8;
        at += 16;
    }
#endif
    for (; at < size; ++at) {
        const char byte = data[at];
        const unsigned char u = static_cast<unsigned char>(byte);
        if (u >= 0x80 || (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || byte == a ||
            byte == b || byte == c)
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

// ---- Names ---------------------------------------------------------------------------------

// The character at `at` of valid UTF-8 text, and its length in `length`.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) noexcept {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80 || at + 1 >= text.size()) {
        length = 1;
        return lead;
    }
    length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    length = std::min(length, text.size() - at);
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return c;
}

constexpr bool isNameStartChar(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameChar(char32_t c) {
    if (c < 0x80)
        return isNameStartChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return isNameStartChar(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

// For each byte: bit 1 when it may start a name, bit 2 when it may continue one; 0 for every
// byte from 0x80 up, which only starts a sequence to decode.
constexpr unsigned char mayStart = 1;
constexpr unsigned char mayContinue = 2;
constexpr auto asciiNameBytes = [] {
    std::array<unsigned char, 256> table{};
    for (char32_t c = 0; c < 128; ++c)
        table[c] = (isNameStartChar(c) ? mayStart : 0) | (isNameChar(c) ? mayContinue : 0);
    return table;
}();

// The end of the name that starts at `at`; `at` itself when none starts there. Names are
// nearly always ASCII, so the loop runs on the table and only other bytes are decoded.
std::size_t nameEnd(std::string_view text, std::size_t at) noexcept {
    const std::size_t start = at;
    const char* data = text.data();
    const std::size_t size = text.size();
    if (at < size && static_cast<unsigned char>(data[at]) < 0x80) {
        if (!(asciiNameBytes[static_cast<unsigned char>(data[at])] & mayStart))
            return at;
        ++at;
    }
    for (;;) {
        while (at < size && (asciiNameBytes[static_cast<unsigned char>(data[at])] & mayContinue))
            ++at;
        if (at == size || static_cast<unsigned char>(data[at]) < 0x80)
            return at;
        // An invalid sequence ends the name; the markup check then refuses the byte.
        if (allowedSequenceAt(text, at) == 0)
            return at;
        std::size_t length = 0;
        const char32_t c = decodeAt(text, at, length);
        if (at == start ? !isNameStartChar(c) : !isNameChar(c))
            return at;
        at += length;
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ---- The declaration and the encoding -------------------------------------------------------

constexpr const char* readEncodings = "UTF-8, ISO-8859-1 and Windows-1252";

// What the XML declaration says, as far as reading needs it.
struct Declaration {
    std::string_view encoding;
    // The offset just after it; 0 when the document has none.
    std::size_t end = 0;
};

// Reads the declaration at the start of `bytes` (which pugixml would take in any order, any
// case and with any pseudo-attribute): "version", then optionally "encoding" and "standalone".
class DeclarationReader {
public:
    DeclarationReader(std::string_view bytes, std::string_view source)
        : bytes(bytes)
        , source(source) {}

    Declaration read() {
        Declaration declaration;
        if (!startsWith(bytes, 0, "<?xml") ||
            (bytes.size() > 5 && !isBlank(bytes[5]) && bytes[5] != '?'))
            return declaration;
        at = 5;
        if (!pseudoAttribute("version"))
            fail("an XML declaration without a version");
        const std::string_view version = value();
        if (version.size() < 3 || !startsWith(version, 0, "1.") ||
            !std::all_of(version.begin() + 2, version.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            fail("the XML version \"" + std::string(version) + "\" is not 1.x");
        if (pseudoAttribute("encoding")) {
            declaration.encoding = value();
            if (declaration.encoding.empty() || !isAsciiLetter(declaration.encoding[0]) ||
                !std::all_of(declaration.encoding.begin(), declaration.encoding.end(), [](char c) {
                    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                           c == '-';
                }))
                fail("the encoding name \"" + std::string(declaration.encoding) +
                     "\" is malformed");
        }
        if (pseudoAttribute("standalone")) {
            const std::string_view standalone = value();
            if (standalone != "yes" && standalone != "no")
                fail("standalone must be \"yes\" or \"no\"");
        }
        skipBlanks();
        if (!startsWith(bytes, at, "?>"))
            fail("a malformed XML declaration");
        declaration.end = at + 2;
        return declaration;
    }

private:
    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    bool skipBlanks() {
        const std::size_t from = at;
        while (at < bytes.size() && isBlank(bytes[at]))
            ++at;
        return at != from;
    }

    // Takes blanks, `name` and "=" when they come next; otherwise takes nothing.
    bool pseudoAttribute(std::string_view name) {
        const std::size_t from = at;
        if (!skipBlanks() || !startsWith(bytes, at, name)) {
            at = from;
            return false;
        }
        at += name.size();
        skipBlanks();
        if (!startsWith(bytes, at, "="))
            fail("a malformed XML declaration");
        ++at;
        skipBlanks();
        return true;
    }

    std::string_view value() {
        if (at >= bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
            fail("a malformed XML declaration");
        const std::size_t close = bytes.find(bytes[at], at + 1);
        if (close == std::string_view::npos)
            fail("a malformed XML declaration");
        const std::string_view text = bytes.substr(at + 1, close - at - 1);
        at = close + 1;
        return text;
    }

    [[noreturn]] void fail(const std::string& reason) { refuse(source, bytes, 0, reason); }

    std::string_view bytes;
    std::string_view source;
    std::size_t at = 0;
};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What Windows-1252 puts at 0x80 to 0x9F, where ISO-8859-1 has its control characters; 0
// where it has nothing.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The text of a single-byte document in UTF-8.
std::string singleByteToUtf8(std::string_view bytes, std::string_view source, bool windows1252) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char32_t c = b;
        if (windows1252 && b >= 0x80 && b < 0xA0) {
            c = windows1252High[b - 0x80];
            if (c == 0)
                refuse(source, bytes, i,
                       "the byte " + std::to_string(b) + " is no character of Windows-1252");
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Refuses a document in an encoding that is not read, or whose bytes contradict its
// declaration; gives the document in UTF-8 through `converted` when it was in another
// encoding, and whether it was.
bool readEncoding(std::string_view bytes, std::string_view source, bool marked,
                  const Declaration& declaration, std::string& converted) {
    const bool sixteenBits = startsWith(bytes, 0, "\xFE\xFF") || startsWith(bytes, 0, "\xFF\xFE") ||
                             (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'));
    if (sixteenBits)
        refuse(source, bytes, 0,
               std::string("a document in UTF-16 or UTF-32; the encodings read are ") +
                   readEncodings);
    const std::string_view name = declaration.encoding;
    if (name.empty() || sameName(name, "UTF-8"))
        return false;
    const bool latin1 = sameName(name, "ISO-8859-1");
    const bool windows1252 = sameName(name, "Windows-1252");
    if (!latin1 && !windows1252)
        refuse(source, bytes, 0,
               "the encoding \"" + std::string(name) + "\" is not read; the encodings read are " +
                   readEncodings);
    if (marked)
        refuse(source, bytes, 0,
               "a UTF-8 byte-order mark on a document declared as " + std::string(name));
    converted = singleByteToUtf8(bytes, source, windows1252);
    return true;
}

// ---- The markup check -----------------------------------------------------------------------

// Checks the markup of the document as XML writes it, from tag to tag, where pugixml is
// lenient: the names, the separation and quoting of attributes, a "<" in a value, "]]>" in
// text, "--" in a comment, the target of an instruction and every reference. Document type
// declarations are refused. What pugixml checks itself (end tags matching start tags, a
// document that ends early) and what needs the tree (text beside the root element, an
// attribute given twice) is left to it and to the tree check. It also checks every character
// on its way, so that the bytes are read once; a document with a forbidden character anywhere
// is refused for that character first, whatever else is wrong with it.
class MarkupCheck {
public:
    MarkupCheck(std::string_view bytes, std::string_view source)
        : bytes(bytes)
        , source(source) {}

    // Returns whether a comment, an instruction or a CDATA section stands inside the root
    // element, where it may split a text into parts of which some are blank.
    bool run(std::size_t at) {
        // The declaration's bytes were read by its own reader, which takes only plain ones.
        if (findForbiddenCharacter(bytes.substr(0, at)) != std::string_view::npos)
            failCharacter();
        for (;;) {
            const std::size_t next = textEnd(at);
            const std::size_t end = next == std::string_view::npos ? bytes.size() : next;
            // pugixml would drop a second byte-order mark here without a word.
            if (depth == 0)
                for (std::size_t i = at; i < end; ++i)
                    if (!isBlank(bytes[i]))
                        fail(i, "text outside the root element");
            if (next == std::string_view::npos)
                return splitsText;
            if (bytes[next] == '&' && depth == 0)
                fail(next, "a reference outside the root element");
            at = bytes[next] == '&' ? reference(next) : markup(next);
        }
    }

private:
    // The offset of the next "<" or "&" from `at` on; npos when there is none. Refuses "]]>"
    // on the way.
    std::size_t textEnd(std::size_t at) {
        for (;;) {
            at = find<'<', '&', ']'>(at);
            if (at == std::string_view::npos || bytes[at] != ']')
                return at;
            if (startsWith(bytes, at, "]]>"))
                fail(at, "\"]]>\" in text");
            ++at;
        }
    }

    // The offset of the next of `a`, `b` and `c` from `at` on; npos when there is none. Every
    // byte before it is checked as a character.
    template <char a, char b = '\0', char c = '\0'>
    std::size_t find(std::size_t at) {
        for (;;) {
            at = skipPlainText<a, b, c>(bytes, at);
            if (at == bytes.size())
                return std::string_view::npos;
            const char byte = bytes[at];
            if (byte == a || byte == b || byte == c)
                return at;
            if (static_cast<unsigned char>(byte) < 0x80)
                failCharacter();
            const std::size_t length = allowedSequenceAt(bytes, at);
            if (length == 0)
                failCharacter();
            at += length;
        }
    }

    // The offset of `pattern` from `at` on; npos when it is not there.
    template <char first>
    std::size_t findText(std::size_t at, std::string_view pattern) {
        for (;;) {
            at = find<first>(at);
            if (at == std::string_view::npos || startsWith(bytes, at, pattern))
                return at;
            ++at;
        }
    }

    // The markup at the "<" at `at`; returns the offset after it.
    std::size_t markup(std::size_t at) {
        // Tags come first, as they are by far the most common markup.
        const char kind = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
        if (kind == '/')
            return endTag(at);
        if (kind != '!' && kind != '?')
            return startTag(at);
        if (depth > 0)
            splitsText = true;
        if (startsWith(bytes, at, "<!--"))
            return comment(at);
        if (startsWith(bytes, at, "<![CDATA[")) {
            if (depth == 0)
                fail(at, "a CDATA section outside the root element");
            const std::size_t end = findText<']'>(at + 9, "]]>");
            if (end == std::string_view::npos)
                fail(at, "an unterminated CDATA section");
            return end + 3;
        }
        if (startsWith(bytes, at, "<!DOCTYPE"))
            fail(at, "document type declarations are not accepted");
        if (startsWith(bytes, at, "<!"))
            fail(at, "a \"<!\" that starts no comment or CDATA section");
        return instruction(at);
    }

    std::size_t comment(std::size_t at) {
        const std::size_t dashes = findText<'-'>(at + 4, "--");
        if (dashes == std::string_view::npos)
            fail(at, "an unterminated comment");
        if (!startsWith(bytes, dashes, "-->"))
            fail(dashes, "\"--\" inside a comment");
        return dashes + 3;
    }

    std::size_t instruction(std::size_t at) {
        const std::size_t targetEnd = nameEnd(bytes, at + 2);
        if (targetEnd == at + 2)
            fail(at, "a processing instruction without a target");
        if (sameName(bytes.substr(at + 2, targetEnd - at - 2), "xml"))
            fail(at, "an XML declaration that is not at the start");
        const std::size_t end = findText<'?'>(targetEnd, "?>");
        if (end == std::string_view::npos)
            fail(at, "an unterminated processing instruction");
        if (end != targetEnd && !isBlank(bytes[targetEnd]))
            fail(at, "a processing instruction whose target is not followed by a blank");
        return end + 2;
    }

    std::size_t endTag(std::size_t at) {
        std::size_t i = nameEnd(bytes, at + 2);
        if (i == at + 2)
            fail(at, "an end tag without a name");
        i = skipBlanks(i);
        if (!startsWith(bytes, i, ">"))
            fail(at, "a malformed end tag");
        // A stray end tag is pugixml's to report; the count only has to stay sane.
        if (depth > 0)
            --depth;
        return i + 1;
    }

    std::size_t startTag(std::size_t at) {
        std::size_t i = nameEnd(bytes, at + 1);
        if (i == at + 1)
            fail(at, "a \"<\" that starts no element");
        const std::string_view element = bytes.substr(at + 1, i - at - 1);
        for (;;) {
            const std::size_t blanks = i;
            i = skipBlanks(i);
            if (startsWith(bytes, i, ">")) {
                ++depth;
                return i + 1;
            }
            if (startsWith(bytes, i, "/>"))
                return i + 2;
            const std::size_t nameAt = i;
            i = nameEnd(bytes, i);
            if (i == nameAt || blanks == nameAt)
                fail(nameAt, "a malformed start tag of <" + std::string(element) + ">");
            const std::string_view name = bytes.substr(nameAt, i - nameAt);
            i = skipBlanks(i);
            if (!startsWith(bytes, i, "="))
                fail(nameAt, "the attribute \"" + std::string(name) + "\" has no value");
            i = skipBlanks(i + 1);
            i = attributeValue(i, name);
        }
    }

    // The quoted value at `at`; returns the offset after its closing quote.
    std::size_t attributeValue(std::size_t at, std::string_view name) {
        if (at >= bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
            fail(at, "the value of the attribute \"" + std::string(name) + "\" is not quoted");
        // A "<" in the value is refused before any reference in it, so references are only
        // noted on the way and checked once the value is known to hold none.
        bool references = false;
        for (std::size_t i = at + 1;; ++i) {
            i = bytes[at] == '"' ? find<'"', '<', '&'>(i) : find<'\'', '<', '&'>(i);
            if (i == std::string_view::npos || bytes[i] == '<')
                refuseValue(at, name);
            if (bytes[i] == bytes[at]) {
                if (references)
                    for (std::size_t k = bytes.find('&', at); k < i; k = bytes.find('&', k))
                        k = reference(k);
                return i + 1;
            }
            references = true;
        }
    }

    // Refuses the value at `at`, which is unterminated or holds a "<" before its end.
    [[noreturn]] void refuseValue(std::size_t at, std::string_view name) const {
        if (bytes.find(bytes[at], at + 1) == std::string_view::npos)
            fail(at, "an unterminated value of the attribute \"" + std::string(name) + "\"");
        fail(bytes.find('<', at),
             "a \"<\" in the value of the attribute \"" + std::string(name) + "\"");
    }

    // Checks one reference starting at the "&" at `at`; returns the offset after its ";".
    std::size_t reference(std::size_t at) {
        std::size_t i = at + 1;
        if (!startsWith(bytes, i, "#")) {
            const std::size_t end = nameEnd(bytes, i);
            if (end == i || !startsWith(bytes, end, ";"))
                fail(at, "a \"&\" that starts no reference");
            const std::string_view name = bytes.substr(i, end - i);
            if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
                fail(at, "the unknown entity &" + std::string(name) + ";");
            return end + 1;
        }
        const bool hex = startsWith(bytes, ++i, "x");
        if (hex)
            ++i;
        const std::size_t digits = i;
        // Leading zeros are allowed in any number, so the value is capped, not the digits.
        char32_t value = 0;
        for (; i < bytes.size(); ++i) {
            const char d = bytes[i];
            int digit = -1;
            if (d >= '0' && d <= '9')
                digit = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                digit = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                digit = d - 'A' + 10;
            if (digit < 0)
                break;
            value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit),
                                       0x110000);
        }
        if (!startsWith(bytes, i, ";"))
            fail(at, "a malformed character reference");
        if (i == digits)
            fail(at, "an empty character reference");
        if (value > 0x10FFFF)
            fail(at, "a character reference beyond Unicode");
        if (!isXmlChar(value))
            fail(at, "a character reference to a character that XML forbids");
        return i + 1;
    }

    std::size_t skipBlanks(std::size_t at) const {
        while (at < bytes.size() && isBlank(bytes[at]))
            ++at;
        return at;
    }

    [[noreturn]] void fail(std::size_t at, const std::string& reason) const {
        failCharacter();
        refuse(source, bytes, at, reason);
    }

    // Refuses the first character of the document that XML forbids, when there is one.
    void failCharacter() const {
        const std::size_t at = findForbiddenCharacter(bytes);
        if (at == std::string_view::npos)
            return;
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        if (c < 0x80)
            refuse(source, bytes, at,
                   "the character " + std::to_string(c) + " is not allowed in XML");
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        if (at + length > bytes.size() || !isValidUtf8(bytes.substr(at, length)))
            refuse(source, bytes, at, "invalid UTF-8");
        refuse(source, bytes, at, "a character that XML forbids");
    }

    std::string_view bytes;
    std::string_view source;
    // The elements open at this point of the text.
    std::size_t depth = 0;
    bool splitsText = false;
};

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

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Whether `node` is text written as blanks; blanks written as references ("&#32;") are meant.
bool isBlankText(const pugi::xml_node& node, std::string_view bytes) {
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* c = node.value(); *c; ++c)
        if (!isBlank(*c))
            return false;
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0)
        return false;
    std::size_t at = static_cast<std::size_t>(offset);
    while (at < bytes.size() && isBlank(bytes[at]))
        ++at;
    return at == bytes.size() || bytes[at] == '<';
}

// Whether the text that starts at `node` and runs on through its text siblings (pugixml splits
// text where a comment or an instruction stood) is blank: such text only lays out the elements
// around it and is dropped, while any other keeps all its parts, blanks included.
bool startsBlankRun(pugi::xml_node node, std::string_view bytes) {
    for (; node && isText(node); node = node.next_sibling())
        if (!isBlankText(node, bytes))
            return false;
    return true;
}

// What pugixml accepts but a document must not hold: text, a second element or a misplaced
// declaration beside the root element, an attribute given twice, nesting deeper than the cap.
// The blank text that only lays the elements out is taken out of the tree, so that every user
// sees the same text, whether it walks the tree or is its visitor.
void checkTree(pugi::xml_document& document, std::string_view bytes, std::string_view source,
               const Limits& limits, Visitor* visitor) {
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(), next; node; node = next) {
        next = node.next_sibling();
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
            if (!isBlankText(node, bytes))
                refuse(source, bytes, offset, "text outside the root element");
            document.remove_child(node);
        }
    }
    if (!root)
        throw FormatError(std::string(source) + ": no root element");

    Vector<Attribute> attributes;
    std::size_t depth = 1;
    bool inBlankRun = false;
    // A dropped text goes once the walk has left it.
    pugi::xml_node dropped;
    pugi::xml_node node = root;
    for (;;) {
        if (dropped) {
            dropped.parent().remove_child(dropped);
            dropped = pugi::xml_node();
        }
        if (node.type() == pugi::node_element) {
            inBlankRun = false;
            if (depth > limits.maxDepth)
                refuse(source, bytes, offsetOf(node, bytes),
                       "nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
            readAttributes(node, attributes);
            if (hasRepeatedAttribute(attributes))
                refuse(source, bytes, offsetOf(node, bytes),
                       "<" + std::string(node.name()) + ">: an attribute given twice");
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
            if (!inBlankRun && !isText(node.previous_sibling()))
                inBlankRun = startsBlankRun(node, bytes);
            if (inBlankRun)
                dropped = node;
            else if (visitor)
                visitor->text(node);
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
            inBlankRun = false;
            if (visitor)
                visitor->leaveElement(node);
        }
        if (node == root)
            break;
        node = node.next_sibling();
    }
    if (dropped)
        dropped.parent().remove_child(dropped);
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
    const bool marked = startsWith(bytes, 0, byteOrderMark);
    if (marked)
        bytes.remove_prefix(byteOrderMark.size());
    const Declaration declaration = DeclarationReader(bytes, source).read();
    std::string converted;
    if (readEncoding(bytes, source, marked, declaration, converted))
        bytes = converted;
    const bool splitsText = MarkupCheck(bytes, source).run(declaration.end);

    // As a fragment, pugixml keeps the text beside the root element instead of dropping it,
    // so that the tree check can refuse it. pugixml drops blank text itself, which is right
    // unless a comment, an instruction or a section splits a text: then it keeps every blank,
    // and the tree check tells those that lay out elements from those inside a text.
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(),
                             pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment |
                                 (splitsText ? pugi::parse_ws_pcdata : 0),
                             pugi::encoding_utf8);
    try {
        if (!result)
            refuse(source, bytes, static_cast<std::size_t>(result.offset), result.description());
        if (visitor)
            visitor->parsed = bytes;
        checkTree(document, bytes, source, limits, visitor);
    } catch (...) {
        document.reset();
        throw;
    }
}

bool isName(std::string_view text) noexcept {
    return !text.empty() && findForbiddenCharacter(text) == std::string_view::npos &&
           nameEnd(text, 0) == text.size();
}

void load(const File& file, pugi::xml_document& document, const Limits& limits) {
    const String bytes = FileSystem::readFile(file, limits.maxBytes);
    const String name = file.getNarrowPath();
    parse(std::string_view(bytes.data(), bytes.size()), std::string_view(name.data(), name.size()),
          document, limits);
}

} // namespace Zelk::Xml
