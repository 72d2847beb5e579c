#pragma once

#include "zelk/Image.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/StaticImage.h"

namespace Zelk::XUL {

// One slot of the multiple-overlay editor: the image control it drives, the overlay file it
// holds and the pages that overlay is printed on (its occurrence).
//
// The occurrence and the file are independent: the editor may give an empty slot an
// occurrence, and a manual slot may hold a file before its page list is typed. Whether the
// slot counts as filled is hasImage alone.
class OvlThumbnail : public RefCount {
public:
    // Shows nothing yet: the control keeps the picture its page gave it until clear.
    OvlThumbnail(SmartPtr<StaticImage> imageControl, SmartPtr<Image> blankImage);
    ~OvlThumbnail() override;

    // Shows `image` and holds `fileName`, keeping the occurrence. Without a control or an
    // image nothing changes.
    void setImage(SmartPtr<Image> image, WString fileName);
    // Shows the blank image and forgets the file and the occurrence. A slot that holds no
    // image, or has no control or blank image, is left as it is, occurrence included.
    void clear();

    bool hasImage() const noexcept { return filled; }
    WString getImagePath() const { return imagePath; }
    WString getOccurrence() const { return occurrence; }
    // Stored as given, with or without an image.
    void setOccurrence(WString text) { occurrence = std::move(text); }

private:
    SmartPtr<StaticImage> imageControl;
    SmartPtr<Image> blankImage;
    bool filled = false;
    WString occurrence;
    WString imagePath;
};

} // namespace Zelk::XUL
