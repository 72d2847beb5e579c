// Reads the input as a string table. Whatever it holds, the table either refuses the file
// with a framework error, adding nothing, or takes its definitions; a text that is no key is
// always given back unchanged.

#include "FuzzFolder.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Services/Resource.h"
#include "zelk/Services/StringTable.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t maxInput = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    const Zelk::String bytes(reinterpret_cast<const char*>(data), size);
    Zelk::Services::StringTable table;
    try {
        table.addDefinitions(Zelk::makeCounted<Zelk::Services::Resource>(
            Zelk::String("chrome://base/locale/fuzzed.dtd"), Zelk::File(), true, bytes,
            Zelk::String()));
    } catch (const Zelk::Exception&) {
        if (table.hasDefinitionsFrom("chrome://base/locale/fuzzed.dtd"))
            Fuzzing::fail("a refused table kept its definitions", Zelk::String());
        return 0;
    }
    for (const wchar_t* plain : {L"plain text", L"$IDS_", L"IDS_NONE;", L""})
        if (table.translate(plain) != plain)
            Fuzzing::fail("a text that is no key was changed", Zelk::WString(plain));
    table.translate(L"$IDS_NONE;");
    return 0;
}
