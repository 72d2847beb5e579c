#pragma once

// The core library's one place of file-system calls. Everything above it speaks Zelk::File.

#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Zelk::FileSystem {

std::filesystem::path nativePath(const File& file);

bool exists(const File& file);
bool isDirectory(const File& file);
bool makeDirectories(const File& folder);
bool remove(const File& file);
bool rename(const File& from, const File& to);

// The whole file. Throws FileError naming the file and the reason when it cannot be read,
// FormatError when it is larger than `maxBytes`.
String readFile(const File& file, std::size_t maxBytes);

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk and renames it
// over `file`, so that readers see the old content or the new one, never a mixture. Throws
// FileError naming the file and the reason; `file` is then untouched and no temporary file
// is left behind.
void writeFileAtomically(const File& file, std::string_view bytes);

// For tests: the next atomic write stops with an error after `bytes` bytes, as a full disk
// would stop it.
void failNextWriteAfter(std::size_t bytes);

} // namespace Zelk::FileSystem
