#include "zelk/Services/Library.h"

#include "zelk/BmpImage.h"
#include "zelk/Text.h"

namespace Zelk::Services {

Library::Library(File chromeRoot)
    : loader(makeCounted<ResourceLoader>(std::move(chromeRoot)))
    , strings(makeCounted<StringTable>()) {}

SmartPtr<RefCount> Library::loadImage(const String& url) const {
    SmartPtr<Resource> resource = loader->load(url);
    if (!resource->isFound())
        return SmartPtr<RefCount>();
    SmartPtr<BmpImage> image = makeCounted<BmpImage>(toWide(url), resource);
    if (!image->isValid())
        return SmartPtr<RefCount>();
    return image;
}

SmartPtr<RefCount> Library::loadImage(const WString& url) const {
    return loadImage(toNarrow(url));
}

} // namespace Zelk::Services
