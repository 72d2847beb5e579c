// The GUI: its pages, lookups across them, the ready signal, dialogs opened from it and the
// state dump.

#include "PageFixture.h"

#include "XUL/ScriptedUser.h"
#include "support/BmpWriter.h"

#include <gtest/gtest.h>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

class ReadyWatcher : public SignalTarget {
public:
    void onReady(SmartPtr<GUI> gui) {
        ++raised;
        found = gui->getElement(L"btn_WMAdd");
    }
    int raised = 0;
    SmartPtr<Visible> found;
};

class GUITest : public ::testing::Test {
protected:
    void SetUp() override {
        gui = SmartPtr<GUI>(new GUI(chrome.library));
        tab = chrome.write("effect/content/tab_effect.xul",
                           R"(<page id="pro_tab_effect" label="Effect">
  <button id="btn_WMAdd"/>
  <box id="shared"/>
</page>)");
        other = chrome.write("other/content/tab.xul", R"(<page id="pro_tab_other">
  <box id="shared" label="second"/>
  <checkbox id="chk_Other"/>
</page>)");
    }

    Testing::TempChrome chrome;
    SmartPtr<GUI> gui;
    WString tab, other;
};

TEST_F(GUITest, GetElementSearchesEveryPageInTheOrderTheyWereAdded) {
    ASSERT_TRUE(gui->addPage(tab));
    ASSERT_TRUE(gui->addPage(other));
    EXPECT_TRUE(gui->getElement(L"btn_WMAdd"));
    EXPECT_TRUE(gui->getElement(L"chk_Other"));
    EXPECT_TRUE(gui->getElement(L"pro_tab_other")) << "a page's root is found by its id too";
    EXPECT_TRUE(gui->getElement(L"shared")->getLabel().empty()) << "the first page wins";
    EXPECT_FALSE(gui->getElement(L"menu_security_pattern"));
    EXPECT_FALSE(gui->getElement(L""));
    EXPECT_FALSE(checkedCast<Button>(gui->getElement(L"chk_Other"))) << "another kind";
    const Vector<WString> urls = gui->getPageUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1], other);
    EXPECT_EQ(gui->getUrl(), tab);
}

TEST_F(GUITest, AddPageLeavesTheReadySignalToTheHost) {
    ReadyWatcher watcher;
    gui->getReadySignal().connect(&watcher, &ReadyWatcher::onReady);
    ASSERT_TRUE(gui->addPage(tab));
    EXPECT_EQ(watcher.raised, 0);
    gui->getReadySignal().raise(gui);
    EXPECT_EQ(watcher.raised, 1);
    EXPECT_TRUE(watcher.found);
}

TEST_F(GUITest, ABadPageLeavesThePagesBeforeItAlone) {
    ASSERT_TRUE(gui->addPage(tab));
    EXPECT_FALSE(
        gui->addPage(chrome.write("bad/content/tab.xul", "<page id=\"x\"><nope/></page>")));
    EXPECT_EQ(checkedCast<TabPanel>(gui->getRoot())->getPanels().size(), 1u);
    EXPECT_FALSE(gui->getElement(L"x"));
    EXPECT_TRUE(gui->getElement(L"btn_WMAdd"));
}

TEST_F(GUITest, DialogsInheritTheDriverAndTheReporterAndAreFreshEachTime) {
    SmartPtr<ScriptedUser> driver(new ScriptedUser);
    SmartPtr<Testing::ErrorLog> errors(new Testing::ErrorLog);
    gui->setModalDriver(driver);
    gui->setErrorReporter(errors);
    const WString url = chrome.write("base/content/dlg_confirmdelete.xul", "<dialog id=\"d\"/>");
    SmartPtr<GUI> first = gui->openDialog(url);
    SmartPtr<GUI> second = first->openDialog(url);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->getRoot(), second->getRoot());
    EXPECT_EQ(second->getModalDriver(), driver);
    EXPECT_EQ(second->getErrorReporter(), errors);
    EXPECT_EQ(second->getLibrary(), chrome.library);
    EXPECT_FALSE(second->openDialog(L"chrome://base/content/none.xul"));
    ASSERT_EQ(errors->messages.size(), 1u);
    EXPECT_TRUE(gui->getLastError().empty()) << "the error belongs to the GUI that opened it";
}

