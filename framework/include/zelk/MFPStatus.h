#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"

namespace Zelk {

// The printer's status as read over the network.
class ZELK_DRIVER_API MFPStatus : public RefCount {
public:
    explicit MFPStatus(bool valid);

    // True when the status was read and can be relied on. `part` selects a part of the
    // status; 0 is the whole of it, the only part the plug-in asks for. A status that was
    // read answers the same for every part.
    bool isValid(int part) const;

private:
    bool valid;
};

} // namespace Zelk
