#include "zelk/XUL/SaveDialog.h"

namespace Zelk::XUL {

SaveDialog::SaveDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent)
    : FileDialog(std::move(library), std::move(parent), true) {}

SaveDialog::~SaveDialog() = default;

} // namespace Zelk::XUL
