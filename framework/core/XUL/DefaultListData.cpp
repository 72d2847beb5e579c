#include "zelk/XUL/DefaultListData.h"

#include <algorithm>
#include <new>

namespace Zelk::XUL {

DefaultListData::DefaultListData() = default;

DefaultListData::~DefaultListData() = default;

void DefaultListData::pushBack(DefaultListItem item) {
    // Entries live on the framework heap, whose refusal yields null instead of throwing.
    std::unique_ptr<DefaultListItem> entry(new DefaultListItem(std::move(item)));
    if (!entry)
        throw std::bad_alloc();
    getItems().push_back(std::move(entry));
}

void DefaultListData::reserve(int count) {
    if (count > 0)
        getItems().reserve(static_cast<std::size_t>(count));
}

bool DefaultListData::removeItem(int index) {
    if (index < 0 || index >= getCount())
        return false;
    Items& items = getItems();
    items.erase(items.begin() + index);
    const int selected = getSelectedIndex();
    if (selected == index)
        storeSelected(-1);
    else if (selected > index)
        storeSelected(selected - 1);
    return true;
}

bool DefaultListData::setItemHidden(int index, bool hidden) {
    if (index < 0 || index >= getCount())
        return false;
    getItems()[static_cast<std::size_t>(index)]->setHidden(hidden);
    return true;
}

// Every new entry and the room for them are made before the first old entry goes, so that a
// refusal never leaves the list half filled.
void DefaultListData::replaceAfter(int kept, Vector<DefaultListItem> entries) {
    const std::size_t keep = static_cast<std::size_t>(std::clamp(kept, 0, getCount()));
    Items replacement;
    replacement.reserve(keep + entries.size());
    replacement.resize(keep);
    for (DefaultListItem& item : entries) {
        std::unique_ptr<DefaultListItem> entry(new DefaultListItem(std::move(item)));
        if (!entry)
            throw std::bad_alloc();
        replacement.push_back(std::move(entry));
    }
    Items& items = getItems();
    for (std::size_t index = 0; index < keep; ++index)
        replacement[index] = std::move(items[index]);
    items.swap(replacement);
    if (getSelectedIndex() >= static_cast<int>(keep))
        storeSelected(-1);
}

void DefaultListData::clear() {
    getItems().clear();
    storeSelected(-1);
}

} // namespace Zelk::XUL
