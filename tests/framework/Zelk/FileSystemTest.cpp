// Failures that tests inject into the file system: they hit only the folder they name, count
// down, and end when cleared; and an atomic write that runs out of memory.

#include "Zelk/FileSystem.h"

#include "support/TemporaryFolder.h"
#include "zelk/Exception.h"
#include "zelk/Memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <new>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using namespace Zelk::FileSystem;

class InjectedFailureTest : public ::testing::Test {
protected:
    ~InjectedFailureTest() override { clearInjectedFailures(); }

    // Whether an atomic write of a short text to `relative` went through.
    bool writes(const char* relative) const {
        try {
            writeFileAtomically(folders / relative, "text");
            return true;
        } catch (const Zelk::FileError&) {
            return false;
        }
    }

    Testing::TemporaryFolder folders;
};

TEST_F(InjectedFailureTest, FailingWritesCountDownInTheirFolderOnly) {
    folders.write("user/sub/keep.txt", "old");
    folders.write("user2/x.txt", "");
    failNextWritesUnder(folders / "user", 2);
    // A folder whose name starts with the other's is a folder of its own.
    EXPECT_TRUE(writes("user2/x.txt"));
    EXPECT_FALSE(writes("user/sub/keep.txt"));
    EXPECT_EQ(folders.read("user/sub/keep.txt"), "old");
    EXPECT_FALSE(writes("user/a.txt"));
    EXPECT_FALSE(exists(folders / "user/a.txt"));
    EXPECT_TRUE(writes("user/a.txt"));
}

TEST_F(InjectedFailureTest, ReadOnlyFolderRefusesEveryChangeUntilSwitchedOff) {
    const Zelk::File kept = folders.write("user/kept.txt", "old");
    const Zelk::File outside = folders.write("other.txt", "other");
    setReadOnlyFolder(folders / "user", true);
    try {
        writeFileAtomically(kept, "new");
        ADD_FAILURE() << "the write went through";
    } catch (const Zelk::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(remove(kept));
    EXPECT_FALSE(rename(outside, folders / "user/moved.txt"));
    EXPECT_FALSE(rename(kept, folders / "moved.txt"));
    EXPECT_FALSE(makeDirectories(folders / "user/new"));
    EXPECT_EQ(folders.read("user/kept.txt"), "old");
    EXPECT_TRUE(writes("other.txt"));

    setReadOnlyFolder(folders / "user", false);
    EXPECT_TRUE(writes("user/kept.txt"));
}

TEST_F(InjectedFailureTest, ClearEndsEveryInjectedFailure) {
    failNextWritesUnder(folders / "a", 5);
    setReadOnlyFolder(folders / "b", true);
    failNextWriteAfter(1);
    clearInjectedFailures();
    EXPECT_TRUE(writes("a.txt"));
    EXPECT_TRUE(makeDirectories(folders / "a") && makeDirectories(folders / "b"));
    EXPECT_TRUE(writes("a/x.txt"));
    EXPECT_TRUE(writes("b/x.txt"));
}

} // namespace

// Regression: the folder was looked up for its sync after the new file was in place, so a
// refused allocation there threw although the file held the new text.
TEST(AtomicWriteTest, ARefusedAllocationThrowsOnlyWhileTheOldTextIsStillThere) {
    Testing::TemporaryFolder folder;
    const Zelk::File file = folder.write("list.xml", "old");
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 1000u);
        bool refused = false;
        Zelk::failAllocationsAfter(granted, 1);
        try {
            writeFileAtomically(file, "new");
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        Zelk::failNextAllocations(0);
        ASSERT_EQ(folder.read("list.xml"), refused ? "old" : "new") << granted;
        if (!refused)
            break;
    }
}

namespace {

// The files this process holds open (none counted where the system does not list them).
std::size_t openFiles() {
    std::size_t count = 0;
#if !defined(_WIN32)
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error))
        ++count;
#endif
    return count;
}

} // namespace

// Regression: a read refused for memory left its file open, and Windows then refused every
// later save over it.
TEST(ReadFileTest, AReadRefusedForMemoryLeavesTheFileClosed) {
    Testing::TemporaryFolder folder;
    // Longer than a string holds without allocating.
    const std::string old(100, 'x');
    const Zelk::File file = folder.write("overlays.xml", old);
    const std::size_t before = openFiles();
    for (std::size_t granted = 0;; ++granted) {
        ASSERT_LT(granted, 1000u);
        bool refused = false;
        Zelk::failAllocationsAfter(granted, 1);
        try {
            EXPECT_EQ(readFile(file, 1024), old.c_str());
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        Zelk::failNextAllocations(0);
        ASSERT_EQ(openFiles(), before) << granted;
        if (!refused)
            break;
    }
    EXPECT_NO_THROW(writeFileAtomically(file, "new"));
    EXPECT_EQ(folder.read("overlays.xml"), "new");
}

#if !defined(_WIN32)

namespace {

// The temporary file of an atomic save, beside the file it replaces.

using Testing::nativeOf;

// The temporary name was the file's name, the process id and a counter: anyone sharing the
// folder could put links there first, and the save wrote through them into their target.
TEST(AtomicWriteTest, TheTemporaryFileNeverWritesThroughALinkPlacedAhead) {
    Testing::TemporaryFolder folder;
    const Zelk::File victim = folder.write("victim.txt", "untouched");
    const Zelk::File saved = folder / "list.xml";
    const std::string guessed = nativeOf(saved).string() + ".tmp-" + std::to_string(::getpid());
    for (int counter = 1; counter <= 200; ++counter)
        std::filesystem::create_symlink(nativeOf(victim), guessed + "-" + std::to_string(counter));
    for (int save = 0; save < 20; ++save)
        writeFileAtomically(saved, "new text");
    EXPECT_EQ(folder.read("victim.txt"), "untouched");
    EXPECT_EQ(folder.read("list.xml"), "new text");
}

// The replaced file's permission bits were lost: a list the user had made private became
// readable by everyone after the next save.
TEST(AtomicWriteTest, TheSavedFileKeepsThePermissionBitsOfTheFileItReplaces) {
    Testing::TemporaryFolder folder;
    const Zelk::File saved = folder.write("list.xml", "old");
    for (const auto bits :
         {std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
          std::filesystem::perms::owner_all | std::filesystem::perms::group_read}) {
        std::filesystem::permissions(nativeOf(saved), bits);
        writeFileAtomically(saved, "new");
        EXPECT_EQ(std::filesystem::status(nativeOf(saved)).permissions(), bits);
    }
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(nativeOf(folder.getFile())),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace

#endif
