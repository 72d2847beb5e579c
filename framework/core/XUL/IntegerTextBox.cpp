#include "zelk/XUL/IntegerTextBox.h"

namespace Zelk::XUL {

IntegerTextBox::IntegerTextBox(WString id)
    : TextBox("integertextbox", std::move(id)) {}

IntegerTextBox::~IntegerTextBox() = default;

} // namespace Zelk::XUL
