// The tab's set-up and the handlers of the tab as a whole, through the loaded module: the
// features handed to the left box, help, restore all defaults, the profile import, and a
// tab page that lacks some of its controls.

#include "support/ChromeCopy.h"
#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/Printers.h"

#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

// A list file as the user's folder holds it.
const char* const watermarkList = R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="0">
    <property key="label" value="$IDS_NONE;"/>
    <property key="value" value="0"/>
  </property>
  <property key="w1">
    <property key="label" value="Internal"/>
    <property key="value" value="w1"/>
  </property>
  <property key="w2">
    <property key="label" value="$IDS_WM_CONFIDENTIAL;"/>
    <property key="value" value="w2"/>
  </property>
</properties>
)";

class EffectPluginSetupTest : public Testing::HostFixture {
protected:
    std::string entriesOf(const char* comboId) {
        return Testing::describeEntries(*control<ComboBox>(comboId)->getListData());
    }
};

TEST_F(EffectPluginSetupTest, NamesTheTabsFeaturesToTheLeftBox) {
    load(EFFECT_MODULE_PATH);
    const Vector<String> features = host().getFeatures();
    const std::vector<std::string> expected = {
        "Watermark",        "WatermarkSel",    "FirstPageOnly", "OverlayImage", "OverlaySel",
        "OverlayOccurance", "OverlayLayering", "OverlayStatus", "HSP",          "HSPSel",
        "HSPLayering",      "HSPStatus",       "NegativeImage", "MirrorImage",  "Rotate180"};
    std::vector<std::string> names;
    for (const String& feature : features)
        names.push_back(plain(feature));
    EXPECT_EQ(names, expected);
}

TEST_F(EffectPluginSetupTest, HelpOpensOnlyWhileTheEffectPageIsShown) {
    const Testing::ChromeCopy chrome(EFFECT_CHROME_ROOT);
    chrome.write("effect/content/tab_other.xul",
                 "<?xml version=\"1.0\"?>\n<page id=\"pro_tab_other\"/>\n");
    setChromeRoot(chrome.getRoot());
    host().addHostPage(L"chrome://effect/content/tab_other.xul");
    load(EFFECT_MODULE_PATH);
    transcript();

    host().help();
    host().selectPage(1);
    host().help();
    EXPECT_EQ(transcript(), "> help\n"
                            "  help plugin \"effect\"\n"
                            "> select-page 1\n"
                            "> help\n");
}

// The button only marks the multiple-overlay editor to start from its defaults: nothing is
// sent and no control changes, however often it is clicked.
TEST_F(EffectPluginSetupTest, RestoreAllDefaultsSendsNothing) {
    load(EFFECT_MODULE_PATH);
    transcript();
    const String before = host().describePages();
    host().click(L"but_ResAllDef");
    host().click(L"but_ResAllDef");
    EXPECT_EQ(transcript(), "> click but_ResAllDef\n> click but_ResAllDef\n");
    EXPECT_EQ(host().describePages(), before);
}

// The lists are read again from the user folder and the current selections are sent once
// more, in one transition.
TEST_F(EffectPluginSetupTest, ProfileImportRefillsTheListsAndSendsTheSelectionsAgain) {
    load(EFFECT_MODULE_PATH);
    userFolder.write("qDeffect.xml", watermarkList);
    const File profile = userFolder.write("profile.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<properties>
  <property key="WatermarkSel" value="w2"/>
  <property key="OverlaySel" value="None"/>
  <property key="HSPSel" value="1"/>
</properties>
)");
    transcript();

    host().importProfile(profile);
    EXPECT_EQ(transcript(), "> import-profile \"profile.xml\"\n"
                            "  set WatermarkSel=\"w2\"\n"
                            "  set OverlaySel=\"None\"\n"
                            "  set HSPSel=\"1\"\n"
                            "  send(false, true) WatermarkSel=\"w2\" OverlaySel=\"None\"\n"
                            "  notify selection WatermarkSel=\"w2\"\n"
                            "  notify selection OverlaySel=\"None\"\n"
                            "    send(false, true) OverlayName=\"$IDS_NONE;\"\n"
                            "    notify selection OverlayName=\"$IDS_NONE;\"\n");
    EXPECT_EQ(entriesOf("lst_selectedWatermark"), "$IDS_NONE;=0\n"
                                                  "Internal=w1\n"
                                                  "CONFIDENTIAL=w2\n");
    EXPECT_EQ(entriesOf("menu_security_pattern"), "$IDS_HSPSTR_STYLE0;=None\n"
                                                  "Do not copy=1\n");
    EXPECT_EQ(userFolder.read("qDkhsp.xml").empty(), false);
}

// A page without some of the controls is set up all the same: the missing ones are left
// unconnected and their notifications change nothing.
TEST_F(EffectPluginSetupTest, PageWithoutSomeControlsIsSetUpWithTheRest) {
    const Testing::ChromeCopy chrome(EFFECT_CHROME_ROOT);
    chrome.dropIds("effect/content/tab_effect.xul", {"ePTKWPageMirrorImage", "but_ResAllDef"});
    setChromeRoot(chrome.getRoot());
    load(EFFECT_MODULE_PATH);
    ASSERT_TRUE(host().isReady());
    transcript();

    setModelValue("MirrorImage", "MirrorImage");
    setEnableState("MirrorImage", "MirrorImage", false);
    host().announce();
    host().toggle(L"chk_EffRot180Deg");
    EXPECT_EQ(transcript(), "> announce\n"
                            "  notify selection MirrorImage=\"MirrorImage\"\n"
                            "  notify enable MirrorImage option=\"MirrorImage\" enabled=false\n"
                            "> toggle chk_EffRot180Deg\n"
                            "  send(false, true) Rotate180=\"Rotate180\"\n"
                            "  notify selection Rotate180=\"Rotate180\"\n");
    EXPECT_TRUE(control<CheckBox>("chk_EffRot180Deg")->isChecked());
}

} // namespace
