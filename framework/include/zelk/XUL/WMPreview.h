#pragma once

#include "zelk/Colour.h"
#include "zelk/Export.h"
#include "zelk/Image.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// The live preview of a watermark or security pattern. Headless it draws nothing and keeps
// every value exactly as it was given, so a test reads back what the plug-in showed.
class ZELK_CORE_API WMPreview : public Visible {
public:
    // Until set: empty texts, size 0, not bold or italic, angle 0, no repeat, black, no
    // image, opacity 1.
    explicit WMPreview(WString id);
    ~WMPreview() override;

    // Lines are separated by "\n".
    void setText(WString value) { text = std::move(value); }
    void setFont(WString name) { font = std::move(name); }
    void setFontSize(double size) noexcept { fontSize = size; }
    void setBold(bool on) noexcept { bold = on; }
    void setItalic(bool on) noexcept { italic = on; }
    // A watermark position such as "UL" .. "LR", or a security-pattern position value.
    void setPositionCode(String code) { positionCode = std::move(code); }
    // Degrees counter-clockwise, 0 to 359.
    void setAngle(int degrees) noexcept { angle = degrees; }
    void setRepeat(bool on) noexcept { repeat = on; }
    void setColour(const Colour& value) { colour = value; }
    void setImage(SmartPtr<Image> picture) { image = std::move(picture); }
    // 0 (invisible) to 1 (opaque).
    void setOpacity(double value) noexcept { opacity = value; }

    const WString& getText() const noexcept { return text; }
    const WString& getFont() const noexcept { return font; }
    double getFontSize() const noexcept { return fontSize; }
    bool isBold() const noexcept { return bold; }
    bool isItalic() const noexcept { return italic; }
    const String& getPositionCode() const noexcept { return positionCode; }
    int getAngle() const noexcept { return angle; }
    bool isRepeat() const noexcept { return repeat; }
    const Colour& getColour() const noexcept { return colour; }
    const SmartPtr<Image>& getImage() const noexcept { return image; }
    double getOpacity() const noexcept { return opacity; }

protected:
    void describeState(String& out) const override;

private:
    WString text;
    WString font;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    String positionCode;
    int angle = 0;
    bool repeat = false;
    Colour colour;
    SmartPtr<Image> image;
    double opacity = 1;
};

} // namespace Zelk::XUL
