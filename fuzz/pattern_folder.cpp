// The test of a path from a Print Ticket or a profile against the pattern folder, on any text
// or any name after the folder, and the pattern file written at a path it lets through. A path
// it takes must name a plain ".ops" file right inside the folder, and the file must land
// exactly there.

#include "FuzzFolder.h"
#include "support/BareHost.h"
#include "zelk/File.h"
#include "zelk/Property.h"
#include "zelk/Text.h"
#include "zelk/driver/DriverServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Fuzzing::fail;

// Made once per process and left for the system's temporary folder to clear: libFuzzer ends
// the process without running destructors.
Testing::BareHost& host() {
    static Testing::BareHost made(
        [] {
            const auto root = Fuzzing::processFolder("zelk-fuzz-patterns");
            std::filesystem::create_directories(root / "patterns");
            return root;
        }(),
        EFFECT_CHROME_ROOT);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // An odd first byte puts the rest after the pattern folder, so that the names inside it
    // are reached as often as paths of every other kind.
    const Zelk::String rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Zelk::String text =
        data[0] % 2 ? Zelk::toNarrow(getPatternFolder(host())) + "\\" + rest : rest;
    const Zelk::WString path = Zelk::toWide(text);
    if (!isInPatternFolder(host(), path))
        return 0;
    const Zelk::File file(path);
    const Zelk::File folder(getPatternFolder(host()));
    if (!(file.getParent() == folder))
        fail("a path outside the pattern folder was taken", text);
    Zelk::Property list;
    Zelk::Property& style = list["S"];
    style["label"] = Zelk::Value("fuzz");
    const Zelk::WString written = createOPSFile(host(), style, true, path);
    if (!written.empty() && !(Zelk::File(written).getParent() == folder))
        fail("a pattern file was written outside the pattern folder", Zelk::toNarrow(written));
    if (!written.empty())
        Zelk::File(written).remove();
    return 0;
}
