#pragma once

#include "zelk/Colour.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Testing {

// Builds small uncompressed Windows bitmaps in memory, so that image tests need no binary
// fixtures. Every image holds colourAt(x, y) at (x, y); an 8-bit image has one palette entry
// per pixel, so it can be at most 256 pixels large.
class BmpWriter {
public:
    BmpWriter(int width, int height, int bitsPerPixel);

    // Stores the rows from the top, as a negative height in the header says.
    BmpWriter& setTopDown(bool topDown);
    std::string write() const;

    static Zelk::Colour colourAt(int x, int y);

    // Offsets of header fields, for tests that make a file lie about itself.
    static constexpr std::size_t dataOffsetField = 10;
    static constexpr std::size_t headerSizeField = 14;
    static constexpr std::size_t widthField = 18;
    static constexpr std::size_t heightField = 22;
    static constexpr std::size_t bitsField = 28;
    static constexpr std::size_t compressionField = 30;
    static constexpr std::size_t coloursUsedField = 46;

private:
    int width;
    int height;
    int bitsPerPixel;
    bool topDown = false;
};

// Overwrites the little-endian field of `size` bytes at `at`.
void setField(std::string& bytes, std::size_t at, std::uint32_t value, int size = 4);

} // namespace Testing
