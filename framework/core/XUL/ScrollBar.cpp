#include "zelk/XUL/ScrollBar.h"

#include "XUL/Message.h"
#include "XUL/StateText.h"
#include "zelk/Exception.h"

#include <algorithm>
#include <string>

namespace Zelk::XUL {

ScrollBar::ScrollBar(WString id)
    : Visible("scrollbar", std::move(id)) {}

ScrollBar::~ScrollBar() = default;

void ScrollBar::setRange(int low, int high) {
    if (low > high)
        throw Exception(Message::plain(getName()) + ": the range " + std::to_string(low) + ".." +
                        std::to_string(high) + " is empty");
    minimum = low;
    maximum = high;
    position = std::clamp(position, minimum, maximum);
}

void ScrollBar::setPosition(int target) {
    const int clamped = std::clamp(target, minimum, maximum);
    if (clamped == position)
        return;
    position = clamped;
    changeSignal.raise(EventArg<ScrollBar>(SmartPtr<ScrollBar>(this)));
}

void ScrollBar::describeState(String& out) const {
    StateText::appendField(out, "position", static_cast<long long>(position));
    StateText::appendField(out, "min", static_cast<long long>(minimum));
    StateText::appendField(out, "max", static_cast<long long>(maximum));
}

} // namespace Zelk::XUL
