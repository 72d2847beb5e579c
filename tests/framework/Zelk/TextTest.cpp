/*
 * Holds the conversions between UTF-8 and wide text, the splitting of text and the set of blanks
 * to tables of named cases, whose names SCOPED_TRACE adds to a failure. Valid text has to survive
 * the way to wide and back, while broken input on either side has to turn into U+FFFD. The split
 * cases run through narrow and wide text against the same expected pieces. The expectations allow
 * for a wchar_t of two bytes as well as of four.
 */
#include "zelk/Text.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zelk::isValidUtf8;
using Zelk::toNarrow;
using Zelk::toWide;

namespace {

// Both texts are views that carry their length, so the row with a zero inside keeps its three
// characters; a plain pointer would end after the first.
struct RoundTripCase {
    const char* name;
    std::string_view utf8;
    std::wstring_view wide;
};

// A \x escape takes in every hexadecimal digit behind it, so a letter from a to f placed right
// after one would change the byte.
const RoundTripCase roundTrips[] = {
    {"empty", "", L""},
    {"ASCII", "Effect tab 1-2", L"Effect tab 1-2"},
    {"embedded zero", std::string_view("a\0b", 3), std::wstring_view(L"a\0b", 3)},
    {"accented", "d\xC3\xA9j\xC3\xA0 vu", L"d\u00E9j\u00E0 vu"},
    {"CJK", "\xE6\xB0\xB4\xE5\x8D\xB0", L"\u6C34\u5370"},
    {"outside the Basic Multilingual Plane", "\xF0\x9F\x98\x80!", L"\U0001F600!"},
    {"highest code point", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
    {"first and last of each length",
     "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80",
     L"\u007F\u0080\u07FF\u0800\uFFFF\U00010000"},
    {"just around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", L"\uD7FF\uE000"},
};

TEST(TextTest, Utf8RoundTripsLosslessly) {
    for (const auto& c : roundTrips) {
        SCOPED_TRACE(c.name);
        const Zelk::WString wide(c.wide);
        EXPECT_TRUE(isValidUtf8(c.utf8));
        EXPECT_EQ(toWide(c.utf8), wide);
        const Zelk::String narrow = toNarrow(wide);
        EXPECT_EQ(std::string_view(narrow.data(), narrow.size()), c.utf8);
    }
}

TEST(TextTest, CharacterOutsideTheBasicPlaneIsOneCharacterOrOnePair) {
    const Zelk::WString wide = toWide("\xF0\x9F\x98\x80");
    // UTF-16 writes U+1F600 as the pair D83D DE00, hence two units; a four-byte wchar_t holds it
    // in one.
    EXPECT_EQ(wide.size(), sizeof(wchar_t) == 2 ? 2u : 1u);
}

struct InvalidCase {
    const char* name;
    const char* utf8;
    const wchar_t* wide;
};

// One U+FFFD stands for each longest start of a sequence that could have become valid; a
// byte that no valid sequence can hold at its place is one U+FFFD on its own.
const InvalidCase invalidSequences[] = {
    {"lone continuation byte", "a\x80z", L"a\uFFFDz"},
    {"two continuation bytes", "\x80\xBF", L"\uFFFD\uFFFD"},
    {"truncated two-byte character at the end", "ab\xC3", L"ab\uFFFD"},
    // A truncated character gave one U+FFFD per byte instead of one for the character.
    {"truncated three-byte character", "\xE6\xB0z", L"\uFFFDz"},
    {"truncated four-byte character", "\xF0\x9F\x98", L"\uFFFD"},
    {"lead byte followed by a lead byte", "\xC3\xC3\xA9", L"\uFFFD\u00E9"},
    {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
    {"overlong two-byte form", "\xC1\xBF", L"\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
    {"overlong four-byte form", "\xF0\x8F\xBF\xBF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"high surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
    {"low surrogate", "\xED\xBF\xBF", L"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lead byte F5", "\xF5\x80", L"\uFFFD\uFFFD"},
    {"byte FF", "x\xFF", L"x\uFFFD"},
};

TEST(TextTest, InvalidUtf8BecomesReplacementCharacters) {
    for (const auto& c : invalidSequences) {
        SCOPED_TRACE(c.name);
        // Take E0 80 AF: only A0 to BF may follow E0, so E0 is replaced alone, and 80 and AF can
        // begin no character, which makes three replacements.
        EXPECT_FALSE(isValidUtf8(c.utf8));
        EXPECT_EQ(toWide(c.utf8), Zelk::WString(c.wide));
    }
}

TEST(TextTest, WideTextThatIsNoCharacterBecomesReplacementCharacter) {
    const Zelk::String replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(toNarrow(Zelk::WString(1, static_cast<wchar_t>(0xD800))), replacement);
    EXPECT_EQ(toNarrow(Zelk::WString(1, static_cast<wchar_t>(0xDFFF)) + L"a"), replacement + "a");
    // Two bytes cannot hold 0x110000: the cast would leave 0, which is a valid character.
    if constexpr (sizeof(wchar_t) == 4) {
        EXPECT_EQ(toNarrow(Zelk::WString(1, static_cast<wchar_t>(0x110000))), replacement);
    }
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

// Cutting "a$$" gives "a" and two empty pieces, of which only the last goes. An empty text counts
// as one empty piece, so nothing is left of it.
const SplitCase splits[] = {
    {"two pieces", "a$b", "$", {"a", "b"}},
    {"one trailing empty piece is dropped", "a$b$", "$", {"a", "b"}},
    {"inner empty piece is kept", "a$$b", "$", {"a", "", "b"}},
    {"only the last trailing piece is dropped", "a$$", "$", {"a", ""}},
    {"leading empty piece is kept", "$a", "$", {"", "a"}},
    {"separator alone", "$", "$", {""}},
    {"empty text", "", "$", {}},
    {"no separator in the text", "abc", "$", {"abc"}},
    {"longer separator", "a::b::c", "::", {"a", "b", "c"}},
    {"empty separator", "abc", "", {"abc"}},
};

TEST(TextTest, SplitKeepsInnerPiecesAndDropsOneTrailingPiece) {
    for (const auto& c : splits) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> narrow;
        for (const auto& piece : Zelk::split(Zelk::String(c.text), c.separator))
            narrow.emplace_back(piece.begin(), piece.end());
        EXPECT_EQ(narrow, c.pieces);

        std::vector<std::string> wide;
        for (const auto& piece : Zelk::split(toWide(c.text), toWide(c.separator)))
            wide.emplace_back(toNarrow(piece).c_str());
        EXPECT_EQ(wide, c.pieces);
    }
}

TEST(TextTest, WhitespaceIsBlankTabCarriageReturnAndLineFeed) {
    const Zelk::WString strip = Zelk::whitespace();
    for (const wchar_t c : {L' ', L'\t', L'\r', L'\n'})
        EXPECT_NE(strip.find(c), Zelk::WString::npos) << static_cast<int>(c);
    // The C library's isspace also accepts the vertical tab and the form feed; this set must not.
    // The number in the message names a character that would not show.
    for (const wchar_t c : {L'\v', L'\f', L'\u00A0', L'\u3000', L'a'})
        EXPECT_EQ(strip.find(c), Zelk::WString::npos) << static_cast<int>(c);
}

} // namespace
