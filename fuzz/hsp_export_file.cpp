// Reads the input as a security-pattern style file. Whatever the reader accepts must keep the
// editor's typing limits, and its name and texts must come back unchanged once written to a
// file and read again, so that an imported style can be exported again.

#include "dialogs/hsp/HSPExportFile.h"

#include "zelk/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

using Zelk::Property;
using Zelk::String;
using Zelk::WString;
using Zelk::XUL::HSPExportFile;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

WString fieldOf(const Property& record, const char* name) {
    return Zelk::toWide(record.get(name).getValue().getText());
}

// A parser reads a text of only white space between two tags as no text at all.
bool isBlank(const WString& text) {
    return text.find_first_not_of(L" \t\r\n") == WString::npos;
}

void expectBack(const WString& written, const WString& read, const char* what) {
    if (isBlank(written) ? !read.empty() && !isBlank(read) : read != written)
        fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Zelk::PropertyManager> record = HSPExportFile::read(bytes);
    if (!record)
        return 0;
    if (size > HSPExportFile::maxBytes)
        fail("a file over the cap was read");
    const Property& fields = record->getRoot();
    HSPExportFile::Values values;
    values.styleName = fieldOf(fields, "label");
    values.string1Text = fieldOf(fields, "String1Edit");
    values.string2Text = fieldOf(fields, "String2Edit");
    values.string3Text = fieldOf(fields, "String3Edit");
    if (values.styleName.size() > HSPExportFile::maxNameLength)
        fail("a name over the typing limit was read");
    for (const WString* text : {&values.string1Text, &values.string2Text, &values.string3Text})
        if (text->size() > HSPExportFile::maxStringLength)
            fail("a string over the typing limit was read");

    const String file = HSPExportFile::write(values);
    const std::optional<Zelk::PropertyManager> again =
        HSPExportFile::read(std::string_view(file.data(), file.size()));
    if (!again)
        fail("a file written from a read record was refused");
    const Property& back = again->getRoot();
    // A carriage return inside a text is read as a line feed, as XML reads every line end.
    auto written = [](const WString& text) {
        WString read;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n')
                continue;
            read += text[at] == L'\r' ? L'\n' : text[at];
        }
        return read;
    };
    expectBack(written(values.styleName), fieldOf(back, "label"), "the name read back otherwise");
    expectBack(written(values.string1Text), fieldOf(back, "String1Edit"),
               "a string read back otherwise");
    expectBack(written(values.string2Text), fieldOf(back, "String2Edit"),
               "a string read back otherwise");
    expectBack(written(values.string3Text), fieldOf(back, "String3Edit"),
               "a string read back otherwise");
    return 0;
}
