#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"

namespace Zelk::Services {

// An opened resource: the bytes behind a chrome URL or a file path. A resource that could
// not be opened still exists; it says so through isFound and holds no bytes.
class ZELK_CORE_API Resource : public RefCount {
public:
    Resource(String url, File file, bool found, String bytes, String reason);

    bool isFound() const noexcept { return found; }
    const String& getUrl() const noexcept { return url; }
    // Where the resource lies on disk; empty for a URL that names no place in the chrome.
    const File& getFile() const noexcept { return file; }
    const String& getBytes() const noexcept { return bytes; }
    // Why the resource was not found; empty when it was.
    const String& getReason() const noexcept { return reason; }

private:
    String url;
    File file;
    bool found;
    String bytes;
    String reason;
};

} // namespace Zelk::Services
