#include "zelk/XUL/ListControl.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

ListControl::ListControl(const char* kind, WString id)
    : Visible(kind, std::move(id))
    , data(makeCounted<DefaultListData>()) {}

ListControl::~ListControl() = default;

void ListControl::describeState(String& out) const {
    const int selected = data->getSelectedIndex();
    StateText::appendField(out, "selected", static_cast<long long>(selected));
    if (selected >= 0) {
        const ListItem& item = data->getSelectedItem();
        StateText::appendTextField(out, "value", item.getValue());
        StateText::appendTextField(out, "entry", item.getLabel());
    }
    StateText::appendField(out, "entries", static_cast<long long>(data->getCount()));
    int hidden = 0;
    for (int i = 0; i < data->getCount(); ++i)
        if (data->getItem(i).isHidden())
            ++hidden;
    if (hidden > 0)
        StateText::appendField(out, "hiddenEntries", static_cast<long long>(hidden));
}

} // namespace Zelk::XUL
