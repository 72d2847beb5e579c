#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>

// The index of stored overlays in the overlay folder: an ordered list of (display name, file
// name) with unique display names. File names are plain names inside the folder; the index
// never accepts one with a separator or "..".
class ZELK_DRIVER_API OverlayList {
public:
    struct Entry {
        Zelk::WString displayName;
        Zelk::WString fileName;
    };
    using const_iterator = Zelk::Vector<Entry>::const_iterator;

    static constexpr std::size_t maxEntries = 20;

    // `readOnly` true refuses save.
    OverlayList(Zelk::File folder, bool readOnly);

    // Reads the index file of the folder; a missing index is an empty list. Entries that are
    // malformed, unsafe or duplicate, and entries past the folder's capacity, are ignored.
    // Throws Zelk::FormatError naming the index for a file that is not an index at all.
    void load();
    // Brings the index in line with the folder (decide: e.g. drops entries whose files are
    // gone? or nothing destructive).
    void update();
    // Writes the index atomically. Throws Zelk::FileError.
    void save() const;

    std::size_t getCount() const noexcept { return entries.size(); }
    bool exists(const Zelk::WString& displayName) const;
    // Enters `displayName` and returns the file name under which the overlay is to be stored;
    // an existing entry of that name keeps (and returns) its file name.
    Zelk::WString create(const Zelk::WString& displayName);
    // Removes the entry of that display name (and its files; decide).
    void remove(const Zelk::WString& displayName);

    const_iterator begin() const noexcept { return entries.begin(); }
    const_iterator end() const noexcept { return entries.end(); }

private:
    Zelk::File folder;
    bool readOnly;
    Zelk::Vector<Entry> entries;
};
