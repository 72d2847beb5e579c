#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

namespace Zelk {

// A path in the framework's text form: "\" and "/" are both accepted as separators and the
// text form joins with "\". The native form (with "/" on POSIX systems) is used only where
// the file system is touched, so paths compare and print the same on every platform.
// Trailing separators are dropped, except the one of a root ("\" or "C:\"); a null text
// gives the empty path.
class ZELK_CORE_API File {
public:
    File() = default;
    explicit File(const String& path);
    explicit File(const WString& path);
    explicit File(const char* path);
    explicit File(const wchar_t* path);

    // Joins with one "\", whatever separators the folder ends with and the name starts with;
    // an empty folder gives the name alone.
    File operator/(const WString& name) const;
    File operator/(const String& name) const;

    operator WString() const { return path; }
    const WString& getPath() const noexcept { return path; }
    String getNarrowPath() const;
    // The path as the operating system spells it (UTF-8 on POSIX systems).
    String getNativePath() const;
    bool isEmpty() const noexcept { return path.empty(); }

    // The last part of the path, after its last separator (the whole path when it has none,
    // empty for a root).
    WString getName() const;
    // Everything before the last separator, or the root when that separator ends the root;
    // empty for a name without a folder and for a root.
    File getParent() const;

    bool exists() const;
    bool isDirectory() const;
    // True for a symbolic link itself, whatever it points at (and whether that exists).
    bool isLink() const;
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    bool makeDirectory() const;
    // Removes a file or an empty folder; true when something was removed.
    bool remove() const;
    // Gives the file the name `target`, replacing a file of that name; true on success.
    bool renameTo(const File& target) const;

    friend bool operator==(const File& a, const File& b) { return a.path == b.path; }

private:
    WString path;
};

ZELK_CORE_API File operator/(const String& folder, const String& name);
ZELK_CORE_API File operator/(const WString& folder, const WString& name);

} // namespace Zelk
