#include "zelk/Services/BackingStoreIO.h"

namespace Zelk::Services {

BackingStoreIO::~BackingStoreIO() = default;

} // namespace Zelk::Services
