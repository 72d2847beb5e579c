#pragma once

// Security-pattern style files for the tests of the file and of the editor's import: the
// writer's layout around any name and fields, and the nesting that the reader's cap refuses.

#include <cstddef>
#include <string>

namespace Testing {

// A file as the writer lays it out, with the name (as the file spells it) and the children of
// "Value" given as text.
inline std::string styleFile(const std::string& name, const std::string& fields) {
    return "<?xml version=\"1.0\"?>\r\n<HSPexp>\r\n  <HSPfile>\r\n    <StyleName>" + name +
           "</StyleName>\r\n    <Value>\r\n" + fields +
           "    </Value>\r\n  </HSPfile>\r\n</HSPexp>\r\n";
}

// `depth` elements "d", each inside the one before.
inline std::string nestedElements(std::size_t depth) {
    std::string open, close;
    for (std::size_t level = 0; level < depth; ++level) {
        open += "<d>";
        close += "</d>";
    }
    return open + close;
}

} // namespace Testing
