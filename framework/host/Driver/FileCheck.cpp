/*
 * Compares files with what a scenario expects and gives either nothing or the text of what was
 * found instead. The checks on content read through bytesOf, whose second alternative carries the
 * reason when there are no bytes, so they ask for the index first. The checks on records go
 * through lookUp, which loads the document into the caller's property tree and walks the key path.
 * Nothing is kept between calls.
 */
#include "Driver/FileCheck.h"

#include "XUL/StateText.h"
#include "zelk/Exception.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/FileBackingStoreIO.h"

#include <algorithm>
#include <string>
#include <variant>

using Zelk::File;
using Zelk::String;
using Finding = std::optional<String>;

namespace {

String inQuotes(std::string_view text) {
    String out;
    Zelk::XUL::StateText::appendQuoted(out, text);
    return out;
}

} // namespace

// Both alternatives have the same type, so only the index tells bytes from a finding, and std::get
// must name an index too.
std::variant<String, String> FileCheck::bytesOf(const File& file) {
    if (!file.exists())
        return std::variant<String, String>(std::in_place_index<1>, "no file");
    try {
        return std::variant<String, String>(
            std::in_place_index<0>,
            Zelk::Services::FileBackingStoreIO(file, true).read(FileCheck::maxBytes));
    } catch (const Zelk::Exception& error) {
        return std::variant<String, String>(std::in_place_index<1>,
                                            String("a file that cannot be read: ") + error.what());
    }
}

namespace {

// The line of `text` that holds the byte at `at`, without its line feed.
std::string_view lineAt(std::string_view text, std::size_t at) {
    // The search begins before `at`, so a position on a line feed belongs to the line it ends.
    // When none is found, npos + 1 wraps to 0. In "ab\ncd", `at` 4 gives start 3 and end 5, the
    // line "cd".
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return text.substr(start, end - start);
}

} // namespace

Finding FileCheck::exists(const File& file) {
    if (file.exists())
        return std::nullopt;
    return String("no file");
}

Finding FileCheck::absent(const File& file) {
    if (!file.exists())
        return std::nullopt;
    return String(file.isDirectory() ? "a folder" : "a file");
}

Finding FileCheck::sameBytes(const File& file, const File& expected) {
    // Read first, so that a missing reference file is reported as such and not blamed on the file
    // under test.
    const auto wanted = bytesOf(expected);
    if (wanted.index() == 1)
        return "nothing to compare with: " + std::get<1>(wanted);
    const auto found = bytesOf(file);
    if (found.index() == 1)
        return std::get<1>(found);
    const std::string_view a(std::get<0>(found).data(), std::get<0>(found).size());
    const std::string_view b(std::get<0>(wanted).data(), std::get<0>(wanted).size());
    if (a == b)
        return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
        a.begin());
    const std::size_t line = static_cast<std::size_t>(std::count(a.begin(), a.begin() + at, '\n'));
    const std::string_view foundLine = lineAt(a, at);
    // "missing" is for a file that ends where a line should begin, as "a\n" does against "a\nb". A
    // line cut short, or an empty line further up, is quoted as it stands.
    return "line " + String(std::to_string(line + 1).c_str()) + " " +
           (at == a.size() && foundLine.empty() ? String("missing") : inQuotes(foundLine)) +
           " where " + inQuotes(lineAt(b, at)) + " was expected";
}

Finding FileCheck::holds(const File& file, const String& text) {
    const auto found = bytesOf(file);
    if (found.index() == 1)
        return std::get<1>(found);
    // An empty text is found in every file that can be read.
    if (std::get<0>(found).find(text) != String::npos)
        return std::nullopt;
    return String("a file without it");
}

namespace {

// Looks the record at `keys` up in `records`, loaded from the document: `record` is null when
// there is none. Gives the finding that keeps the document from being read.
Finding lookUp(const File& document, const String& keys, Zelk::PropertyManager& records,
               const Zelk::Property*& record) {
    if (!document.exists())
        return String("no file");
    try {
        records.load(Zelk::makeCounted<Zelk::Services::FileBackingStoreIO>(document, true));
    } catch (const Zelk::Exception& error) {
        return String("a document that cannot be read: ") + error.what();
    }
    // For "WM_1/label" the parts start at 0 and 5, and `at` 11 then ends the walk. Empty `keys`
    // still make one step, with an empty key. The first key that is not there ends the walk early.
    const Zelk::Property* node = &records.getRoot();
    std::size_t at = 0;
    while (node->isValid() && at <= keys.size()) {
        const std::size_t end = std::min(keys.find('/', at), keys.size());
        node = &node->get(std::string_view(keys).substr(at, end - at));
        at = end + 1;
    }
    record = node->isValid() ? node : nullptr;
    return std::nullopt;
}

String valueOf(const Zelk::Property& record) {
    const String& text = record.getValue().getText();
    return inQuotes(std::string_view(text.data(), text.size()));
}

} // namespace

Finding FileCheck::lacks(const File& file, const String& text) {
    const auto found = bytesOf(file);
    if (found.index() == 1)
        return std::get<1>(found);
    const std::string_view bytes(std::get<0>(found).data(), std::get<0>(found).size());
    const std::size_t at = bytes.find(std::string_view(text.data(), text.size()));
    if (at == std::string_view::npos)
        return std::nullopt;
    return "it in the line " + inQuotes(lineAt(bytes, at));
}

Finding FileCheck::recordValue(const File& document, const String& keys, const String& value) {
    // `record` will point into this tree, so the tree has to live as long as the record is used.
    Zelk::PropertyManager records;
    const Zelk::Property* record = nullptr;
    if (Finding problem = lookUp(document, keys, records, record))
        return problem;
    if (!record)
        return String("no record");
    if (record->getValue().getText() == value)
        return std::nullopt;
    return valueOf(*record);
}

Finding FileCheck::noRecord(const File& document, const String& keys) {
    Zelk::PropertyManager records;
    const Zelk::Property* record = nullptr;
    if (Finding problem = lookUp(document, keys, records, record))
        return problem;
    if (!record)
        return std::nullopt;
    return "the record, valued " + valueOf(*record);
}
