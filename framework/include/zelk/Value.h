#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

#include <string_view>
#include <type_traits>

namespace Zelk {

// A setting value. A value is its text: it is kept as narrow (UTF-8) text, every reader
// converts from that text and two values are equal when their texts are equal, whatever
// they were made from. So Value(5) == Value("5") and Value(L"None") == Value("None").
//
// Made from a number it holds the decimal text ("-90"); made from a flag it holds "True" or
// "False", the words that settings use. Copying costs one string copy; short texts (up to
// fifteen bytes on the usual libraries) need no allocation.
class ZELK_CORE_API Value {
public:
    // What the value was made from; a value read from a document is always text.
    enum class Type { Text, Integer, Boolean };

    Value() = default;
    Value(const String& text);
    Value(String&& text) noexcept;
    Value(const char* text);
    Value(std::string_view text);
    Value(const WString& text);
    Value(const wchar_t* text);
    Value(std::wstring_view text);
    // Any other narrow or wide string class, such as the standard library's own.
    template <class Text>
    requires(std::is_class_v<Text>&& std::is_convertible_v<const Text&, std::string_view>)
        Value(const Text& text)
        : Value(std::string_view(text)) {}
    template <class Text>
    requires(std::is_class_v<Text>&& std::is_convertible_v<const Text&, std::wstring_view>)
        Value(const Text& text)
        : Value(std::wstring_view(text)) {}
    Value(int number);
    Value(bool flag);
    // A pointer of any other kind would otherwise turn silently into a flag.
    Value(const void*) = delete;

    operator String() const { return text; }
    operator WString() const;
    const String& getText() const noexcept { return text; }

    // True for the word "true" in any case ("True", "TRUE", ...) and for a text whose
    // leading number is not zero ("1", "-3"); false for everything else ("", "False", "0",
    // "None", "yes").
    explicit operator bool() const noexcept { return toInt() != 0; }

    // The decimal number at the start of the text, as stringToInt reads it: leading white
    // space is skipped, an optional sign is taken, reading stops at the first character
    // that is not a digit. 1 for the word "true" in any case, so that a flag reads as 1 or
    // 0. 0 when there is no number or it does not fit in an int.
    int toInt() const noexcept;

    bool isEmpty() const noexcept { return text.empty(); }
    Type getType() const noexcept { return type; }

    friend bool operator==(const Value& a, const Value& b) noexcept { return a.text == b.text; }

private:
    String text;
    Type type = Type::Text;
};

} // namespace Zelk
