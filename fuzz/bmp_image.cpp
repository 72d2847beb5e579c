// Reads the input as a bitmap file. Whatever it holds, the image is either invalid or has a
// size within the reader's cap whose every corner pixel can be read.

#include "FuzzFolder.h"
#include "zelk/BmpImage.h"
#include "zelk/File.h"
#include "zelk/Services/Resource.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t maxInput = 256 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    const auto resource = Zelk::makeCounted<Zelk::Services::Resource>(
        Zelk::String("chrome://effect/content/bitmaps/fuzzed.bmp"), Zelk::File(), true,
        Zelk::String(reinterpret_cast<const char*>(data), size), Zelk::String());
    Zelk::BmpImage image(L"fuzzed", resource);
    if (!image.isValid())
        return 0;
    if (image.getWidth() > Zelk::BmpImage::maxSide || image.getHeight() > Zelk::BmpImage::maxSide)
        Fuzzing::fail("a valid image has a size beyond the cap", Zelk::String());
    for (const int x : {0, image.getWidth() - 1})
        for (const int y : {0, image.getHeight() - 1})
            image.getPixel(x, y);
    return 0;
}
