#pragma once

#include "support/TemporaryFolder.h"

#include <filesystem>
#include <set>
#include <string>

namespace Testing {

// Every file and folder below the folder, as relative paths with "/", sorted, one a line:
// what a test compares to show that nothing else was written or deleted.
inline std::string listing(const TemporaryFolder& folder) {
    const std::filesystem::path root = folder.getPath();
    std::set<std::string> names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root))
        names.insert(std::filesystem::relative(item.path(), root).generic_string());
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

} // namespace Testing
