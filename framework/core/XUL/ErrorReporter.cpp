#include "zelk/XUL/ErrorReporter.h"

namespace Zelk::XUL {

ErrorReporter::~ErrorReporter() = default;

} // namespace Zelk::XUL
