#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/TextBox.h"

namespace Zelk::XUL {

// A text box meant for whole numbers. It takes every text as TextBox does: the plug-in's
// text-change slots decide what is a number.
class ZELK_CORE_API IntegerTextBox : public TextBox {
public:
    explicit IntegerTextBox(WString id);
    ~IntegerTextBox() override;

    // Kept for the drawing of the field (spin arrows); headless it has no effect.
    void setFlag(bool on) noexcept { flag = on; }
    bool getFlag() const noexcept { return flag; }

private:
    bool flag = false;
};

} // namespace Zelk::XUL
