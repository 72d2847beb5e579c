// Loads the input as a property document. Whatever loads must be well-formed for a second
// reader, and save, load again and save into the same bytes; whatever is refused must be
// refused with a framework error.

#include "SecondOpinion.h"
#include "zelk/Exception.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/MemoryBackingStoreIO.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using Zelk::PropertyManager;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Services::MemoryBackingStoreIO;

namespace {

[[noreturn]] void fail(const char* what, const String& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

SmartPtr<MemoryBackingStoreIO> store(String bytes = String()) {
    return SmartPtr<MemoryBackingStoreIO>(new MemoryBackingStoreIO(String("input"), bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PropertyManager properties;
    try {
        properties.load(store(String(reinterpret_cast<const char*>(data), size)));
    } catch (const Zelk::Exception&) {
        if (properties.getRoot().getChildCount() != 0)
            fail("a refused document left records behind", String());
        return 0;
    }
    if (!Fuzz::secondOpinionAccepts(std::string_view(reinterpret_cast<const char*>(data), size)))
        fail("accepted a document that libxml2 finds malformed", String());
    const auto first = store();
    const auto second = store();
    try {
        properties.save(first);
        PropertyManager again;
        again.load(first);
        again.save(second);
    } catch (const Zelk::Exception& error) {
        // Escapes may make the saved document larger than the cap; nothing else may fail.
        if (size < 1024 * 1024)
            fail("a loaded document did not save and load again", String(error.what()));
        return 0;
    }
    if (first->getBytes() != second->getBytes())
        fail("save, load and save changed the document", first->getBytes());
    return 0;
}
