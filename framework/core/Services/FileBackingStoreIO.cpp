#include "zelk/Services/FileBackingStoreIO.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"

#include <string>

namespace Zelk::Services {

namespace {

std::string quoted(const String& text) {
    return "\"" + std::string(text.begin(), text.end()) + "\"";
}

} // namespace

FileBackingStoreIO::FileBackingStoreIO(File file, bool readOnly)
    : file(std::move(file))
    , readOnly(readOnly) {}

String FileBackingStoreIO::read(std::size_t maxBytes) {
    return FileSystem::readFile(file, maxBytes);
}

void FileBackingStoreIO::write(std::string_view bytes) {
    if (readOnly)
        throw FileError("cannot write " + quoted(getName()) + ": the store is read-only");
    FileSystem::writeFileAtomically(file, bytes);
}

String FileBackingStoreIO::getName() const {
    return file.getNarrowPath();
}

void FileBackingStoreIO::write(SmartPtr<Resource> resource) {
    if (!resource)
        throw FileError("cannot write " + quoted(getName()) + ": no resource was given");
    if (!resource->isFound())
        throw FileError("cannot write " + quoted(getName()) + " from " +
                        quoted(resource->getUrl()) + ": " +
                        std::string(resource->getReason().begin(), resource->getReason().end()));
    const String& bytes = resource->getBytes();
    write(std::string_view(bytes.data(), bytes.size()));
}

} // namespace Zelk::Services
