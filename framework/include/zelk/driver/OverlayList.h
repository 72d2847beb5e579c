#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <cstddef>

// The index of stored overlays in the overlay folder: an ordered list of (display name, file
// name) with unique display names, kept in the folder's "overlays.xml". The index is a
// property document whose records map a display name (the key) to a file name (the value):
//
//     <properties>
//       <property key="Letterhead" value="OVL00001.opa"/>
//     </properties>
//
// A file name is always a plain ".opa" name right inside the folder (FileNames::
// isPlainFileName): the index never accepts one with a separator, "..", a drive or a device
// name, so no entry can reach a file outside the folder.
//
// Changes are made in memory and take effect on save; an object is made on the stack for
// each operation and dropped after it.
class ZELK_DRIVER_API OverlayList {
public:
    struct Entry {
        Zelk::WString displayName;
        Zelk::WString fileName;
    };
    using const_iterator = Zelk::Vector<Entry>::const_iterator;

    static constexpr std::size_t maxEntries = 20;
    static constexpr const wchar_t* indexName = L"overlays.xml";
    // Where save moves an index that could not be read before it writes a new one.
    static constexpr const wchar_t* damagedIndexName = L"overlays.xml.bad";

    // `readOnly` true: save refuses to write.
    OverlayList(Zelk::File folder, bool readOnly);

    // Reads the index of the folder; a missing index is an empty list. An entry is ignored
    // when its display name is empty, longer than 255 characters or holds a control
    // character, when its file name is not a plain ".opa" name or is already used by an
    // earlier entry (letters compared without case), when it has children, or when the list
    // already holds maxEntries. An index that cannot be read or parsed (malformed, larger
    // than 256 KiB, two entries of one display name) reads as an empty list and
    // getLoadError says why; it is kept, and set aside as damagedIndexName by the next save
    // that writes. Never throws for what the file holds.
    void load();
    // Keeps every entry that load accepted, also those whose overlay file is missing (a job
    // that registered an overlay may not have written it yet), and asks the next save to
    // rewrite the index when load ignored entries or could not read it, so that the file
    // holds only what the list shows. That rewrite is made when it can be: a folder that
    // cannot be written keeps its index as it was, and save does not fail for it.
    void update();
    // Writes the index atomically when create or remove changed the list (or update asked for
    // a rewrite), creating the folder when it is missing; otherwise writes nothing. Once the
    // index is written, deletes the overlay file and its ".bmp" thumbnail of every entry that
    // remove took out. Throws Zelk::FileError for a read-only list or a failed write; the old
    // index is then whole and no file is deleted.
    void save();

    std::size_t getCount() const noexcept { return entries.size(); }
    bool exists(const Zelk::WString& displayName) const;
    // Enters `displayName` and returns the file name under which the overlay is to be stored,
    // relative to the folder. An existing entry of that name keeps and returns its file name.
    // A new entry gets a fresh name "OVLnnnnn.opa" that no entry uses and no file in the
    // folder has (with or without its thumbnail), so a new overlay never overwrites another's
    // file. Throws Zelk::Exception, changing nothing, for a display name the index does not
    // accept (see load) and when the list already holds maxEntries.
    Zelk::WString create(const Zelk::WString& displayName);
    // Takes out the entry of that display name; its overlay file and thumbnail are deleted by
    // the next save. False when no entry has the name.
    bool remove(const Zelk::WString& displayName);

    // Entries in stored order.
    const_iterator begin() const noexcept { return entries.begin(); }
    const_iterator end() const noexcept { return entries.end(); }

    // Why the last load could not read the index ("<path>: <reason>"); empty when it could.
    const Zelk::String& getLoadError() const noexcept { return loadError; }
    Zelk::File getIndexFile() const { return folder / Zelk::WString(indexName); }

private:
    void readIndex();
    void writeIndex();
    void deleteRemovedFiles();
    bool isUsedByEntry(const Zelk::WString& fileName) const;
    bool isFileNameTaken(const Zelk::WString& fileName) const;
    const Entry* find(const Zelk::WString& displayName) const;

    Zelk::File folder;
    bool readOnly;
    Zelk::Vector<Entry> entries;
    // Files of entries that remove took out, deleted once the index no longer names them.
    Zelk::Vector<Zelk::WString> removedFiles;
    Zelk::String loadError;
    bool changed = false;
    bool rewriteRequested = false;
    bool ignoredEntries = false;
};
