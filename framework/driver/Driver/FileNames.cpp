#include "Driver/FileNames.h"

#include <algorithm>
#include <array>

namespace FileNames {

namespace {

constexpr std::size_t maxNameLength = 128;

wchar_t foldCase(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool isForbiddenCharacter(wchar_t c) {
    if (c < 0x20 || c == 0x7F)
        return true;
    return std::wstring_view(L"\\/:<>\"|?*").find(c) != std::wstring_view::npos;
}

// Windows opens the device whatever the folder and the extension are: "nul.opa" anywhere
// is the null device.
bool isDeviceName(std::wstring_view name) {
    const std::wstring_view stem = name.substr(0, name.find(L'.'));
    static constexpr std::array<std::wstring_view, 4> plain = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (std::wstring_view device : plain)
        if (isSameName(stem, device))
            return true;
    if (stem.size() != 4 || stem[3] < L'1' || stem[3] > L'9')
        return false;
    const std::wstring_view prefix = stem.substr(0, 3);
    return isSameName(prefix, L"COM") || isSameName(prefix, L"LPT");
}

} // namespace

bool isPlainFileName(std::wstring_view name) {
    if (name.empty() || name.size() > maxNameLength)
        return false;
    if (std::any_of(name.begin(), name.end(), isForbiddenCharacter))
        return false;
    if (name.find(L"..") != std::wstring_view::npos)
        return false;
    // Windows drops a final dot or blank, so "a.opa." would be another file than it says.
    if (name.back() == L'.' || name.back() == L' ')
        return false;
    return !isDeviceName(name);
}

bool hasExtension(std::wstring_view name, std::wstring_view extension) {
    return name.size() > extension.size() &&
           isSameName(name.substr(name.size() - extension.size()), extension);
}

bool isSameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return foldCase(x) == foldCase(y); });
}

} // namespace FileNames
