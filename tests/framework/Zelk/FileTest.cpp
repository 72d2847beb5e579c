/*
 * Checks paths first as text and then on disk. Tables of paths go through joining and through the
 * split into name and parent, where the text form uses backslashes and ends in one only at a root.
 * The FileSystemTest fixture then works in a real temporary folder, where making, finding,
 * removing and link checks answer with a bool.
 */
#include "zelk/File.h"

#include "support/Printers.h"
#include "support/TemporaryFolder.h"
#include "zelk/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using Zelk::File;
using Zelk::String;
using Zelk::WString;

namespace {

// Gives the native path expected for a text form: outside Windows "a\\b" becomes "a/b", on Windows
// it stays as it is.
String nativeOf(const char* text) {
    String native(text);
#if !defined(_WIN32)
    std::replace(native.begin(), native.end(), '\\', '/');
#endif
    return native;
}

struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    const char* joined; // the text form
};

const JoinCase joins[] = {
    {"backslash folder", "C:\\data", "list.xml", "C:\\data\\list.xml"},
    {"slash folder", "/home/user", "list.xml", "\\home\\user\\list.xml"},
    {"mixed separators", "a/b\\c", "d/e", "a\\b\\c\\d\\e"},
    {"folder ending in a backslash", "a\\", "b", "a\\b"},
    // A folder that ended in two separators kept both.
    {"folder ending in slashes", "a//", "b", "a\\b"},
    {"name starting with a separator", "a", "/b", "a\\b"},
    // A name ending in a separator, or an empty name, left a separator at the end.
    {"name ending with a separator", "a", "b\\", "a\\b"},
    {"empty name", "a\\b", "", "a\\b"},
    {"empty folder", "", "b", "b"},
    {"root folder", "/", "tmp", "\\tmp"},
    {"drive root", "C:\\", "x", "C:\\x"},
    {"non-ASCII names", "d\xC3\xA9j\xC3\xA0", "\xE6\xB0\xB4.bmp",
     "d\xC3\xA9j\xC3\xA0\\\xE6\xB0\xB4.bmp"},
};

TEST(FileTest, JoinsWithOneBackslashWhateverTheSeparators) {
    for (const auto& c : joins) {
        SCOPED_TRACE(c.name);
        const File expected(c.joined);
        // File and plain strings on the left, narrow and wide names on the right: each mix must
        // end in the same File.
        EXPECT_EQ(File(c.folder) / String(c.file), expected);
        EXPECT_EQ(File(c.folder) / Zelk::toWide(c.file), expected);
        EXPECT_EQ(String(c.folder) / String(c.file), expected);
        EXPECT_EQ(Zelk::toWide(c.folder) / Zelk::toWide(c.file), expected);
        // `expected` has itself gone through the File constructor, so the comparisons above would
        // miss a mistake made on both sides. These compare with the table's own text.
        EXPECT_EQ(expected.getNarrowPath(), String(c.joined));
        EXPECT_EQ(WString(expected), Zelk::toWide(c.joined));
        EXPECT_EQ(expected.getNativePath(), nativeOf(c.joined));
    }
}

struct PartsCase {
    const char* path;
    const char* name;
    const char* parent;
};

// A root has an empty name and an empty parent, so climbing with getParent comes to an end:
// "C:\\x" gives "C:\\", and that gives "".
const PartsCase parts[] = {
    {"a\\b\\c.txt", "c.txt", "a\\b"},
    {"a/b/c.txt", "c.txt", "a\\b"},
    // A trailing separator made the name empty and the parent the folder itself.
    {"a\\b\\", "b", "a"},
    {"c.txt", "c.txt", ""},
    // The parent of a name in a root lost the root and became the empty path.
    {"\\tmp", "tmp", "\\"},
    {"\\", "", ""},
    {"C:\\x", "x", "C:\\"},
    {"C:\\", "", ""},
    {"", "", ""},
};

