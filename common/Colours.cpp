#include "common/Colours.h"

#include "zelk/Colour.h"
#include "zelk/Text.h"

namespace {

bool isRecordColour(const Zelk::WString& text) {
    return Zelk::Colour::isColourText(Zelk::toNarrow(text));
}

} // namespace

Zelk::WString toModelColour(const Zelk::WString& recordColour) {
    if (!isRecordColour(recordColour))
        return L"#00000000";
    return L"#00" + recordColour.substr(1);
}

Zelk::WString toRecordColour(const Zelk::WString& modelColour) {
    if (modelColour.size() != 9 || modelColour.compare(0, 3, L"#00") != 0)
        return L"#000000";
    const Zelk::WString recordColour = L"#" + modelColour.substr(3);
    return isRecordColour(recordColour) ? recordColour : Zelk::WString(L"#000000");
}
