#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/ListControl.h"

namespace Zelk::XUL {

// A drop-down list. Selecting from code (ListData::select, selectValue) raises no signal.
// The user's choice selects the entry, then raises the select signal with the entry's index
// as the event's data; choosing the entry that is already selected raises it again, as the
// user did choose.
class ZELK_CORE_API ComboBox : public ListControl {
public:
    explicit ComboBox(WString id);
    ~ComboBox() override;

    Signal<EventArg<ComboBox>>& getSelectSignal() noexcept { return selectSignal; }

    // Kept for the drawing of the list (owner-drawn entries, list style); headless they have
    // no effect.
    void setFlag(bool on) noexcept { flag = on; }
    bool getFlag() const noexcept { return flag; }
    void setStyle(int value) noexcept { style = value; }
    int getStyle() const noexcept { return style; }

private:
    friend class User;

    void userChoose(int index);

    bool flag = false;
    int style = 0;
    Signal<EventArg<ComboBox>> selectSignal;
};

} // namespace Zelk::XUL
