#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/RefCount.h"
#include "zelk/Services/ResourceLoader.h"
#include "zelk/Services/StringTable.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

namespace Zelk::Services {

// The framework's resource library: the resource loader over the chrome root and the
// string table that pages and plug-ins translate through.
class ZELK_CORE_API Library : public RefCount {
public:
    explicit Library(File chromeRoot);

    SmartPtr<ResourceLoader> getResourceLoader() const { return loader; }
    SmartPtr<StringTable> getStringTable() const { return strings; }
    const File& getChromeRoot() const noexcept { return loader->getChromeRoot(); }

    // A bitmap from a chrome URL or a file path, as a counted object that casts to
    // Zelk::Image; empty when the resource is missing or is not a bitmap that can be read. A
    // refusal of the framework heap throws std::bad_alloc rather than reading as missing.
    SmartPtr<RefCount> loadImage(const WString& url) const;
    SmartPtr<RefCount> loadImage(const String& url) const;

private:
    SmartPtr<ResourceLoader> loader;
    SmartPtr<StringTable> strings;
};

} // namespace Zelk::Services
