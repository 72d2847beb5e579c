#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"

namespace Zelk::XUL {

// The argument of a tab panel's pre-accept signal: one object shared by every slot of the
// raise, so a cancel by any slot refuses the accept.
class ZELK_CORE_API PreAcceptPanel : public RefCount {
public:
    PreAcceptPanel() = default;
    ~PreAcceptPanel() override;

    void cancel() noexcept { cancelled = true; }
    bool isCancelled() const noexcept { return cancelled; }

private:
    bool cancelled = false;
};

} // namespace Zelk::XUL
