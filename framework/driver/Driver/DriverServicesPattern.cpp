// The security-pattern data file: where createOPSFile writes it and what it holds.

#include "zelk/driver/DriverServices.h"

#include "Driver/FileNames.h"
#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/MemoryBackingStoreIO.h"
#include "zelk/Text.h"
#include "zelk/driver/UIHost.h"

#include <algorithm>
#include <array>
#include <optional>

using Zelk::File;
using Zelk::Property;
using Zelk::String;
using Zelk::Value;
using Zelk::WString;

namespace {

constexpr std::wstring_view patternExtension = L".ops";

// The kind words of the editor's string combos, by entry index.
constexpr std::array<const char*, 6> stringKinds = {"None",      "Text",   "DateTime",
                                                    "IPAddress", "Domain", "UserName"};
constexpr int textKind = 1;

// Where the file goes

File patternFolder(UIHost& host) {
    const WString user = host.getProperties().get("zelkframe.user.path").getValue();
    return user.empty() ? File() : File(user) / WString(L"patterns");
}

bool hasParentReference(const File& file) {
    for (const WString& part : Zelk::split(file.getPath(), L"\\"))
        if (part == L"..")
            return true;
    return false;
}

// The file to write, with its folder made; nothing when the rules refuse it.
std::optional<File> chooseTarget(UIHost& host, const Property& record, const WString& path) {
    const File folder = patternFolder(host);
    if (path.empty()) {
        const WString id = Zelk::toWide(record.getKey());
        const WString name = id + WString(patternExtension);
        if (folder.isEmpty() || id.empty() || !FileNames::isPlainFileName(name))
            return std::nullopt;
        if (!folder.makeDirectory())
            return std::nullopt;
        return folder / name;
    }
    const File target(path);
    const WString name = target.getName();
    if (!FileNames::isPlainFileName(name) || !FileNames::hasExtension(name, patternExtension) ||
        hasParentReference(target))
        return std::nullopt;
    const File parent = target.getParent();
    if (parent.isEmpty())
        return std::nullopt;
    if (!parent.isDirectory() && !(parent == folder && folder.makeDirectory()))
        return std::nullopt;
    return target;
}

// What the file holds

int number(const Property& record, const char* field) {
    return record.get(field).getValue().toInt();
}

int numberIn(const Property& record, const char* field, int low, int high, int otherwise) {
    const int value = number(record, field);
    return value < low || value > high ? otherwise : value;
}

String flag(const Property& record, const char* field) {
    return record.get(field).getValue().getText() == "true" ? "true" : "false";
}

// The text that the kind stands for now; the record's own text for "Text" and for an index
// the editor does not have.
WString stringText(int kind, const WString& recordText) {
    switch (kind) {
    case 0:
        return WString();
    case 2:
        return getTime() + L" " + getDateTime();
    case 3:
        return getIPAddress();
    case 4:
        return getDomainName();
    case 5:
        return getUserName();
    default:
        return recordText;
    }
}

void writeString(Property& out, const Property& record, int which) {
    const String index = std::to_string(which).c_str();
    const int stored = number(record, ("String" + index).c_str());
    const int kind =
        stored >= 0 && stored < static_cast<int>(stringKinds.size()) ? stored : textKind;
    Property& string = out["string" + index];
    string["kind"] = Value(stringKinds[kind]);
    string["text"] = Value(stringText(kind, record.get("String" + index + "Edit").getValue()));
}

void describePattern(Property& out, const Property& record, bool monochrome) {
    out["format"] = Value(patternFormat);
    out["version"] = Value(patternVersion);
    out["style"] = Value(record.getKey());
    out["label"] = record.get("label").getValue();
    out["colour"] = Value(monochrome ? "monochrome" : "colour");
    for (int which = 1; which <= 3; ++which)
        writeString(out, record, which);
    const String font = record.get("FontName").getValue().getText();
    out["font"] = Value(font.empty() || font == "0" ? String("Arial") : font);
    out["size"] = Value(numberIn(record, "FontSize", 48, 300, 100));
    out["position"] = Value(std::max(number(record, "Position"), 0));
    out["angle"] = Value(numberIn(record, "Angle", -180, 180, 0));
    out["repeat"] = Value(flag(record, "Repeat"));
    out["stringOnly"] = Value(flag(record, "StringOnly"));
    out["pattern"] = Value(std::max(number(record, "PatternName"), 0));
    out["density"] = Value(std::max(number(record, "Density"), 0));
    out["effect"] =
        Value(record.get("Effect").getValue().getText() == "0" ? "string" : "background");
    out["visibleDotDensity"] = Value(numberIn(record, "VisibleDotDensity", -3, 3, 0));
    out["invisibleDotDensity"] = Value(numberIn(record, "InvisibleDotDensity", -3, 3, 0));
}

} // namespace

WString getPatternFolder(UIHost& host) {
    return patternFolder(host).getPath();
}

bool isInPatternFolder(UIHost& host, const WString& path) {
    const File folder = patternFolder(host);
    if (folder.isEmpty() || path.empty())
        return false;
    const File file(path);
    const WString name = file.getName();
    return FileNames::isPlainFileName(name) && FileNames::hasExtension(name, patternExtension) &&
           file.getParent() == folder;
}

WString createOPSFile(UIHost& host, Property& record, bool monochrome, WString path) {
    if (!record.isValid())
        return WString();
    const std::optional<File> target = chooseTarget(host, record, path);
    if (!target)
        return WString();
    // Made before the file is written: a result refused for want of memory afterwards would
    // leave a file that the caller never learns of.
    WString written = target->getPath();
    Zelk::PropertyManager document;
    describePattern(document.getRoot(), record, monochrome);
    Zelk::SmartPtr<Zelk::Services::MemoryBackingStoreIO> bytes =
        Zelk::makeCounted<Zelk::Services::MemoryBackingStoreIO>(target->getNarrowPath());
    // The caller learns of a failure only from the empty path; the old file, if any, is whole.
    try {
        document.save(bytes);
        const String& text = bytes->getBytes();
        Zelk::FileSystem::writeFileAtomically(*target, std::string_view(text.data(), text.size()));
    } catch (const Zelk::Exception&) {
        return WString();
    }
    return written;
}
