#include "zelk/XUL/ListData.h"

#include "XUL/Message.h"
#include "zelk/XUL/KeyError.h"

namespace Zelk::XUL {

ListData::ListData() = default;

ListData::~ListData() = default;

ListItem& ListData::getItem(int index) {
    if (index < 0 || index >= getCount()) {
        nullItem = DefaultListItem();
        return nullItem;
    }
    return *items[static_cast<std::size_t>(index)];
}

const ListItem& ListData::getItem(int index) const {
    if (index < 0 || index >= getCount()) {
        nullItem = DefaultListItem();
        return nullItem;
    }
    return *items[static_cast<std::size_t>(index)];
}

bool ListData::select(int index) {
    if (index < -1 || index >= getCount())
        return false;
    selected = index;
    return true;
}

void ListData::selectValue(const WString& value) {
    const int index = findValue(value);
    if (index < 0)
        throw KeyError("no list entry holds the value " +
                       Message::quoted(std::wstring_view(value.data(), value.size())));
    selected = index;
}

int ListData::findValue(const WString& value) const noexcept {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->getValue() == value)
            return static_cast<int>(i);
    return -1;
}

} // namespace Zelk::XUL
