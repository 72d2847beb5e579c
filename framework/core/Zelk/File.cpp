#include "zelk/File.h"

#include "Zelk/FileSystem.h"
#include "zelk/Text.h"

#include <algorithm>

namespace Zelk {

namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The length of the root that starts `path` in its text form, 1 for "\" and 3 for a drive's
// "C:\", 0 for a relative path.
std::size_t rootLength(const WString& path) {
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return 3;
    return !path.empty() && path[0] == L'\\' ? 1 : 0;
}

// Trailing separators are dropped (a root keeps its own), so that "a\b\" and "a\b" are the
// same path and both name "b".
WString textForm(WString path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const std::size_t root = rootLength(path);
    while (path.size() > std::max<std::size_t>(root, 1) && path.back() == L'\\')
        path.pop_back();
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
    : File(path ? String(path) : String()) {}

File::File(const wchar_t* path)
    : File(path ? WString(path) : WString()) {}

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
    const std::size_t last = path.find_last_of(L'\\');
    return last == WString::npos ? path : path.substr(last + 1);
}

File File::getParent() const {
    const std::size_t root = rootLength(path);
    if (path.size() <= root)
        return File();
    const std::size_t last = path.find_last_of(L'\\');
    if (last == WString::npos)
        return File();
    // The separator that ends a root belongs to the root: the parent of "\tmp" is "\".
    return File(path.substr(0, last < root ? root : last));
}

bool File::exists() const {
    return FileSystem::exists(*this);
}

bool File::isDirectory() const {
    return FileSystem::isDirectory(*this);
}

bool File::isLink() const {
    return FileSystem::isLink(*this);
}

bool File::makeDirectory() const {
    return FileSystem::makeDirectories(*this);
}

bool File::remove() const {
    return FileSystem::remove(*this);
}

bool File::renameTo(const File& target) const {
    return !isEmpty() && !target.isEmpty() && FileSystem::rename(*this, target);
}

File operator/(const String& folder, const String& name) {
    return File(folder) / name;
}

File operator/(const WString& folder, const WString& name) {
    return File(folder) / name;
}

} // namespace Zelk
