#pragma once

#include "zelk/Colour.h"
#include "zelk/Export.h"
#include "zelk/Image.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/ListItem.h"

namespace Zelk::XUL {

// The list entry of the framework's lists; a copy is a separate entry.
class ZELK_CORE_API DefaultListItem : public ListItem {
public:
    DefaultListItem();
    DefaultListItem(WString label, WString value);
    DefaultListItem(SmartPtr<Image> image, WString value);
    DefaultListItem(const DefaultListItem& other);
    DefaultListItem(DefaultListItem&& other) noexcept;
    DefaultListItem& operator=(const DefaultListItem& other);
    DefaultListItem& operator=(DefaultListItem&& other) noexcept;
    ~DefaultListItem() override;

    void setHidden(bool hidden) noexcept { storeHidden(hidden); }
    // The colour of the label; an entry without one is drawn in the list's colour.
    void setTextColour(Colour colour);
    const Colour& getTextColour() const noexcept { return textColour; }
    bool hasTextColour() const noexcept { return textColoured; }

private:
    Colour textColour;
    bool textColoured = false;
};

} // namespace Zelk::XUL
