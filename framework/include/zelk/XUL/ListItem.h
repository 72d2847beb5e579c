#pragma once

#include "zelk/Base.h"
#include "zelk/Export.h"
#include "zelk/Image.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

namespace Zelk::XUL {

// One entry of a list: what the entry shows (a label, an image or both) and the value it
// stands for. The entries that lists hand out are DefaultListItems.
class ZELK_CORE_API ListItem : public Base {
public:
    ~ListItem() override;

    // Kept raw: a "$IDS_...;" key comes back as the key; it is translated only when drawn.
    const WString& getLabel() const noexcept { return label; }
    const WString& getValue() const noexcept { return value; }
    // Empty when the entry shows no image.
    const SmartPtr<Image>& getImage() const noexcept { return image; }
    // A hidden entry is not shown to the user, who cannot choose it; it still counts, keeps
    // its index and can be selected from code.
    bool isHidden() const noexcept { return hidden; }

    void setLabel(WString text) { label = std::move(text); }
    void setValue(WString text) { value = std::move(text); }
    void setImage(SmartPtr<Image> picture) { image = std::move(picture); }

protected:
    ListItem(WString label, WString value, SmartPtr<Image> image);
    ListItem(const ListItem& other);
    ListItem(ListItem&& other) noexcept;
    ListItem& operator=(const ListItem& other);
    ListItem& operator=(ListItem&& other) noexcept;

    void storeHidden(bool state) noexcept { hidden = state; }

private:
    WString label;
    WString value;
    SmartPtr<Image> image;
    bool hidden = false;
};

} // namespace Zelk::XUL
