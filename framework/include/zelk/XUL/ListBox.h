#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/XUL/ListControl.h"

namespace Zelk::XUL {

// A list that stays open; its entries can be dragged onto images (see StaticImage). The same
// selection rules as ComboBox: from code no signal, the user's choice selects and then
// raises the select signal with the entry's index, also for the entry already selected.
class ZELK_CORE_API ListBox : public ListControl {
public:
    explicit ListBox(WString id);
    ~ListBox() override;

    Signal<EventArg<ListBox>>& getSelectSignal() noexcept { return selectSignal; }

private:
    friend class User;

    void userChoose(int index);

    Signal<EventArg<ListBox>> selectSignal;
};

} // namespace Zelk::XUL
