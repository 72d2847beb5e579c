#include "zelk/Colour.h"

#include "zelk/Text.h"

#include <cstdio>

namespace Zelk {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Colour::Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    : r(red)
    , g(green)
    , b(blue) {}

Colour::Colour(const String& text) {
    if (!isColourText(text)) {
        valid = false;
        return;
    }
    const auto part = [&](int at) {
        return static_cast<std::uint8_t>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1]));
    };
    r = part(1);
    g = part(3);
    b = part(5);
}

Colour::Colour(const WString& text)
    : Colour(toNarrow(text)) {}

String Colour::toString() const {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", r, g, b);
    return String(buffer);
}

bool Colour::isColourText(const String& text) {
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (hexDigit(text[i]) < 0)
            return false;
    return true;
}

} // namespace Zelk
