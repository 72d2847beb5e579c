#include "zelk/File.h"

#include "Zelk/FileSystem.h"
#include "zelk/Text.h"

#include <algorithm>

namespace Zelk {

namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

WString textForm(WString path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

WString join(const WString& folder, const WString& name) {
    if (folder.empty())
        return name;
    WString joined = folder;
    if (!isSeparator(joined.back()))
        joined.push_back(L'\\');
    auto start = std::find_if_not(name.begin(), name.end(), isSeparator);
    joined.append(start, name.end());
    return joined;
}

} // namespace

File::File(const String& path)
    : path(textForm(toWide(path))) {}

File::File(const WString& path)
    : path(textForm(path)) {}

File::File(const char* path)
    : File(String(path)) {}

File::File(const wchar_t* path)
    : File(WString(path)) {}

File File::operator/(const WString& name) const {
    return File(join(path, textForm(name)));
}

File File::operator/(const String& name) const {
    return *this / toWide(name);
}

String File::getNarrowPath() const {
    return toNarrow(path);
}

String File::getNativePath() const {
#if defined(_WIN32)
    return toNarrow(path);
#else
    String native = toNarrow(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
#endif
}

WString File::getName() const {
    auto last = std::find_if(path.rbegin(), path.rend(), isSeparator);
    return WString(last.base(), path.end());
}

File File::getParent() const {
    auto last = std::find_if(path.rbegin(), path.rend(), isSeparator);
    if (last == path.rend())
        return File();
    return File(WString(path.begin(), last.base() - 1));
}

bool File::exists() const {
    return FileSystem::exists(*this);
}

bool File::isDirectory() const {
    return FileSystem::isDirectory(*this);
}

bool File::makeDirectory() const {
    return FileSystem::makeDirectories(*this);
}

bool File::remove() const {
    return FileSystem::remove(*this);
}

File operator/(const String& folder, const String& name) {
    return File(folder) / name;
}

File operator/(const WString& folder, const WString& name) {
    return File(folder) / name;
}

} // namespace Zelk
