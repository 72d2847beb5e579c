#include "zelk/Services/StringTable.h"

#include "Zelk/Xml.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Zelk::Services {

namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads <!ENTITY NAME "text"> declarations and comments; anything else is an error that names
// the file and the line. The texts may hold the predefined entities and character references,
// which pugixml decodes under the XML layer's refusals.
class DtdReader {
public:
    DtdReader(std::string_view bytes, std::string source)
        : bytes(bytes)
        , source(std::move(source)) {}

    std::unordered_map<WString, WString> read() {
        // Editors on Windows often start a UTF-8 file with a byte order mark.
        if (startsWith("\xEF\xBB\xBF"))
            at = 3;
        checkCharacters();
        skipBlanks();
        while (at < bytes.size()) {
            if (startsWith("<!--")) {
                const auto end = bytes.find("-->", at + 4);
                if (end == std::string_view::npos)
                    fail("an unterminated comment");
                at = end + 3;
            } else if (startsWith("<!ENTITY") && at + 8 < bytes.size() && isBlank(bytes[at + 8])) {
                at += 8;
                readDeclaration();
            } else {
                fail("something other than an entity declaration or a comment");
            }
            skipBlanks();
        }
        return decodeTexts();
    }

private:
    struct Declaration {
        std::string_view name;
        std::string_view value;
        std::size_t valueAt;
    };

    [[noreturn]] void fail(const std::string& reason) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at && i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                ++line;
        throw FormatError(source + ": line " + std::to_string(line) + ": " + reason);
    }

    bool startsWith(std::string_view prefix) const {
        return bytes.substr(at, prefix.size()) == prefix;
    }

    // Line by line, so that the error names the line of the fault; a line feed never lies
    // inside a UTF-8 sequence.
    void checkCharacters() {
        const std::size_t first = at;
        for (std::size_t start = at; start < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            const std::string_view line = bytes.substr(start, end - start);
            at = start;
            if (!isValidUtf8(line))
                fail("invalid UTF-8");
            for (const char c : line)
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r')
                    fail("the control character " + std::to_string(static_cast<int>(c)));
            start = end + 1;
        }
        at = first;
    }

    void skipBlanks() {
        while (at < bytes.size() && isBlank(bytes[at]))
            ++at;
    }

    void readDeclaration() {
        skipBlanks();
        if (startsWith("%"))
            fail("a parameter entity, which a string table does not accept");
        const std::string_view name = readName();
        skipBlanks();
        if (startsWith("SYSTEM") || startsWith("PUBLIC"))
            fail("an external entity, which a string table does not accept");
        const std::size_t valueAt = at + 1;
        const std::string_view value = readQuoted();
        skipBlanks();
        if (at >= bytes.size() || bytes[at] != '>')
            fail("a declaration that does not end with \">\"");
        ++at;
        declarations.push_back({name, value, valueAt});
    }

    std::string_view readName() {
        const std::size_t start = at;
        while (at < bytes.size() && isNameChar(bytes[at]))
            ++at;
        if (at == start)
            fail("an entity declaration without a name");
        return bytes.substr(start, at - start);
    }

    std::string_view readQuoted() {
        if (at >= bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
            fail("an entity declaration without a quoted text");
        const char quote = bytes[at];
        const auto end = bytes.find(quote, at + 1);
        if (end == std::string_view::npos)
            fail("an unterminated text");
        const std::string_view value = bytes.substr(at + 1, end - at - 1);
        const auto bad = value.find_first_of("%<");
        if (bad != std::string_view::npos) {
            at += 1 + bad;
            fail("a text with a parameter entity or markup");
        }
        at = end + 1;
        return value;
    }

    // The texts with references are read by the XML layer in one document, each as the
    // content of an element that starts on the line of its text, so that an error there names
    // the line in this file. Later definitions of a name replace earlier ones.
    std::unordered_map<WString, WString> decodeTexts() const {
        std::string document = "<r>";
        std::size_t copied = 0;
        for (const Declaration& declaration : declarations) {
            if (declaration.value.find('&') == std::string_view::npos)
                continue;
            document.append(
                std::count(bytes.begin() + copied, bytes.begin() + declaration.valueAt, '\n'),
                '\n');
            document += "<t>";
            document += declaration.value;
            document += "</t>";
            copied = declaration.valueAt + declaration.value.size();
        }
        document += "</r>";
        pugi::xml_document xml;
        Xml::parse(document, source, xml);

        std::unordered_map<WString, WString> texts;
        pugi::xml_node decoded = xml.document_element().first_child();
        for (const Declaration& declaration : declarations) {
            if (declaration.value.find('&') == std::string_view::npos) {
                texts[toWide(declaration.name)] = toWide(declaration.value);
                continue;
            }
            texts[toWide(declaration.name)] = toWide(decoded.text().get());
            decoded = decoded.next_sibling();
        }
        return texts;
    }

    std::string_view bytes;
    std::string source;
    std::size_t at = 0;
    std::vector<Declaration> declarations;
};

