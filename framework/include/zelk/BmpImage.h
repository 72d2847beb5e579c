#pragma once

#include "zelk/Image.h"
#include "zelk/Services/Resource.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <cstdint>

namespace Zelk {

// A bitmap: decoded from a Windows BMP resource (uncompressed 24 or 32 bits a pixel, or 8
// bits with a palette), or filled with one colour. A resource that is missing, truncated,
// of another format or larger than the size cap gives an invalid image.
class ZELK_CORE_API BmpImage : public Image {
public:
    BmpImage(WString name, SmartPtr<Services::Resource> resource);
    BmpImage(WString name, int width, int height, Colour fill);

    bool isValid() const override { return width > 0 && height > 0; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    Colour getPixel(int x, int y) const override;
    WString getName() const override { return name; }

    static constexpr int maxSide = 8192;

private:
    void decode(const String& bytes);

    WString name;
    int width = 0;
    int height = 0;
    Vector<std::uint8_t> pixels; // RGB, row by row from the top
};

} // namespace Zelk
