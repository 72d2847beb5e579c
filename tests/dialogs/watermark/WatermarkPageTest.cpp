// The editor's page provides every control the watermark editor wires, each of the kind it
// casts it to, with the fixed entries and ranges the editor relies on. The editor skips a
// control it cannot find, so a missing or mistyped id would only show as a dead control.

#include "support/EditorPageTest.h"
#include "support/Printers.h"

#include "zelk/Colour.h"
#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/Text.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

class WatermarkPageTest : public Testing::EditorPageTest {
protected:
    WatermarkPageTest()
        : EditorPageTest(L"chrome://effect/content/dlg_watermark.xul") {}
};

TEST_F(WatermarkPageTest, HasEveryControlTheEditorWiresWithItsKind) {
    const std::vector<std::pair<const wchar_t*, const char*>> controls = {
        {L"UL", "button"},
        {L"UC", "button"},
        {L"UR", "button"},
        {L"CL", "button"},
        {L"CC", "button"},
        {L"CR", "button"},
        {L"LL", "button"},
        {L"LC", "button"},
        {L"LR", "button"},
        {L"txt_EffWMText", "wmpreview"},
        {L"colpic_WMBrowse", "colorpicker"},
        {L"cmb_EffWMCol", "combobox"},
        {L"txt_WMCol", "label"},
        {L"txt_EffWMTxtBox", "textbox"},
        {L"cmb_EffWMSty", "combobox"},
        {L"txt_EffWMFonSiz", "textbox"},
        {L"txt_EffWMAngle", "integertextbox"},
        {L"scr_EffWMAngScroll", "scrollbar"},
        {L"rad_EffWMTrans", "radio"},
        {L"rad_EffWMSol", "radio"},
        {L"rad_EffWMDrawAsOut", "radio"},
        {L"txt_EffWMOpa", "textbox"},
        {L"scr_EffWMOpaScroll", "scrollbar"},
        {L"lblTrans0", "label"},
        {L"lblTrans50", "label"},
        {L"lblTrans100", "label"},
        {L"lblTransUnit", "label"},
        {L"cmb_EffWMFonNam", "combobox"},
        {L"but_EffWMResDef", "button"},
    };
    for (const auto& [id, kind] : controls) {
        SmartPtr<Visible> control = page->getElement(id);
        ASSERT_TRUE(control) << toNarrow(id).c_str();
        EXPECT_STREQ(control->getKind(), kind) << toNarrow(id).c_str();
    }
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(page->getRoot());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->getOkButton());
    EXPECT_TRUE(root->getCancelButton());
}

// Entry 10 is the custom colour; every other entry is a colour text, black among them, the
// only colour of a printer without colour choice.
TEST_F(WatermarkPageTest, TheColourEntriesAreColoursWithTheCustomEntryAtTen) {
    const std::vector<std::string> colours = valuesOf(L"cmb_EffWMCol");
    ASSERT_EQ(colours.size(), 11u);
    EXPECT_EQ(colours[10], "custom");
    for (std::size_t index = 0; index < 10; ++index)
        EXPECT_TRUE(Colour::isColourText(String(colours[index].c_str()))) << colours[index];
    EXPECT_EQ(colours[0], "#000000");
}

TEST_F(WatermarkPageTest, TheStyleEntriesAreTheRecordsStyleWords) {
    EXPECT_EQ(valuesOf(L"cmb_EffWMSty"),
              (std::vector<std::string>{"Regular", "Bold", "Italic", "BoldItalic"}));
}

// The angle bar stands at the angle + 90, the transparency bar at the transparency.
TEST_F(WatermarkPageTest, TheScrollBarsSpanTheAngleAndTheTransparency) {
    SmartPtr<ScrollBar> angle = checkedCast<ScrollBar>(page->getElement(L"scr_EffWMAngScroll"));
    SmartPtr<ScrollBar> opacity = checkedCast<ScrollBar>(page->getElement(L"scr_EffWMOpaScroll"));
    ASSERT_TRUE(angle && opacity);
    EXPECT_EQ(std::make_pair(angle->getMinimum(), angle->getMaximum()), std::make_pair(0, 180));
    EXPECT_EQ(std::make_pair(opacity->getMinimum(), opacity->getMaximum()), std::make_pair(0, 100));
}

} // namespace
