#pragma once

#include "zelk/File.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

// A framework path as the standard library names it, for tests that look at files around the
// framework.
inline std::filesystem::path nativeOf(const Zelk::File& file) {
    return std::filesystem::path(file.getNativePath().c_str());
}

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// when the object goes. Tests that touch the file system work only inside one.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Zelk::File& getFile() const { return file; }
    // The folder as the standard library names it, for tests that set up files around the
    // framework.
    const std::filesystem::path& getPath() const { return native; }
    // A path inside the folder; `relative` uses "/" between its names.
    Zelk::File operator/(std::string_view relative) const;

    // Writes `bytes` to the file at `relative`, creating the folders on the way; returns it.
    Zelk::File write(std::string_view relative, std::string_view bytes) const;
    // The whole content of the file at `relative`; empty when it cannot be read.
    std::string read(std::string_view relative) const;
    // Puts a folder in place of the file at `relative`, so that every save of it fails for
    // any user, root included; `unblock` takes the folder away and leaves no file there.
    void block(std::string_view relative) const;
    void unblock(std::string_view relative) const;

private:
    std::filesystem::path native;
    Zelk::File file;
};

} // namespace Testing
