/*
 * Checks that a library decodes bitmaps from its chrome folder or from a file path, and that it
 * answers with an empty pointer when it cannot. BmpWriter produces valid files whose pixels follow
 * a known pattern, so a decoded image can be checked pixel by pixel. The damage table edits such a
 * file before it is loaded, which ties each failure to one changed field or one cut.
 */
#include "zelk/Services/Library.h"

#include "support/BmpWriter.h"
#include "support/Printers.h"
#include "support/TemporaryFolder.h"
#include "zelk/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using Testing::BmpWriter;
using Zelk::Image;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Services::Library;

namespace {

// Has to name the file that loadImage writes below the chrome root, effect/skin/image.bmp.
const char* const imageUrl = "chrome://effect/skin/image.bmp";

class LibraryTest : public ::testing::Test {
protected:
    // Each call overwrites the same file and asks for the same URL, so the tests that loop over it
    // need the library to decode the new bytes and not hand back an earlier image. An empty result
    // has to come through checkedCast as empty, which the damaged cases rely on.
    SmartPtr<Image> loadImage(const std::string& bytes) {
        chrome.write("effect/skin/image.bmp", bytes);
        return Zelk::checkedCast<Image>(library->loadImage(String(imageUrl)));
    }

    Testing::TemporaryFolder chrome;
    SmartPtr<Library> library{new Library(chrome.getFile())};
};

// The size is asserted before the loop, so getPixel is called only with coordinates inside the
// image. A failed ASSERT leaves this helper only, and the calling test goes on.
void expectPattern(const SmartPtr<Image>& image, int width, int height) {
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->isValid());
    ASSERT_EQ(image->getWidth(), width);
    ASSERT_EQ(image->getHeight(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(image->getPixel(x, y), BmpWriter::colourAt(x, y)) << x << "," << y;
}

TEST_F(LibraryTest, LoadsUncompressedBitmaps) {
    const struct {
        const char* name;
        int width, height, bits;
        bool topDown;
    } cases[] = {
        {"24 bits, rows padded", 3, 2, 24, false}, {"24 bits, one column", 1, 3, 24, false},
        {"24 bits, top down", 3, 2, 24, true},     {"32 bits", 3, 2, 32, false},
        {"8 bits with a palette", 3, 2, 8, false}, {"8 bits, top down", 5, 3, 8, true},
    };
    // BMP rows are filled up to a multiple of four bytes, and the sizes are chosen to need it: 3
    // pixels of 24 bits are 9 bytes stored as 12, one such pixel is 3 stored as 4, and 5 pixels of
    // 8 bits are stored as 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes =
            BmpWriter(c.width, c.height, c.bits).setTopDown(c.topDown).write();
        expectPattern(loadImage(bytes), c.width, c.height);
    }
}

TEST_F(LibraryTest, LoadsAnImageByFilePath) {
    const Zelk::File file = chrome.write("elsewhere/mark.bmp", BmpWriter(2, 2, 24).write());
    const auto image = Zelk::checkedCast<Image>(library->loadImage(file.getPath()));
    expectPattern(image, 2, 2);
    EXPECT_EQ(image->getName(), file.getPath());
}

TEST_F(LibraryTest, MissingImageIsEmpty) {
    // Neither call may throw. The first URL is well formed but names no file; the second holds a
    // ".." piece and is passed as wide text.
    EXPECT_FALSE(library->loadImage(String("chrome://effect/skin/missing.bmp")));
    EXPECT_FALSE(library->loadImage(L"chrome://effect/../secret.bmp"));
}

struct DamagedCase {
    const char* name;
    int bits;
    std::function<void(std::string&)> damage;
};

// Shortens the table rows that change a whole field. The bit count passes its own width of 2 to
// setField, because that field is narrower.
void set(std::string& bytes, std::size_t at, std::uint32_t value) {
    Testing::setField(bytes, at, value);
}

// The 24-bit file has 54 bytes of headers and two rows of 12 bytes. A data offset of size minus 5
// therefore leaves 5 bytes where 24 are needed. In the 8-bit file the palette covers bytes 54 to
// 77, so a cut at 60 falls inside it.
const DamagedCase damaged[] = {
    {"not a bitmap", 24, [](std::string& b) { b = "GIF89a and then some more bytes"; }},
    {"empty file", 24, [](std::string& b) { b.clear(); }},
    {"cut inside the file header", 24, [](std::string& b) { b.resize(10); }},
    {"cut inside the info header", 24, [](std::string& b) { b.resize(40); }},
    {"cut inside the pixels", 24, [](std::string& b) { b.resize(b.size() - 1); }},
    {"8 bits cut inside the palette", 8, [](std::string& b) { b.resize(60); }},
    {"width larger than the pixels", 24,
     [](std::string& b) { set(b, BmpWriter::widthField, 1000); }},
    {"height larger than the pixels", 24,
     [](std::string& b) { set(b, BmpWriter::heightField, 1000); }},
    {"huge width", 24, [](std::string& b) { set(b, BmpWriter::widthField, 0x7FFFFFFF); }},
    {"negative width", 24,
     [](std::string& b) { set(b, BmpWriter::widthField, static_cast<std::uint32_t>(-3)); }},
    {"zero height", 24, [](std::string& b) { set(b, BmpWriter::heightField, 0); }},
    {"most negative height", 24,
     [](std::string& b) { set(b, BmpWriter::heightField, 0x80000000); }},
    {"data offset past the end", 24,
     [](std::string& b) { set(b, BmpWriter::dataOffsetField, 0xFFFFFFFF); }},
    {"data offset just short of the pixels", 24,
     [](std::string& b) {
         set(b, BmpWriter::dataOffsetField, static_cast<std::uint32_t>(b.size() - 5));
     }},
    // Pixels that overlapped the headers were decoded from the header bytes.
    {"data offset inside the headers", 24,
     [](std::string& b) { set(b, BmpWriter::dataOffsetField, 0); }},
    {"header size past the end", 24,
     [](std::string& b) { set(b, BmpWriter::headerSizeField, 0xFFFFFFF0); }},
    {"header size of the old core header", 24,
     [](std::string& b) { set(b, BmpWriter::headerSizeField, 12); }},
    {"compressed", 24, [](std::string& b) { set(b, BmpWriter::compressionField, 1); }},
    {"16 bits a pixel", 24,
     [](std::string& b) { Testing::setField(b, BmpWriter::bitsField, 16, 2); }},
    {"palette larger than the space before the pixels", 8,
     [](std::string& b) { set(b, BmpWriter::coloursUsedField, 256); }},
};

// Every case runs under the address sanitizer too: a damaged file must never make the
// decoder read outside the bytes it was given.
TEST_F(LibraryTest, TruncatedOrLyingBitmapIsEmpty) {
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        // A fresh valid file for each row keeps one damage from adding to the next.
        std::string bytes = BmpWriter(3, 2, c.bits).write();
        c.damage(bytes);
        EXPECT_FALSE(loadImage(bytes));
    }
}

TEST_F(LibraryTest, PaletteIndexBeyondThePaletteIsBlack) {
    std::string bytes = BmpWriter(3, 2, 8).write();
    // The pixels follow the six palette entries, the bottom row first.
    bytes.at(14 + 40 + 6 * 4) = static_cast<char>(250);
    const auto image = loadImage(bytes);
    ASSERT_TRUE(image);
    // Byte 78 (14 + 40 + 24) starts the row stored first, which is the bottom one, so it is pixel
    // (0, 1). Its index 250 lies beyond the six entries. The next pixel shows that only the bad
    // index is affected.
    EXPECT_EQ(image->getPixel(0, 1), Zelk::Colour());
    EXPECT_EQ(image->getPixel(1, 1), BmpWriter::colourAt(1, 1));
}

} // namespace
