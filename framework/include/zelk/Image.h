#pragma once

#include "zelk/Colour.h"
#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"

namespace Zelk {

// A picture that a control can show. An image that could not be decoded stays an object
// but reports itself invalid, with no pixels.
class ZELK_CORE_API Image : public RefCount {
public:
    virtual bool isValid() const = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // The colour at (x, y), counted from the top left; black outside the image.
    virtual Colour getPixel(int x, int y) const = 0;
    // A name for transcripts and tests: the resource it came from, or what made it.
    virtual WString getName() const = 0;
};

} // namespace Zelk
