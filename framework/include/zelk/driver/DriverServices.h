#pragma once

// Free services of the driver library. The overlay folder and the user folder come from the
// host; texts and fonts from the installed DriverEnvironment.

#include "zelk/Export.h"
#include "zelk/Image.h"
#include "zelk/Property.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

class UIHost;

ZELK_DRIVER_API Zelk::WString getOverlayFolder(UIHost& host);

// Writes the security-pattern data file of a style record, atomically; an empty `path` puts
// it into the pattern folder of the user folder. Returns the path written, empty when
// nothing was written.
ZELK_DRIVER_API Zelk::WString createOPSFile(UIHost& host, Zelk::Property& record, bool monochrome,
                                            Zelk::WString path);
// Replaces a "$IDS_...;" label of a style record by its translation.
ZELK_DRIVER_API void localizeLabel(Zelk::Property& record,
                                   Zelk::SmartPtr<Zelk::Services::Library> library);

ZELK_DRIVER_API Zelk::WString getTime();
ZELK_DRIVER_API Zelk::WString getDateTime();
ZELK_DRIVER_API Zelk::WString getIPAddress();
ZELK_DRIVER_API Zelk::WString getDomainName();
ZELK_DRIVER_API Zelk::WString getUserName();

// Fills `fonts` with the installed fonts (name -> a description); false when no font list
// can be had.
ZELK_DRIVER_API bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts);

// A `width` x `height` swatch of the colour "#RRGGBB"; an invalid image for any other text.
ZELK_DRIVER_API Zelk::SmartPtr<Zelk::Image>
createColourBitmap(const Zelk::String& colour, int width, int height, const Zelk::String& border);
