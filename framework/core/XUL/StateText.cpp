#include "XUL/StateText.h"

#include "zelk/Services/StringTable.h"
#include "zelk/Text.h"

#include <cstdio>

namespace Zelk::XUL::StateText {

void appendQuoted(String& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void appendQuoted(String& out, std::wstring_view text) {
    const String narrow = toNarrow(text);
    appendQuoted(out, std::string_view(narrow.data(), narrow.size()));
}

void appendField(String& out, std::string_view key, std::string_view value) {
    out.push_back(' ');
    out.append(key.data(), key.size());
    out.push_back('=');
    out.append(value.data(), value.size());
}

void appendField(String& out, std::string_view key, long long value) {
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%lld", value);
    appendField(out, key, std::string_view(digits, static_cast<std::size_t>(length)));
}

void appendField(String& out, std::string_view key, double value) {
    // Shortest text that reads back as the same double for the values a page holds.
    char digits[40];
    const int length = std::snprintf(digits, sizeof digits, "%.15g", value);
    appendField(out, key, std::string_view(digits, static_cast<std::size_t>(length)));
}

void appendTextField(String& out, std::string_view key, std::wstring_view text) {
    appendField(out, key, std::string_view());
    appendQuoted(out, text);
}

void appendTextField(String& out, std::string_view key, std::string_view text) {
    appendField(out, key, std::string_view());
    appendQuoted(out, text);
}

void appendFlag(String& out, std::string_view key, bool value) {
    appendField(out, key, value ? std::string_view("true") : std::string_view("false"));
}

void appendShown(String& out, const WString& label, const Services::StringTable* strings) {
    if (!strings)
        return;
    const WString shown = strings->translate(label);
    if (shown != label)
        appendTextField(out, "shown", std::wstring_view(shown.data(), shown.size()));
}

} // namespace Zelk::XUL::StateText
