#include "common/Colours.h"

#include "zelk/Colour.h"
#include "zelk/Text.h"

namespace {

bool isRecordColour(const Zelk::WString& text) {
    return Zelk::Colour::isColourText(Zelk::toNarrow(text));
}

} // namespace

// Only the "#" and the six digits after it count: a record written by another tool may carry
// more after them, and the host prints its colour all the same.
Zelk::WString toModelColour(const Zelk::WString& recordColour) {
    if (recordColour.size() < 7 || !isRecordColour(recordColour.substr(0, 7)))
        return L"#00000000";
    return L"#00" + recordColour.substr(1, 6);
}

Zelk::WString toRecordColour(const Zelk::WString& modelColour) {
    if (modelColour.size() != 9 || modelColour.compare(0, 3, L"#00") != 0)
        return L"#000000";
    const Zelk::WString recordColour = L"#" + modelColour.substr(3);
    return isRecordColour(recordColour) ? recordColour : Zelk::WString(L"#000000");
}
