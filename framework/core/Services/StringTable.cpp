#include "zelk/Services/StringTable.h"

#include "Zelk/Xml.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <string>

namespace Zelk::Services {

namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Reads <!ENTITY NAME "text"> declarations and comments; anything else is an error. The
// texts may hold the predefined entities and character references, which pugixml decodes.
class DtdReader {
public:
    DtdReader(std::string_view bytes, std::string source)
        : bytes(bytes)
        , source(std::move(source)) {}

    std::unordered_map<WString, WString> read() {
        std::unordered_map<WString, WString> found;
        if (!isValidUtf8(bytes))
            fail("invalid UTF-8");
        skipBlanks();
        while (at < bytes.size()) {
            if (bytes.compare(at, 4, "<!--") == 0) {
                const auto end = bytes.find("-->", at + 4);
                if (end == std::string_view::npos)
                    fail("an unterminated comment");
                at = end + 3;
            } else if (bytes.compare(at, 9, "<!ENTITY ") == 0) {
                at += 9;
                skipBlanks();
                const std::string_view name = readName();
                skipBlanks();
                const std::string_view value = readQuoted();
                skipBlanks();
                if (at >= bytes.size() || bytes[at] != '>')
                    fail("a declaration that does not end with \">\"");
                ++at;
                found[toWide(name)] = decode(value);
            } else {
                fail("something other than an entity declaration or a comment");
            }
            skipBlanks();
        }
        return found;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at && i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                ++line;
        throw FormatError(source + ": line " + std::to_string(line) + ": " + reason);
    }

    void skipBlanks() {
        while (at < bytes.size() &&
               (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
            ++at;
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
        if (value.find('%') != std::string_view::npos || value.find('<') != std::string_view::npos)
            fail("a text with a parameter entity or markup");
        at = end + 1;
        return value;
    }

    // Decodes the references of a text by letting the XML layer read it as an element's
    // content, with the same refusals as every document.
    WString decode(std::string_view value) const {
        if (value.find('&') == std::string_view::npos)
            return toWide(value);
        std::string wrapped = "<t>";
        wrapped.append(value);
        wrapped += "</t>";
        pugi::xml_document document;
        Xml::parse(wrapped, source, document);
        return toWide(document.document_element().text().get());
    }

    std::string_view bytes;
    std::string source;
    std::size_t at = 0;
};

} // namespace

WString StringTable::translate(const WString& text) const {
    if (text.size() < 3 || text.front() != L'$' || text.back() != L';')
        return text;
    const auto found = texts.find(text.substr(1, text.size() - 2));
    return found == texts.end() ? text : found->second;
}

void StringTable::addDefinitions(SmartPtr<Resource> resource) {
    if (!resource)
        throw FileError("no string table was given");
    const std::string url(resource->getUrl().begin(), resource->getUrl().end());
    if (!resource->isFound())
        throw FileError("cannot read the string table \"" + url + "\": " +
                        std::string(resource->getReason().begin(), resource->getReason().end()));
    const String& bytes = resource->getBytes();
    auto found = DtdReader(std::string_view(bytes.data(), bytes.size()), url).read();
    for (auto& [name, text] : found)
        texts[name] = std::move(text);
}

bool StringTable::hasDefinition(const WString& name) const {
    return texts.count(name) > 0;
}

} // namespace Zelk::Services