TEST(FileTest, NameAndParentSplitAtTheLastSeparator) {
    for (const auto& c : parts) {
        SCOPED_TRACE(c.path);
        const File file(c.path);
        EXPECT_EQ(file.getName(), Zelk::toWide(c.name));
        EXPECT_EQ(file.getParent(), File(c.parent));
    }
}

TEST(FileTest, TextFormIsTheSameForEitherSeparatorAndWithoutTrailingOnes) {
    EXPECT_EQ(File("a/b"), File("a\\b"));
    EXPECT_EQ(File(L"a/b/"), File("a\\b"));
    EXPECT_EQ(File("/").getPath(), L"\\");
    EXPECT_EQ(File("C:/").getPath(), L"C:\\");
    // The casts choose the narrow and the wide constructor in turn; both must take a null pointer
    // as the empty path.
    EXPECT_TRUE(File(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_TRUE(File(static_cast<const wchar_t*>(nullptr)).isEmpty());
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class FileSystemTest : public ::testing::Test {
protected:
    Testing::TemporaryFolder temporary;
};

TEST_F(FileSystemTest, MakesFindsAndRemovesFolders) {
    // Neither "one" nor "two" exists yet, so makeDirectory has to create the parent as well.
    const File folder = temporary.getFile() / String("one/two");
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(folder.makeDirectory());
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_TRUE(folder.makeDirectory()) << "a folder that is there already is success";

    const File file = temporary.write("one/two/list.xml", "<list/>");
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.isDirectory());
    EXPECT_FALSE(file.makeDirectory()) << "a file stands where the folder should be";
    EXPECT_FALSE(folder.remove()) << "a folder that holds a file stays";
    EXPECT_TRUE(folder.exists());

    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.remove()) << "nothing was left to remove";
    EXPECT_TRUE(folder.remove());
    EXPECT_FALSE(folder.exists());
    // Removing takes away the last level alone: "one" stays although it is now empty.
    EXPECT_TRUE(folder.getParent().exists());
}

TEST_F(FileSystemTest, NonAsciiNamesReachTheDisk) {
    const File folder = temporary.getFile() / String("d\xC3\xA9j\xC3\xA0");
    ASSERT_TRUE(folder.makeDirectory());
    // Going through char8_t makes std::filesystem read the bytes as UTF-8; from plain char,
    // Windows would read them in its own code page.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(folder.getNativePath().c_str())))));
}

// A link is told apart from what it points at, also when that is gone.
TEST_F(FileSystemTest, TellsALinkFromWhatItPointsAt) {
#if defined(_WIN32)
    GTEST_SKIP() << "mingw's C++ library cannot make links";
#endif
    const File file = temporary.write("target.ops", "pattern");
    const File folder = temporary.getFile() / String("folder");
    ASSERT_TRUE(folder.makeDirectory());
    const std::filesystem::path root = temporary.getPath();
    std::filesystem::create_symlink(root / "target.ops", root / "file-link");
    std::filesystem::create_directory_symlink(root / "folder", root / "folder-link");
    // Nothing named "gone" is ever created, so this link is found only if isLink looks at the link
    // itself and does not follow it.
    std::filesystem::create_symlink(root / "gone", root / "dangling");
    EXPECT_FALSE(file.isLink());
    EXPECT_FALSE(folder.isLink());
    EXPECT_TRUE((temporary.getFile() / String("file-link")).isLink());
    EXPECT_TRUE((temporary.getFile() / String("folder-link")).isLink());
    EXPECT_TRUE((temporary.getFile() / String("dangling")).isLink());
    EXPECT_FALSE((temporary.getFile() / String("missing")).isLink());
}

TEST_F(FileSystemTest, EmptyPathIsNothing) {
    const File empty;
    EXPECT_FALSE(empty.exists());
    EXPECT_FALSE(empty.isDirectory());
    EXPECT_FALSE(empty.isLink());
    EXPECT_FALSE(empty.makeDirectory());
    EXPECT_FALSE(empty.remove());
}

} // namespace
