/*
 * Answers isValid with the flag given at construction, whatever the argument.
 */
#include "zelk/MFPStatus.h"

namespace Zelk {

MFPStatus::MFPStatus(bool valid)
    : valid(valid) {}

bool MFPStatus::isValid(int) const {
    return valid;
}

} // namespace Zelk
