#pragma once

#include "zelk/Exception.h"
#include "zelk/Export.h"

namespace Zelk::XUL {

// An action that a user could not take: the control is disabled or hidden (or inside a
// hidden element), missing, of another kind, or its page has closed. The text names the
// control and the page.
class ZELK_HOST_API UserActionError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Zelk::XUL
