#include "zelk/XUL/ModalDriver.h"

#include "zelk/XUL/FileDialog.h"

namespace Zelk::XUL {

ModalDriver::~ModalDriver() = default;

void ModalDriver::runFileDialog(SmartPtr<FileDialog>) {}

} // namespace Zelk::XUL
