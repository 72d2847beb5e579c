#include "zelk/XUL/DefaultListItem.h"

namespace Zelk::XUL {

DefaultListItem::DefaultListItem()
    : ListItem(WString(), WString(), SmartPtr<Image>()) {}

DefaultListItem::DefaultListItem(WString label, WString value)
    : ListItem(std::move(label), std::move(value), SmartPtr<Image>()) {}

DefaultListItem::DefaultListItem(SmartPtr<Image> image, WString value)
    : ListItem(WString(), std::move(value), std::move(image)) {}

DefaultListItem::DefaultListItem(const DefaultListItem& other) = default;

DefaultListItem::DefaultListItem(DefaultListItem&& other) noexcept = default;

DefaultListItem& DefaultListItem::operator=(const DefaultListItem& other) = default;

DefaultListItem& DefaultListItem::operator=(DefaultListItem&& other) noexcept = default;

DefaultListItem::~DefaultListItem() = default;

void DefaultListItem::setTextColour(Colour colour) {
    textColour = colour;
    textColoured = true;
}

} // namespace Zelk::XUL
