#include "zelk/XUL/ComboBox.h"

namespace Zelk::XUL {

ComboBox::ComboBox(WString id)
    : ListControl("combobox", std::move(id)) {}

ComboBox::~ComboBox() = default;

void ComboBox::userChoose(int index) {
    getEntries().select(index);
    selectSignal.raise(
        EventArg<ComboBox>(SmartPtr<ComboBox>(this), static_cast<std::uint64_t>(index)));
}

} // namespace Zelk::XUL
