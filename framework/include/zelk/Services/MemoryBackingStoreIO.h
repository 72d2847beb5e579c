#pragma once

#include "zelk/Export.h"
#include "zelk/Services/BackingStoreIO.h"
#include "zelk/String.h"

namespace Zelk::Services {

// A property document held in memory, for documents that come from elsewhere than a file
// (a host's own properties, a test's fixture).
class ZELK_CORE_API MemoryBackingStoreIO : public BackingStoreIO {
public:
    // `name` names the document in errors.
    explicit MemoryBackingStoreIO(String name, String bytes = String());

    String read(std::size_t maxBytes) override;
    void write(std::string_view bytes) override;
    String getName() const override { return name; }

    const String& getBytes() const noexcept { return bytes; }

private:
    String name;
    String bytes;
};

} // namespace Zelk::Services
