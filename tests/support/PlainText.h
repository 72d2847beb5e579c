#pragma once

#include "zelk/String.h"
#include "zelk/Text.h"

#include <string>
#include <string_view>

namespace Testing {

// Framework texts as the standard strings that test expectations are written in, and back.
inline std::string plain(const Zelk::String& text) {
    return std::string(text.data(), text.size());
}

inline std::string plain(const Zelk::WString& text) {
    return plain(Zelk::toNarrow(text));
}

inline Zelk::WString wide(const std::string& text) {
    return Zelk::toWide(std::string_view(text));
}

} // namespace Testing
