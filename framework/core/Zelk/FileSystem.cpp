#include "Zelk/FileSystem.h"

#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Zelk::FileSystem {

namespace {

std::optional<std::size_t> injectedWriteLimit;

// Folders whose writes fail on purpose: a count of failing writes, or all changes while
// read-only. A handful at most, so a list.
struct InjectedFolder {
    WString path;
    std::size_t failingWrites = 0;
    bool readOnly = false;
};
std::vector<InjectedFolder> injectedFolders;

bool isUnder(const File& file, const WString& folder) {
    const WString& path = file.getPath();
    if (folder.empty())
        return false;
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        return path == folder;
    return folder.back() == L'\\' || path[folder.size()] == L'\\';
}

InjectedFolder& injectedFolder(const File& folder) {
    for (InjectedFolder& known : injectedFolders)
        if (known.path == folder.getPath())
            return known;
    injectedFolders.push_back(InjectedFolder{folder.getPath()});
    return injectedFolders.back();
}

bool isReadOnly(const File& file) {
    for (const InjectedFolder& folder : injectedFolders)
        if (folder.readOnly && isUnder(file, folder.path))
            return true;
    return false;
}

// Counts the write down in the first folder holding the file that has failing writes left.
bool takeFailingWrite(const File& file) {
    for (InjectedFolder& folder : injectedFolders) {
        if (folder.failingWrites > 0 && isUnder(file, folder.path)) {
            --folder.failingWrites;
            return true;
        }
    }
    return false;
}
// A name that another user of the folder cannot guess ahead of the save, so that nobody can
// put a link or a file of his own there first; the exclusive open below refuses one anyway.
File temporaryFor(const File& file) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%016llx",
                  static_cast<unsigned long long>(generator()));
    return File(file.getPath() + WString(suffix, suffix + std::strlen(suffix)));
}

// Creates the temporary file, never opening a name that exists (a link included); null with
// errno set when no fresh name could be had. The file is readable and writable as the
// process's defaults allow, or takes the permission bits of the file it will replace.
std::FILE* createTemporary(const File& file, File& temporary) {
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary = temporaryFor(file);
        const auto native = nativePath(temporary);
#if defined(_WIN32)
        const int descriptor = _wopen(native.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                      _S_IREAD | _S_IWRITE);
#else
        const int descriptor =
            ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
#if !defined(_WIN32)
        struct stat replaced {};
        if (::stat(nativePath(file).c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
            ::fchmod(descriptor, replaced.st_mode & 07777);
        std::FILE* stream = ::fdopen(descriptor, "wb");
        if (!stream)
            ::close(descriptor);
#else
        std::FILE* stream = _fdopen(descriptor, "wb");
        if (!stream)
            _close(descriptor);
#endif
        if (!stream)
            remove(temporary);
        return stream;
    }
    errno = EEXIST;
    return nullptr;
}

// Makes the rename itself durable: without it a crash right after the save may bring back
// the old name's content on some file systems.
void syncFolder(const std::filesystem::path& folder) {
#if !defined(_WIN32)
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#else
    (void)folder;
#endif
}

std::string describe(const File& file) {
    const String narrow = file.getNarrowPath();
    return std::string(narrow.begin(), narrow.end());
}

[[noreturn]] void fail(const char* action, const File& file, const std::string& reason) {
    throw FileError(std::string("cannot ") + action + " \"" + describe(file) + "\": " + reason);
}

std::string lastError() {
    return std::strerror(errno);
}

#if defined(_WIN32)
// The C library's number for a failure of a Windows call on `target`.
int windowsErrno(DWORD error, const File& target) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        // Windows refuses a file over a folder as access denied; the folder is the cause.
        return isDirectory(target) ? EISDIR : EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    default:
        return EIO;
    }
}
#endif

} // namespace

std::filesystem::path nativePath(const File& file) {
#if defined(_WIN32)
    return std::filesystem::path(std::wstring(file.getPath().begin(), file.getPath().end()));
#else
    const String native = file.getNativePath();
    return std::filesystem::path(std::string(native.begin(), native.end()));
#endif
}

