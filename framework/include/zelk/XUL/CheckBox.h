#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/Toggle.h"

namespace Zelk::XUL {

// The user's click flips the checked state, then raises the toggle signal.
class ZELK_CORE_API CheckBox : public Toggle {
public:
    explicit CheckBox(WString id);
    ~CheckBox() override;

private:
    void userToggle() override;
};

} // namespace Zelk::XUL
