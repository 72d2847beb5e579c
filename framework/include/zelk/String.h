#pragma once

#include "zelk/Allocator.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Zelk {

// Narrow text is UTF-8; wide text is the platform's wchar_t (UTF-32 on Linux, UTF-16 on
// Windows). Both live on the framework heap.
using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;
using WString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Allocator<wchar_t>>;

using StringStream = std::basic_stringstream<char, std::char_traits<char>, Allocator<char>>;
using WStringStream =
    std::basic_stringstream<wchar_t, std::char_traits<wchar_t>, Allocator<wchar_t>>;
using OStringStream = std::basic_ostringstream<char, std::char_traits<char>, Allocator<char>>;
using WOStringStream =
    std::basic_ostringstream<wchar_t, std::char_traits<wchar_t>, Allocator<wchar_t>>;

template <class T>
using Vector = std::vector<T, Allocator<T>>;
template <class Key, class Value, class Compare = std::less<Key>>
using Map = std::map<Key, Value, Compare, Allocator<std::pair<const Key, Value>>>;

} // namespace Zelk

// The standard library hashes only strings over std::allocator; these let Zelk strings key
// unordered containers.
template <>
struct std::hash<Zelk::String> {
    std::size_t operator()(const Zelk::String& text) const noexcept {
        return std::hash<std::string_view>()(std::string_view(text.data(), text.size()));
    }
};
template <>
struct std::hash<Zelk::WString> {
    std::size_t operator()(const Zelk::WString& text) const noexcept {
        return std::hash<std::wstring_view>()(std::wstring_view(text.data(), text.size()));
    }
};