bool exists(const File& file) {
    if (file.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::exists(nativePath(file), error);
}

bool isDirectory(const File& file) {
    if (file.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::is_directory(nativePath(file), error);
}

bool isLink(const File& file) {
    if (file.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::is_symlink(nativePath(file), error);
}

bool makeDirectories(const File& folder) {
    if (folder.isEmpty())
        return false;
    if (isReadOnly(folder) && !isDirectory(folder))
        return false;
    std::error_code error;
    std::filesystem::create_directories(nativePath(folder), error);
    return isDirectory(folder);
}

bool remove(const File& file) {
    if (file.isEmpty() || isReadOnly(file))
        return false;
    std::error_code error;
    return std::filesystem::remove(nativePath(file), error);
}

bool rename(const File& from, const File& to) {
    if (isReadOnly(from) || isReadOnly(to)) {
        errno = EACCES;
        return false;
    }
#if defined(_WIN32)
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The callers name the cause from errno, which MoveFileExW leaves as it was; without this
    // the report gave whatever an earlier call had left there.
    errno = windowsErrno(GetLastError(), to);
    return false;
#else
    return std::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
#endif
}

String readFile(const File& file, std::size_t maxBytes) {
    const auto native = nativePath(file);
#if defined(_WIN32)
    std::FILE* opened = _wfopen(native.c_str(), L"rb");
#else
    std::FILE* opened = std::fopen(native.c_str(), "rb");
#endif
    if (!opened)
        fail("read", file, lastError());
    // Closed on every way out, also when the text refuses to grow: a file left open stays
    // locked on Windows, and every later save over it fails.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(opened, &std::fclose);
    String bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
        if (got > 0) {
            if (bytes.size() + got > maxBytes)
                throw FormatError("\"" + describe(file) + "\" is larger than " +
                                  std::to_string(maxBytes) + " bytes");
            bytes.append(buffer, got);
        }
        if (got < sizeof buffer) {
            if (std::ferror(stream.get()) != 0)
                fail("read", file, lastError());
            return bytes;
        }
    }
}

void writeFileAtomically(const File& file, std::string_view bytes) {
    if (isReadOnly(file))
        fail("write", file, std::strerror(EACCES));
    if (takeFailingWrite(file))
        fail("write", file, "no space left on the device");
    // Taken before anything is written: once the file is in place, nothing may fail for want
    // of memory and leave the caller believing that the old content stayed.
    const File parent = file.getParent();
    const std::filesystem::path folder =
        parent.isEmpty() ? std::filesystem::path(".") : nativePath(parent);
    File temporary;
    std::FILE* stream = createTemporary(file, temporary);
    if (!stream)
        fail("write", file, lastError());

    std::size_t limit = bytes.size();
    bool injected = false;
    if (injectedWriteLimit) {
        injected = *injectedWriteLimit < limit;
        limit = std::min(limit, *injectedWriteLimit);
        injectedWriteLimit.reset();
    }
    bool ok = std::fwrite(bytes.data(), 1, limit, stream) == limit && !injected;
    std::string reason = injected ? "no space left on the device" : "";
    if (ok && std::fflush(stream) != 0)
        ok = false;
#if defined(_WIN32)
    if (ok && _commit(_fileno(stream)) != 0)
        ok = false;
#else
    if (ok && ::fsync(::fileno(stream)) != 0)
        ok = false;
#endif
    if (!ok && reason.empty())
        reason = lastError();
    if (std::fclose(stream) != 0 && ok) {
        ok = false;
        reason = lastError();
    }
    if (ok && !rename(temporary, file)) {
        ok = false;
        reason = lastError();
    }
    if (!ok) {
        remove(temporary);
        fail("write", file, reason);
    }
    syncFolder(folder);
}

void failNextWriteAfter(std::size_t bytes) {
    injectedWriteLimit = bytes;
}

void failNextWritesUnder(const File& folder, std::size_t count) {
    injectedFolder(folder).failingWrites = count;
}

void setReadOnlyFolder(const File& folder, bool readOnly) {
    injectedFolder(folder).readOnly = readOnly;
}

void clearInjectedFailures() {
    injectedWriteLimit.reset();
    injectedFolders.clear();
}

} // namespace Zelk::FileSystem
