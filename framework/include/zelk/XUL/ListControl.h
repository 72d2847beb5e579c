#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/ListData.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// What combo boxes and list boxes share: their entries and selection.
class ZELK_CORE_API ListControl : public Visible {
public:
    ~ListControl() override;

    // Never empty; the same object for the control's whole life, of the dynamic type
    // DefaultListData.
    SmartPtr<ListData> getListData() const { return data; }

protected:
    ListControl(const char* kind, WString id);

    DefaultListData& getEntries() const noexcept { return *data; }
    void describeState(String& out) const override;

private:
    SmartPtr<DefaultListData> data;
};

} // namespace Zelk::XUL
