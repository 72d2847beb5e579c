#include "common/Colours.h"

#include "support/Printers.h"
#include "zelk/Text.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    const wchar_t* text;
    const wchar_t* model;  // toModelColour(text)
    const wchar_t* record; // toRecordColour(text)
};

const ColourCase colours[] = {
    {L"#1A2b3C", L"#001A2b3C", L"#000000"},
    {L"#000000", L"#00000000", L"#000000"},
    {L"#001A2b3C", L"#00001A2b", L"#1A2b3C"},
    {L"#00FFFFFF", L"#0000FFFF", L"#FFFFFF"},
    // The custom entry's value before a colour was picked.
    {L"custom", L"#00000000", L"#000000"},
    {L"", L"#00000000", L"#000000"},
    {L"#12345", L"#00000000", L"#000000"},
    {L"#12345G", L"#00000000", L"#000000"},
    // A first pair other than "00" is not the host's form; as a stored colour only the "#"
    // and the six digits after it count.
    {L"#FF123456", L"#00FF1234", L"#000000"},
    {L"#00GG0000", L"#00000000", L"#000000"},
    {L"#0012345", L"#00001234", L"#000000"},
    // A stored colour with more after its six digits printed black.
    {L"#1A2B3C trailing", L"#001A2B3C", L"#000000"},
    {L"#1A2B3", L"#00000000", L"#000000"},
};

TEST(ColoursTest, EachFormConvertsToTheOtherAndAnythingElseGivesBlack) {
    for (const ColourCase& row : colours) {
        EXPECT_EQ(toModelColour(row.text), row.model) << Zelk::toNarrow(row.text).c_str();
        EXPECT_EQ(toRecordColour(row.text), row.record) << Zelk::toNarrow(row.text).c_str();
    }
}

TEST(ColoursTest, AColourComesBackFromTheModelFormAsItWasStored) {
    for (const wchar_t* colour : {L"#000000", L"#abcdef", L"#80FF7F"})
        EXPECT_EQ(toRecordColour(toModelColour(colour)), colour);
}

} // namespace
