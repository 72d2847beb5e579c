#pragma once

#include "zelk/Base.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/PopupMenuData.h"

namespace Zelk::XUL {

class StaticImage;

// The entry the user chose from an image's popup menu. Passed by value: a copy shares the
// menu and the image with the original.
class ZELK_CORE_API PopupMenuDataEventArg : public virtual Base {
public:
    PopupMenuDataEventArg(SmartPtr<StaticImage> source, SmartPtr<PopupMenuData> data, int index);
    PopupMenuDataEventArg(const PopupMenuDataEventArg& other);
    PopupMenuDataEventArg& operator=(const PopupMenuDataEventArg& other);
    ~PopupMenuDataEventArg() override;

    // The whole menu; cast it to DefaultPopupMenuData.
    const SmartPtr<PopupMenuData>& getData() const noexcept { return data; }
    // The chosen entry's index in getData.
    int getIndex() const noexcept { return index; }
    StaticImage* getSource() const noexcept;

private:
    SmartPtr<StaticImage> source;
    SmartPtr<PopupMenuData> data;
    int index;
};

} // namespace Zelk::XUL
