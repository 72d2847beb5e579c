// The check of "OverlaySourceFileName" on any text, in both forms, against an overlay folder
// with a few overlays. Whatever it repairs must name only files right inside that folder or
// paths that the input itself held; an in-place answer must send nothing.

#include "FuzzFolder.h"
#include "common/OverlaySource.h"
#include "zelk/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using Fuzzing::fail;

// Made once per process and left for the system's temporary folder to clear: libFuzzer ends
// the process without running destructors.
const Zelk::String& overlayFolder() {
    static const Zelk::String folder = [] {
        const auto root = Fuzzing::processFolder("zelk-fuzz-overlays");
        std::filesystem::create_directories(root / "Folder.opa");
        for (const char* name : {"OVL00001.opa", "OVL00002.opa", "a;b.opa"})
            std::ofstream(root / name) << "overlay";
        return Zelk::File(root.string().c_str()).getNarrowPath();
    }();
    return folder;
}

// A path of the answer: one that the input held, or a plain name right inside the folder.
void checkPath(const Zelk::String& path, const Zelk::String& input) {
    if (input.find(path) != Zelk::String::npos)
        return;
    const Zelk::String prefix = overlayFolder() + "\\";
    if (path.compare(0, prefix.size(), prefix) != 0 || !isPlainFileName(path.substr(prefix.size())))
        fail("a repaired path leaves the overlay folder", path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto form = data[0] % 2 ? OverlaySourceForm::multiple : OverlaySourceForm::single;
    const Zelk::String source(reinterpret_cast<const char*>(data + 1), size - 1);
    const OverlaySourceRepair repair = repairOverlaySource(source, overlayFolder(), form);
    switch (repair.outcome) {
    case OverlaySourceRepair::Outcome::inPlace:
    case OverlaySourceRepair::Outcome::lost:
        if (!repair.source.empty())
            fail("an answer without a text to send carries one", repair.source);
        return 0;
    case OverlaySourceRepair::Outcome::repaired:
        break;
    }
    if (repair.source == source)
        fail("a repair sends the text unchanged", source);
    if (form == OverlaySourceForm::single) {
        checkPath(repair.source, source);
        return 0;
    }
    std::string_view rest(repair.source.data(), repair.source.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('$');
        if (end == std::string_view::npos)
            fail("a repaired record lacks its final mark", repair.source);
        const std::string_view record = rest.substr(0, end);
        const std::size_t mark = record.find(';');
        if (mark == std::string_view::npos)
            fail("a repaired record lacks its occurrence", repair.source);
        checkPath(Zelk::String(record.substr(0, mark)), source);
        rest.remove_prefix(end + 1);
    }
    return 0;
}
