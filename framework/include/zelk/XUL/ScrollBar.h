#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A slider over a range of whole numbers, minimum and maximum included.
//
// setPosition and the user's move both clamp the position into the range and raise the
// change signal exactly when the position changed: setting the position it already has
// raises nothing, which ends the echo between a scroll bar and the text box it mirrors.
class ZELK_CORE_API ScrollBar : public Visible {
public:
    // Range 0 to 100, position 0.
    explicit ScrollBar(WString id);
    ~ScrollBar() override;

    // Moves the position into the new range without raising the change signal. Throws
    // Zelk::Exception when the minimum lies above the maximum.
    void setRange(int minimum, int maximum);
    int getMinimum() const noexcept { return minimum; }
    int getMaximum() const noexcept { return maximum; }

    void setPosition(int position);
    int getPosition() const noexcept { return position; }

    Signal<EventArg<ScrollBar>>& getChangeSignal() noexcept { return changeSignal; }

protected:
    void describeState(String& out) const override;

private:
    friend class User;

    void userMove(int target) { setPosition(target); }

    int minimum = 0;
    int maximum = 100;
    int position = 0;
    Signal<EventArg<ScrollBar>> changeSignal;
};

} // namespace Zelk::XUL