// The string tables read in this process, by URL and bytes: every page and every tab set-up
// of a chrome package reads the same table, and decoding it cost as much as loading a page.
// A changed file has other bytes and is read anew; the oldest entries make room for new ones.
class ReadTables {
public:
    using Texts = std::unordered_map<WString, WString>;

    static std::shared_ptr<const Texts> read(const std::string& url, std::string_view bytes) {
        static ReadTables tables;
        return tables.find(url, bytes);
    }

private:
    struct Entry {
        std::string url;
        std::string bytes;
        std::shared_ptr<const Texts> texts;
    };
    static constexpr std::size_t capacity = 16;

    std::shared_ptr<const Texts> find(const std::string& url, std::string_view bytes) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            for (const Entry& entry : entries)
                if (entry.url == url && entry.bytes == bytes)
                    return entry.texts;
        }
        // Read outside the lock; two threads that miss at once both read, and both results
        // are the same.
        auto texts = std::make_shared<const Texts>(DtdReader(bytes, url).read());
        Entry entry{url, std::string(bytes), texts};
        const std::lock_guard<std::mutex> lock(mutex);
        if (entries.size() == capacity)
            entries.erase(entries.begin());
        entries.push_back(std::move(entry));
        return texts;
    }

    std::mutex mutex;
    std::vector<Entry> entries;
};

} // namespace

WString StringTable::translate(const WString& text) const {
    if (text.size() < 3 || text.front() != L'$' || text.back() != L';')
        return text;
    const WString name = text.substr(1, text.size() - 2);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const auto found = (*layer)->find(name);
        if (found != (*layer)->end())
            return found->second;
    }
    return text;
}

void StringTable::addDefinitions(SmartPtr<Resource> resource) {
    if (!resource)
        throw FileError("no string table was given");
    const std::string url(resource->getUrl().begin(), resource->getUrl().end());
    if (!resource->isFound())
        throw FileError("cannot read the string table \"" + url + "\": " +
                        std::string(resource->getReason().begin(), resource->getReason().end()));
    const String& bytes = resource->getBytes();
    std::shared_ptr<const Texts> texts =
        ReadTables::read(url, std::string_view(bytes.data(), bytes.size()));
    // The room is made first, so that nothing below can fail once the layer is in place.
    layers.reserve(layers.size() + 1);
    if (!hasDefinitionsFrom(resource->getUrl()))
        sources.push_back(resource->getUrl());
    // A file added again moves to the front of the search rather than being stacked twice.
    layers.erase(std::remove(layers.begin(), layers.end(), texts), layers.end());
    layers.push_back(std::move(texts));
}

bool StringTable::hasDefinitionsFrom(const String& url) const {
    return std::find(sources.begin(), sources.end(), url) != sources.end();
}

bool StringTable::hasDefinition(const WString& name) const {
    return std::any_of(
        layers.begin(), layers.end(),
        [&](const std::shared_ptr<const Texts>& layer) { return layer->count(name) > 0; });
}

} // namespace Zelk::Services
