#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

#include <cstdint>

namespace Zelk {

// An RGB colour. Its text form is "#RRGGBB"; any other text gives black and an invalid
// colour, so a bad text is never half read.
class ZELK_CORE_API Colour {
public:
    Colour() = default;
    Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    explicit Colour(const String& text);
    explicit Colour(const WString& text);

    std::uint8_t red() const noexcept { return r; }
    std::uint8_t green() const noexcept { return g; }
    std::uint8_t blue() const noexcept { return b; }
    // False for a colour made from a text that is not "#RRGGBB".
    bool isValid() const noexcept { return valid; }
    // "#RRGGBB" with upper-case digits.
    String toString() const;

    friend bool operator==(const Colour& a, const Colour& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.valid == b.valid;
    }

    // True when `text` is "#" and six hexadecimal digits.
    static bool isColourText(const String& text);

private:
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool valid = true;
};

} // namespace Zelk
