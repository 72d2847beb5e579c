#pragma once

// Readable failure messages for framework types: GoogleTest finds these through the types'
// namespace and prints framework text as text instead of as a list of characters.

#include "zelk/Colour.h"
#include "zelk/File.h"
#include "zelk/String.h"
#include "zelk/Text.h"

#include <ostream>

namespace Zelk {

inline void PrintTo(const String& text, std::ostream* out) {
    *out << '"' << std::string_view(text.data(), text.size()) << '"';
}

inline void PrintTo(const WString& text, std::ostream* out) {
    *out << 'L';
    PrintTo(toNarrow(text), out);
}

inline void PrintTo(const File& file, std::ostream* out) {
    *out << "File(";
    PrintTo(file.getNarrowPath(), out);
    *out << ')';
}

inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << (colour.isValid() ? "Colour(" : "invalid Colour(") << colour.toString().c_str() << ')';
}

} // namespace Zelk
