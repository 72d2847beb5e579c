#pragma once

// Font files built byte by byte, for the tests of the font reader: a "head" and a "name"
// table, or a collection of such fonts, each field overridable to make a damaged file.

#include <cstdint>
#include <string>
#include <vector>

namespace Testing::FontFiles {

inline std::string u16(std::uint32_t value) {
    return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

inline std::string u32(std::uint32_t value) {
    return u16(value >> 16) + u16(value & 0xFFFF);
}

// UTF-16BE of a text given as code units.
inline std::string utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text)
        bytes += u16(unit);
    return bytes;
}

struct NameRecord {
    std::uint16_t platform;
    std::uint16_t encoding;
    std::uint16_t language;
    std::uint16_t nameId;
    std::string text;
};

inline NameRecord windows(const std::u16string& name, std::uint16_t language = 0x0409) {
    return {3, 1, language, 1, utf16(name)};
}

// A name table; `countOverride` and `storageOverride` replace the true values when not 0.
inline std::string nameTable(const std::vector<NameRecord>& records,
                             std::uint32_t countOverride = 0, std::uint32_t storageOverride = 0) {
    const std::uint32_t storage = 6 + 12 * static_cast<std::uint32_t>(records.size());
    std::string table = u16(0) + u16(countOverride ? countOverride : records.size()) +
                        u16(storageOverride ? storageOverride : storage);
    std::string strings;
    for (const NameRecord& record : records) {
        table += u16(record.platform) + u16(record.encoding) + u16(record.language) +
                 u16(record.nameId) + u16(record.text.size()) + u16(strings.size());
        strings += record.text;
    }
    return table + strings;
}

struct FontLayout {
    std::uint32_t version = 0x00010000;
    std::uint32_t tableCount = 2;
    std::int64_t nameOffset = -1; // -1: where the table really is
    std::int64_t nameLength = -1;
};

// A font of a "head" table and a "name" table, whose directory starts at `base` of the file.
inline std::string font(const std::string& names, std::uint32_t base = 0, FontLayout layout = {}) {
    const std::uint32_t offset = base + 12 + 2 * 16;
    std::string bytes = u32(layout.version) + u16(layout.tableCount) + u16(32) + u16(1) + u16(0);
    bytes += u32(0x68656164) + u32(0) + u32(0) + u32(0); // "head"
    bytes +=
        u32(0x6E616D65) + u32(0) + // "name"
        u32(layout.nameOffset < 0 ? offset : static_cast<std::uint32_t>(layout.nameOffset)) +
        u32(layout.nameLength < 0 ? names.size() : static_cast<std::uint32_t>(layout.nameLength));
    return bytes + names;
}

inline std::string family(const std::u16string& name) {
    return font(nameTable({windows(name)}));
}

// A collection of the fonts given by their name tables; `countOverride` replaces the count.
inline std::string collection(const std::vector<std::string>& names,
                              std::uint32_t countOverride = 0) {
    std::string bytes =
        "ttcf" + u32(0x00010000) +
        u32(countOverride ? countOverride : static_cast<std::uint32_t>(names.size()));
    std::uint32_t base = 12 + 4 * static_cast<std::uint32_t>(names.size());
    std::string fonts;
    for (const std::string& table : names) {
        bytes += u32(base + static_cast<std::uint32_t>(fonts.size()));
        fonts += font(table, base + static_cast<std::uint32_t>(fonts.size()));
    }
    return bytes + fonts;
}

} // namespace Testing::FontFiles
