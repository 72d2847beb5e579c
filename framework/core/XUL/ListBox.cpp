#include "zelk/XUL/ListBox.h"

namespace Zelk::XUL {

ListBox::ListBox(WString id)
    : ListControl("listbox", std::move(id)) {}

ListBox::~ListBox() = default;

void ListBox::userChoose(int index) {
    getEntries().select(index);
    selectSignal.raise(
        EventArg<ListBox>(SmartPtr<ListBox>(this), static_cast<std::uint64_t>(index)));
}

} // namespace Zelk::XUL
