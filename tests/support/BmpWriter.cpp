/*
 * Serialises a computed picture into one byte string: a 14-byte file header, a 40-byte info
 * header, a palette for 8-bit images, then the rows. Pixels come from their coordinates and are
 * not stored, so a test can check a decoded image against the same formula. Size and depth are
 * fixed at construction, while setField patches bytes that are already written.
 */
#include "support/BmpWriter.h"

#include <stdexcept>

namespace Testing {

namespace {

// Emits the low byte first whatever the machine's own byte order: 2835 (0x0B13) in four bytes
// becomes 13 0B 00 00.
void append(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void appendColour(std::string& bytes, const Zelk::Colour& colour) {
    bytes.push_back(static_cast<char>(colour.blue()));
    bytes.push_back(static_cast<char>(colour.green()));
    bytes.push_back(static_cast<char>(colour.red()));
}

} // namespace

BmpWriter::BmpWriter(int width, int height, int bitsPerPixel)
    : width(width)
    , height(height)
    , bitsPerPixel(bitsPerPixel) {
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("BmpWriter writes 8, 24 or 32 bits a pixel");
    // A pixel's palette index is a single byte: 16 by 16 just fits with a last index of 255, while
    // 17 by 16 would need 272 entries and throws.
    if (bitsPerPixel == 8 && width * height > 256)
        throw std::invalid_argument("an 8-bit BmpWriter image has at most 256 pixels");
}

BmpWriter& BmpWriter::setTopDown(bool topDown) {
    this->topDown = topDown;
    return *this;
}

Zelk::Colour BmpWriter::colourAt(int x, int y) {
    return Zelk::Colour(static_cast<std::uint8_t>(40 * x + 10),
                        static_cast<std::uint8_t>(50 * y + 20),
                        static_cast<std::uint8_t>(200 - 10 * (x + y)));
}

std::string BmpWriter::write() const {
    const std::uint32_t colours =
        bitsPerPixel == 8 ? static_cast<std::uint32_t>(width * height) : 0;
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
    // gives 3 words, so 12 bytes hold 9 of colour.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width * bitsPerPixel) + 31) / 32 * 4;
    const std::uint32_t dataOffset = 14 + 40 + colours * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);

    std::string bytes = "BM";
    append(bytes, dataOffset + imageBytes, 4);
    append(bytes, 0, 4);
    append(bytes, dataOffset, 4);
    append(bytes, 40, 4);
    append(bytes, static_cast<std::uint32_t>(width), 4);
    append(bytes, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    append(bytes, 1, 2);
    append(bytes, static_cast<std::uint32_t>(bitsPerPixel), 2);
    append(bytes, 0, 4); // uncompressed
    append(bytes, imageBytes, 4);
    append(bytes, 2835, 4); // 72 dots an inch
    append(bytes, 2835, 4);
    append(bytes, colours, 4);
    append(bytes, 0, 4);
    for (int y = 0; bitsPerPixel == 8 && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            appendColour(bytes, colourAt(x, y));
            bytes.push_back('\0');
        }

    for (int row = 0; row < height; ++row) {
        // With a height of 3, the first stored row is y = 2 unless topDown is set.
        const int y = topDown ? row : height - 1 - row;
        const std::size_t rowStart = bytes.size();
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 8) {
                // The palette was written in this same y-then-x order, independent of the row
                // order.
                bytes.push_back(static_cast<char>(y * width + x));
                continue;
            }
            appendColour(bytes, colourAt(x, y));
            if (bitsPerPixel == 32)
                bytes.push_back(static_cast<char>(0xFF));
        }
        bytes.resize(rowStart + rowBytes, '\0');
    }
    return bytes;
}

// Access through at() throws std::out_of_range when the field runs past the end, instead of
// growing the string.
void setField(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace Testing
