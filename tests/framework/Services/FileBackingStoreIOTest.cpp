/*
 * Checks how one file on disk is written and read through a backing store, with a loader supplying
 * the resources to copy. Each test points a store at a path in its own temporary folder and then
 * compares the bytes on disk, or the text of the FileError that comes back. The second constructor
 * argument of the store decides whether writing is refused, and only one test passes true.
 */
#include "support/Printers.h"
#include "support/TemporaryFolder.h"

#include "zelk/Exception.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/Services/ResourceLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Testing::TemporaryFolder;
using Zelk::FileError;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Services::FileBackingStoreIO;
using Zelk::Services::ResourceLoader;

namespace {

class FileBackingStoreIOTest : public ::testing::Test {
protected:
    FileBackingStoreIOTest()
        : loader(new ResourceLoader(folder / "chrome")) {
        folder.write("chrome/effect/content/effect.xml", "<properties/>\n");
    }

    // Turns a FileError into its text so that a test can search it. When nothing is thrown the
    // result is "no error", which holds none of the parts the tests look for, so a missing throw
    // fails them too. Exceptions of other types pass through and fail the test.
    std::string messageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.what();
        }
        return "no error";
    }

    // Has to stand before loader: members are initialised in this order, and the loader's root is
    // built from this folder.
    TemporaryFolder folder;
    SmartPtr<ResourceLoader> loader;
};

TEST_F(FileBackingStoreIOTest, WritesTheBytesOfAFoundResource) {
    const Zelk::File file = folder / "user/qDeffect.xml";
    // Writing a neighbour brings the user folder into being while qDeffect.xml itself is still
    // absent.
    folder.write("user/other", "");
    SmartPtr<FileBackingStoreIO> store(new FileBackingStoreIO(file, false));
    store->write(loader->load(String("chrome://effect/content/effect.xml")));
    EXPECT_EQ(folder.read("user/qDeffect.xml"), "<properties/>\n");
    EXPECT_EQ(std::string(store->read(1024).c_str()), "<properties/>\n");
}

// The user file must never be made from nothing: a default that cannot be opened is an
// error, and the file stays missing so that the next start tries the default again.
TEST_F(FileBackingStoreIOTest, AResourceThatWasNotFoundWritesNothing) {
    const Zelk::File file = folder / "qDeffect.xml";
    SmartPtr<FileBackingStoreIO> store(new FileBackingStoreIO(file, false));

    const std::string missing = messageOf(
        [&] { store->write(loader->load(String("chrome://effect/content/missing.xml"))); });
    EXPECT_NE(missing.find("chrome://effect/content/missing.xml"), std::string::npos) << missing;
    EXPECT_NE(missing.find("no such file"), std::string::npos) << missing;
    EXPECT_NE(missing.find(file.getNarrowPath().c_str()), std::string::npos) << missing;

    // An empty pointer is a separate case from a resource that was not found, because it has no
    // URL that the message could name.
    const std::string none = messageOf([&] { store->write(SmartPtr<Zelk::Services::Resource>()); });
    EXPECT_NE(none.find("no resource"), std::string::npos) << none;
    EXPECT_FALSE(file.exists());
}

TEST_F(FileBackingStoreIOTest, AReadOnlyStoreReadsButNeverWrites) {
    const Zelk::File file = folder.write("list.xml", "old");
    SmartPtr<FileBackingStoreIO> store(new FileBackingStoreIO(file, true));
    EXPECT_EQ(std::string(store->read(16).c_str()), "old");
    const std::string message = messageOf([&] { store->write(std::string_view("new")); });
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    // Bytes and resources go through different overloads of write, and each one has to refuse.
    EXPECT_NE(messageOf([&] {
                  store->write(loader->load(String("chrome://effect/content/effect.xml")));
              }).find("read-only"),
              std::string::npos);
    EXPECT_EQ(folder.read("list.xml"), "old");
}

TEST_F(FileBackingStoreIOTest, AFileThatCannotBeReadIsAFileErrorNamingIt) {
    const Zelk::File file = folder / "missing.xml";
    SmartPtr<FileBackingStoreIO> store(new FileBackingStoreIO(file, false));
    const std::string message = messageOf([&] { store->read(1024); });
    EXPECT_NE(message.find(file.getNarrowPath().c_str()), std::string::npos) << message;
}

} // namespace
