#include "zelk/XUL/CheckBox.h"

namespace Zelk::XUL {

CheckBox::CheckBox(WString id)
    : Toggle("checkbox", std::move(id)) {}

CheckBox::~CheckBox() = default;

void CheckBox::userToggle() {
    storeChecked(!isChecked());
    raiseToggle();
}

} // namespace Zelk::XUL
