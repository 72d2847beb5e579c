#include "zelk/driver/OverlayList.h"

#include "Driver/FileNames.h"
#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/MemoryBackingStoreIO.h"
#include "zelk/Text.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

using Zelk::File;
using Zelk::String;
using Zelk::WString;

namespace {

// Twenty entries fit in a few KiB; anything near this cap is not an index.
constexpr std::size_t maxIndexBytes = 256 * 1024;
constexpr std::size_t maxDisplayNameLength = 255;
constexpr unsigned maxFileNumber = 99999;
constexpr std::wstring_view overlayExtension = L".opa";
constexpr std::wstring_view thumbnailExtension = L".bmp";

bool isAcceptedDisplayName(const WString& name) {
    if (name.empty() || name.size() > maxDisplayNameLength)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
}

bool isAcceptedFileName(const WString& name) {
    return FileNames::isPlainFileName(name) && FileNames::hasExtension(name, overlayExtension);
}

// "OVL00001.bmp" beside "OVL00001.opa": the thumbnail that the multiple-overlay editor shows.
WString thumbnailOf(const WString& fileName) {
    return fileName.substr(0, fileName.size() - overlayExtension.size()) +
           WString(thumbnailExtension);
}

WString numberedFileName(unsigned number) {
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof text[0], L"OVL%05u", number);
    return WString(text) + WString(overlayExtension);
}

std::string plain(const String& text) {
    return std::string(text.begin(), text.end());
}

Zelk::SmartPtr<Zelk::Services::MemoryBackingStoreIO> memoryStore(const File& file,
                                                                 String bytes = String()) {
    return Zelk::makeCounted<Zelk::Services::MemoryBackingStoreIO>(file.getNarrowPath(),
                                                                   std::move(bytes));
}

} // namespace

OverlayList::OverlayList(File folder, bool readOnly)
    : folder(std::move(folder))
    , readOnly(readOnly) {}

// Load and update

void OverlayList::load() {
    entries.clear();
    removedFiles.clear();
    loadError.clear();
    changed = false;
    rewriteRequested = false;
    ignoredEntries = false;
    try {
        readIndex();
    } catch (const Zelk::Exception& error) {
        entries.clear();
        loadError = String(error.what());
    }
}

void OverlayList::readIndex() {
    const File index = getIndexFile();
    if (!Zelk::FileSystem::exists(index))
        return;
    if (Zelk::FileSystem::isDirectory(index))
        throw Zelk::FileError(plain(index.getNarrowPath()) + ": is a folder, not an index");
    Zelk::PropertyManager document;
    document.load(memoryStore(index, Zelk::FileSystem::readFile(index, maxIndexBytes)));

    for (const Zelk::Property& record : document.getRoot()) {
        Entry entry{Zelk::toWide(record.getKey()), Zelk::toWide(record.getValue().getText())};
        const bool accepted = entries.size() < maxEntries && record.getChildCount() == 0 &&
                              isAcceptedDisplayName(entry.displayName) &&
                              isAcceptedFileName(entry.fileName) &&
                              !isFileNameTaken(entry.fileName);
        if (!accepted) {
            ignoredEntries = true;
            continue;
        }
        entries.push_back(std::move(entry));
    }
}

void OverlayList::update() {
    if (ignoredEntries || !loadError.empty())
        rewriteRequested = true;
}

// Save

void OverlayList::save() {
    if (!changed && !rewriteRequested)
        return;
    // A rewrite that only cleans the file is not what the caller asked for: it is given up
    // quietly when the folder cannot take it, and load keeps ignoring what it ignored.
    if (!changed) {
        if (readOnly)
            return;
        try {
            writeIndex();
        } catch (const Zelk::Exception&) {
        }
        return;
    }
    if (readOnly)
        throw Zelk::FileError("cannot write \"" + plain(getIndexFile().getNarrowPath()) +
                              "\": the overlay index is read-only");
    writeIndex();
    // The saved index is what the caller asked for. A removed overlay's files that stay for
    // want of memory are listed nowhere, so the save still counts as done and the caller's
    // list follows the index instead of keeping an overlay the index has dropped.
    try {
        deleteRemovedFiles();
    } catch (const std::bad_alloc&) {
    } catch (const Zelk::Exception&) {
    }
}

