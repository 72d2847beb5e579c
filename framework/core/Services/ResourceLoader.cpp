#include "zelk/Services/ResourceLoader.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>

namespace Zelk::Services {

namespace {

constexpr std::string_view chromeScheme = "chrome://";

bool isChromeUrl(const String& url) {
    return url.compare(0, chromeScheme.size(), chromeScheme.data(), chromeScheme.size()) == 0;
}

// A name of a chrome URL's path that stays inside its folder on every platform. Windows drops
// trailing dots and blanks from names, so ". ." or "..." would climb there like ".." does.
bool isSafeSegment(const String& segment) {
    if (segment.find_first_not_of(". ") == String::npos)
        return false;
    return std::none_of(segment.begin(), segment.end(), [](char c) {
        return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

} // namespace

ResourceLoader::ResourceLoader(File chromeRoot)
    : chromeRoot(std::move(chromeRoot)) {}

File ResourceLoader::resolve(const String& url) const {
    if (!isChromeUrl(url))
        return File(url);
    const String rest = url.substr(chromeScheme.size());
    // split drops one empty piece after a final "/", which would let "PKG/PART/folder/" name
    // the folder.
    if (rest.empty() || rest.back() == '/')
        return File();
    const Vector<String> parts = split(rest, "/");
    // PKG, PART and at least one name of the path.
    if (parts.size() < 3 || !std::all_of(parts.begin(), parts.end(), isSafeSegment))
        return File();
    File file = chromeRoot;
    for (const String& part : parts)
        file = file / part;
    return file;
}

SmartPtr<Resource> ResourceLoader::load(const String& url) const {
    const File file = resolve(url);
    if (file.isEmpty())
        return makeCounted<Resource>(
            url, file, false, String(),
            String(isChromeUrl(url) ? "not a valid chrome URL" : "no file name"));
    if (!file.exists())
        return makeCounted<Resource>(url, file, false, String(), String("no such file"));
    try {
        String bytes = FileSystem::readFile(file, maxResourceBytes);
        return makeCounted<Resource>(url, file, true, std::move(bytes), String());
    } catch (const Exception& error) {
        return makeCounted<Resource>(url, file, false, String(), String(error.what()));
    }
}

SmartPtr<Resource> ResourceLoader::load(const WString& url) const {
    return load(toNarrow(url));
}

} // namespace Zelk::Services
