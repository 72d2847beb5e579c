/*
 * Checks the text and number conversions, the trimming and the lower-casing against tables of
 * inputs and expected results, with one loop per table. The integer and real readings share a
 * table, so each text is tried on the narrow integer, wide integer and wide real conversion in one
 * pass. One test swaps the program's global locale and puts the former one back at its end, since
 * a locale left in place would reach tests that run later in the same process.
 */
#include "common/Conversions.h"

#include "support/Printers.h"
#include "zelk/Text.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

struct NumberCase {
    const char* text;
    int integer; // stringToInt and toInt
    double real; // toDouble
};

// The two columns part where the integer reading stops early or runs out of range: "1e2" is 1 as
// an integer, which ends at the "e", but 100.0 as a real, while "1e999" is 1 against 0.0 because
// no double holds it.
const NumberCase numbers[] = {
    {"12abc", 12, 12.0},
    {" -7", -7, -7.0},
    {"\t\r\n 8", 8, 8.0},
    {"3.5", 3, 3.5},
    {"+12", 12, 12.0},
    {"12 34", 12, 12.0},
    {"0.5", 0, 0.5},
    {"1e2", 1, 100.0},
    {"-0", 0, 0.0},
    {"2147483647", 2147483647, 2147483647.0},
    {"-2147483648", -2147483647 - 1, -2147483648.0},
    // The integer's limit came back for a number too large for 32 bits.
    {"2147483648", 0, 2147483648.0},
    {"-2147483649", 0, -2147483649.0},
    {"99999999999999999999", 0, 1e20},
    // A text with no number at its start left the result to the failed extraction.
    {"", 0, 0.0},
    {"abc", 0, 0.0},
    {"-", 0, 0.0},
    {"+", 0, 0.0},
    {" ", 0, 0.0},
    {"x12", 0, 0.0},
    {"1,000", 1, 1.0},
    {"1e999", 1, 0.0},
};

TEST(ConversionsTest, TextToNumberReadsTheNumberAtTheStart) {
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stringToInt(c.text), c.integer);
        EXPECT_EQ(toInt(Zelk::toWide(c.text)), c.integer);
        EXPECT_DOUBLE_EQ(toDouble(Zelk::toWide(c.text)), c.real);
    }
}

TEST(ConversionsTest, NumberToTextIsPlainDecimal) {
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int before its sign is applied.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {-5, "-5"},
        {0, "0"},
        {-90, "-90"},
        {300, "300"},
        {1234567, "1234567"},
        {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toNarrowString(c.value), c.text);
        EXPECT_EQ(toWideString(c.value), Zelk::toWide(c.text));
    }
}

// A host that sets a locale with digit grouping or a decimal comma must not change what the
// conversions read and write.
TEST(ConversionsTest, ProgramLocaleDoesNotChangeTheConversions) {
    struct Grouping : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string's one byte, of value 3, makes groups of three digits: 1234567 would come out
        // as 1.234.567 if the conversion followed this locale.
        std::string do_grouping() const override { return "\3"; }
    };
    struct WideGrouping : std::numpunct<wchar_t> {
        wchar_t do_decimal_point() const override { return L','; }
        wchar_t do_thousands_sep() const override { return L'.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns both facets, whose reference count starts at 0, so neither new needs a
    // delete.
    const std::locale grouped(std::locale(std::locale::classic(), new Grouping), new WideGrouping);
    const std::locale previous = std::locale::global(grouped);
    EXPECT_EQ(toNarrowString(1234567), "1234567");
    EXPECT_EQ(toWideString(-1234567), L"-1234567");
    // With this locale's grouping the dot would be a separator inside 1234; the classic reading
    // ends at it and gives 1.
    EXPECT_EQ(stringToInt("1.234"), 1);
    EXPECT_DOUBLE_EQ(toDouble(L"2.5"), 2.5);
    // The checks above are EXPECT, which carry on after a mismatch, so a failed one still reaches
    // this line.
    std::locale::global(previous);
}

TEST(ConversionsTest, TrimStripsBlankTabCarriageReturnAndLineFeedAtTheEnds) {
    const struct {
        const wchar_t* text;
        const wchar_t* right;
        const wchar_t* left;
        const wchar_t* both;
    } cases[] = {
        {L"", L"", L"", L""},
        {L" \t\r\n", L"", L"", L""},
        {L"a", L"a", L"a", L"a"},
        {L" a b ", L" a b", L"a b ", L"a b"},
        {L"\t\nname\r\n", L"\t\nname", L"name\r\n", L"name"},
        {L"\u00A0a\u00A0", L"\u00A0a\u00A0", L"\u00A0a\u00A0", L"\u00A0a\u00A0"},
        {L"a \t b", L"a \t b", L"a \t b", L"a \t b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Zelk::toNarrow(c.text).c_str());
        EXPECT_EQ(trimRight(c.text), c.right);
        EXPECT_EQ(trimLeft(c.text), c.left);
        EXPECT_EQ(trim(c.text), c.both);
    }
}

TEST(ConversionsTest, ToLowerChangesOnlyTheAsciiCapitalsInPlace) {
    const struct {
        const wchar_t* text;
        const wchar_t* lower;
    } cases[] = {
        {L"ABC", L"abc"},
        {L"Watermark_1.XML", L"watermark_1.xml"},
        {L"@[`{", L"@[`{"}, // the neighbours of 'A'..'Z' and 'a'..'z'
        // The C runtime's tolower on a wide character outside the byte range is undefined;
        // accented and other non-ASCII capitals must stay.
        {L"\u00C9T\u00C9", L"\u00C9t\u00C9"},
        {L"\u0130\u0391\u0416\uFF21", L"\u0130\u0391\u0416\uFF21"},
        {L"\U0001F600A", L"\U0001F600a"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        Zelk::WString text = c.text;
        Zelk::WString& result = toLower(text);
        // Compares addresses, not contents: the reference that comes back must be the argument
        // itself, so callers may use either.
        EXPECT_EQ(&result, &text) << "the same string comes back";
        EXPECT_EQ(text, c.lower);
    }
}

} // namespace
