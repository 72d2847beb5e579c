#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"

#include <cstddef>
#include <string_view>

namespace Zelk::Services {

// Where a property document lives: it reads the document's bytes and replaces them.
class ZELK_CORE_API BackingStoreIO : public RefCount {
public:
    // The whole document. Throws FileError naming the store and the reason when it cannot
    // be read, FormatError when it is larger than `maxBytes`.
    virtual String read(std::size_t maxBytes) = 0;
    // Replaces the document in one step: afterwards readers see the old bytes or the new
    // ones, never a mixture. Throws FileError naming the store and the reason; the old
    // document is then whole.
    virtual void write(std::string_view bytes) = 0;
    // Names the store in errors, such as the file's path.
    virtual String getName() const = 0;

protected:
    ~BackingStoreIO() override;
};

} // namespace Zelk::Services
