/*
 * Decides whether a stored overlay setting can stay, needs a new text or has to be emptied. Both
 * forms test the recorded path on disk first; only on a miss is it cut to its base name and looked
 * up in the overlay folder. The disk is only read here, and sending the result is left to the
 * caller.
 */
#include "common/OverlaySource.h"

#include "zelk/File.h"
#include "zelk/Text.h"

#include <string_view>

namespace {

template <class Text>
bool isPlainName(const Text& name) {
    using Char = typename Text::value_type;
    // Built from a count and a character, "." and ".." compare in narrow and wide text alike.
    if (name.empty() || name == Text(1, Char('.')) || name == Text(2, Char('.')))
        return false;
    for (const Char c : name) {
        if (c == Char('\\') || c == Char('/') || c == Char(':'))
            return false;
    }
    return true;
}

// A folder of that name, or a device, is never an overlay.
bool isRegularFile(const Zelk::File& file) {
    return file.exists() && !file.isDirectory();
}

// The path of the file in the overlay folder under the plain name of `path`; empty when the
// name is not plain or no such file is there.
Zelk::String foundInFolder(const Zelk::String& path, const Zelk::String& folder) {
    const Zelk::String name = baseNameOf(path);
    // The base name of "C:a.pdf" is the whole text, since it has no separator; the ":" makes the
    // name check refuse it before the join.
    if (folder.empty() || !isPlainFileName(name))
        return Zelk::String();
    const Zelk::File file = Zelk::File(folder) / name;
    return isRegularFile(file) ? file.getNarrowPath() : Zelk::String();
}

OverlaySourceRepair repairSingle(const Zelk::String& source, const Zelk::String& folder) {
    if (isRegularFile(Zelk::File(source)))
        return {OverlaySourceRepair::Outcome::inPlace, Zelk::String()};
    Zelk::String found = foundInFolder(source, folder);
    if (found.empty())
        return {OverlaySourceRepair::Outcome::lost, Zelk::String()};
    return {OverlaySourceRepair::Outcome::repaired, std::move(found)};
}

OverlaySourceRepair repairMultiple(const Zelk::String& source, const Zelk::String& folder) {
    Zelk::String rebuilt;
    bool survived = false;
    for (const Zelk::String& record : Zelk::split(source, "$")) {
        const std::size_t mark = record.find(';');
        // Skips a piece without ";", such as an empty one after a final "$"; if it held text, the
        // rebuilt setting differs from the source and counts as repaired.
        if (mark == Zelk::String::npos)
            continue;
        const Zelk::String path = record.substr(0, mark);
        const Zelk::String occurrence = record.substr(mark + 1);
        Zelk::String kept = isRegularFile(Zelk::File(path)) ? path : foundInFolder(path, folder);
        if (kept.empty())
            continue;
        survived = true;
        rebuilt += kept + ";" + occurrence + "$";
    }
    if (!survived)
        return {OverlaySourceRepair::Outcome::lost, Zelk::String()};
    // Comparing whole texts catches every kind of change at once: "a.pdf;1" with its file present
    // is rebuilt as "a.pdf;1$" and so is repaired.
    if (rebuilt == source)
        return {OverlaySourceRepair::Outcome::inPlace, Zelk::String()};
    return {OverlaySourceRepair::Outcome::repaired, std::move(rebuilt)};
}

} // namespace

bool isPlainFileName(const Zelk::String& name) {
    return isPlainName(name);
}

bool isPlainFileName(const Zelk::WString& name) {
    return isPlainName(name);
}

Zelk::String baseNameOf(const Zelk::String& path) {
    const std::size_t last = path.find_last_of("\\/");
    // A path that ends in a separator gives an empty name, which isPlainFileName refuses.
    return last == Zelk::String::npos ? path : path.substr(last + 1);
}

OverlaySourceRepair repairOverlaySource(const Zelk::String& source, const Zelk::String& folder,
                                        OverlaySourceForm form) {
    if (source.empty())
        return {};
    return form == OverlaySourceForm::multiple ? repairMultiple(source, folder)
                                               : repairSingle(source, folder);
}
