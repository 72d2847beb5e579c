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

// The folder of stored overlays, as the host names it (UIHost::getOverlayFolderPath).
ZELK_DRIVER_API Zelk::WString getOverlayFolder(UIHost& host);

// Writes the security-pattern data file of a style record, atomically, and returns the path
// written; empty when nothing was written, and then no file was changed.
//
// With an empty `path` the file is "<user folder>\patterns\<style id>.ops", the user folder
// being the host property "zelkframe.user.path" and the style id the record's key; the
// pattern folder is created when missing. A style id that would not make a plain file name
// there (a separator, "..", a drive, a device name, nothing at all) writes nothing, so that
// no record reaches outside the pattern folder. A given `path` must name a ".ops" file
// without ".." in it, in a folder that exists (or in the pattern folder, which is created);
// the file is written there.
//
// The file is a property document of these records, in this order: "format"
// (patternFormat), "version" (patternVersion), "style" (the id), "label", "colour" ("colour" or
// "monochrome" by `monochrome`), "string1" to "string3" (each with "kind", one of "None", "Text",
// "DateTime", "IPAddress", "Domain", "UserName", and "text"), "font", "size", "position",
// "angle", "repeat", "stringOnly", "pattern", "density", "effect" ("string" or
// "background"), "visibleDotDensity" and "invisibleDotDensity". Values are those of the
// record as the security-pattern editor reads them: a kind index picks the kind word in the
// editor's order (an unknown one keeps the record's text as "Text"), the texts of the
// date-and-time, address, domain and user kinds are taken now, a missing or "0" font is
// "Arial", a size outside 48..300 is 100, an angle outside -180..180 is 0, a dot density
// outside -3..3 is 0, an index below 0 is 0, "repeat" and "stringOnly" are "true" only for
// "true", and "effect" is "string" only for "0". An invalid record writes nothing.
ZELK_DRIVER_API Zelk::WString createOPSFile(UIHost& host, Zelk::Property& record, bool monochrome,
                                            Zelk::WString path);

// The folder createOPSFile writes into when it is given no path: "<user folder>\patterns".
// Empty when the host names no user folder.
ZELK_DRIVER_API Zelk::WString getPatternFolder(UIHost& host);
// True when `path` names a plain ".ops" file directly inside the pattern folder: the only
// files that the plug-in and the editor may write or delete on the word of a record, a
// profile or a Print Ticket alone.
ZELK_DRIVER_API bool isInPatternFolder(UIHost& host, const Zelk::WString& path);
inline constexpr const char* patternFormat = "ZelkSecurityPattern";
inline constexpr int patternVersion = 1;

// Replaces a "$IDS_...;" label of a style record by its translation in the library's string
// table; any other label, an unknown key, an invalid record or no library leave the record
// as it is. A record without a label gets none.
ZELK_DRIVER_API void localizeLabel(Zelk::Property& record,
                                   Zelk::SmartPtr<Zelk::Services::Library> library);

ZELK_DRIVER_API Zelk::WString getTime();
ZELK_DRIVER_API Zelk::WString getDateTime();
ZELK_DRIVER_API Zelk::WString getIPAddress();
ZELK_DRIVER_API Zelk::WString getDomainName();
ZELK_DRIVER_API Zelk::WString getUserName();

// Fills `fonts` with the installed fonts (name -> the path of a file that bears it); false
// when no font can be found.
ZELK_DRIVER_API bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts);

// A `width` x `height` swatch (a Zelk::BmpImage) filled with the colour "#RRGGBB". Its
// name (Image::getName) is `name`, or the colour text when `name` is empty. For any other
// colour text, or a size outside 1..BmpImage::maxSide, the image is there but invalid.
ZELK_DRIVER_API Zelk::SmartPtr<Zelk::Image>
createColourBitmap(const Zelk::String& colour, int width, int height, const Zelk::String& name);
