#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/ListData.h"

namespace Zelk::XUL {

// The framework's list data: ListData with the changes a plug-in makes.
//
// Selection across changes: appending never moves it; removing the selected entry leaves
// nothing selected (-1); removing an entry before it keeps the same entry selected (its index
// drops by one); hiding the selected entry keeps it selected.
class ZELK_CORE_API DefaultListData : public ListData {
public:
    DefaultListData();
    ~DefaultListData() override;

    void pushBack(DefaultListItem item);
    // Makes room for `count` entries in all, so that appending them allocates no more room.
    void reserve(int count);
    // An index outside the list changes nothing and gives false.
    bool removeItem(int index);
    // An index outside the list changes nothing and gives false.
    bool setItemHidden(int index, bool hidden);
    // Removes every entry; nothing is selected afterwards.
    void clear();
    // Keeps the first `kept` entries and puts `entries` after them in place of the rest. All
    // or nothing: a refused allocation throws std::bad_alloc and leaves the list as it was.
    // A selection among the replaced entries is cleared.
    void replaceAfter(int kept, Vector<DefaultListItem> entries);
};

} // namespace Zelk::XUL
