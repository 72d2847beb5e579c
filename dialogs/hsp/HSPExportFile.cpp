/*
 * Turns the editor's values into the XML text of a style file, and a style file's bytes back into
 * a property record. On the way out, write strips what XML forbids from the texts, writeLine
 * escapes them, and save stores the finished bytes. On the way in, load fetches the bytes and read
 * takes them through size, encoding, parse and structure checks before it fills a record and cuts
 * its long texts. A refusal is an empty optional, so the caller gets no half-filled record. No
 * state is kept between calls.
 */
#include "dialogs/hsp/HSPExportFile.h"

#include "common/Conversions.h"
#include "zelk/Dom/Document.h"
#include "zelk/Exception.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/Text.h"
#include "zelk/Value.h"

#include <cctype>
#include <utility>

// Sections:
//   Texts as the file carries them
//   Writing
//   Reading

namespace Zelk::XUL {

namespace {

// ---- Texts as the file carries them --------------------------------------------------------

constexpr const char* lineEnd = "\r\n";

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// What XML 1.0 can carry as a character; a surrogate only as half of a pair, which only
// 16-bit wide text has.
bool isXmlCharacter(unsigned long c) {
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The wide text as UTF-8 without the characters XML forbids, so that the file always parses.
String xmlText(const WString& text) {
    WString kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t c = text[at];
        // A pair is copied in one step, and the extra ++at keeps its second half from being judged
        // alone and dropped. A high half at the very end fails the bound on at + 1 and is dropped
        // by the test below. With 32-bit wide characters no character is split, so this branch is
        // off.
        if (sizeof(wchar_t) == 2 && isHighSurrogate(c) && at + 1 < text.size() &&
            isLowSurrogate(text[at + 1])) {
            kept += c;
            kept += text[++at];
            continue;
        }
        if (isXmlCharacter(static_cast<unsigned long>(c)))
            kept += c;
    }
    return toNarrow(kept);
}

// At most `limit` wide characters, never half a surrogate pair.
String cutTo(const String& text, std::size_t limit) {
    // The limit counts wide characters, not UTF-8 bytes, hence the detour through wide text. With
    // a limit of 20, a text of 25 keeps its first 20, or 19 when the twentieth is the first half
    // of a pair whose second half was cut off.
    WString wide = toWide(text);
    if (wide.size() <= limit)
        return text;
    wide.resize(limit);
    if (!wide.empty() && isHighSurrogate(wide.back()))
        wide.pop_back();
    return toNarrow(wide);
}

// The characters of Windows-1252 from 0x80 to 0x9F; the five bytes the code page leaves out
// stand for the control characters of the same number, as the system's own conversion does.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

String windows1252ToUtf8(std::string_view bytes) {
    WString wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Only 0x80 to 0x9F need the table; the other bytes have the same number in Unicode. Byte
        // 0x80 reads entry 0 and gives U+20AC, while 0xE9 stays U+00E9. The unsigned copy matters,
        // as a plain char may be negative.
        wide += static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : b);
    }
    return toNarrow(wide);
}

// The encoding the XML declaration names; empty when it names none.
std::string_view declaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml")
        return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos)
        return {};
    const std::size_t open = declaration.find_first_of("\"'", name);
    if (open == std::string_view::npos)
        return {};
    // The name ends at the same kind of quote that opened it; without one the result is empty, as
    // if nothing were declared. The view points into `bytes` and lasts only as long as they do.
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1);
}

// Bytes that are not UTF-8 were written in an 8-bit code page, whatever a declaration of
// UTF-8 claims. A declaration that names another encoding is left to the parser, which knows
// the 8-bit encodings it may name and refuses the rest.
bool isCodePageText(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return false;
    const std::string_view encoding = declaredEncoding(bytes);
    if (encoding.empty())
        return true;
    // The length test also keeps the loop below inside the view. UTF-8 in capitals matches, since
    // each character is lowered first, but UTF8 has four characters and counts as another
    // encoding.
    if (encoding.size() != 5)
        return false;
    const char* const utf8 = "utf-8";
    for (std::size_t at = 0; at < 5; ++at)
        if (std::tolower(static_cast<unsigned char>(encoding[at])) != utf8[at])
            return false;
    return true;
}

// ---- Writing -------------------------------------------------------------------------------

