#pragma once

#include "zelk/String.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace Zelk::XUL {

// The text forms of a multiple-overlay set: the editor's own description of its eight slots
// ("MultipleOverlayDetails") and the records both forms are made of. A record is a file
// part, ";", an occurrence and a closing "$"; neither part is quoted, so a file name that
// holds ";" or "$" cannot be carried at all.
//
// A stored description comes from outside the editor (profiles, Print Tickets, other
// clients), so the reader trusts nothing in it: see read.
class OvlDetails {
public:
    static constexpr int slotCount = 8;
    // Eight records of overlay names and page lists stay far below this; anything longer
    // was not written by the editor.
    static constexpr std::size_t maxLength = 16 * 1024;

    struct Record {
        WString file;
        WString occurrence;
    };
    // Slot 1 at index 0. An empty file is an empty slot, whose occurrence is empty too.
    using Slots = std::array<Record, slotCount>;
    // Whether the name is an overlay the editor offers and whose file is in the overlay
    // folder. Asked only of plain names.
    using IsAvailable = std::function<bool(const WString&)>;

    // The slots a description stores, or nothing when it stores none or is rejected.
    //
    // The text is split at "$" into records, one for each slot in order. A record that
    // begins with ";", and an empty one, is an empty slot. Every other record must hold a
    // ";", name a plain file name (isPlainFileName) that `isAvailable` accepts, and give an
    // occurrence its slot can hold (isValidOccurrence); a record beyond the eighth is held
    // to its file name only and then ignored. Any record that fails, and a text longer than
    // maxLength, rejects the whole description.
    static std::optional<Slots> read(const WString& description, const IsAvailable& isAvailable);

    // The record of a file and an occurrence.
    static WString record(const WString& file, const WString& occurrence);

    // A name inside the overlay folder: not empty, not "." or "..", and without "\", "/" or
    // ":", which would name something elsewhere.
    static bool isPlainFileName(const WString& name);
    // A name a record can carry: no ";" and no "$".
    static bool canCarry(const WString& name);
    // Only the characters "0123456789,-"; the empty text too. The syntax and ranges of the
    // list are the printing side's.
    static bool isValidPageList(const WString& text);
    // Slot 1: "All", "Even" or "Odd"; slot 2: "Even" or "Odd"; slots 3 to 8: a page list.
    // Slots are counted from 1; any other slot holds nothing.
    static bool isValidOccurrence(int slot, const WString& occurrence);
};

} // namespace Zelk::XUL
