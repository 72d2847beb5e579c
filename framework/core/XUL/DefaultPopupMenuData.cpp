#include "zelk/XUL/DefaultPopupMenuData.h"

namespace Zelk::XUL {

DefaultPopupMenuData::DefaultPopupMenuData() = default;

DefaultPopupMenuData::~DefaultPopupMenuData() = default;

void DefaultPopupMenuData::addEntry(WString label, WString value) {
    getEntries().emplace_back(std::move(label), std::move(value));
}

} // namespace Zelk::XUL
