// The tab page provides every control the tab uses, each of the kind the tab casts it to, and
// the fixed entries the groups rely on. The tab skips a control it cannot find, so a missing
// or mistyped id here would only show as a dead control.

#include "support/CaseName.h"
#include "support/Printers.h"

#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/TabPanel.h"

#include <gtest/gtest.h>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

template <class Control>
bool isA(const SmartPtr<Visible>& control) {
    return checkedCast<Control>(control) != nullptr;
}

bool anyKind(const SmartPtr<Visible>& control) {
    return control != nullptr;
}

struct ControlCase {
    const char* name;
    const wchar_t* id;
    bool (*hasKind)(const SmartPtr<Visible>&);
};

const ControlCase tabControls[] = {
    {"left box", L"effect_common_leftbox", anyKind},
    {"watermark combo", L"lst_selectedWatermark", isA<ComboBox>},
    {"watermark add", L"btn_WMAdd", isA<Button>},
    {"watermark edit", L"btn_WMEdit", isA<Button>},
    {"watermark delete", L"btn_WMDel", isA<Button>},
    {"watermark first page", L"ePTKWPageWatermark_PrintFirstPageOnly", isA<CheckBox>},
    {"watermark label", L"lbl_WM", isA<Label>},
    {"overlay combo", L"cmb_EffOverlay", isA<ComboBox>},
    {"overlay details", L"but_EffDet", isA<Button>},
    {"overlay delete", L"btn_OvlDel", isA<Button>},
    {"overlay layering", L"ePTKWJobOverlayImage_Layering", isA<CheckBox>},
    {"overlay per page", L"ePTKWJobOverlayImage_PrintPerPage", isA<CheckBox>},
    {"overlay label", L"lbl_Ovl", isA<Label>},
    {"pattern combo", L"menu_security_pattern", isA<ComboBox>},
    {"pattern add", L"but_EffSecPatAdd", isA<Button>},
    {"pattern edit", L"but_EffSecPatEdt", isA<Button>},
    {"pattern delete", L"but_EffSecPatDel", isA<Button>},
    {"pattern layering", L"ePTKWJobOverlayImage_Layering_HSP_Overlay", isA<CheckBox>},
    {"pattern label", L"txt_EffSecPat", isA<Label>},
    {"pattern image", L"img_EffHsp", isA<StaticImage>},
    {"rotate 180", L"chk_EffRot180Deg", isA<CheckBox>},
    {"negative image", L"ePTKWPageNegativeImage", isA<CheckBox>},
    {"mirror image", L"ePTKWPageMirrorImage", isA<CheckBox>},
    {"restore all defaults", L"but_ResAllDef", isA<Button>},
};

class TabPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = gui->addPage(L"chrome://effect/content/tab_effect.xul");
        ASSERT_TRUE(page) << gui->getLastError().c_str();
    }

    SmartPtr<DefaultListData> entriesOf(const wchar_t* id) {
        SmartPtr<ComboBox> combo = checkedCast<ComboBox>(gui->getElement(id));
        return combo ? checkedCast<DefaultListData>(combo->getListData())
                     : SmartPtr<DefaultListData>();
    }

    SmartPtr<GUI> gui{
        new GUI(SmartPtr<Services::Library>(new Services::Library(File(EFFECT_CHROME_ROOT))))};
    SmartPtr<Visible> page;
};

class TabControlTest : public TabPageTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(TabControlTest, IsThereWithItsKind) {
    EXPECT_TRUE(GetParam().hasKind(gui->getElement(GetParam().id)));
}

INSTANTIATE_TEST_SUITE_P(TabPage, TabControlTest, ::testing::ValuesIn(tabControls),
                         Testing::caseName<ControlCase>);

TEST_F(TabPageTest, IsTheEffectPageOfATabPanel) {
    EXPECT_EQ(page->getId(), L"pro_tab_effect");
    SmartPtr<TabPanel> panel = checkedCast<TabPanel>(gui->getRoot());
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->getPanels().size(), 1u);
    EXPECT_EQ(panel->getPanels()[0], page);
}

// Entry 0 of the two list combos carries the none label of its list, so that filling the
// combo keeps the list's none record out; the overlay combo's two fixed entries come in this
// order, "Multiple" hidden until an overlay is stored.
TEST_F(TabPageTest, CombosStartWithTheirFixedEntriesSelected) {
    struct Entry {
        const wchar_t* combo;
        int index;
        const wchar_t* label;
        const wchar_t* value;
        bool hidden;
    };
    const Entry entries[] = {
        {L"lst_selectedWatermark", 0, L"$IDS_NONE;", L"0", false},
        {L"cmb_EffOverlay", 0, L"$IDS_NONE;", L"None", false},
        {L"cmb_EffOverlay", 1, L"$IDS_OVL_MULTIPLE;", L"Multiple", true},
        {L"menu_security_pattern", 0, L"$IDS_HSPSTR_STYLE0;", L"None", false},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(toNarrow(entry.combo).c_str());
        SmartPtr<DefaultListData> list = entriesOf(entry.combo);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getSelectedIndex(), 0);
        EXPECT_EQ(list->getItem(entry.index).getLabel(), entry.label);
        EXPECT_EQ(list->getItem(entry.index).getValue(), entry.value);
        EXPECT_EQ(list->getItem(entry.index).isHidden(), entry.hidden);
    }
}

} // namespace
