#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/ListItem.h"

#include <memory>

namespace Zelk::XUL {

// The entries of a combo box or list box and which one is selected. Its dynamic type is
// DefaultListData, which adds the changes.
//
// Rules at the edges:
// - getCount counts hidden entries; indices count them too.
// - Nothing selected: getSelectedIndex is -1 and getSelectedItem the list's null item.
// - getItem outside the list gives the null item as well: empty label and value, no image,
//   not hidden. It is a fresh blank each time it is handed out; what is written to it is lost.
// - A reference from getItem stays valid until that entry is removed or the list destroyed;
//   appending entries does not move the others.
// - Selecting from code (select, selectValue) raises no select signal; the control shows the
//   new selection.
class ZELK_CORE_API ListData : public RefCount {
public:
    ~ListData() override;

    ListItem& getItem(int index);
    const ListItem& getItem(int index) const;
    int getCount() const noexcept { return static_cast<int>(items.size()); }
    int getSelectedIndex() const noexcept { return selected; }
    ListItem& getSelectedItem() { return getItem(selected); }
    const ListItem& getSelectedItem() const { return getItem(selected); }

    // -1 clears the selection. Any other index outside the list changes nothing and gives
    // false. A hidden entry can be selected.
    bool select(int index);
    // Selects the first entry, hidden ones included, whose value equals `value`. Throws
    // KeyError when no entry holds it; the selection is then unchanged.
    void selectValue(const WString& value);
    // The index of the first entry holding `value`; -1 when none does.
    int findValue(const WString& value) const noexcept;

protected:
    ListData();

    using Items = Vector<std::unique_ptr<DefaultListItem>>;
    Items& getItems() noexcept { return items; }
    void storeSelected(int index) noexcept { selected = index; }

private:
    Items items;
    int selected = -1;
    mutable DefaultListItem nullItem;
};

} // namespace Zelk::XUL
