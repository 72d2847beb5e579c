// Loads the input as the overlay index of a folder. Whatever the file holds, the list may
// name only plain ".opa" files right inside the folder, each once, with unique non-empty
// display names and at most OverlayList::maxEntries of them; and cleaning the index must
// leave a file that loads into the same list.

#include "FuzzFolder.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/driver/OverlayList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using Fuzzing::fail;

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        const auto root = Fuzzing::processFolder("zelk-fuzz-overlay-index");
        std::filesystem::create_directories(root);
        return root;
    }();
    return made;
}

bool isPlain(const Zelk::WString& name) {
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"\\/:") == Zelk::WString::npos && name.size() > 4 &&
           name.compare(name.size() - 4, 4, L".opa") == 0;
}

Zelk::Vector<OverlayList::Entry> entriesOf(const OverlayList& list) {
    return Zelk::Vector<OverlayList::Entry>(list.begin(), list.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove(folder() / "overlays.xml.bad");
    std::ofstream(folder() / "overlays.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Zelk::File where(folder().string().c_str());

    OverlayList list(where, false);
    list.load();
    if (list.getCount() > OverlayList::maxEntries)
        fail("too many entries", Zelk::WString());
    std::set<Zelk::WString> names;
    for (const OverlayList::Entry& entry : list) {
        if (entry.displayName.empty() || !names.insert(entry.displayName).second)
            fail("an empty or repeated display name", entry.displayName);
        if (!isPlain(entry.fileName))
            fail("a file name that leaves the folder", entry.fileName);
    }

    const auto loaded = entriesOf(list);
    list.update();
    list.save();
    OverlayList again(where, false);
    again.load();
    const auto reloaded = entriesOf(again);
    if (reloaded.size() != loaded.size())
        fail("the cleaned index lost or gained entries", Zelk::WString());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (reloaded[i].displayName != loaded[i].displayName ||
            reloaded[i].fileName != loaded[i].fileName)
            fail("the cleaned index changed an entry", loaded[i].displayName);
    }
    return 0;
}