TEST_F(GUITest, TheStateDumpListsEveryControlOfEveryPage) {
    ASSERT_TRUE(gui->addPage(tab));
    ASSERT_TRUE(gui->addPage(other));
    gui->getElement(L"btn_WMAdd")->disable();
    EXPECT_EQ(plain(gui->describe()), "tabpanel selected=0\n"
                                      "  page \"pro_tab_effect\" label=\"Effect\"\n"
                                      "    button \"btn_WMAdd\" disabled\n"
                                      "    box \"shared\"\n"
                                      "  page \"pro_tab_other\"\n"
                                      "    box \"shared\" label=\"second\"\n"
                                      "    checkbox \"chk_Other\" checked=false\n");
    const Vector<SmartPtr<Visible>> controls = gui->getControls();
    ASSERT_EQ(controls.size(), 7u);
    EXPECT_EQ(controls[0], gui->getRoot());
    EXPECT_EQ(plain(controls[6]->getId()), "chk_Other");
}

// The full dump, for the host's reports: the plain dump's lines, what each translated label
// shows, and a line per entry under its list; an untranslated text and an unknown key show
// as they stand.
TEST_F(GUITest, TheFullDumpShowsEntriesAndWhatLabelsShow) {
    chrome.write("test/locale/strings.dtd", "<!ENTITY IDS_TITLE \"Title\">\n"
                                            "<!ENTITY IDS_RED \"Red\">\n");
    chrome.write("test/skin/red.bmp", Testing::BmpWriter(2, 2, 24).write());
    SmartPtr<GUI> dialog = chrome.dialog(
        R"(<dialog id="d" label="$IDS_TITLE;" buttons="" strings="chrome://test/locale/strings.dtd">
  <listbox id="lst">
    <entry value="r" label="$IDS_RED;" image="chrome://test/skin/red.bmp"/>
    <entry value="g" label="$IDS_GREEN;" hidden="true"/>
    <entry value="b" label="Blue" selected="true"/>
  </listbox>
  <combobox id="cmb"/>
</dialog>)");
    ASSERT_TRUE(dialog);
    const std::string plainDump = plain(dialog->describe());
    EXPECT_EQ(plainDump, "dialog \"d\" label=\"$IDS_TITLE;\"\n"
                         "  listbox \"lst\" selected=2 value=\"b\" entry=\"Blue\" entries=3 "
                         "hiddenEntries=1\n"
                         "  combobox \"cmb\" selected=-1 entries=0\n");
    EXPECT_EQ(plain(dialog->describe(GUI::Dump::full)),
              "dialog \"d\" label=\"$IDS_TITLE;\" shown=\"Title\"\n"
              "  listbox \"lst\" selected=2 value=\"b\" entry=\"Blue\" entries=3 "
              "hiddenEntries=1\n"
              "    entry index=0 value=\"r\" label=\"$IDS_RED;\" shown=\"Red\" "
              "image=\"chrome://test/skin/red.bmp\"\n"
              "    entry index=1 value=\"g\" label=\"$IDS_GREEN;\" hidden\n"
              "    entry index=2 value=\"b\" label=\"Blue\" selected\n"
              "  combobox \"cmb\" selected=-1 entries=0\n");
}

TEST_F(GUITest, TextsInTheDumpAreQuotedWithEscapes) {
    SmartPtr<GUI> dialog = chrome.dialog(R"(<dialog id="d" buttons=""><textbox id="t"/></dialog>)");
    checkedCast<TextBox>(dialog->getElement(L"t"))->setText(L"say \"hi\"\\\n\x00e9");
    EXPECT_EQ(plain(dialog->getElement(L"t")->describe()),
              "textbox \"t\" text=\"say \\\"hi\\\"\\\\\\n\xC3\xA9\"");
}

} // namespace
