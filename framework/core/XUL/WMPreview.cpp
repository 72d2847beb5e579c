#include "zelk/XUL/WMPreview.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

WMPreview::WMPreview(WString id)
    : Visible("wmpreview", std::move(id))
    , colour(0, 0, 0) {}

WMPreview::~WMPreview() = default;

void WMPreview::describeState(String& out) const {
    StateText::appendTextField(out, "text", text);
    StateText::appendTextField(out, "font", font);
    StateText::appendField(out, "size", fontSize);
    StateText::appendFlag(out, "bold", bold);
    StateText::appendFlag(out, "italic", italic);
    StateText::appendTextField(out, "position",
                               std::string_view(positionCode.data(), positionCode.size()));
    StateText::appendField(out, "angle", static_cast<long long>(angle));
    StateText::appendFlag(out, "repeat", repeat);
    const String colourText = colour.toString();
    StateText::appendField(out, "colour", std::string_view(colourText.data(), colourText.size()));
    StateText::appendField(out, "opacity", opacity);
    if (image)
        StateText::appendTextField(out, "image", image->getName());
    else
        StateText::appendField(out, "image", std::string_view("none"));
}

} // namespace Zelk::XUL
