#pragma once

// Error texts of the page layer. Zelk::Exception carries a std::string; framework texts live
// on the framework heap, so they are copied over here.

#include "zelk/String.h"

#include <string>
#include <string_view>

namespace Zelk::XUL::Message {

inline std::string plain(const String& text) {
    return std::string(text.data(), text.size());
}

// The text in double quotes, as UTF-8.
std::string quoted(std::wstring_view text);
std::string quoted(std::string_view text);

} // namespace Zelk::XUL::Message
