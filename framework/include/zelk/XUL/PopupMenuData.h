#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"

#include <utility>

namespace Zelk::XUL {

// The entries of a popup menu, each a label and a value. Its dynamic type is
// DefaultPopupMenuData.
class ZELK_CORE_API PopupMenuData : public RefCount {
public:
    ~PopupMenuData() override;

    int getCount() const noexcept { return static_cast<int>(entries.size()); }
    // Kept raw, as list labels are. Empty for an index outside the menu.
    WString getLabel(int index) const;
    // Empty for an index outside the menu.
    WString getValue(int index) const;

protected:
    PopupMenuData();

    Vector<std::pair<WString, WString>>& getEntries() noexcept { return entries; }

private:
    Vector<std::pair<WString, WString>> entries;
};

} // namespace Zelk::XUL
