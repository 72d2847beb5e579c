// Family names read from font files, which anyone who installs a font controls: every damaged
// or hostile file gives no name (or the names it really holds), never a crash or a guess.

#include "FontFileBuilder.h"

#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "Driver/FontCatalogue.h"
#include "Driver/MachineEnvironment.h"
#include "zelk/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace Testing::FontFiles;
using Testing::TemporaryFolder;
using Zelk::File;
using Zelk::WString;

namespace {

std::string namesOf(const std::string& bytes) {
    const FontCatalogue::Reader read = [&](std::uint64_t offset, std::size_t size) {
        if (offset > bytes.size())
            return Zelk::String();
        const std::string part = bytes.substr(static_cast<std::size_t>(offset), size);
        return Zelk::String(part.begin(), part.end());
    };
    std::string text;
    for (const WString& name : FontCatalogue::readFamilyNames(read))
        text += (text.empty() ? "" : "|") + std::string(Zelk::toNarrow(name).c_str());
    return text;
}

struct FontCase {
    const char* name;
    std::string bytes;
    std::string families;
};

using Testing::PrintTo;

const std::string sans = family(u"DejaVu Sans");

const FontCase fontCases[] = {
    {"a TrueType font", sans, "DejaVu Sans"},
    {"an OpenType font with CFF outlines",
     font(nameTable({windows(u"Source Serif")}), 0, {.version = 0x4F54544F}), "Source Serif"},
    {"a font of another kind", font(nameTable({windows(u"Type 1")}), 0, {.version = 0x74797031}),
     ""},
    {"no font at all", "This is a text file, not a font.\n", ""},
    {"an empty file", "", ""},
    {"a truncated directory", sans.substr(0, 20), ""},
    {"a truncated name table", sans.substr(0, sans.size() - 4), ""},
    {"no tables", font(nameTable({windows(u"A")}), 0, {.tableCount = 0}), ""},
    {"more tables than a font has", font(nameTable({windows(u"A")}), 0, {.tableCount = 0xFFFF}),
     ""},
    {"a name table beyond the end", font(nameTable({windows(u"A")}), 0, {.nameOffset = 0xFFFFFFF0}),
     ""},
    {"a name table longer than the file",
     font(nameTable({windows(u"A")}), 0, {.nameLength = 0x7FFFFFFF}), ""},
    {"a name table too short for its header",
     font(nameTable({windows(u"A")}), 0, {.nameLength = 4}), ""},
    {"more records than the table holds", font(nameTable({windows(u"A")}, 0xFFFF)), ""},
    {"storage beyond the table", font(nameTable({windows(u"A")}, 0, 0xFFF0)), ""},
    {"a record beyond the storage",
     font(u16(0) + u16(1) + u16(18) + u16(3) + u16(1) + u16(0x0409) + u16(1) + u16(2) + u16(100) +
          std::string("\0A", 2)),
     ""},
    {"an odd length drops the last byte", font(nameTable({{3, 1, 0x0409, 1, utf16(u"Odd") + "x"}})),
     "Odd"},
    {"a lone surrogate",
     font(nameTable({windows(u"A\xD800"
                             u"B")})),
     "A\xEF\xBF\xBD"
     "B"},
    {"a surrogate pair", font(nameTable({windows(u"Emoji \xD83D\xDE00")})),
     "Emoji \xF0\x9F\x98\x80"},
    {"control characters are dropped",
     font(nameTable({windows(u"A\x01"
                             u"B\tC\x7F"
                             u"D")})),
     "ABCD"},
    {"blanks are trimmed", family(u"  Sans  "), "Sans"},
    {"a blank name", family(u"   "), ""},
    {"a font the system keeps to itself", family(u".SF NS Text"), ""},
    {"a name of 128 characters", family(std::u16string(128, u'n')), std::string(128, 'n')},
    {"a name of 129 characters", family(std::u16string(129, u'n')), ""},
    {"US English before other languages",
     font(nameTable(
         {windows(u"Deutsch", 0x0407), windows(u"English"), windows(u"Nihongo", 0x0411)})),
     "English"},
    {"Windows before Unicode and Macintosh",
     font(nameTable(
         {{1, 0, 0, 1, "Mac"}, {0, 3, 0, 1, utf16(u"Unicode")}, windows(u"Windows", 0x0411)})),
     "Windows"},
    {"Unicode before Macintosh",
     font(nameTable({{1, 0, 0, 1, "Mac"}, {0, 4, 0, 1, utf16(u"Uni")}})), "Uni"},
    {"a Macintosh name in ASCII", font(nameTable({{1, 0, 0, 1, "Mac Font"}})), "Mac Font"},
    {"a Macintosh name beyond ASCII", font(nameTable({{1, 0, 0, 1, "Caf\x8E"}})), ""},
    {"a name of an unknown platform", font(nameTable({{7, 1, 0x0409, 1, utf16(u"Other")}})), ""},
    {"only other names than the family",
     font(nameTable({{3, 1, 0x0409, 4, utf16(u"Full Name")}, {3, 1, 0x0409, 2, utf16(u"Bold")}})),
     ""},
    {"a collection of two families and a repeat",
     collection({nameTable({windows(u"Cambria")}), nameTable({windows(u"Cambria Math")}),
                 nameTable({windows(u"Cambria")})}),
     "Cambria|Cambria Math"},
    {"a collection that claims more fonts than it holds",
     collection({nameTable({windows(u"A")}), nameTable({windows(u"B")})}, 0xFFFFFFFF), ""},
    {"a collection whose fonts lie beyond the end",
     "ttcf" + u32(0x00010000) + u32(2) + u32(0x7FFFFFF0) + u32(0xFFFFFFFF), ""},
    {"a collection that points at itself", "ttcf" + u32(0x00010000) + u32(1) + u32(0), ""},
    {"a collection cut after its header", "ttcf" + u32(0x00010000) + u32(4) + u32(28), ""},
};

class FontFileTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFileTest, GivesTheFamiliesItReallyHolds) {
    EXPECT_EQ(namesOf(GetParam().bytes), GetParam().families);
}

