#include "zelk/XUL/PopupMenuData.h"

namespace Zelk::XUL {

PopupMenuData::PopupMenuData() = default;

PopupMenuData::~PopupMenuData() = default;

WString PopupMenuData::getLabel(int index) const {
    if (index < 0 || index >= getCount())
        return WString();
    return entries[static_cast<std::size_t>(index)].first;
}

WString PopupMenuData::getValue(int index) const {
    if (index < 0 || index >= getCount())
        return WString();
    return entries[static_cast<std::size_t>(index)].second;
}

} // namespace Zelk::XUL
