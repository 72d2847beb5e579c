#include "zelk/XUL/StaticImage.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

StaticImage::StaticImage(WString id)
    : Visible("image", std::move(id))
    , menu(makeCounted<DefaultPopupMenuData>()) {}

StaticImage::~StaticImage() = default;

void StaticImage::userDrop(SmartPtr<RefCount> data, int sourceIndex) {
    SmartPtr<DragEventArg> drop = makeCounted<DragEventArg>(std::move(data), sourceIndex);
    SmartPtr<StaticImage> self(this);
    dropSignal.raise(drop);
}

void StaticImage::userChoosePopup(int index) {
    popupMenuSignal.raise(PopupMenuDataEventArg(SmartPtr<StaticImage>(this), menu, index));
}

void StaticImage::describeState(String& out) const {
    if (!source.empty())
        StateText::appendTextField(out, "src", source);
    if (image)
        StateText::appendTextField(out, "image", image->getName());
    else
        StateText::appendField(out, "image", std::string_view("none"));
    if (menu->getCount() > 0)
        StateText::appendField(out, "menu", static_cast<long long>(menu->getCount()));
}

} // namespace Zelk::XUL
