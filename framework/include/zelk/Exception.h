#pragma once

#include "zelk/Export.h"

#include <stdexcept>
#include <string>

namespace Zelk {

// Base of the errors the framework reports. The text says what failed and why, in words a
// user can act on; errors about a file name the file.
class ZELK_CORE_API Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened, read, written or renamed.
class ZELK_CORE_API FileError : public Exception {
public:
    using Exception::Exception;
};

// A document that was read but is not what it must be: malformed, truncated, oversized or
// holding something the framework refuses (a document type, an unknown entity, ...).
class ZELK_CORE_API FormatError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Zelk
