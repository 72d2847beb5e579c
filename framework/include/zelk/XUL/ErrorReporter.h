#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"

namespace Zelk::XUL {

// Where a GUI sends the errors that its callers never see: a page that cannot be added or
// opened (the caller gets an empty result), a modal run that could not be driven. The host
// installs one in its GUI (GUI::setErrorReporter); every GUI opened from it inherits it.
class ZELK_CORE_API ErrorReporter : public RefCount {
public:
    // The message names the page and, where there is one, the element at fault.
    virtual void report(const String& message) = 0;

protected:
    ~ErrorReporter() override;
};

} // namespace Zelk::XUL
