#include "zelk/XUL/ListItem.h"

namespace Zelk::XUL {

ListItem::ListItem(WString label, WString value, SmartPtr<Image> image)
    : label(std::move(label))
    , value(std::move(value))
    , image(std::move(image)) {}

ListItem::ListItem(const ListItem& other)
    : Base()
    , label(other.label)
    , value(other.value)
    , image(other.image)
    , hidden(other.hidden) {}

ListItem::ListItem(ListItem&& other) noexcept
    : Base()
    , label(std::move(other.label))
    , value(std::move(other.value))
    , image(std::move(other.image))
    , hidden(other.hidden) {}

ListItem& ListItem::operator=(ListItem&& other) noexcept {
    label = std::move(other.label);
    value = std::move(other.value);
    image = std::move(other.image);
    hidden = other.hidden;
    return *this;
}

ListItem& ListItem::operator=(const ListItem& other) {
    label = other.label;
    value = other.value;
    image = other.image;
    hidden = other.hidden;
    return *this;
}

ListItem::~ListItem() = default;

} // namespace Zelk::XUL
