#include "zelk/XUL/Label.h"

namespace Zelk::XUL {

Label::Label(WString id)
    : Visible("label", std::move(id)) {}

Label::~Label() = default;

} // namespace Zelk::XUL
