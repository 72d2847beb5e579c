// Loading a plug-in module by path, and every way it can fail without stopping the host.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/RowPrinter.h"

#include "Driver/HostError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;
using Testing::HostFixture;

namespace {

// The message has to turn up in both the exception and the transcript. An empty error means that
// the host must keep none.
struct LoadCase {
    const char* name;
    // A path below the user folder when `written` is set, else a module of the build.
    const char* module;
    bool written;
    const char* pluginName;
    const char* message;
    // What the host keeps as an error: the plug-in's own failure only.
    const char* error;
};

using Testing::PrintTo;

class PluginModuleTest : public HostFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Just the row for a file that is no module writes one; missing.so gets a path in the user
    // folder with nothing there. The return copies the characters into the result before the
    // temporary path ends.
    std::string path(const LoadCase& row) {
        if (!row.written)
            return row.module;
        if (std::string(row.module) == "notamodule.so")
            userFolder.write(row.module, "plain text\n");
        return (userFolder / row.module).getNarrowPath().c_str();
    }
};

TEST_P(PluginModuleTest, FailureIsClearAndTheHostCanLoadAfterwards) {
    const LoadCase& row = GetParam();
    host().setPluginName(row.pluginName);
    try {
        host().load(Zelk::File(path(row).c_str()));
        // Records the failure without leaving the test, so the checks below still run.
        ADD_FAILURE() << "the load went through";
    } catch (const HostError& error) {
        EXPECT_THAT(error.what(), HasSubstr(row.message));
    }
    EXPECT_FALSE(host().isLoaded());
    const std::string lines = transcript();
    EXPECT_THAT(lines, HasSubstr("refused: "));
    EXPECT_THAT(lines, HasSubstr(row.message));
    const std::vector<std::string> kept = errors();
    if (*row.error)
        EXPECT_EQ(kept, std::vector<std::string>{row.error});
    else
        EXPECT_TRUE(kept.empty());

    // Undoes what the row changed: with the name still "Effect" or "throw", this load would fail
    // as well. A failed load does not use up the host's single load.
    host().setPluginName("effect");
    host().setChromeRoot(Zelk::File(EFFECT_TEST_CHROME_ROOT));
    load(EFFECT_DEMO_MODULE_PATH);
    EXPECT_TRUE(host().isLoaded());
    EXPECT_TRUE(host().isReady());
}

// Plug-in names are case-sensitive: "effect" loads, "Effect" gives no plug-in.
const LoadCase loadCases[] = {
    {"missing file", "missing.so", true, "effect", "does not exist", ""},
    {"file that is no module", "notamodule.so", true, "effect", "cannot load the plug-in module",
     ""},
    {"module without createPlugin", EFFECT_MODULE_WITHOUT_ENTRY_PATH, false, "effect",
     "exports no createPlugin", ""},
    {"createPlugin gives no plug-in", EFFECT_DEMO_MODULE_PATH, false, "Effect",
     "gave no plug-in for the name \"Effect\"", ""},
    {"createPlugin throws", EFFECT_DEMO_MODULE_PATH, false, "throw",
     "failed: createPlugin was told to fail", "createPlugin: createPlugin was told to fail"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PluginModuleTest, ::testing::ValuesIn(loadCases),
                         Testing::caseName<LoadCase>);

class PluginModuleOnceTest : public HostFixture {};

TEST_F(PluginModuleOnceTest, SecondLoadIsRefused) {
    host().setChromeRoot(Zelk::File(EFFECT_TEST_CHROME_ROOT));
    load(EFFECT_DEMO_MODULE_PATH);
    EXPECT_THROW(host().load(Zelk::File(EFFECT_DEMO_MODULE_PATH)), HostError);
    // Destroying the plug-in does not make room for another: the next load is refused too, and the
    // user folder stays fixed.
    host().destroyPlugin();
    EXPECT_THROW(host().load(Zelk::File(EFFECT_DEMO_MODULE_PATH)), HostError);
    EXPECT_THROW(host().setUserFolder(overlayFolder.getFile()), HostError);
}

} // namespace
