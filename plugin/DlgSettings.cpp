#include "plugin/DlgSettings.h"

#include "common/Controls.h"
#include "common/Conversions.h"
#include "zelk/Exception.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/Services/MemoryBackingStoreIO.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/driver/UIHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace Zelk::XUL {

namespace {

// A refusal of the framework heap must not read as a damaged or missing file: the list
// would set the user's file aside, or write through nothing.
SmartPtr<Services::FileBackingStoreIO> storeOn(const File& file) {
    return makeCounted<Services::FileBackingStoreIO>(file, false);
}

// Opening the random device cost more than reading a whole list, so the process opens it once
// and every list draws its own seed from it; the lock is there because the device's draws
// need not be safe from two threads at once.
std::random_device::result_type seedOf() {
    static std::mutex mutex;
    static std::random_device device;
    const std::lock_guard<std::mutex> lock(mutex);
    return device() ^ static_cast<std::random_device::result_type>(std::time(nullptr));
}

} // namespace

DlgSettings::DlgSettings(SmartPtr<GUI> gui, File settingsFile, WString defaultUrl, UIHost* host)
    : settingsFile(std::move(settingsFile))
    , defaultUrl(std::move(defaultUrl))
    , gui(std::move(gui))
    , host(host)
    , noneLabel(L"$IDS_NONE;")
    , idGenerator(seedOf()) {
    load();
}

DlgSettings::~DlgSettings() = default;

void DlgSettings::load() {
    if (!hasUserFolder())
        createFromDefault(Creation::inMemoryOnly);
    else if (settingsFile.exists())
        loadUserFile();
    else
        createFromDefault(Creation::writeUserFile);
}

// A damaged user file must neither stop the tab nor be overwritten: it is kept for the user
// under the ending ".bad" and the list starts again from the default.
void DlgSettings::loadUserFile() {
    try {
        document.load(storeOn(settingsFile));
        return;
    } catch (const Exception&) {
    }
    // When the damaged file cannot be moved aside, the list works from the default in memory
    // and the file stays as it is until the user saves.
    const File aside = freeBadName();
    const bool movedAside = !aside.isEmpty() && settingsFile.renameTo(aside);
    createFromDefault(movedAside ? Creation::writeUserFile : Creation::inMemoryOnly);
}

// The first of "NAME.bad", "NAME.2.bad", "NAME.3.bad" ... that names nothing yet, so that a
// file kept from an earlier damage is never replaced; empty once all of them are taken.
File DlgSettings::freeBadName() const {
    constexpr int maxKept = 100;
    for (int number = 1; number <= maxKept; ++number) {
        const WString ending =
            number == 1 ? WString(L".bad") : L"." + toWideString(number) + L".bad";
        const File candidate(settingsFile.getPath() + ending);
        if (!candidate.exists() && !candidate.isLink())
            return candidate;
    }
    return File();
}

// The default is read before anything is written, so that a default that cannot be opened
// or read never leaves a user file behind.
void DlgSettings::createFromDefault(Creation creation) {
    document = PropertyManager();
    if (!host)
        return;
    SmartPtr<Services::Resource> resource =
        host->getLibrary()->getResourceLoader()->load(defaultUrl);
    if (!resource || !resource->isFound())
        return;
    PropertyManager defaults;
    try {
        defaults.load(
            makeCounted<Services::MemoryBackingStoreIO>(resource->getUrl(), resource->getBytes()));
    } catch (const Exception&) {
        return;
    }
    document = std::move(defaults);
    if (creation == Creation::inMemoryOnly)
        return;
    try {
        makeUserFolder();
        storeOn(settingsFile)->write(resource);
    } catch (const Exception&) {
        // The list still works from the default in memory; the next save makes the file.
    }
}

void DlgSettings::save() {
    makeUserFolder();
    document.save(storeOn(settingsFile));
}

// A file name without a folder would be written into whatever folder the host runs in.
bool DlgSettings::hasUserFolder() const {
    return !settingsFile.getParent().isEmpty();
}