INSTANTIATE_TEST_SUITE_P(Files, FontFileTest, ::testing::ValuesIn(fontCases),
                         Testing::caseName<FontCase>);

// Font folders

std::string relativeNames(const TemporaryFolder& folder, const Zelk::Vector<File>& files) {
    const std::string root = folder.getFile().getNarrowPath().c_str();
    std::string text;
    for (const File& file : files)
        text += std::string(file.getNarrowPath().c_str()).substr(root.size() + 1) + "\n";
    return text;
}

TEST(FontFolderTest, FindsFontFilesInPathOrderWithinTheLimits) {
    TemporaryFolder folder;
    for (const char* name : {"fonts/b.ttf", "fonts/A.TTF", "fonts/c.otf", "fonts/d.ttc",
                             "fonts/notes.txt", "fonts/ttf", "fonts/sub/e.ttf", "more/f.Otf",
                             "fonts/1/2/3/4/5/6/7/seven.ttf", "fonts/1/2/3/4/5/6/7/8/eight.ttf"})
        folder.write(name, "");
    ASSERT_TRUE((folder / "fonts/folder.ttf").makeDirectory());
    const Zelk::Vector<File> folders = {folder / "fonts", folder / "more", folder / "missing",
                                        folder / "fonts"};

    EXPECT_EQ(relativeNames(folder, MachineEnvironment::findFontFiles(folders, 100)),
              "fonts\\1\\2\\3\\4\\5\\6\\7\\seven.ttf\nfonts\\A.TTF\nfonts\\b.ttf\nfonts\\c.otf\n"
              "fonts\\d.ttc\nfonts\\sub\\e.ttf\nmore\\f.Otf\n");
    EXPECT_EQ(relativeNames(folder, MachineEnvironment::findFontFiles(folders, 2)),
              "fonts\\1\\2\\3\\4\\5\\6\\7\\seven.ttf\nfonts\\A.TTF\n");
}

#if !defined(_WIN32)
TEST(FontFolderTest, ALinkThatLoopsEndsTheWalk) {
    TemporaryFolder folder;
    folder.write("fonts/a.ttf", "");
    const std::filesystem::path root = folder.getPath();
    std::filesystem::create_directory_symlink(root / "fonts", root / "fonts/loop");
    std::filesystem::create_symlink(root / "fonts/a.ttf", root / "fonts/link.ttf");
    EXPECT_EQ(relativeNames(folder, MachineEnvironment::findFontFiles({folder / "fonts"}, 100)),
              "fonts\\a.ttf\nfonts\\link.ttf\n");
}
#endif

TEST(FontFolderTest, EachFamilyNamesTheFirstFileThatBearsIt) {
    TemporaryFolder folder;
    folder.write("fonts/Sans-Bold.ttf", family(u"Sans"));
    folder.write("fonts/Sans.ttf", family(u"Sans"));
    folder.write("fonts/Serif.ttc",
                 collection({nameTable({windows(u"Serif")}), nameTable({windows(u"Serif Math")})}));
    folder.write("fonts/broken.ttf", sans.substr(0, 30));
    Zelk::Map<WString, WString> fonts;
    FontCatalogue::addFamilies(MachineEnvironment::findFontFiles({folder / "fonts"}, 100), fonts);

    std::string text;
    for (const auto& [name, path] : fonts)
        text += std::string(Zelk::toNarrow(name).c_str()) + " " +
                Zelk::toNarrow(File(path).getName()).c_str() + "\n";
    EXPECT_EQ(text, "Sans Sans-Bold.ttf\nSerif Serif.ttc\nSerif Math Serif.ttc\n");
}

} // namespace
