/*
 * Turns a stored description into eight slots and builds the single records such text is made of.
 * Reading is all or nothing: slots gather in a local array, and a record that fails discards them
 * all. Writing checks nothing, so the caller of record answers for both parts.
 */
#include "dialogs/multioverlay/OvlDetails.h"

#include "zelk/Text.h"

namespace Zelk::XUL {

std::optional<OvlDetails::Slots> OvlDetails::read(const WString& description,
                                                  const IsAvailable& isAvailable) {
    if (description.empty() || description.size() > maxLength)
        return std::nullopt;
    Slots slots;
    int position = 0;
    for (const WString& piece : split(description, L"$")) {
        // Counted before any skip, so empty slots keep their place: ";$B.opa;Even$" leaves slot 1
        // empty and puts B.opa in slot 2.
        ++position;
        const WString::size_type separator = piece.find(L';');
        // An empty piece ("$$") stands for an empty slot; a piece with text but no ";" was
        // not written by the editor.
        if (separator == WString::npos) {
            if (piece.empty())
                continue;
            return std::nullopt;
        }
        if (separator == 0)
            continue;
        // Only the first ";" splits: "A.opa;All;x" in slot 1 yields the occurrence "All;x", which
        // is then rejected.
        Record found{piece.substr(0, separator), piece.substr(separator + 1)};
        // The order matters: the callback may join the name to a folder path, so plainness is
        // settled first.
        if (!isPlainFileName(found.file) || !canCarry(found.file) || !isAvailable(found.file))
            return std::nullopt;
        if (position > slotCount)
            continue;
        if (!isValidOccurrence(position, found.occurrence))
            return std::nullopt;
        slots[static_cast<std::size_t>(position - 1)] = std::move(found);
    }
    return slots;
}

WString OvlDetails::record(const WString& file, const WString& occurrence) {
    WString text;
    text.reserve(file.size() + occurrence.size() + 2);
    text += file;
    text += L';';
    text += occurrence;
    text += L'$';
    return text;
}

bool OvlDetails::isPlainFileName(const WString& name) {
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"\\/:") == WString::npos;
}

bool OvlDetails::canCarry(const WString& name) {
    return name.find_first_of(L";$") == WString::npos;
}

bool OvlDetails::isValidPageList(const WString& text) {
    // Empty text passes, so a manual slot stored without pages, "A.opa;$", can be read back.
    return text.find_first_not_of(L"0123456789,-") == WString::npos;
}

bool OvlDetails::isValidOccurrence(int slot, const WString& occurrence) {
    if (slot == 1)
        return occurrence == L"All" || occurrence == L"Even" || occurrence == L"Odd";
    if (slot == 2)
        return occurrence == L"Even" || occurrence == L"Odd";
    return slot >= 3 && slot <= slotCount && isValidPageList(occurrence);
}

} // namespace Zelk::XUL
