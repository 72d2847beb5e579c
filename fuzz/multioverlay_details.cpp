// Reads the input, as UTF-8, as a stored multiple-overlay description. The reader may ask
// only about plain names; whatever it accepts must hold only listed overlays with pages
// their slots can take, and must read back the same once written again.

#include "dialogs/multioverlay/OvlDetails.h"

#include "zelk/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using Zelk::WString;
using Zelk::XUL::OvlDetails;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Handed to read as its question about a name, so the check for plain names runs at the moment the
// reader asks, even for a description it refuses later.
bool isListed(const WString& name) {
    if (!OvlDetails::isPlainFileName(name) || !OvlDetails::canCarry(name))
        fail("the reader asked about a name that is not plain");
    // The match is exact, so "a.opa" is not listed; the last name takes a letter outside ASCII
    // through the UTF-8 conversion.
    for (const wchar_t* listed : {L"A.opa", L"B.opa", L"LOGO.opa", L"\u00dcber.opa"})
        if (name == listed)
            return true;
    return false;
}

void checkSlots(const OvlDetails::Slots& slots) {
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot) {
        // Slots count from 1 and the array from 0: slot 1 is slots[0]. The check of the pages
        // below takes the number that counts from 1.
        const OvlDetails::Record& record = slots[static_cast<std::size_t>(slot - 1)];
        if (record.file.empty()) {
            if (!record.occurrence.empty())
                fail("an empty slot kept an occurrence");
            continue;
        }
        if (!isListed(record.file))
            fail("a slot holds an overlay that is not listed");
        if (!OvlDetails::isValidOccurrence(slot, record.occurrence))
            fail("a slot holds pages it cannot take");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WString description =
        Zelk::toWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto slots = OvlDetails::read(description, isListed);
    if (!slots)
        return 0;
    // The cap is held against the wide characters left after the conversion, not against the bytes
    // of the input.
    if (description.size() > OvlDetails::maxLength)
        fail("a description over the cap was read");
    checkSlots(*slots);
    WString written;
    // Empty slots are passed on too, in slot order, because the comparison below goes by index.
    for (const OvlDetails::Record& record : *slots)
        written += OvlDetails::record(record.file, record.occurrence);
    const auto again = OvlDetails::read(written, isListed);
    if (!again)
        fail("a description written from read slots was refused");
    // The slots are compared and not the two texts, since a description may be accepted without
    // being spelled the way record writes it.
    for (std::size_t index = 0; index < slots->size(); ++index)
        if ((*again)[index].file != (*slots)[index].file ||
            (*again)[index].occurrence != (*slots)[index].occurrence)
            fail("a written description read back otherwise");
    return 0;
}
