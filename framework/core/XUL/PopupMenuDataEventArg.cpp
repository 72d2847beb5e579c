#include "zelk/XUL/PopupMenuDataEventArg.h"

#include "zelk/XUL/StaticImage.h"

namespace Zelk::XUL {

PopupMenuDataEventArg::PopupMenuDataEventArg(SmartPtr<StaticImage> source,
                                             SmartPtr<PopupMenuData> data, int index)
    : source(std::move(source))
    , data(std::move(data))
    , index(index) {}

PopupMenuDataEventArg::PopupMenuDataEventArg(const PopupMenuDataEventArg& other)
    : Base()
    , source(other.source)
    , data(other.data)
    , index(other.index) {}

PopupMenuDataEventArg& PopupMenuDataEventArg::operator=(const PopupMenuDataEventArg& other) {
    source = other.source;
    data = other.data;
    index = other.index;
    return *this;
}

PopupMenuDataEventArg::~PopupMenuDataEventArg() = default;

StaticImage* PopupMenuDataEventArg::getSource() const noexcept {
    return source.get();
}

} // namespace Zelk::XUL
