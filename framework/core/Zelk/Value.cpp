/*
 * Holds every value as text: wide input is narrowed to UTF-8 on the way in and widened again on
 * request, while integers and flags also record their type. A true flag is stored as "True", which
 * toInt reads back as 1.
 */
#include "zelk/Value.h"

#include "zelk/Text.h"

#include <charconv>

namespace Zelk {

namespace {

bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Ignores ASCII case but needs the whole text to match, so surrounding blanks make it false.
bool isWordTrue(std::string_view text) noexcept {
    if (text.size() != 4)
        return false;
    const char* word = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != word[i])
            return false;
    }
    return true;
}

String decimal(int number) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return String(buffer, result.ptr);
}

} // namespace

Value::Value(const String& text)
    : text(text) {}

Value::Value(String&& text) noexcept
    : text(std::move(text)) {}

Value::Value(const char* text)
    : text(text) {}

Value::Value(std::string_view text)
    : text(text) {}

Value::Value(const WString& text)
    : text(toNarrow(text)) {}

Value::Value(const wchar_t* text)
    : text(toNarrow(text)) {}

Value::Value(std::wstring_view text)
    : text(toNarrow(text)) {}

Value::Value(int number)
    : text(decimal(number))
    , type(Type::Integer) {}

Value::Value(bool flag)
    : text(flag ? "True" : "False")
    , type(Type::Boolean) {}

Value::operator WString() const {
    return toWide(text);
}

// Reads the leading number and ignores what follows: " +12px" gives 12. Empty text, "False" and a
// number outside the range of int give 0, as does "+-5", whose plus is not skipped.
int Value::toInt() const noexcept {
    if (isWordTrue(text))
        return 1;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && isSpace(*begin))
        ++begin;
    // from_chars takes no "+", which the stream extraction of the conversions accepts.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    int number = 0;
    const auto result = std::from_chars(begin, end, number);
    return result.ec == std::errc() ? number : 0;
}

} // namespace Zelk
