// The plug-in's lifecycle as the host drives it: which UI modes show the tab, what the
// host's enabled answer changes, and the rootless activation.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/Printers.h"

#include "zelk/File.h"
#include "zelk/String.h"

#include <gtest/gtest.h>

using namespace Zelk;

namespace {

// The one page the module is expected to add; the test compares the full address, so a second or
// different page fails too.
const wchar_t* const tabPage = L"chrome://effect/content/tab_effect.xul";

struct ModeCase {
    const char* name;
    const char* mode;
    bool enabled;
    // The tab page is added and set up once the GUI is ready.
    bool tab;
};

// The enabled answer matters for two of the modes in different ways: with false, DocProp loses the
// tab while PDC keeps it. PrePrint, Print and the empty mode show no tab even with true.
const ModeCase modes[] = {
    {"document properties", "DocProp", true, true},
    {"document properties disabled", "DocProp", false, false},
    {"page design", "PDC", true, true},
    {"page design disabled", "PDC", false, true},
    {"before printing", "PrePrint", true, false},
    {"before printing disabled", "PrePrint", false, false},
    {"another mode", "Print", true, false},
    {"no mode", "", true, false},
};

class ConfigureUITest : public Testing::HostFixture,
                        public ::testing::WithParamInterface<ModeCase> {};

// Mode and enabled answer are set before load(), because the checks look at what loading leaves
// behind. isLoaded() is asserted for rows without a tab as well, so an empty page list cannot come
// from a module that failed to load.
TEST_P(ConfigureUITest, ShowsTheTabOnlyInTheModesThatHaveIt) {
    host().setUIMode(GetParam().mode);
    host().setPluginEnabled(GetParam().enabled);
    load(EFFECT_MODULE_PATH);
    ASSERT_TRUE(host().isLoaded());

    const Vector<WString> pages = host().getGUI()->getPageUrls();
    if (!GetParam().tab) {
        EXPECT_TRUE(pages.empty());
        EXPECT_TRUE(host().getFeatures().empty());
        return;
    }
    // Ends the test before pages[0] would read from an empty list.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], tabPage);
    EXPECT_FALSE(host().getFeatures().empty());
}

INSTANTIATE_TEST_SUITE_P(EffectPlugin, ConfigureUITest, ::testing::ValuesIn(modes),
                         Testing::caseName<ModeCase>);

class EffectPluginTest : public Testing::HostFixture {};

// The module's answer must be false both in the transcript of the load and when activateRootless()
// is called again directly.
TEST_F(EffectPluginTest, RootlessActivationWantsNoGUI) {
    load(EFFECT_MODULE_PATH, HeadlessHost::Activation::rootless);
    EXPECT_NE(transcript().find("rootless: false\n"), std::string::npos);
    EXPECT_TRUE(host().getGUI()->getPageUrls().empty());
    EXPECT_FALSE(host().activateRootless());
}

} // namespace
