#include "Driver/FontCatalogue.h"

#include "Driver/MachineEnvironment.h"
#include "zelk/Text.h"

#include <algorithm>
#include <optional>
#include <string_view>

using Zelk::String;
using Zelk::Vector;
using Zelk::WString;

namespace FontCatalogue {

namespace {

constexpr std::uint32_t tag(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

constexpr std::uint32_t trueTypeVersion = 0x00010000;
constexpr std::size_t maxTables = 512;
constexpr std::size_t maxCollectionFonts = 64;
// A name table holds every name in every language; a few hundred KiB for the largest fonts.
constexpr std::size_t maxNameTableBytes = 1024 * 1024;
constexpr std::size_t maxNameLength = 128;
constexpr std::size_t maxFamilies = 4096;
constexpr std::uint16_t familyNameId = 1;

// Big-endian numbers of a block that was read whole; callers check the bounds first.
class Bytes {
public:
    explicit Bytes(const String& bytes)
        : bytes(bytes) {}

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(byte(at) << 8 | byte(at + 1));
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
    }
    std::string_view view(std::size_t at, std::size_t length) const {
        return std::string_view(bytes).substr(at, length);
    }

private:
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(bytes[at]); }

    const String& bytes;
};

// Reads exactly `size` bytes or nothing.
std::optional<String> readExactly(const Reader& read, std::uint64_t offset, std::size_t size) {
    String bytes = read(offset, size);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

void appendUtf8(String& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// UTF-16 as the Windows and Unicode platforms store names; a broken surrogate becomes
// U+FFFD.
String decodeUtf16(std::string_view text) {
    String out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        char32_t c =
            static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size()) {
            const char32_t low = static_cast<unsigned char>(text[i + 2]) << 8 |
                                 static_cast<unsigned char>(text[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (!isControl(c))
            appendUtf8(out, c);
    }
    return out;
}

// Macintosh Roman names are taken only when they are plain ASCII, the part of that encoding
// that needs no table.
std::optional<String> decodeAscii(std::string_view text) {
    String out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            return std::nullopt;
        if (!isControl(byte))
            out += c;
    }
    return out;
}

// How much a name record is preferred; 0 for one that is not read.
int preference(std::uint16_t platform, std::uint16_t encoding, std::uint16_t language) {
    constexpr std::uint16_t unicode = 0, macintosh = 1, windows = 3;
    constexpr std::uint16_t usEnglish = 0x0409;
    if (platform == windows && (encoding == 0 || encoding == 1 || encoding == 10))
        return language == usEnglish ? 4 : 3;
    if (platform == unicode)
        return 2;
    if (platform == macintosh && encoding == 0 && language == 0)
        return 1;
    return 0;
}

std::optional<WString> cleanName(const String& utf8) {
    WString name = Zelk::toWide(utf8);
    const WString blanks = Zelk::whitespace();
    const std::size_t first = name.find_first_not_of(blanks);
    if (first == WString::npos)
        return std::nullopt;
    name = name.substr(first, name.find_last_not_of(blanks) - first + 1);
    if (name.size() > maxNameLength || name[0] == L'.')
        return std::nullopt;
    return name;
}

// The family name of the font whose table directory starts at `base`.
std::optional<WString> readFont(const Reader& read, std::uint64_t base) {
    const auto header = readExactly(read, base, 12);
    if (!header)
        return std::nullopt;
    const Bytes directory(*header);
    const std::uint32_t version = directory.u32(0);
    if (version != trueTypeVersion && version != tag("OTTO") && version != tag("true"))
        return std::nullopt;
    const std::size_t tableCount = directory.u16(4);
    if (tableCount == 0 || tableCount > maxTables)
        return std::nullopt;
    const auto records = readExactly(read, base + 12, tableCount * 16);
    if (!records)
        return std::nullopt;
    const Bytes tables(*records);
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    for (std::size_t i = 0; i < tableCount; ++i) {
        if (tables.u32(i * 16) == tag("name")) {
            nameOffset = tables.u32(i * 16 + 8);
            nameLength = tables.u32(i * 16 + 12);
            break;
        }
    }
    if (nameLength < 6 || nameLength > maxNameTableBytes)
        return std::nullopt;
    // Table offsets count from the start of the file, in a collection too.
    const auto table = readExactly(read, nameOffset, nameLength);
    if (!table)
        return std::nullopt;
    const Bytes names(*table);
    const std::size_t count = names.u16(2);
    const std::size_t storage = names.u16(4);
    if (!names.holds(6, count * 12))
        return std::nullopt;

    int best = 0;
    String chosen;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + i * 12;
        if (names.u16(record + 6) != familyNameId)
            continue;
        const int rank =
            preference(names.u16(record), names.u16(record + 2), names.u16(record + 4));
        const std::size_t length = names.u16(record + 8);
        const std::size_t at = storage + names.u16(record + 10);
        if (rank <= best || !names.holds(at, length))
            continue;
        const std::string_view text = names.view(at, length);
        if (rank == 1) {
            const auto ascii = decodeAscii(text);
            if (!ascii)
                continue;
            chosen = *ascii;
        } else {
            chosen = decodeUtf16(text);
        }
        best = rank;
    }
    return best > 0 ? cleanName(chosen) : std::nullopt;
}

} // namespace

Vector<WString> readFamilyNames(const Reader& read) {
    Vector<WString> families;
    const auto add = [&](const std::optional<WString>& name) {
        if (name && std::find(families.begin(), families.end(), *name) == families.end())
            families.push_back(*name);
    };
    const auto header = readExactly(read, 0, 12);
    if (!header)
        return families;
    const Bytes start(*header);
    if (start.u32(0) != tag("ttcf")) {
        add(readFont(read, 0));
        return families;
    }
    const std::size_t fontCount = std::min<std::size_t>(start.u32(8), maxCollectionFonts);
    const auto offsets = readExactly(read, 12, fontCount * 4);
    if (!offsets)
        return families;
    const Bytes table(*offsets);
    for (std::size_t i = 0; i < fontCount; ++i)
        add(readFont(read, table.u32(i * 4)));
    return families;
}

void addFamilies(const Vector<Zelk::File>& files, Zelk::Map<WString, WString>& fonts) {
    for (const Zelk::File& file : files) {
        const Reader read = [&](std::uint64_t offset, std::size_t size) {
            return MachineEnvironment::readPart(file, offset, size);
        };
        for (const WString& family : readFamilyNames(read)) {
            if (fonts.size() >= maxFamilies)
                return;
            fonts.emplace(family, file.getPath());
        }
    }
}

} // namespace FontCatalogue
