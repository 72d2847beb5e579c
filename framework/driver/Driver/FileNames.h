#pragma once

// Rules for the file names that the driver library chooses or accepts inside a folder it
// owns (overlay files, pattern data files), so that a name read from a document or made from
// a record can never reach a file outside that folder or a device.

#include "zelk/Export.h"
#include "zelk/String.h"

#include <string_view>

namespace FileNames {

// True for a name that stands for one file right inside a folder on every platform: 1 to 128
// characters, no separator, no drive colon, no "..", no control character, none of the
// characters Windows refuses in names (< > " | ? *), no blank or dot at its end, and not a
// device name of Windows (CON, NUL, COM1, ...), with or without an extension.
ZELK_DRIVER_API bool isPlainFileName(std::wstring_view name);

// True when `name` ends with `extension` (".opa"), letters compared without case, and has
// something before it.
ZELK_DRIVER_API bool hasExtension(std::wstring_view name, std::wstring_view extension);

// Names compared as the file systems of both platforms may compare them: ASCII letters
// without case.
ZELK_DRIVER_API bool isSameName(std::wstring_view a, std::wstring_view b);

} // namespace FileNames
