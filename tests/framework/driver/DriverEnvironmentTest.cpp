// Where the driver's texts and fonts come from: an installed environment while it is
// installed, the machine's own otherwise; and the swatches of the colour lists.

#include "FixedEnvironment.h"
#include "FontFileBuilder.h"

#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/RowPrinter.h"
#include "support/TemporaryFolder.h"

#include "zelk/BmpImage.h"
#include "zelk/Text.h"
#include "zelk/driver/DriverEnvironment.h"
#include "zelk/driver/DriverServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <typeinfo>

using Testing::FixedEnvironment;
using Testing::TemporaryFolder;
using Zelk::WString;

namespace {

using Fonts = Zelk::Map<WString, WString>;

TEST(DriverEnvironmentTest, TheServicesAnswerFromTheInstalledEnvironmentUntilItGoes) {
    DriverEnvironment machine;
    {
        // Nothing is called to install it: its construction alone has to make it current, and the
        // end of this block has to undo that.
        FixedEnvironment fixed;
        fixed.fonts = {{L"Arial", L""}, {L"Courier New", L""}};
        EXPECT_EQ(&DriverEnvironment::current(), &fixed);
        EXPECT_EQ(getTime(), L"10:30");
        EXPECT_EQ(getDateTime(), L"2027-01-01");
        EXPECT_EQ(getIPAddress(), L"192.0.2.7");
        EXPECT_EQ(getDomainName(), L"example.org");
        EXPECT_EQ(getUserName(), L"alice");
        Fonts fonts;
        EXPECT_TRUE(getInstalledFonts(fonts));
        EXPECT_EQ(fonts, fixed.fonts);
        fixed.fonts.clear();
        // An installed environment without fonts counts as a failed query, although the map still
        // holds the fonts of the call before.
        EXPECT_FALSE(getInstalledFonts(fonts));
    }
    // For a class with virtual functions typeid gives the type of the object itself, so this tells
    // a plain environment from a derived one. It compares types and not addresses, so it does not
    // matter which plain environment answers.
    EXPECT_EQ(typeid(DriverEnvironment::current()), typeid(DriverEnvironment));
    // These answers differ from one computer to the next, so they are compared with those of a
    // plain environment instead of fixed texts.
    EXPECT_EQ(getUserName(), machine.getUserName());
    EXPECT_EQ(getDomainName(), machine.getDomainName());
    EXPECT_EQ(getIPAddress(), machine.getIPAddress());
    // The clock moves, but it always gives a time and a date with digits in them.
    for (const WString& text : {getTime(), getDateTime()})
        EXPECT_NE(text.find_first_of(L"0123456789"), WString::npos) << Zelk::toNarrow(text).c_str();
}

// The families of a font list, one a line.
std::string namesOf(const Fonts& fonts) {
    // Only the keys are listed, in the order the map gives them; the expected lists below are
    // therefore sorted by name and not by folder.
    std::string names;
    for (const auto& [name, file] : fonts)
        names += std::string(Zelk::toNarrow(name).c_str()) + "\n";
    return names;
}

#if defined(_WIN32)
// Sets an environment variable for the life of the object; an empty value removes it. Wide,
// as Windows keeps its environment.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value)
        : name(name) {
        // The old value is copied before the variable is set, since the pointer leads into the
        // environment that the next call changes.
        if (const wchar_t* old = _wgetenv(name))
            previous = old;
        _wputenv_s(name, value.c_str());
    }
    ~ScopedVariable() { _wputenv_s(name, previous ? previous->c_str() : L""); }
    // A copy would put the old value back a second time, possibly over a value set in between.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept and the destructor uses it again, so the name has to outlive the
    // object, as a literal does.
    const wchar_t* name;
    std::optional<std::wstring> previous;
};

// The machine's font folders are the Windows folder's and the user's local one; without the
// Windows folder's variable the system root names it.
TEST(DriverEnvironmentTest, TheMachinesFontsComeFromTheWindowsAndTheUsersFontFolders) {
    // Declared before the variables and so destroyed after them: they no longer point into the
    // folder when it goes.
    TemporaryFolder folder;
    const std::wstring root = folder.getFile().getPath().c_str();
    ScopedVariable windows(L"WINDIR", root + L"\\windows");
    ScopedVariable systemRoot(L"SystemRoot", root + L"\\system");
    ScopedVariable local(L"LOCALAPPDATA", root + L"\\local");
    DriverEnvironment machine;

    // The entry made beforehand shows that a failed query leaves the map alone and that a later
    // one adds to it.
    Fonts fonts = {{L"Kept", L"before"}};
    EXPECT_FALSE(machine.getInstalledFonts(fonts));
    EXPECT_EQ(fonts.size(), 1u);

    // The same environment object was asked before these files existed, so it must not hold on to
    // its first, empty result.
    folder.write("windows/Fonts/a.ttf", Testing::FontFiles::family(u"Windows Font"));
    folder.write("windows/Fonts/broken.ttf", "not a font");
    // This font must stay out of the first list and appear only once WINDIR is gone.
    folder.write("system/Fonts/r.ttf", Testing::FontFiles::family(u"Root Font"));
    folder.write("local/Microsoft/Windows/Fonts/u.TTF", Testing::FontFiles::family(u"User Font"));
    EXPECT_TRUE(machine.getInstalledFonts(fonts));
    EXPECT_EQ(namesOf(fonts), "Kept\nUser Font\nWindows Font\n");

    // Hides the value set above for the rest of the test. Destructors run in reverse order, so
    // this one puts the test's folder back before the first object restores the machine's own
    // value.
    ScopedVariable noWindows(L"WINDIR", L"");
    Fonts fallback;
    EXPECT_TRUE(DriverEnvironment().getInstalledFonts(fallback));
    EXPECT_EQ(namesOf(fallback), "Root Font\nUser Font\n");
}
#else
// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : name(name) {
        // Copied at once, because setenv may overwrite or move the text that getenv points to.
        if (const char* old = std::getenv(name))
            previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    // Keeps a variable that was not set apart from one set to an empty text: the first is removed
    // again, the second gets its empty text back.
    std::optional<std::string> previous;
};