void writeLine(String& out, const char* indent, const char* name, const String& value) {
    // The writer escapes here and nowhere else, so callers pass plain text; text escaped
    // beforehand would have its ampersands escaped a second time.
    out += indent;
    out += '<';
    out += name;
    out += '>';
    out += HSPExportFile::escapeXml(value);
    out += "</";
    out += name;
    out += '>';
    out += lineEnd;
}

void writeTag(String& out, const char* tag) {
    out += tag;
    out += lineEnd;
}

String number(int value) {
    return toNarrowString(value);
}

String flag(bool on) {
    return on ? "true" : "false";
}

String dotDensity(const WString& shown) {
    if (shown.empty() || shown == L"-")
        return "0";
    return xmlText(shown);
}

// ---- Reading -------------------------------------------------------------------------------

bool isNamed(const SmartPtr<Dom::INode>& node, const char* name) {
    return node && node->getType() == Dom::INode::ELEMENT_NODE && node->getName() == name;
}

// Without recursion, so that the check itself costs no stack for the depth it refuses.
bool isNestedWithin(const SmartPtr<Dom::INode>& root, std::size_t limit) {
    // A depth-first walk with its own stack: each entry is an element still to visit and its
    // depth, the root having 1. With a limit of 32, the first element met at depth 33 ends the
    // walk.
    Vector<std::pair<SmartPtr<Dom::INode>, std::size_t>> open;
    open.emplace_back(root, 1);
    while (!open.empty()) {
        // The entry is moved out before the pop, because the pushes below may reallocate the
        // vector and a reference into it would dangle.
        auto [node, depth] = std::move(open.back());
        open.pop_back();
        if (depth > limit)
            return false;
        for (int index = 0; index < node->getChildCount(); ++index)
            if (SmartPtr<Dom::INode> child = node->getChild(index);
                child && child->getType() == Dom::INode::ELEMENT_NODE)
                open.emplace_back(child, depth + 1);
    }
    return true;
}

void cutField(Property& record, const char* name, std::size_t limit) {
    // Tested first, so that a field the file lacks is not created by the assignment.
    if (record.exists(name))
        record[name] = Value(cutTo(record.get(name).getValue().getText(), limit));
}

} // namespace

// Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character are 0x80 or
// above and cannot equal one of the five marks.
String HSPExportFile::escapeXml(const String& text) {
    String escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
            escaped += "&quot;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

String HSPExportFile::getNodeText(SmartPtr<Dom::INode> node) {
    String text;
    if (!node)
        return text;
    for (int index = 0; index < node->getChildCount(); ++index)
        if (SmartPtr<Dom::INode> child = node->getChild(index);
            child && child->getType() == Dom::INode::TEXT_NODE)
            text += child->getValue();
    return text;
}

// Doubling the bar keeps the two codes apart: "A B" becomes "A|sB", while a name that really holds
// "A|sB" becomes "A||sB" and reads back unchanged.
WString HSPExportFile::encodeStyleName(const WString& name) {
    WString encoded;
    encoded.reserve(name.size());
    for (const wchar_t c : name) {
        if (c == L' ')
            encoded += L"|s";
        else if (c == L'|')
            encoded += L"||";
        else
            encoded += c;
    }
    return encoded;
}

std::optional<String> HSPExportFile::decodeStyleName(const String& text) {
    String name = text;
    // Each replacement leaves one character at `bar` and the search goes on behind it, so a bar
    // just decoded is not taken for the start of another code. "A|s||B" becomes "A ||B" at
    // position 1, then "A |B" at position 2.
    for (std::size_t bar = name.find('|'); bar != String::npos; bar = name.find('|', bar + 1)) {
        if (bar + 1 == name.size())
            return std::nullopt;
        if (name[bar + 1] == 's')
            name.replace(bar, 2, " ");
        else if (name[bar + 1] == '|')
            name.replace(bar, 2, "|");
    }
    return name;
}

String HSPExportFile::write(const Values& values) {
    constexpr const char* value = "      ";
    String out;
    out.reserve(1024);
    writeTag(out, "<?xml version=\"1.0\"?>");
    writeTag(out, "<HSPexp>");
    writeTag(out, "  <HSPfile>");
    // The blanks are encoded before writeLine escapes the text; reading undoes this in reverse,
    // the parser resolving entities before decodeStyleName sees the name.
    writeLine(out, "    ", "StyleName", xmlText(encodeStyleName(values.styleName)));
    writeTag(out, "    <Value>");
    writeLine(out, value, "String1", number(values.string1Kind));
    writeLine(out, value, "String1Edit", xmlText(values.string1Text));
    writeLine(out, value, "String2", number(values.string2Kind));
    writeLine(out, value, "String2Edit", xmlText(values.string2Text));
    writeLine(out, value, "String3", number(values.string3Kind));
    writeLine(out, value, "String3Edit", xmlText(values.string3Text));
    writeLine(out, value, "FontName", xmlText(values.fontName));
    writeLine(out, value, "FontSize", number(values.fontSize));
    writeLine(out, value, "Position", number(values.position));
    writeLine(out, value, "Angle", number(values.angle));
    writeLine(out, value, "Repeat", flag(values.repeat));
    writeLine(out, value, "PatternName", number(values.pattern));
    writeLine(out, value, "Density", number(values.density));
    writeLine(out, value, "VisibleDotDensity", dotDensity(values.visibleDotDensity));
    writeLine(out, value, "InvisibleDotDensity", dotDensity(values.invisibleDotDensity));
    writeLine(out, value, "Effect", values.backgroundEffect ? "1" : "0");
    writeLine(out, value, "StringOnly", flag(values.stringOnly));
    writeTag(out, "    </Value>");
    writeTag(out, "  </HSPfile>");
    writeTag(out, "</HSPexp>");
    return out;
}

void HSPExportFile::save(const File& file, const Values& values) {
    // The bytes are complete before the file is touched, so a failure while making them leaves the
    // disk alone.
    const String bytes = write(values);
    Services::FileBackingStoreIO(file, false).write(std::string_view(bytes.data(), bytes.size()));
}

std::optional<PropertyManager> HSPExportFile::read(std::string_view bytes) {
    if (bytes.size() > maxBytes)
        return std::nullopt;
    // Declared outside the branch because `bytes` may become a view of it, which has to last
    // through the parse.
    String converted;
    if (isCodePageText(bytes)) {
        converted = windows1252ToUtf8(bytes);
        bytes = std::string_view(converted.data(), converted.size());
    }
    Dom::Document document;
    if (!document.parseText(bytes, "style file"))
        return std::nullopt;
    const SmartPtr<Dom::INode> root = document.getDocumentElement();
    // The name test comes first because it also rules out an empty pointer, which isNestedWithin
    // would follow.
    if (!isNamed(root, "HSPexp") || !isNestedWithin(root, maxDepth))
        return std::nullopt;
    // Children are taken by position, so this counts on the parser giving no child for the line
    // ends and blanks that write puts between elements.
    const SmartPtr<Dom::INode> style = root->getChild(0);
    if (!isNamed(style, "HSPfile"))
        return std::nullopt;
    const SmartPtr<Dom::INode> nameNode = style->getChild(0);
    if (!isNamed(nameNode, "StyleName"))
        return std::nullopt;
    const std::optional<String> name = decodeStyleName(getNodeText(nameNode));
    if (!name)
        return std::nullopt;
    const SmartPtr<Dom::INode> fields = style->getChild(1);
    if (!isNamed(fields, "Value"))
        return std::nullopt;

    PropertyManager made;
    Property& record = made.getRoot();
    record["label"] = Value(*name);
    for (int index = 0; index < fields->getChildCount(); ++index) {
        const SmartPtr<Dom::INode> field = fields->getChild(index);
        // Text beside the fields is no field; only elements name one.
        if (!field || field->getType() != Dom::INode::ELEMENT_NODE)
            continue;
        record[field->getName()] = Value(getNodeText(field));
    }
    // Cut after the loop and not where "label" is first set, so that a child element named "label"
    // is held to the limit too.
    cutField(record, "label", maxNameLength);
    for (const char* text : {"String1Edit", "String2Edit", "String3Edit"})
        cutField(record, text, maxStringLength);
    return made;
}

std::optional<PropertyManager> HSPExportFile::load(const File& file) {
    String bytes;
    try {
        // Only the reading of the file is inside the try; an exception thrown while the bytes are
        // parsed goes on to the caller.
        bytes = Services::FileBackingStoreIO(file, true).read(maxBytes);
    } catch (const Exception&) {
        return std::nullopt;
    }
    return read(std::string_view(bytes.data(), bytes.size()));
}

} // namespace Zelk::XUL
