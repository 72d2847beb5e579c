#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A text on the page: its label. The user cannot act on it.
class ZELK_CORE_API Label : public Visible {
public:
    explicit Label(WString id);
    ~Label() override;
};

} // namespace Zelk::XUL
