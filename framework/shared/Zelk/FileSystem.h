#pragma once

// The core library's one place of file-system calls. Everything above it speaks Zelk::File.
// Shared by the framework's libraries (and their tests) only: the plug-in never sees this
// header and reaches files through Zelk::File and the services.

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Zelk::FileSystem {

ZELK_CORE_API std::filesystem::path nativePath(const File& file);

ZELK_CORE_API bool exists(const File& file);
ZELK_CORE_API bool isDirectory(const File& file);
ZELK_CORE_API bool isLink(const File& file);
ZELK_CORE_API bool makeDirectories(const File& folder);
ZELK_CORE_API bool remove(const File& file);
ZELK_CORE_API bool rename(const File& from, const File& to);

// The whole file. Throws FileError naming the file and the reason when it cannot be read,
// FormatError when it is larger than `maxBytes`.
ZELK_CORE_API String readFile(const File& file, std::size_t maxBytes);

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk and renames it
// over `file`, so that readers see the old content or the new one, never a mixture. Throws
// FileError naming the file and the reason; `file` is then untouched and no temporary file
// is left behind.
ZELK_CORE_API void writeFileAtomically(const File& file, std::string_view bytes);

// For tests: the next atomic write stops with an error after `bytes` bytes, as a full disk
// would stop it.
ZELK_CORE_API void failNextWriteAfter(std::size_t bytes);

// For tests: the next `count` atomic writes of files under `folder` (at any depth) fail as a
// full disk fails them, leaving the file as it was. A later call for the same folder replaces
// its count; zero ends it.
ZELK_CORE_API void failNextWritesUnder(const File& folder, std::size_t count);

// For tests: while set, every change under `folder` (a write, a removal, a rename from or to
// a file in it, a new folder) fails as it does in a folder the user may not write to.
ZELK_CORE_API void setReadOnlyFolder(const File& folder, bool readOnly);

// For tests: ends every injected failure of the three functions above.
ZELK_CORE_API void clearInjectedFailures();

} // namespace Zelk::FileSystem
