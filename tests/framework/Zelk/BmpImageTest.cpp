/*
 * Builds images from a name, a size and a fill colour: a good size must give a valid image filled
 * throughout, a bad one an invalid image. In both cases a pixel outside the picture reads as a
 * default Colour.
 */
#include "zelk/BmpImage.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using Zelk::BmpImage;
using Zelk::Colour;

namespace {

TEST(BmpImageTest, FilledImageHasTheColourEverywhereAndBlackOutside) {
    const Colour fill(10, 20, 30);
    const BmpImage image(L"fill", 3, 2, fill);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getName(), L"fill");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.getPixel(x, y), fill) << x << "," << y;
    // With width 3 and height 2 the last pixel is (2, 1), so each point lies one step beyond a
    // different edge.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
        EXPECT_EQ(image.getPixel(x, y), Colour()) << x << "," << y;
}

TEST(BmpImageTest, FilledImageOfNoOrTooLargeSizeIsInvalid) {
    const Colour fill(1, 2, 3);
    for (const auto& [width, height] : {std::pair{0, 1},
                                        {1, 0},
                                        {-1, 5},
                                        {BmpImage::maxSide + 1, 1},
                                        {1, BmpImage::maxSide + 1}}) {
        const BmpImage image(L"fill", width, height, fill);
        EXPECT_FALSE(image.isValid()) << width << "x" << height;
        EXPECT_EQ(image.getPixel(0, 0), Colour());
    }
}

} // namespace
