// Reads the input as a font file. Whatever it holds, the reader must end, read only what the
// file has, and give only names that keep its rules.

#include "Driver/FontCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const FontCatalogue::Reader read = [&](std::uint64_t offset, std::size_t length) {
        if (offset > bytes.size())
            return Zelk::String();
        const std::string_view part = bytes.substr(static_cast<std::size_t>(offset), length);
        return Zelk::String(part.begin(), part.end());
    };
    for (const Zelk::WString& name : FontCatalogue::readFamilyNames(read)) {
        if (name.empty() || name.size() > 128 || name[0] == L'.' || name.front() == L' ' ||
            name.back() == L' ') {
            std::fprintf(stderr, "a name that breaks the rules came through\n");
            std::abort();
        }
        for (wchar_t c : name)
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                std::fprintf(stderr, "a control character came through\n");
                std::abort();
            }
    }
    return 0;
}
