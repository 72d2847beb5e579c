#pragma once

#include "zelk/Exception.h"
#include "zelk/Export.h"

namespace Zelk::XUL {

// A list was asked for a value that none of its entries holds.
class ZELK_CORE_API KeyError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Zelk::XUL
