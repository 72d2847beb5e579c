#include "zelk/Host.h"

namespace Zelk {

Host::~Host() = default;

} // namespace Zelk
