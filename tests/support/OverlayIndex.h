#pragma once

// The overlay folder as the overlay tests write it and read it back: its index document, and
// texts with the folder's path written as "<folder>" so that expectations read the same on
// every machine.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Display name and file name, in index order.
using OverlayEntries = std::vector<std::pair<std::string, std::string>>;

// The index as the framework writes it.
inline std::string overlayIndexOf(const OverlayEntries& entries) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (entries.empty())
        return declaration + "<properties/>\n";
    std::string text = declaration + "<properties>\n";
    for (const auto& [displayName, fileName] : entries)
        text += "  <property key=\"" + displayName + "\" value=\"" + fileName + "\"/>\n";
    return text + "</properties>\n";
}

// `text` with every occurrence of `folder` written as "<folder>".
inline std::string withFolderMarked(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder))
        text.replace(at, folder.size(), "<folder>");
    return text;
}

// A transcript with `folder` written as "<folder>": the transcript writes each "\" of a value
// as "\\".
inline std::string transcriptWithFolderMarked(const std::string& transcript,
                                              const std::string& folder) {
    std::string quoted;
    for (const char c : folder)
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return withFolderMarked(transcript, quoted);
}

} // namespace Testing