// The machine's font folders are the user's and the system's data folders; with none of
// them holding a font the list cannot be had.
TEST(DriverEnvironmentTest, TheMachinesFontsComeFromTheUsersAndTheSystemsFontFolders) {
    TemporaryFolder folder;
    const std::string root = folder.getFile().getNativePath().c_str();
    ScopedVariable home("HOME", root + "/home");
    ScopedVariable dataHome("XDG_DATA_HOME", root + "/data");
    // The list is separated by colons, and fonts from both of its folders are expected below.
    ScopedVariable dataDirs("XDG_DATA_DIRS", root + "/system1:" + root + "/system2");
    DriverEnvironment machine;

    Fonts fonts = {{L"Kept", L"before"}};
    EXPECT_FALSE(machine.getInstalledFonts(fonts));
    EXPECT_EQ(fonts.size(), 1u);

    folder.write("data/fonts/user.ttf", Testing::FontFiles::family(u"User Font"));
    folder.write("home/.fonts/old.ttf", Testing::FontFiles::family(u"Old Place"));
    // XDG_DATA_HOME takes the place of ~/.local/share, so this font must not be listed while that
    // variable is set.
    folder.write("home/.local/share/fonts/unused.ttf", Testing::FontFiles::family(u"Not Read"));
    // Lies one folder deeper than the others, so the search has to go down into subfolders.
    folder.write("system1/fonts/truetype/a.ttf", Testing::FontFiles::family(u"System One"));
    folder.write("system2/fonts/b.TTF", Testing::FontFiles::family(u"System Two"));
    folder.write("system2/fonts/broken.ttf", "not a font");
    EXPECT_TRUE(machine.getInstalledFonts(fonts));
    EXPECT_EQ(namesOf(fonts), "Kept\nOld Place\nSystem One\nSystem Two\nUser Font\n");
}
#endif

// Swatches

struct SwatchCase {
    const char* name;
    const char* colour;
    bool valid;
};

using Testing::PrintTo;

// A valid colour is a hash and exactly six hexadecimal digits of either case; the rows with five
// and seven digits stand on both sides of that length.
const SwatchCase swatchCases[] = {
    {"upper-case digits", "#FF8000", true},
    {"lower-case digits", "#0a0b0c", true},
    {"black", "#000000", true},
    {"no hash", "FF8000", false},
    {"too short", "#FF800", false},
    {"too long", "#FF80001", false},
    {"not hexadecimal", "#GG0000", false},
    {"a colour word", "red", false},
    {"the custom entry", "custom", false},
    {"empty", "", false},
};

class ColourBitmapTest : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(ColourBitmapTest, FillsTheSwatchOrGivesAnInvalidImage) {
    const SwatchCase& row = GetParam();
    const Zelk::SmartPtr<Zelk::Image> swatch = createColourBitmap(row.colour, 15, 15, "");
    // Even a colour that cannot be read gives an object, never a null pointer. The assertion ends
    // the test here because the lines below use the pointer.
    ASSERT_TRUE(swatch);
    EXPECT_NE(dynamic_cast<Zelk::BmpImage*>(swatch.get()), nullptr);
    EXPECT_EQ(swatch->isValid(), row.valid);
    // Stands before the early return, so an invalid swatch has to carry its name too.
    EXPECT_EQ(swatch->getName(), Zelk::toWide(row.colour));
    if (!row.valid)
        return;
    EXPECT_EQ(swatch->getWidth(), 15);
    EXPECT_EQ(swatch->getHeight(), 15);
    // Two opposite corners and a point inside: 14 is the last index of a side of 15.
    for (const auto& [x, y] : {std::pair{0, 0}, {14, 14}, {7, 3}})
        EXPECT_EQ(swatch->getPixel(x, y), Zelk::Colour(Zelk::String(row.colour)));
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourBitmapTest, ::testing::ValuesIn(swatchCases),
                         Testing::caseName<SwatchCase>);

TEST(ColourBitmapSizeTest, TheNameAndTheSizeAreTheCallers) {
    const auto named = createColourBitmap("#102030", 4, 2, "swatch-red");
    EXPECT_EQ(named->getName(), L"swatch-red");
    // Width and height differ here, so swapping them would show; the square swatches above could
    // not tell.
    EXPECT_EQ(named->getWidth(), 4);
    EXPECT_EQ(named->getHeight(), 2);
    EXPECT_FALSE(createColourBitmap("#102030", 0, 15, "")->isValid());
    // One pixel beyond the largest side gives an invalid image, as a width of 0 does, and not a
    // null pointer.
    EXPECT_FALSE(createColourBitmap("#102030", 15, Zelk::BmpImage::maxSide + 1, "")->isValid());
}

} // namespace
