/*
 * Copies a chrome tree into a temporary folder on construction; later edits rewrite files in that
 * folder, so the source root stays as it was.
 */
#include "support/ChromeCopy.h"

#include "support/PlainText.h"

#include <filesystem>

namespace Testing {

namespace {

bool givesOneOf(const std::string& line, const std::vector<std::string>& ids) {
    // The closing quote is part of the match, so dropping "lbl_WM" keeps a line whose id is
    // "lbl_WM2".
    for (const std::string& id : ids)
        if (line.find("id=\"" + id + "\"") != std::string::npos)
            return true;
    return false;
}

} // namespace

ChromeCopy::ChromeCopy(const std::string& sourceRoot) {
    std::filesystem::copy(sourceRoot, getRoot(), std::filesystem::copy_options::recursive);
}

std::string ChromeCopy::getRoot() const {
    return plain(folder.getFile().getNativePath());
}

void ChromeCopy::dropIds(const std::string& path, const std::vector<std::string>& ids) const {
    const std::string text = folder.read(path);
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The newline counts as part of its line, so a dropped line leaves no blank one; an
        // unterminated last line runs to the end.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (!givesOneOf(line, ids))
            kept += line;
        start = end;
    }
    folder.write(path, kept);
}

void ChromeCopy::write(const std::string& path, const std::string& text) const {
    folder.write(path, text);
}

} // namespace Testing
