#pragma once

// What the driver library asks of the machine it runs on: the one place of its operating
// system calls for times, network names, the user and the installed fonts. Each answer is
// empty (or none) when the machine cannot give it; nothing here throws for that.

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>
#include <cstdint>

namespace MachineEnvironment {

// The time of day and the date now, in the forms of the user's locale.
Zelk::WString getTime();
Zelk::WString getDate();
// The address of the first network interface that is up and not a loopback: IPv4 before
// IPv6, link-local IPv6 addresses skipped.
Zelk::WString getIPAddress();
// The DNS domain of the machine, as its host name or resolver configuration gives it; never
// asked of the network, so that it cannot stall the page that shows it.
Zelk::WString getDomainName();
Zelk::WString getUserName();

// The folders of installed fonts, the user's own included, whether they exist or not.
ZELK_DRIVER_API Zelk::Vector<Zelk::File> getFontFolders();
// The TrueType and OpenType files (".ttf", ".otf", ".ttc") below the folders, in path
// order, at most `limit`. Links to folders are not followed, and files nested in more than
// seven folders below a font folder are not found, so a looping or hostile tree ends the
// walk early instead of never.
ZELK_DRIVER_API Zelk::Vector<Zelk::File> findFontFiles(const Zelk::Vector<Zelk::File>& folders,
                                                       std::size_t limit);
// Up to `size` bytes of the file from `offset`: fewer at its end, none when it cannot be
// read.
ZELK_DRIVER_API Zelk::String readPart(const Zelk::File& file, std::uint64_t offset,
                                      std::size_t size);

} // namespace MachineEnvironment
