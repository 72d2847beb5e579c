// The editor's page provides every control the security-pattern editor wires, each of the kind
// it casts it to, with the fixed entries, ranges, bitmaps and texts the editor relies on. The
// editor skips a control it cannot find, so a missing or mistyped id would only show as a
// dead control.

#include "support/EditorPageTest.h"
#include "support/PlainText.h"
#include "support/Printers.h"

#include "zelk/File.h"
#include "zelk/Image.h"
#include "zelk/Services/Library.h"
#include "zelk/Services/StringTable.h"
#include "zelk/SmartPtr.h"
#include "zelk/Text.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Testing::plain;
using namespace Zelk;
using namespace Zelk::XUL;

namespace {

class HSPPageTest : public Testing::EditorPageTest {
protected:
    HSPPageTest()
        : EditorPageTest(L"chrome://effect/content/dlg_hsp.xul") {}
};

TEST_F(HSPPageTest, HasEveryControlTheEditorWiresWithItsKind) {
    const std::vector<std::pair<const wchar_t*, const char*>> controls = {
        {L"HSPpreview", "wmpreview"},
        {L"HSP_tbStyleName", "textbox"},
        {L"HSP_cbStrings1", "combobox"},
        {L"HSP_cbStrings2", "combobox"},
        {L"HSP_cbStrings3", "combobox"},
        {L"HSP_tbStrings1", "textbox"},
        {L"HSP_tbStrings2", "textbox"},
        {L"HSP_tbStrings3", "textbox"},
        {L"HSP_cbFontName", "combobox"},
        {L"HSP_cbFontSize", "textbox"},
        {L"HSP_cbPosition", "combobox"},
        {L"HSP_tbAngle", "integertextbox"},
        {L"HSP_sbAngle", "scrollbar"},
        {L"HSP_chRepeatString", "checkbox"},
        {L"HSP_cbPattern", "combobox"},
        {L"HSP_rbString", "radio"},
        {L"HSP_rbBackground", "radio"},
        {L"HSP_chStringOnly", "checkbox"},
        {L"HSP_lbDensity", "label"},
        {L"HSP_cbDensity", "combobox"},
        {L"HSP_boxDotDensity", "box"},
        {L"HSP_tbVisibleDotDensity", "textbox"},
        {L"HSP_sbVisibleDotDensity", "scrollbar"},
        {L"HSP_tbInvisibleDotDensity", "textbox"},
        {L"HSP_sbInvisibleDotDensity", "scrollbar"},
        {L"HSP_bImport", "button"},
        {L"HSP_bExport", "button"},
        {L"btn_EffHSPRestoreDefs", "button"},
    };
    for (const auto& [id, kind] : controls) {
        SmartPtr<Visible> control = page->getElement(id);
        ASSERT_TRUE(control) << plain(WString(id));
        EXPECT_STREQ(control->getKind(), kind) << plain(WString(id));
    }
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(page->getRoot());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->getOkButton() && root->getCancelButton() && root->getHelpButton());
}

// A record stores the index of a kind; only index 1, "Text", brings a text of its own.
TEST_F(HSPPageTest, EveryStringRowOffersTheSixKindsWithTextSecond) {
    const std::vector<std::string> kinds = {"None",      "Text",   "DateTime",
                                            "IPAddress", "Domain", "UserName"};
    for (const wchar_t* id : {L"HSP_cbStrings1", L"HSP_cbStrings2", L"HSP_cbStrings3"})
        EXPECT_EQ(valuesOf(id), kinds) << plain(WString(id));
}

// The first position is the only one with repeat and angle; the others are page places.
TEST_F(HSPPageTest, PositionsPatternsAndDensitiesHaveTheirEntries) {
    EXPECT_EQ(
        valuesOf(L"HSP_cbPosition"),
        (std::vector<std::string>{"PAGE", "UL", "UC", "UR", "CL", "CC", "CR", "LL", "LC", "LR"}));
    EXPECT_GE(valuesOf(L"HSP_cbPattern").size(), 10u);
    EXPECT_EQ(valuesOf(L"HSP_cbDensity").size(), 3u);
}

// The angle bar stands at angle + 180; a dot-density bar at (density + 3) * 25.
TEST_F(HSPPageTest, TheScrollBarsSpanTheAngleAndTheDotDensities) {
    EXPECT_EQ(rangeOf(L"HSP_sbAngle"), std::make_pair(0, 360));
    EXPECT_EQ(rangeOf(L"HSP_sbVisibleDotDensity"), std::make_pair(0, 150));
    EXPECT_EQ(rangeOf(L"HSP_sbInvisibleDotDensity"), std::make_pair(0, 150));
}

TEST_F(HSPPageTest, EveryPreviewBitmapLoads) {
    std::vector<std::string> names;
    for (int number = 1; number <= 10; ++number)
        names.push_back((number < 10 ? "Preview0" : "Preview") + std::to_string(number) + ".bmp");
    names.push_back("PreviewStringOnly.bmp");
    for (const std::string& name : names) {
        SmartPtr<Image> image = checkedCast<Image>(
            library->loadImage(String(("chrome://effect/content/bitmaps/" + name).c_str())));
        ASSERT_TRUE(image) << name;
        EXPECT_TRUE(image->isValid()) << name;
    }
}

// A key without a definition would be shown to the user as the key itself.
TEST_F(HSPPageTest, EveryTextOfThePageIsDefined) {
    std::vector<std::string> undefined;
    SmartPtr<Services::StringTable> strings = library->getStringTable();
    auto check = [&](const WString& text) {
        if (!text.empty() && text.front() == L'$' && strings->translate(text) == text)
            undefined.push_back(plain(text));
    };
    for (const auto& control : page->getControls()) {
        check(control->getLabel());
        if (auto* combo = dynamic_cast<ComboBox*>(control.get()))
            for (int index = 0; index < combo->getListData()->getCount(); ++index)
                check(combo->getListData()->getItem(index).getLabel());
    }
    EXPECT_EQ(undefined, std::vector<std::string>());
}

} // namespace
