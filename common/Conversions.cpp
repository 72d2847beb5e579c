#include "common/Conversions.h"

#include "zelk/Text.h"

#include <locale>
#include <string_view>

namespace {

// Extraction reports a text without a number, and an integer too large for its type, by
// failing; the value it stores then is 0 or the type's limit, so the failure is turned into 0
// here rather than handed on.
template <class Number, class Stream, class Text>
Number extract(const Text& text) {
    Stream stream(text);
    stream.imbue(std::locale::classic());
    Number value = 0;
    stream >> value;
    return stream.fail() ? Number(0) : value;
}

template <class Stream>
auto insert(int value) {
    Stream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.fail() ? decltype(stream.str())() : stream.str();
}

} // namespace

int stringToInt(Zelk::String text) {
    return extract<int, Zelk::StringStream>(text);
}

int toInt(Zelk::WString text) {
    return extract<int, Zelk::WStringStream>(text);
}

double toDouble(Zelk::WString text) {
    return extract<double, Zelk::WStringStream>(text);
}

Zelk::String toNarrowString(int value) {
    return insert<Zelk::OStringStream>(value);
}

Zelk::WString toWideString(int value) {
    return insert<Zelk::WOStringStream>(value);
}

Zelk::WString trimRight(Zelk::WString text) {
    if (text.empty())
        return text;
    const auto last = text.find_last_not_of(Zelk::whitespace());
    if (last == Zelk::WString::npos)
        return Zelk::WString();
    text.erase(last + 1);
    return text;
}

Zelk::WString trimLeft(Zelk::WString text) {
    if (text.empty())
        return text;
    const auto first = text.find_first_not_of(Zelk::whitespace());
    if (first == Zelk::WString::npos)
        return Zelk::WString();
    text.erase(0, first);
    return text;
}

Zelk::WString trim(Zelk::WString text) {
    return trimLeft(trimRight(std::move(text)));
}

// The C runtime's tolower is undefined for a wide character outside the range of unsigned
// char, and the classic locale changes only the 26 letters anyway.
Zelk::WString& toLower(Zelk::WString& text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

std::optional<int> typedWholeNumber(const Zelk::WString& text, int limit, bool negatives) {
    const bool negative = negatives && !text.empty() && text.front() == L'-';
    const std::wstring_view digits = std::wstring_view(text).substr(negative ? 1 : 0);
    if (digits.find_first_not_of(L"0123456789") != std::wstring_view::npos)
        return std::nullopt;
    int magnitude = 0;
    for (wchar_t digit : digits) {
        magnitude = magnitude * 10 + (digit - L'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}
