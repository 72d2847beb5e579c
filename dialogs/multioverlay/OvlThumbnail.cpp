#include "dialogs/multioverlay/OvlThumbnail.h"

namespace Zelk::XUL {

OvlThumbnail::OvlThumbnail(SmartPtr<StaticImage> imageControl, SmartPtr<Image> blankImage)
    : imageControl(std::move(imageControl))
    , blankImage(std::move(blankImage)) {}

OvlThumbnail::~OvlThumbnail() = default;

void OvlThumbnail::setImage(SmartPtr<Image> image, WString fileName) {
    if (!imageControl || !image)
        return;
    // The name is copied before anything is shown, so that a refused allocation leaves the
    // slot as it was.
    WString path = std::move(fileName);
    imageControl->setImage(std::move(image));
    filled = true;
    imagePath.swap(path);
}

void OvlThumbnail::clear() {
    if (!filled || !imageControl || !blankImage)
        return;
    imageControl->setImage(blankImage);
    filled = false;
    imagePath.clear();
    occurrence.clear();
}

} // namespace Zelk::XUL
