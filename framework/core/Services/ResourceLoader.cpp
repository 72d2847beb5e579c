#include "zelk/Services/ResourceLoader.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

namespace Zelk::Services {

namespace {

constexpr std::string_view chromeScheme = "chrome://";

bool isChromeUrl(const String& url) {
    return url.compare(0, chromeScheme.size(), chromeScheme.data(), chromeScheme.size()) == 0;
}

} // namespace

ResourceLoader::ResourceLoader(File chromeRoot)
    : chromeRoot(std::move(chromeRoot)) {}

File ResourceLoader::resolve(const String& url) const {
    if (!isChromeUrl(url))
        return File(url);
    const String rest = url.substr(chromeScheme.size());
    const Vector<String> parts = split(rest, "/");
    // PKG, PART and at least one name of the path.
    if (parts.size() < 3)
        return File();
    File file = chromeRoot;
    for (const String& part : parts) {
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of("\\:") != String::npos)
            return File();
        file = file / part;
    }
    return file;
}

SmartPtr<Resource> ResourceLoader::load(const String& url) const {
    const File file = resolve(url);
    if (file.isEmpty())
        return SmartPtr<Resource>(
            new Resource(url, file, false, String(), String("not a valid chrome URL")));
    if (!file.exists())
        return SmartPtr<Resource>(new Resource(url, file, false, String(), String("no such file")));
    try {
        String bytes = FileSystem::readFile(file, maxResourceBytes);
        return SmartPtr<Resource>(new Resource(url, file, true, std::move(bytes), String()));
    } catch (const Exception& error) {
        return SmartPtr<Resource>(new Resource(url, file, false, String(), String(error.what())));
    }
}

SmartPtr<Resource> ResourceLoader::load(const WString& url) const {
    return load(toNarrow(url));
}

} // namespace Zelk::Services
