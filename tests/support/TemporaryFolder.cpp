/*
 * Gives a test its own folder on disk and takes it away again. The constructor claims a new
 * randomly named folder, the other methods resolve UTF-8 relative names under it, and the
 * destructor removes the whole tree.
 */
#include "support/TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace Testing {

namespace {

// Goes through u8string so that the framework path gets UTF-8 whatever the system's narrow
// encoding is.
Zelk::File toFile(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return Zelk::File(Zelk::String(text.begin(), text.end()));
}

// Names are UTF-8. A path made from narrow text would read them in the ANSI code page on
// Windows and lose every character outside ASCII.
std::filesystem::path pathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("effect-test-" + std::to_string(random()));
        // create_directory returns true only when it made the folder, so a name already taken,
        // even by a test running in parallel, leads to another number. Other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            native = candidate;
            file = toFile(native);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(native, ignored);
}

Zelk::File TemporaryFolder::operator/(std::string_view relative) const {
    return toFile(native / pathOf(relative));
}

Zelk::File TemporaryFolder::write(std::string_view relative, std::string_view bytes) const {
    const auto path = native / pathOf(relative);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line feeds as given; existing content is replaced.
    std::ofstream stream(path, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a write error to light before the path is returned.
    if (!stream.flush())
        throw std::runtime_error("cannot write " + path.string());
    return toFile(path);
}

std::string TemporaryFolder::read(std::string_view relative) const {
    std::ifstream stream(native / pathOf(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void TemporaryFolder::block(std::string_view relative) const {
    const auto path = native / pathOf(relative);
    std::filesystem::remove(path);
    // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear it.
    // For the same reason a second block without unblock throws at the remove above.
    std::filesystem::create_directories(path / "in the way");
}

void TemporaryFolder::unblock(std::string_view relative) const {
    std::filesystem::remove_all(native / pathOf(relative));
}

} // namespace Testing
