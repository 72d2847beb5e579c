#include "zelk/Services/MemoryBackingStoreIO.h"

#include "zelk/Exception.h"

#include <string>

namespace Zelk::Services {

MemoryBackingStoreIO::MemoryBackingStoreIO(String name, String bytes)
    : name(std::move(name))
    , bytes(std::move(bytes)) {}

String MemoryBackingStoreIO::read(std::size_t maxBytes) {
    if (bytes.size() > maxBytes)
        throw FormatError("\"" + std::string(name.begin(), name.end()) + "\" is larger than " +
                          std::to_string(maxBytes) + " bytes");
    return bytes;
}

void MemoryBackingStoreIO::write(std::string_view newBytes) {
    bytes.assign(newBytes.data(), newBytes.size());
}

} // namespace Zelk::Services
