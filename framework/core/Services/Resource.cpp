#include "zelk/Services/Resource.h"

namespace Zelk::Services {

Resource::Resource(String url, File file, bool found, String bytes, String reason)
    : url(std::move(url))
    , file(std::move(file))
    , found(found)
    , bytes(std::move(bytes))
    , reason(std::move(reason)) {}

} // namespace Zelk::Services
