#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/RefCount.h"
#include "zelk/Services/Resource.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <cstddef>

namespace Zelk::Services {

// Opens resources. A chrome URL chrome://PKG/PART/PATH names the file PKG/PART/PATH under
// the chrome root; anything else is taken as a file path. A chrome URL is refused, and
// reported as not found, when one of its names could leave the root or name something other
// than a file below it: an empty name (also after a final "/"), ".", "..", a name of dots and
// blanks only, a "\", a ":" (a drive letter) or a control character.
class ZELK_CORE_API ResourceLoader : public RefCount {
public:
    explicit ResourceLoader(File chromeRoot);

    // Never empty: a resource that cannot be opened reports isFound false and the reason. A
    // refusal of the framework heap throws std::bad_alloc.
    SmartPtr<Resource> load(const String& url) const;
    SmartPtr<Resource> load(const WString& url) const;

    // The file a URL names; empty for a chrome URL that is malformed or leaves the root.
    File resolve(const String& url) const;
    const File& getChromeRoot() const noexcept { return chromeRoot; }

    static constexpr std::size_t maxResourceBytes = 32 * 1024 * 1024;

private:
    File chromeRoot;
};

} // namespace Zelk::Services