void OverlayList::writeIndex() {
    Zelk::PropertyManager document;
    for (const Entry& entry : entries)
        document.getRoot()[std::wstring_view(entry.displayName)] = Zelk::Value(entry.fileName);
    const auto bytes = memoryStore(getIndexFile());
    document.save(bytes);

    if (!Zelk::FileSystem::isDirectory(folder) && !Zelk::FileSystem::makeDirectories(folder))
        throw Zelk::FileError("cannot create the overlay folder \"" +
                              plain(folder.getNarrowPath()) + "\"");
    // The unreadable index is the only copy of what it held; it is kept for whoever can
    // repair it instead of being replaced.
    if (!loadError.empty() && Zelk::FileSystem::exists(getIndexFile()) &&
        !Zelk::FileSystem::rename(getIndexFile(), folder / WString(damagedIndexName)))
        throw Zelk::FileError("cannot set the damaged overlay index \"" +
                              plain(getIndexFile().getNarrowPath()) + "\" aside");
    const String& text = bytes->getBytes();
    Zelk::FileSystem::writeFileAtomically(getIndexFile(),
                                          std::string_view(text.data(), text.size()));
    loadError.clear();
    ignoredEntries = false;
    changed = false;
    rewriteRequested = false;
}

void OverlayList::deleteRemovedFiles() {
    for (const WString& fileName : removedFiles) {
        if (isUsedByEntry(fileName))
            continue;
        Zelk::FileSystem::remove(folder / fileName);
        Zelk::FileSystem::remove(folder / thumbnailOf(fileName));
    }
    removedFiles.clear();
}

// Entries

bool OverlayList::exists(const WString& displayName) const {
    return find(displayName) != nullptr;
}

WString OverlayList::create(const WString& displayName) {
    if (const Entry* entry = find(displayName))
        return entry->fileName;
    if (!isAcceptedDisplayName(displayName))
        throw Zelk::Exception("the overlay name \"" + plain(Zelk::toNarrow(displayName)) +
                              "\" cannot be stored: it must have 1 to 255 characters and no "
                              "control character");
    if (entries.size() >= maxEntries)
        throw Zelk::Exception("the overlay folder is full: it holds " + std::to_string(maxEntries) +
                              " overlays");
    for (unsigned number = 1; number <= maxFileNumber; ++number) {
        WString fileName = numberedFileName(number);
        if (isFileNameTaken(fileName) || Zelk::FileSystem::exists(folder / fileName) ||
            Zelk::FileSystem::exists(folder / thumbnailOf(fileName)))
            continue;
        entries.push_back(Entry{displayName, fileName});
        changed = true;
        return fileName;
    }
    throw Zelk::Exception("no free overlay file name is left in \"" +
                          plain(folder.getNarrowPath()) + "\"");
}

bool OverlayList::remove(const WString& displayName) {
    const Entry* entry = find(displayName);
    if (!entry)
        return false;
    removedFiles.push_back(entry->fileName);
    entries.erase(entries.begin() + (entry - entries.data()));
    changed = true;
    return true;
}

bool OverlayList::isUsedByEntry(const WString& fileName) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return FileNames::isSameName(entry.fileName, fileName);
    });
}

// A removed entry's file stays taken until the save that deletes it, so that a new overlay
// is never given a name whose old file is about to go.
bool OverlayList::isFileNameTaken(const WString& fileName) const {
    return isUsedByEntry(fileName) ||
           std::any_of(removedFiles.begin(), removedFiles.end(), [&](const WString& removed) {
               return FileNames::isSameName(removed, fileName);
           });
}

const OverlayList::Entry* OverlayList::find(const WString& displayName) const {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.displayName == displayName;
    });
    return found == entries.end() ? nullptr : &*found;
}
