#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"
#include "zelk/XUL/PopupMenuData.h"

namespace Zelk::XUL {

// The framework's popup menu entries; a page's menuitem elements fill them.
class ZELK_CORE_API DefaultPopupMenuData : public PopupMenuData {
public:
    DefaultPopupMenuData();
    ~DefaultPopupMenuData() override;

    void addEntry(WString label, WString value);
};

} // namespace Zelk::XUL
