#pragma once

#include "support/TemporaryFolder.h"

#include <string>
#include <vector>

namespace Testing {

// A copy of a whole chrome root in a temporary folder, for tests that run the real pages
// with one change: a control dropped, a page or a default list replaced. The copy goes with
// the object.
class ChromeCopy {
public:
    explicit ChromeCopy(const std::string& sourceRoot);

    // The copy's root, to give the host before it loads the module.
    std::string getRoot() const;
    // Removes every line of the file at `path` (such as "effect/content/tab_effect.xul")
    // that gives one of `ids` as its id attribute; the pages keep one control per line.
    void dropIds(const std::string& path, const std::vector<std::string>& ids) const;
    // Replaces the file at `path`, or adds it.
    void write(const std::string& path, const std::string& text) const;

private:
    TemporaryFolder folder;
};

} // namespace Testing
