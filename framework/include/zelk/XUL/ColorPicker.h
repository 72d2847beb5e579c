#pragma once

#include "zelk/Colour.h"
#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A button that opens the colour chooser. The user's pick stores the colour, then raises
// the pick signal, also when the colour is the one already shown. setColour from code
// raises nothing.
class ZELK_CORE_API ColorPicker : public Visible {
public:
    // Black until a colour is set or picked.
    explicit ColorPicker(WString id);
    ~ColorPicker() override;

    const Colour& getColour() const noexcept { return colour; }
    void setColour(const Colour& value) { colour = value; }

    Signal<EventArg<ColorPicker>>& getPickSignal() noexcept { return pickSignal; }

protected:
    void describeState(String& out) const override;

private:
    friend class User;

    void userPick(const Colour& picked);

    Colour colour;
    Signal<EventArg<ColorPicker>> pickSignal;
};

} // namespace Zelk::XUL
