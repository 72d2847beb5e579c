// Opening the plug-in's own pages over the host's GUI, on the loaded module's host.

#include "common/DialogPage.h"

#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DialogPageTest : public Testing::HostFixture {
protected:
    void SetUp() override { load(EFFECT_MODULE_PATH); }
};

TEST_F(DialogPageTest, ADialogPageComesWithTheGUIThatHoldsIt) {
    const DialogPage page = openDialogPage(host(), L"chrome://base/content/dlg_confirmdelete.xul");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page.gui);
    EXPECT_EQ(page.gui->getRoot(), page.root);
    // Each call gives a fresh page, so an answer left on one never shows on the next.
    const DialogPage again = openDialogPage(host(), L"chrome://base/content/dlg_confirmdelete.xul");
    EXPECT_FALSE(again.root == page.root);
}

TEST_F(DialogPageTest, APageThatCannotBeOpenedAsADialogGivesNothingAndIsReported) {
    const struct {
        const char* name;
        const wchar_t* url;
    } pages[] = {
        {"missing page", L"chrome://base/content/no_such_page.xul"},
        {"tab page", L"chrome://effect/content/tab_effect.xul"},
    };
    for (const auto& row : pages) {
        const DialogPage page = openDialogPage(host(), row.url);
        EXPECT_FALSE(page) << row.name;
        EXPECT_FALSE(page.gui) << row.name;
        EXPECT_EQ(errors().size(), 1u) << row.name;
    }
}

} // namespace
