#pragma once

#include "zelk/Export.h"
#include "zelk/Image.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/DefaultPopupMenuData.h"
#include "zelk/XUL/DragEventArg.h"
#include "zelk/XUL/PopupMenuDataEventArg.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A picture on the page. It is a drop target for list entries and may carry a popup menu.
// A drop raises the drop signal and changes nothing itself: the slot decides what the image
// shows. Choosing a popup entry raises the popup-menu signal. setImage from code raises
// nothing.
class ZELK_CORE_API StaticImage : public Visible {
public:
    explicit StaticImage(WString id);
    ~StaticImage() override;

    void setImage(SmartPtr<Image> picture) { image = std::move(picture); }
    // Empty when the image shows nothing (also when the page's src could not be loaded).
    const SmartPtr<Image>& getImage() const noexcept { return image; }
    // The src URL the page gave; empty when none.
    const WString& getSource() const noexcept { return source; }

    // Never empty; without menuitem elements the menu has no entries.
    SmartPtr<PopupMenuData> getPopupMenuData() const { return menu; }

    Signal<SmartPtr<DragEventArg>>& getDropSignal() noexcept { return dropSignal; }
    Signal<PopupMenuDataEventArg>& getPopupMenuSignal() noexcept { return popupMenuSignal; }

protected:
    void describeState(String& out) const override;

private:
    friend class PageLoader;
    friend class User;

    void userDrop(SmartPtr<RefCount> data, int sourceIndex);
    void userChoosePopup(int index);

    SmartPtr<Image> image;
    WString source;
    SmartPtr<DefaultPopupMenuData> menu;
    Signal<SmartPtr<DragEventArg>> dropSignal;
    Signal<PopupMenuDataEventArg> popupMenuSignal;
};

} // namespace Zelk::XUL
