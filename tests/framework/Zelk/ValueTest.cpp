/*
 * Pins down how a Value reads as text, wide text, flag and number, and when two of them are equal.
 * The compile-time checks come first and guard which conversions exist at all. One table then
 * feeds a parameterised test that reads each value in every way, so a new kind of input needs only
 * a new row. Equality has its own table, because it goes by the text and not by the number or the
 * type.
 */
#include "support/CaseName.h"
#include "support/Printers.h"

#include "zelk/Value.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>

using Zelk::String;
using Zelk::Value;
using Zelk::WString;

// Any pointer converts to bool by a standard conversion, so a plain bool constructor would accept
// an int* and make it true.
static_assert(!std::is_constructible_v<Value, int*>,
              "a stray pointer must not become a flag through the bool constructor");
// An implicit conversion to bool would break this as well, since a bool goes on to int by itself.
static_assert(!std::is_convertible_v<Value, int>, "reading a number is explicit: toInt");

namespace {

struct ReadCase {
    const char* name;
    Value value;
    const char* text;
    const wchar_t* wide;
    bool flag;
    int number;
    Value::Type type;
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside ReadCase;
// without it a failure would print the row's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// In each row the flag is true exactly when the number is not 0: "12abc" reads as 12 and is true,
// "yes" reads as 0 and is false. A number too large for an int gives 0, not the nearest limit. The
// smallest int is written as a difference because 2147483648 alone does not fit an int.
const ReadCase readCases[] = {
    {"empty", Value(), "", L"", false, 0, Value::Type::Text},
    {"narrow text", Value("None"), "None", L"None", false, 0, Value::Type::Text},
    {"wide text outside the BMP", Value(L"gr\u00fc\u00df \U0001F600"),
     "gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80", L"gr\u00fc\u00df \U0001F600", false, 0,
     Value::Type::Text},
    {"String", Value(String("WM_5F3A")), "WM_5F3A", L"WM_5F3A", false, 0, Value::Type::Text},
    {"WString", Value(WString(L"Overlay")), "Overlay", L"Overlay", false, 0, Value::Type::Text},
    {"standard string", Value(std::string("Solid")), "Solid", L"Solid", false, 0,
     Value::Type::Text},
    {"standard wide string", Value(std::wstring(L"Outline")), "Outline", L"Outline", false, 0,
     Value::Type::Text},
    {"negative number", Value(-90), "-90", L"-90", true, -90, Value::Type::Integer},
    {"zero", Value(0), "0", L"0", false, 0, Value::Type::Integer},
    {"true", Value(true), "True", L"True", true, 1, Value::Type::Boolean},
    {"false", Value(false), "False", L"False", false, 0, Value::Type::Boolean},
    {"word true in lower case", Value("true"), "true", L"true", true, 1, Value::Type::Text},
    {"word true in capitals", Value("TRUE"), "TRUE", L"TRUE", true, 1, Value::Type::Text},
    {"word yes is no flag", Value("yes"), "yes", L"yes", false, 0, Value::Type::Text},
    {"one", Value("1"), "1", L"1", true, 1, Value::Type::Text},
    {"number with a tail", Value("12abc"), "12abc", L"12abc", true, 12, Value::Type::Text},
    {"blank and sign", Value(" -7"), " -7", L" -7", true, -7, Value::Type::Text},
    {"plus sign", Value("+12"), "+12", L"+12", true, 12, Value::Type::Text},
    {"lone minus", Value("-"), "-", L"-", false, 0, Value::Type::Text},
    {"beyond 32 bits", Value("4294967296"), "4294967296", L"4294967296", false, 0,
     Value::Type::Text},
    {"smallest int", Value("-2147483648"), "-2147483648", L"-2147483648", true, -2147483647 - 1,
     Value::Type::Text},
};

class ValueRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValueRead, GivesTextWideTextFlagAndNumber) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(String(c.value), String(c.text));
    EXPECT_EQ(WString(c.value), WString(c.wide));
    EXPECT_EQ(static_cast<bool>(c.value), c.flag);
    EXPECT_EQ(c.value.toInt(), c.number);
    EXPECT_EQ(c.value.getType(), c.type);
    // Emptiness follows the text, not the flag: 0 and false are not empty, as they read "0" and
    // "False".
    EXPECT_EQ(c.value.isEmpty(), String(c.text).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ValueRead, ::testing::ValuesIn(readCases),
                         Testing::caseName<ReadCase>);

TEST(ValueEquality, ComparesTextWhateverTheValueWasMadeFrom) {
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    // True equals "True" but not "true", although both are true as flags; likewise "05" and 5
    // differ although both read as 5.
    const Case cases[] = {
        {Value("5"), Value(5), true},       {Value("None"), Value(L"None"), true},
        {Value(true), Value("True"), true}, {Value(true), Value("true"), false},
        {Value(false), Value(0), false},    {Value("05"), Value(5), false},
        {Value(), Value(""), true},         {Value(L"\u00e9"), Value("\xC3\xA9"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.getText() << " == " << c.b.getText();
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    // Literals on either side convert, as the handlers compare notifications with words.
    EXPECT_TRUE(Value(L"Overlay") == L"Overlay");
    EXPECT_TRUE("None" == Value("None"));
}

} // namespace