void DlgSettings::makeUserFolder() const {
    const String name = settingsFile.getNarrowPath();
    if (!hasUserFolder())
        throw FileError("cannot write \"" + std::string(name.begin(), name.end()) +
                        "\": no user folder is set");
    if (!settingsFile.getParent().makeDirectory())
        throw FileError("cannot write \"" + std::string(name.begin(), name.end()) +
                        "\": its folder cannot be created");
}

void DlgSettings::removeEntry(WString name) {
    const WString shown = translateLabel(name);
    Property& root = document.getRoot();
    for (Property& record : root) {
        const WString label = record.get("label").getValue();
        if (Value(label) == Value(noneLabel))
            continue;
        if (translateLabel(label) == shown) {
            root.remove(record.getKey());
            return;
        }
    }
}

// The entries are all made before the combo box changes, so that a refusal leaves it showing
// the list it showed.
void DlgSettings::fillList(WString comboId) {
    SmartPtr<DefaultListData> list = listDataOf(findControl<ComboBox>(gui, comboId));
    if (!list)
        return;
    const WString firstLabel = list->getCount() > 0
                                   ? dynamic_cast<DefaultListItem&>(list->getItem(0)).getLabel()
                                   : WString();
    Vector<DefaultListItem> entries;
    for (Property& record : document.getRoot()) {
        if (!record.exists("label"))
            continue;
        const WString label = record.get("label").getValue();
        if (label.empty() || label == firstLabel)
            continue;
        entries.push_back(DefaultListItem(translateLabel(label), record.get("value").getValue()));
    }
    list->replaceAfter(1, std::move(entries));
}

Property& DlgSettings::findEntry(WString field, WString text) {
    const WString shown = translateLabel(text);
    for (Property& record : document.getRoot()) {
        const Property& child = record.get(field);
        if (child.isValid() && translateLabel(child.getValue()) == shown)
            return record;
    }
    return Property::invalid();
}

String DlgSettings::getEntryId(WString name) {
    const WString shown = translateLabel(name);
    if (shown.empty())
        return makeNewId();
    for (Property& record : document.getRoot())
        if (translateLabel(record.get("label").getValue()) == shown)
            return record.getKey();
    return String();
}

bool DlgSettings::holdsId(const String& id) const {
    return document.getRoot().exists(id) ||
           std::find(issuedIds.begin(), issuedIds.end(), id) != issuedIds.end();
}

String DlgSettings::makeNewId() {
    String id;
    do {
        const unsigned long data1 = static_cast<unsigned long>(
            static_cast<std::uint64_t>(std::time(nullptr)) & 0xFFFFFFFFu);
        std::uniform_int_distribution<unsigned> word(0, 0xFFFF);
        std::uniform_int_distribution<unsigned> byte(0, 0xFF);
        const unsigned data2 = word(idGenerator);
        const unsigned data3 = word(idGenerator);
        unsigned data4[8];
        for (unsigned& part : data4)
            part = byte(idGenerator);
        char buffer[64] = {};
        std::snprintf(buffer, sizeof buffer, "WM_%lX_%X_%X_%X%X_%X%X%X%X%X%X", data1, data2, data3,
                      data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                      data4[7]);
        id = String(buffer);
    } while (holdsId(id));
    issuedIds.push_back(id);
    return id;
}

WString DlgSettings::translateLabel(WString label) {
    if (label == noneLabel)
        return WString();
    if (!label.empty() && label.front() == L'$' && host)
        return host->getLibrary()->getStringTable()->translate(label);
    return label;
}

bool DlgSettings::hasEntry(WString text) {
    for (Property& record : document.getRoot()) {
        const Value label = record.get("label").getValue();
        if (label == Value(noneLabel))
            continue;
        if (translateLabel(label) == text)
            return true;
    }
    return false;
}

void DlgSettings::setNoneLabel(WString label) {
    noneLabel = std::move(label);
}

Property& DlgSettings::getRoot() {
    return document.getRoot();
}

} // namespace Zelk::XUL
