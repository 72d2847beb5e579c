#pragma once

// The family names of installed fonts, read from the font files themselves: the "name"
// table of TrueType and OpenType fonts and collections. Font files are input from anyone who
// can install a font, so every offset and length is checked against what was read, and a
// file that breaks a rule gives no name instead of a guess.

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace FontCatalogue {

// Reads up to `size` bytes of one font file from `offset`; fewer at its end or on an error.
using Reader = std::function<Zelk::String(std::uint64_t offset, std::size_t size)>;

// The family names (name 1, as Windows lists fonts) of the fonts that a TrueType or OpenType
// file or collection holds, each once, in the order found. The name in US English on the
// Windows platform is preferred, then another Windows name, then a Unicode one, then a
// Macintosh name in plain ASCII. Control characters are dropped and blanks trimmed; a name
// that is then empty, longer than 128 characters or starts with "." (a font the system keeps
// to itself) is left out. None for a file that is not a font or is damaged.
ZELK_DRIVER_API Zelk::Vector<Zelk::WString> readFamilyNames(const Reader& read);

// Adds the families of the files to `fonts`, each name mapped to the path of the first file
// that bears it; at most 4096 names in all.
ZELK_DRIVER_API void addFamilies(const Zelk::Vector<Zelk::File>& files,
                                 Zelk::Map<Zelk::WString, Zelk::WString>& fonts);

} // namespace FontCatalogue
