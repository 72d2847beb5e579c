#include "zelk/XUL/PreAcceptPanel.h"

namespace Zelk::XUL {

PreAcceptPanel::~PreAcceptPanel() = default;

} // namespace Zelk::XUL
