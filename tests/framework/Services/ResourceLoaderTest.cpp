/*
 * Checks how chrome URLs and plain paths are turned into files and loaded. A valid URL maps to a
 * file below the chrome root, while a refused one gives an empty File from resolve and a resource
 * marked as not found from load. Callers therefore test isFound and read getReason, because load
 * hands back a resource in the failing cases here as well.
 */
#include "zelk/Services/ResourceLoader.h"

#include "support/Printers.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using Zelk::File;
using Zelk::String;
using Zelk::Services::ResourceLoader;

namespace {

class ResourceLoaderTest : public ::testing::Test {
protected:
    ResourceLoaderTest()
        : loader(temporary / "chrome") {
        temporary.write("chrome/effect/content/effect.xul", "<window/>");
        temporary.write("chrome/effect/skin/images/mark.bmp", "BM");
        temporary.write("chrome/effect/content/folder/inside.txt", "inside");
        // Lies beside the chrome root, not below it, so a URL that climbed out would have a real
        // file to reach.
        temporary.write("secret.txt", "outside the chrome");
    }

    // Declared before loader, whose root is made from it in the constructor.
    Testing::TemporaryFolder temporary;
    ResourceLoader loader;
};

TEST_F(ResourceLoaderTest, ChromeUrlOpensTheFileUnderTheRoot) {
    const struct {
        const char* url;
        const char* relative;
        const char* bytes;
    } cases[] = {
        {"chrome://effect/content/effect.xul", "effect\\content\\effect.xul", "<window/>"},
        {"chrome://effect/skin/images/mark.bmp", "effect\\skin\\images\\mark.bmp", "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const File expected = loader.getChromeRoot() / String(c.relative);
        EXPECT_EQ(loader.resolve(c.url), expected);
        // Narrow and wide text go through separate overloads of load and have to give equal
        // results.
        for (const auto& resource :
             {loader.load(String(c.url)), loader.load(Zelk::toWide(c.url))}) {
            ASSERT_TRUE(resource);
            EXPECT_TRUE(resource->isFound());
            EXPECT_EQ(resource->getUrl(), c.url);
            EXPECT_EQ(resource->getFile(), expected);
            EXPECT_EQ(resource->getBytes(), c.bytes);
            EXPECT_EQ(resource->getReason(), "");
        }
    }
}

TEST_F(ResourceLoaderTest, UrlThatCouldLeaveTheRootIsRefused) {
    const String cases[] = {
        "chrome://effect/content/../../../secret.txt",
        "chrome://../secret.txt/x",
        "chrome://effect/../../secret.txt",
        "chrome://effect/content/folder/../inside.txt",
        "chrome://effect/content/./effect.xul",
        // Windows drops trailing dots and blanks from a name, so these climb as ".." does.
        "chrome://effect/content/.../secret.txt",
        "chrome://effect/content/. ./secret.txt",
        "chrome://effect//effect.xul",
        "chrome:///effect/content/effect.xul",
        // split drops one trailing empty piece, so a final "/" named the folder itself.
        "chrome://effect/content/folder/",
        "chrome://effect/content/..\\..\\..\\secret.txt",
        "chrome://effect/content/C:\\secret.txt",
        "chrome://C:/content/effect.xul",
        // A zero byte ends the name at the file system, so the URL would open another file.
        String("chrome://effect/content/effect.xul") + '\0' + ".txt",
        "chrome://effect/content",
        "chrome://effect",
        "chrome://",
    };
    for (const String& url : cases) {
        SCOPED_TRACE(url.c_str());
        // Both ways in are checked, since resolve can report a refusal only as an empty File
        // whereas load also carries a reason.
        EXPECT_TRUE(loader.resolve(url).isEmpty());
        const auto resource = loader.load(url);
        ASSERT_TRUE(resource);
        EXPECT_FALSE(resource->isFound());
        EXPECT_EQ(resource->getBytes(), "");
        EXPECT_EQ(resource->getReason(), "not a valid chrome URL");
    }
}

TEST_F(ResourceLoaderTest, MissingOrUnreadableFileIsNotFoundWithAReason) {
    const auto missing = loader.load(String("chrome://effect/content/missing.xul"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->isFound());
    // The URL itself is valid, so the resource still tells which file was looked for.
    EXPECT_EQ(missing->getFile(), loader.getChromeRoot() / String("effect\\content\\missing.xul"));
    EXPECT_EQ(missing->getReason(), "no such file");

    const auto folder = loader.load(String("chrome://effect/content/folder"));
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->isFound());
    // The folder exists, so "no such file" would not fit. Only the presence of some reason is
    // checked, not its wording.
    EXPECT_NE(folder->getReason(), "");
    EXPECT_EQ(folder->getBytes(), "");

    // Empty text does not start as a chrome URL and is taken as a path without a name, hence a
    // reason other than the one for a bad URL.
    const auto empty = loader.load(String());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isFound());
    EXPECT_EQ(empty->getReason(), "no file name");
}

TEST_F(ResourceLoaderTest, TextThatIsNoChromeUrlIsAFilePath) {
    const File file = temporary / "secret.txt";
    // The root confines chrome URLs only: the same file that no URL may reach opens when its path
    // is given directly.
    const auto resource = loader.load(file.getNarrowPath());
    ASSERT_TRUE(resource);
    EXPECT_TRUE(resource->isFound());
    EXPECT_EQ(resource->getBytes(), "outside the chrome");
}

} // namespace
