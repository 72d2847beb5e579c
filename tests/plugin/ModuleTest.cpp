// The module's entry: only the exact plug-in name makes a plug-in, and a failure while the
// plug-in is built never leaves the module.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/Printers.h"

#include "Driver/HostError.h"
#include "Driver/PluginModule.h"
#include "zelk/File.h"
#include "zelk/IPlugin.h"
#include "zelk/Memory.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/Value.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Zelk;

namespace {

struct NameCase {
    const char* name;
    const char* pluginName;
    bool created;
};

const NameCase names[] = {
    {"exact name", "effect", true},
    {"capital letter", "Effect", false},
    {"trailing blank", "effect ", false},
    {"empty name", "", false},
};

class CreatePluginNameTest : public Testing::HostFixture,
                             public ::testing::WithParamInterface<NameCase> {};

TEST_P(CreatePluginNameTest, OnlyTheExactNameMakesThePlugin) {
    host().setPluginName(GetParam().pluginName);
    if (GetParam().created) {
        load(EFFECT_MODULE_PATH);
        EXPECT_TRUE(host().isLoaded());
        return;
    }
    EXPECT_THROW(host().load(File(EFFECT_MODULE_PATH)), HostError);
    EXPECT_FALSE(host().isLoaded());
    EXPECT_NE(transcript().find("gave no plug-in"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Module, CreatePluginNameTest, ::testing::ValuesIn(names),
                         Testing::caseName<NameCase>);

class CreatePluginTest : public Testing::HostFixture {
protected:
    void TearDown() override {
        failNextAllocations(0);
        HostFixture::TearDown();
    }
};

// Regression: an exception thrown while the plug-in was built left createPlugin and crashed
// the host. Each allocation of createPlugin is refused in turn: the first makes the object
// itself fail, the later ones its parts; every one gives null without an exception, and the
// sanitizer run checks that what was built is freed.
TEST_F(CreatePluginTest, RefusedAllocationGivesNullAndFreesWhatWasBuilt) {
    PluginModule module{File(EFFECT_MODULE_PATH)};
    const CreatePluginFunction createPlugin = module.getCreatePlugin();
    SmartPtr<Services::Library> library(new Services::Library(File(EFFECT_CHROME_ROOT)));
    PropertyManager properties;
    properties.getRoot()["UIMode"] = Value("DocProp");
    properties.getRoot()["zelkframe.user.path"] = Value(userFolder.getFile().getNarrowPath());
    const String name("effect");

    std::size_t granted = 0;
    for (;; ++granted) {
        PropertyManager argument = properties;
        failAllocationsAfter(granted, 1);
        IPlugin* plugin = nullptr;
        EXPECT_NO_THROW(plugin = createPlugin(host(), std::move(argument), name, nullptr, library));
        const bool refused = pendingAllocationFailures() == 0;
        failNextAllocations(0);
        if (!refused) {
            ASSERT_NE(plugin, nullptr);
            SmartPtr<IPlugin> held(plugin);
            break;
        }
        EXPECT_EQ(plugin, nullptr) << "with the allocation after " << granted << " refused";
    }
    // The object and at least one of its parts were refused.
    EXPECT_GE(granted, 2u);
}

} // namespace
