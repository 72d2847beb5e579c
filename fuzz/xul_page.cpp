// Reads the input as a page file. Whatever it holds, the loader either refuses it with a
// framework error or builds a page whose index lists each id once, in order, and finds every
// control under its own id.

#include "FuzzFolder.h"
#include "XUL/PageLoader.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/XUL/Visible.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::size_t maxInput = 64 * 1024;

Zelk::Services::Library& library() {
    static Zelk::SmartPtr<Zelk::Services::Library> made(
        new Zelk::Services::Library(Zelk::File(EFFECT_CHROME_ROOT)));
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    Zelk::XUL::PageLoader loader(library(), L"chrome://effect/content/fuzzed.xul");
    Zelk::XUL::PageLoader::IdIndex ids;
    Zelk::SmartPtr<Zelk::XUL::Visible> root;
    try {
        root = loader.parse(std::string_view(reinterpret_cast<const char*>(data), size),
                            Zelk::XUL::PageLoader::Root::any, ids);
    } catch (const Zelk::Exception&) {
        return 0;
    }
    if (!root)
        Fuzzing::fail("a page was accepted without a root", Zelk::String());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0 && !(ids[i - 1].first < ids[i].first))
            Fuzzing::fail("the id index is not sorted or repeats an id",
                          Zelk::WString(ids[i].first));
        if (Zelk::XUL::PageLoader::find(ids, ids[i].first) != ids[i].second)
            Fuzzing::fail("a control is not found under its id", Zelk::WString(ids[i].first));
    }
    return 0;
}
