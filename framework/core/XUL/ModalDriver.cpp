#include "zelk/XUL/ModalDriver.h"

namespace Zelk::XUL {

ModalDriver::~ModalDriver() = default;

} // namespace Zelk::XUL
