// TEST ONLY, TEMPORARY: the driver library does not define Zelk::Host's destructor yet, and
// the tests' own hosts need it to link. Delete this file once the driver library defines
// Zelk::Host::~Host.

#include "zelk/Host.h"

Zelk::Host::~Host() = default;
