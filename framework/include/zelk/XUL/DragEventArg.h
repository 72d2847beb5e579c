#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"

namespace Zelk::XUL {

// What the user dropped on an image: the dragged data (for a list entry, the entry's image;
// empty when the entry has none) and the index of the entry in the list it came from.
class ZELK_CORE_API DragEventArg : public RefCount {
public:
    DragEventArg(SmartPtr<RefCount> data, int sourceIndex);
    ~DragEventArg() override;

    // Cast it to Zelk::Image; empty when nothing was carried.
    const SmartPtr<RefCount>& getData() const noexcept { return data; }
    // -1 when the data did not come from a list.
    int getSourceIndex() const noexcept { return sourceIndex; }

private:
    SmartPtr<RefCount> data;
    int sourceIndex;
};

} // namespace Zelk::XUL
