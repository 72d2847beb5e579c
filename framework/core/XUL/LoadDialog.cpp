#include "zelk/XUL/LoadDialog.h"

namespace Zelk::XUL {

LoadDialog::LoadDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent)
    : FileDialog(std::move(library), std::move(parent), false) {}

LoadDialog::~LoadDialog() = default;

} // namespace Zelk::XUL
