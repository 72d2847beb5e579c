#include "zelk/XUL/ColorPicker.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

ColorPicker::ColorPicker(WString id)
    : Visible("colorpicker", std::move(id))
    , colour(0, 0, 0) {}

ColorPicker::~ColorPicker() = default;

void ColorPicker::userPick(const Colour& picked) {
    colour = picked;
    pickSignal.raise(EventArg<ColorPicker>(SmartPtr<ColorPicker>(this)));
}

void ColorPicker::describeState(String& out) const {
    const String text = colour.toString();
    StateText::appendField(out, "colour", std::string_view(text.data(), text.size()));
}

} // namespace Zelk::XUL
