#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

#include <string_view>

namespace Zelk {

// UTF-8 to and from the platform's wide text. Valid input converts losslessly, characters
// outside the Basic Multilingual Plane included. An invalid UTF-8 sequence becomes one
// U+FFFD for each of its longest parts that could have begun a valid character (so a
// truncated character is one U+FFFD); a lone surrogate in wide text becomes U+FFFD.
ZELK_CORE_API WString toWide(std::string_view text);
ZELK_CORE_API String toNarrow(std::wstring_view text);

inline WString toWide(const String& text) {
    return toWide(std::string_view(text.data(), text.size()));
}
inline String toNarrow(const WString& text) {
    return toNarrow(std::wstring_view(text.data(), text.size()));
}
inline WString toWide(const char* text) {
    return toWide(std::string_view(text));
}
inline String toNarrow(const wchar_t* text) {
    return toNarrow(std::wstring_view(text));
}

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF.
ZELK_CORE_API bool isValidUtf8(std::string_view text) noexcept;

// The characters that trimming removes: blank, tab, carriage return and line feed.
ZELK_CORE_API WString whitespace();

// Splits at every occurrence of `separator`. Inner empty pieces are kept; one empty piece
// after a final separator is dropped, so "a$b$" gives "a", "b" and "a$$b" gives "a", "", "b".
// An empty text gives no piece. An empty separator gives the whole text as one piece.
template <class Text>
Vector<Text> split(const Text& text, const Text& separator) {
    Vector<Text> pieces;
    if (text.empty())
        return pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    typename Text::size_type start = 0;
    for (;;) {
        auto found = text.find(separator, start);
        if (found == Text::npos) {
            if (start < text.size())
                pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

inline Vector<String> split(const String& text, const char* separator) {
    return split(text, String(separator));
}
inline Vector<WString> split(const WString& text, const wchar_t* separator) {
    return split(text, WString(separator));
}

} // namespace Zelk
