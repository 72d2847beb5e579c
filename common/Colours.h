#pragma once

// The two forms of a watermark colour. A record of the user's list stores "#RRGGBB"; the
// host prints with "#00RRGGBB", whose first pair it ignores. Each conversion gives black in
// its own form for a text that is not in the other form, so that a broken colour is never
// passed on half converted.

#include "zelk/String.h"

// A text that starts with "#RRGGBB" to "#00RRGGBB", whatever follows; "#00000000" for any
// other text.
Zelk::WString toModelColour(const Zelk::WString& recordColour);
// "#00RRGGBB" to "#RRGGBB"; "#000000" for any other text.
Zelk::WString toRecordColour(const Zelk::WString& modelColour);
