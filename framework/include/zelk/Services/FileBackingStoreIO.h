#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/Services/BackingStoreIO.h"
#include "zelk/Services/Resource.h"
#include "zelk/SmartPtr.h"

namespace Zelk::Services {

// A property document in a file. Writes are atomic: the bytes go to a temporary file beside
// the document, which then replaces it, so an interrupted write leaves the old file whole.
class ZELK_CORE_API FileBackingStoreIO : public BackingStoreIO {
public:
    // A store with `readOnly` set refuses every write with a FileError and leaves the file
    // alone; the ordinary store (false) reads and writes.
    FileBackingStoreIO(File file, bool readOnly);

    String read(std::size_t maxBytes) override;
    void write(std::string_view bytes) override;
    String getName() const override;

    // Writes the bytes of an opened resource into the file, as a default document is
    // copied into the user's folder. A resource that was not found (or none) throws a
    // FileError naming it and the reason, and writes nothing: the file is never made from
    // nothing.
    void write(SmartPtr<Resource> resource);

    const File& getFile() const noexcept { return file; }
    bool isReadOnly() const noexcept { return readOnly; }

private:
    File file;
    bool readOnly;
};

} // namespace Zelk::Services
