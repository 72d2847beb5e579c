/*
 * Runs one table of texts through the narrow and wide Colour constructors and the static
 * isColourText, which must agree on what a colour is, then checks toString as the way back.
 */
#include "zelk/Colour.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using Zelk::Colour;

namespace {

// A refused text still has components to compare: its red, green and blue must all be 0.
struct ColourCase {
    const char* text;
    bool valid;
    int red, green, blue;
};

const ColourCase colours[] = {
    {"#1A2b3C", true, 0x1A, 0x2B, 0x3C},
    {"#000000", true, 0, 0, 0},
    {"#FFFFFF", true, 255, 255, 255},
    {"custom", false, 0, 0, 0},
    {"#ustom", false, 0, 0, 0},
    {"#12345", false, 0, 0, 0},
    {"#1234567", false, 0, 0, 0},
    {"#12345G", false, 0, 0, 0},
    {" #123456", false, 0, 0, 0},
    {"123456", false, 0, 0, 0},
    {"", false, 0, 0, 0},
};

TEST(ColourTest, ReadsOnlyHashAndSixHexDigits) {
    for (const auto& c : colours) {
        SCOPED_TRACE(c.text);
        for (const Colour& colour : {Colour(Zelk::String(c.text)), Colour(Zelk::toWide(c.text))}) {
            EXPECT_EQ(colour.isValid(), c.valid);
            EXPECT_EQ(colour.red(), c.red);
            EXPECT_EQ(colour.green(), c.green);
            EXPECT_EQ(colour.blue(), c.blue);
        }
        EXPECT_EQ(Colour::isColourText(c.text), c.valid);
    }
}

// With the accented letter in place of the sixth digit the text has seven wide characters, so its
// length alone does not give it away.
TEST(ColourTest, WideTextWithNonAsciiCharacterIsInvalid) {
    EXPECT_FALSE(Colour(Zelk::WString(L"#12345\u00E9")).isValid());
}

TEST(ColourTest, TextFormRoundTripsInUpperCase) {
    EXPECT_EQ(Colour(Zelk::String("#1a2b3c")).toString(), "#1A2B3C");
    EXPECT_EQ(Colour(0, 128, 255).toString(), "#0080FF");
    EXPECT_EQ(Colour(Colour(7, 8, 9).toString()), Colour(7, 8, 9));
}

} // namespace
