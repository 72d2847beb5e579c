#include "zelk/BmpImage.h"

#include <cstring>

namespace Zelk {

namespace {

std::uint32_t read32(const String& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t read16(const String& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

} // namespace

BmpImage::BmpImage(WString name, SmartPtr<Services::Resource> resource)
    : name(std::move(name)) {
    if (resource && resource->isFound())
        decode(resource->getBytes());
}

BmpImage::BmpImage(WString name, int width, int height, Colour fill)
    : name(std::move(name)) {
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(fill.red());
        pixels.push_back(fill.green());
        pixels.push_back(fill.blue());
    }
    this->width = width;
    this->height = height;
}

Colour BmpImage::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Colour();
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return Colour(pixels[at], pixels[at + 1], pixels[at + 2]);
}

// Every size read from the file is checked against the bytes that are really there before
// it is used, so a truncated or lying header gives an invalid image, never a read outside
// the buffer.
void BmpImage::decode(const String& bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return;
    const std::uint32_t dataOffset = read32(bytes, 10);
    const std::uint32_t headerSize = read32(bytes, 14);
    if (headerSize < 40 || 14 + static_cast<std::size_t>(headerSize) > bytes.size())
        return;
    const auto rawWidth = static_cast<std::int32_t>(read32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(read32(bytes, 22));
    const std::uint16_t bits = read16(bytes, 28);
    const std::uint32_t compression = read32(bytes, 30);
    if (compression != 0 || (bits != 8 && bits != 24 && bits != 32))
        return;
    if (rawWidth <= 0 || rawWidth > maxSide || rawHeight == 0 || rawHeight < -maxSide ||
        rawHeight > maxSide)
        return;
    const bool topDown = rawHeight < 0;
    const int w = rawWidth;
    const int h = topDown ? -rawHeight : rawHeight;
    const std::size_t rowBytes = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // Pixels that would start inside the headers are a lie about the layout.
    if (dataOffset < 14 + headerSize || dataOffset > bytes.size() ||
        rowBytes * h > bytes.size() - dataOffset)
        return;

    Vector<std::uint8_t> palette;
    if (bits == 8) {
        std::uint32_t colours = read32(bytes, 46);
        if (colours == 0 || colours > 256)
            colours = 256;
        const std::size_t paletteAt = 14 + headerSize;
        if (paletteAt + colours * 4 > dataOffset)
            return;
        palette.assign(bytes.begin() + paletteAt, bytes.begin() + paletteAt + colours * 4);
    }

    Vector<std::uint8_t> decoded;
    decoded.reserve(static_cast<std::size_t>(w) * h * 3);
    for (int row = 0; row < h; ++row) {
        const int fileRow = topDown ? row : h - 1 - row;
        const std::size_t at = dataOffset + rowBytes * fileRow;
        for (int x = 0; x < w; ++x) {
            std::uint8_t blue = 0, green = 0, red = 0;
            if (bits == 8) {
                const std::size_t index = static_cast<unsigned char>(bytes[at + x]);
                if (index * 4 + 2 < palette.size()) {
                    blue = palette[index * 4];
                    green = palette[index * 4 + 1];
                    red = palette[index * 4 + 2];
                }
            } else {
                const std::size_t p = at + static_cast<std::size_t>(x) * (bits / 8);
                blue = static_cast<std::uint8_t>(bytes[p]);
                green = static_cast<std::uint8_t>(bytes[p + 1]);
                red = static_cast<std::uint8_t>(bytes[p + 2]);
            }
            decoded.push_back(red);
            decoded.push_back(green);
            decoded.push_back(blue);
        }
    }
    pixels = std::move(decoded);
    width = w;
    height = h;
}

} // namespace Zelk
