// Loading pages: the example page of the format's description, string tables, and every way
// a page can be refused.

#include "PageFixture.h"

#include "XUL/PageLoader.h"
#include "zelk/XUL/DefaultPopupMenuData.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/StaticImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

// The text between the first line that opens a fence of `language` after `marker` and the
// closing fence.
std::string fenced(const std::string& text, const std::string& marker,
                   const std::string& language) {
    // Yields an empty string when the marker or the opening fence is not found, which the caller
    // checks with ASSERT_FALSE.
    std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return std::string();
    // The search starts at the marker, so fences of the same language earlier in the text are
    // passed over. The language must be followed directly by the line feed.
    at = text.find("```" + language + "\n", at);
    if (at == std::string::npos)
        return std::string();
    // Skips three backticks, the language and the line feed: for "xml" that is 4 + 3 = 7
    // characters.
    at += 4 + language.size();
    // Without a closing fence the length becomes huge and substr returns everything up to the end
    // of the text.
    return text.substr(at, text.find("```", at) - at);
}

TEST(PageLoaderTest, TheExamplePageOfTheFormatLoadsToTheDumpItsDescriptionShows) {
    // Page and expected dump both come from the description itself, so changing the format or the
    // dump without changing the document fails here.
    std::ifstream file(std::string(EFFECT_SOURCE_ROOT) + "/docs/pages.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = fenced(text.str(), "## Example", "xml");
    const std::string dump = fenced(text.str(), "## State dump", "text");
    // A document that cannot be opened also ends here, as its text is then empty and no marker is
    // found.
    ASSERT_FALSE(page.empty());
    ASSERT_FALSE(dump.empty());

    Testing::TempChrome chrome;
    chrome.write("base/locale/strings.dtd", "<!ENTITY IDS_OVERWRITE_TITLE \"Overwrite\">\n");
    chrome.write("effect/content/bitmaps/blank.bmp", "not a bitmap");
    SmartPtr<GUI> gui = chrome.dialog(page, "effect/content/dlg_example.xul");
    ASSERT_TRUE(gui);
    EXPECT_EQ(plain(gui->describe()), dump);
    // The test only writes the table file and never loads it, so a translated name shows that
    // loading the page brought the table in.
    EXPECT_EQ(plain(chrome.library->getStringTable()->translate(L"$IDS_OVERWRITE_TITLE;")),
              "Overwrite");
}

TEST(PageLoaderTest, PagesGiveTheirControlsTheirKindsAndTheGroupsTheirRadios) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> gui = chrome.tab(R"(<?xml version="1.0" encoding="UTF-8"?>
<page id="pro_tab_effect" label="Effect">
  <box id="b">
    <description id="d" label="$IDS_HINT;"/>
    <label id="l"/>
    <radiogroup id="g1"><radio id="a"/><radio id="b2" checked="true"/></radiogroup>
    <radiogroup id="g2"><radio id="c" checked="true"/></radiogroup>
  </box>
  <image id="img" src="chrome://test/content/missing.bmp">
    <menuitem id="clear" label="$IDS_CLEAR;"/>
    <menuitem id="other" label="Other" value="x"/>
  </image>
</page>)");
    // The label comes back as written, with its string reference in place; translating is a
    // separate step through the string table.
    EXPECT_EQ(plain(gui->getElement(L"d")->getLabel()), "$IDS_HINT;") << "labels are kept raw";
    EXPECT_STREQ(gui->getElement(L"b")->getKind(), "box");
    EXPECT_STREQ(gui->getElement(L"l")->getKind(), "label");
    // `b2` and `c` are both checked at once, which is allowed because they stand in different
    // groups.
    EXPECT_TRUE(checkedCast<Toggle>(gui->getElement(L"b2"))->isChecked());
    EXPECT_TRUE(checkedCast<Toggle>(gui->getElement(L"c"))->isChecked()) << "a group of its own";
    // The group of `a` holds `a` and `b2`. The radio `c` is not counted, although it stands in the
    // same box.
    EXPECT_EQ(checkedCast<RadioButton>(gui->getElement(L"a"))->getGroup().size(), 2u);

    SmartPtr<StaticImage> image = checkedCast<StaticImage>(gui->getElement(L"img"));
    // The missing picture does not refuse the page. The control keeps the URL it was given, so
    // getSource still tells which picture was wanted.
    EXPECT_FALSE(image->getImage()) << "a picture that cannot be loaded leaves none";
    EXPECT_EQ(plain(image->getSource()), "chrome://test/content/missing.bmp");
    SmartPtr<DefaultPopupMenuData> menu =
        checkedCast<DefaultPopupMenuData>(image->getPopupMenuData());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getCount(), 2);
    // The first item has no value attribute and falls back to its id, while the second keeps its
    // own value "x".
    EXPECT_EQ(plain(menu->getValue(0)), "clear") << "a menu item's value is its id";
    EXPECT_EQ(plain(menu->getLabel(0)), "$IDS_CLEAR;");
    EXPECT_EQ(plain(menu->getValue(1)), "x");
    // Index 2 is one past the last of the two items and gives an empty text instead of an error.
    EXPECT_TRUE(menu->getValue(2).empty());
}

struct RefusedPage {
    const char* name;
    // A std::string and not a plain pointer, because the deep nesting row builds its text at run
    // time.
    std::string text;
    // Compared as a beginning only, so a row may stop before wording it does not want to fix. The
    // two string table rows do this: they end at ": " and leave the reason open.
    const char* message; // what follows the page's URL
};

// The dialog itself is a level too, so nested(300) gives 301 levels, well above the 256 named in
// the message.
std::string nested(int depth) {
    std::string text = "<dialog id=\"d\">";
    for (int i = 0; i < depth; ++i)
        text += "<box>";
    for (int i = 0; i < depth; ++i)
        text += "</box>";
    return text + "</dialog>";
}

TEST(PageLoaderTest, ABadPageIsRefusedWithAnErrorNamingThePageAndTheElement) {
    const RefusedPage cases[] = {
        {"malformed", "<dialog id=\"d\">\n  <button id=\"b\">\n</dialog>",
         ": line 3: Start-end tags mismatch"},
        {"no root element", "<?xml version=\"1.0\"?>", ": no root element"},
        {"root of another kind", "<window id=\"w\"/>",
         ": line 1: <window id=\"w\">: the root element must be <page> or <dialog>"},
        {"tab page opened as a dialog", "<page id=\"p\"/>",
         ": line 1: <page id=\"p\">: a dialog needs the root element <dialog>; this is a tab page"},
        {"unknown element", "<dialog id=\"d\">\n  <slider id=\"s\"/>\n</dialog>",
         ": line 2: <slider id=\"s\">: unknown element"},
        {"unknown attribute", "<dialog id=\"d\">\n  <textbox id=\"t\" maxLength=\"3\"/>\n</dialog>",
         ": line 2: <textbox id=\"t\">: unknown attribute maxLength"},
        {"attribute of another element",
         "<dialog id=\"d\"><button id=\"b\" checked=\"true\"/></dialog>",
         ": line 1: <button id=\"b\">: unknown attribute checked"},
        {"duplicate id",
         "<dialog id=\"d\">\n  <checkbox id=\"b\"/>\n  <box>\n    <button id=\"b\"/>\n  "
         "</box>\n</dialog>",
         ": line 4: <button id=\"b\">: duplicate id \"b\": already used by <checkbox id=\"b\"> on "
         "line 2"},
        {"id of a dialog button", "<dialog id=\"d\"><button id=\"ok\"/></dialog>",
         ": line 1: <button id=\"ok\">: the id \"ok\" belongs to the dialog's own ok button"},
        {"attribute given twice",
         "<dialog id=\"d\"><label id=\"l\" label=\"a\" label=\"b\"/></dialog>",
         ": line 1: <label>: an attribute given twice"},
        {"empty id", "<dialog id=\"d\"><label id=\"\"/></dialog>",
         ": line 1: <label id=\"\">: an empty id"},
        {"maxlength not a number", "<dialog id=\"d\"><textbox id=\"t\" maxlength=\"x\"/></dialog>",
         ": line 1: <textbox id=\"t\">: the attribute maxlength=\"x\" must be a whole number"},
        {"negative maxlength", "<dialog id=\"d\"><textbox id=\"t\" maxlength=\"-1\"/></dialog>",
         ": line 1: <textbox id=\"t\">: the attribute maxlength=\"-1\" must be a whole number of 0 "
         "or more"},
        {"number with blanks", "<dialog id=\"d\"><scrollbar id=\"s\" max=\" 5\"/></dialog>",
         ": line 1: <scrollbar id=\"s\">: the attribute max=\" 5\" must be a whole number"},
        {"huge number", "<dialog id=\"d\"><scrollbar id=\"s\" max=\"99999999999\"/></dialog>",
         ": line 1: <scrollbar id=\"s\">: the attribute max=\"99999999999\" must be a whole number "
         "of at most a billion"},
        {"min above max", "<dialog id=\"d\"><scrollbar id=\"s\" min=\"10\" max=\"5\"/></dialog>",
         ": line 1: <scrollbar id=\"s\">: min 10 is greater than max 5"},
        {"position outside the range",
         "<dialog id=\"d\"><scrollbar id=\"s\" max=\"10\" position=\"20\"/></dialog>",
         ": line 1: <scrollbar id=\"s\">: position 20 lies outside min..max 0..10"},
        {"flag not true or false", "<dialog id=\"d\"><checkbox id=\"c\" checked=\"yes\"/></dialog>",
         ": line 1: <checkbox id=\"c\">: the attribute checked=\"yes\" must be \"true\" or "
         "\"false\""},
        {"hidden not a flag", "<dialog id=\"d\"><label id=\"l\" hidden=\"1\"/></dialog>",
         ": line 1: <label id=\"l\">: the attribute hidden=\"1\" must be \"true\" or \"false\""},
        {"bad colour", "<dialog id=\"d\"><colorpicker id=\"c\" colour=\"red\"/></dialog>",
         ": line 1: <colorpicker id=\"c\">: the attribute colour=\"red\" must be a colour "
         "\"#RRGGBB\""},
        {"unknown button", "<dialog id=\"d\" buttons=\"ok,apply\"/>",
         ": line 1: <dialog id=\"d\">: the attribute buttons=\"ok,apply\" must be a comma list out "
         "of ok, "
         "cancel and help"},
        {"button named twice", "<dialog id=\"d\" buttons=\"ok,ok\"/>",
         ": line 1: <dialog id=\"d\">: the button ok is named twice in buttons"},
        {"radio outside a group", "<dialog id=\"d\"><radio id=\"r\"/></dialog>",
         ": line 1: <radio id=\"r\">: a radio must stand inside a <radiogroup>"},
        {"two checked radios",
         "<dialog id=\"d\"><radiogroup>\n<radio id=\"a\" checked=\"true\"/>\n<radio id=\"b\" "
         "checked=\"true\"/></radiogroup></dialog>",
         ": line 3: <radio id=\"b\">: a second checked radio in its radiogroup (the first is "
         "<radio id=\"a\"> on line 2)"},
        {"two selected entries",
         "<dialog id=\"d\"><combobox id=\"c\"><entry selected=\"true\"/><entry "
         "selected=\"true\"/></combobox></dialog>",
         ": line 1: <entry>: a second selected entry in its list"},
        {"entry outside a list", "<dialog id=\"d\"><entry label=\"x\"/></dialog>",
         ": line 1: <entry>: an <entry> belongs inside a <combobox> or <listbox>"},
        {"menu item outside an image", "<dialog id=\"d\"><box><menuitem id=\"m\"/></box></dialog>",
         ": line 1: <menuitem id=\"m\">: a <menuitem> belongs inside an <image>"},
        {"control inside a list", "<dialog id=\"d\"><listbox id=\"l\"><button/></listbox></dialog>",
         ": line 1: <button>: <listbox> holds only <entry> elements"},
        {"child of a control", "<dialog id=\"d\"><button id=\"b\"><label/></button></dialog>",
         ": line 1: <label>: <button> cannot hold elements"},
        {"child of an entry",
         "<dialog id=\"d\"><combobox><entry><entry/></entry></combobox></dialog>",
         ": line 1: <entry>: <entry> cannot hold elements"},
        {"page inside a page", "<dialog id=\"d\"><page id=\"p\"/></dialog>",
         ": line 1: <page id=\"p\">: a page root cannot stand inside a page"},
        {"text inside an element",
         "<dialog id=\"d\"><description id=\"t\">Hello</description></dialog>",
         ": line 1: <description id=\"t\">: text is not allowed inside an element; texts go in the "
         "label "
         "attribute"},
        {"document type", "<!DOCTYPE dialog [<!ENTITY x \"y\">]>\n<dialog id=\"d\"/>",
         ": line 1: document type declarations are not accepted"},
        {"unknown entity", "<dialog id=\"d\" label=\"&x;\"/>", ": line 1: the unknown entity &x;"},
        {"forbidden character", "<dialog id=\"d\" label=\"&#1;\"/>",
         ": line 1: a character reference to a character that XML forbids"},
        {"invalid UTF-8", "<dialog id=\"d\" label=\"\xC3\x28\"/>", ": line 1: invalid UTF-8"},
        {"deep nesting", nested(300), ": line 1: nesting deeper than 256 levels"},
        {"control character after a long run",
         "<dialog id=\"d\" label=\"abcdefghijklmnopqrstuvwxyz\x01\"/>",
         ": line 1: the character 1 is not allowed in XML"},
        {"stray continuation byte", "<dialog id=\"d\" label=\"abcdefghijklmnop\x80\"/>",
         ": line 1: invalid UTF-8"},
        {"entity after a long run", "<dialog id=\"d\" label=\"abcdefghijklmnopqrstuvwx&bogus;\"/>",
         ": line 1: the unknown entity &bogus;"},
        {"a lone ampersand", "<dialog id=\"d\" label=\"fish & chips\"/>",
         ": line 1: a \"&\" that starts no reference"},
        {"unterminated comment", "<dialog id=\"d\"/>\n<!-- open",
         ": line 2: an unterminated comment"},
        {"string table missing", "<dialog id=\"d\" strings=\"chrome://base/locale/none.dtd\"/>",
         ": <dialog id=\"d\">: the string table \"chrome://base/locale/none.dtd\": "},
        {"string table malformed", "<dialog id=\"d\" strings=\"chrome://base/locale/bad.dtd\"/>",
         ": <dialog id=\"d\">: the string table \"chrome://base/locale/bad.dtd\": "},
    };
    for (const RefusedPage& row : cases) {
        // A new chrome root and library per row, so that no string table or page from an earlier
        // row can affect the next.
        Testing::TempChrome chrome;
        // Needed by the last row only. The row before it names none.dtd, which must stay unwritten
        // for its error to appear.
        chrome.write("base/locale/bad.dtd", "<!ELEMENT x ANY>");
        SmartPtr<GUI> host(new GUI(chrome.library));
        SmartPtr<Testing::ErrorLog> log(new Testing::ErrorLog);
        // The reporter has to be in place before openDialog, which is the call that reports the
        // refusal.
        host->setErrorReporter(log);
        const WString url = chrome.write("test/content/bad.xul", row.text);
        EXPECT_FALSE(host->openDialog(url)) << row.name;
        // One refusal gives exactly one report. ASSERT stops the test here, because the next lines
        // index the first message.
        ASSERT_EQ(log->messages.size(), 1u) << row.name;
        const std::string expected = "chrome://test/content/bad.xul" + std::string(row.message);
        // Cuts the message to the expected length. One shorter than that stays whole and so fails
        // the comparison.
        EXPECT_EQ(log->messages[0].substr(0, expected.size()), expected) << row.name;
        // The reporter and getLastError must give the same full text, including the part that the
        // comparison above leaves out.
        EXPECT_EQ(plain(host->getLastError()), log->messages[0]) << row.name;
    }
}

// The counterpart of the table above: input close to what is refused there but valid, so that a
// stricter reader would be noticed.
TEST(PageLoaderTest, TheReaderLetsThroughWhatXmlAllows) {
    struct Case {
        const char* name;
        const char* text;
        const char* label; // of the dialog, as UTF-8
    };
    // In the references row &#x41; is A and &#66; is B, so the label ends in <AB and a quote. The
    // tab becomes a space, as XML normalises white space in attribute values. The comment row
    // holds a DOCTYPE and a bare "&", both refused outside a comment but without effect inside
    // one.
    const Case cases[] = {
        {"references", "<dialog id=\"d\" label=\"a &amp; b &lt;&#x41;&#66;&quot;\"/>",
         "a & b <AB\""},
        {"non-ASCII between long runs", "<dialog id=\"d\" label=\"abcdefghij\xC3\xA9klmnopqrst\"/>",
         "abcdefghij\xC3\xA9klmnopqrst"},
        {"a tab", "<dialog id=\"d\" label=\"a\tb\"/>", "a b"},
        {"comment with markup inside",
         "<!-- <!DOCTYPE x> & <box> --><dialog id=\"d\" label=\"x\"/>", "x"},
        {"processing instruction",
         "<?xml version=\"1.0\"?><?style x?><dialog id=\"d\" label=\"x\"/>", "x"},
        {"byte-order mark", "\xEF\xBB\xBF<dialog id=\"d\" label=\"x\"/>", "x"},
    };
    for (const Case& row : cases) {
        Testing::TempChrome chrome;
        SmartPtr<GUI> host(new GUI(chrome.library));
        SmartPtr<GUI> dialog = host->openDialog(chrome.write("test/content/ok.xul", row.text));
        // The row's name and the loader's error are printed on failure, and the test stops before
        // it uses a null dialog.
        ASSERT_TRUE(dialog) << row.name << ": " << plain(host->getLastError());
        EXPECT_EQ(plain(dialog->getRoot()->getLabel()), row.label) << row.name;
    }
}

TEST(PageLoaderTest, APageThatCannotBeReadOrAddedGivesNothingAndSaysWhy) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> host(new GUI(chrome.library));
    EXPECT_FALSE(host->openDialog(L"chrome://test/content/none.xul"));
    EXPECT_EQ(plain(host->getLastError()),
              "chrome://test/content/none.xul: cannot open the page: no such file");
    // A ".." in place of the package is refused as a bad URL, a different error from the missing
    // file above.
    EXPECT_FALSE(host->addPage(L"chrome://../escape.xul"));
    EXPECT_EQ(plain(host->getLastError()),
              "chrome://../escape.xul: cannot open the page: not a valid chrome URL");

    const WString dialog = chrome.write("test/content/dlg.xul", "<dialog id=\"d\"/>");
    // The page itself is valid, as opening it as a dialog below shows. Only its use as a tab page
    // is refused.
    EXPECT_FALSE(host->addPage(dialog)) << "a dialog is no tab page";
    EXPECT_NE(plain(host->getLastError()).find("a tab page needs the root element <page>"),
              std::string::npos);
    SmartPtr<GUI> opened = host->openDialog(dialog);
    ASSERT_TRUE(opened);
    // A GUI holds either tab pages or one dialog. This page would load well in a tab GUI, so the
    // error speaks of the GUI and names the dialog it already holds.
    EXPECT_FALSE(opened->addPage(chrome.write("test/content/tab.xul", "<page id=\"p\"/>")));
    EXPECT_EQ(plain(opened->getLastError()),
              "chrome://test/content/tab.xul: cannot be added as a tab page: this GUI holds the "
              "dialog chrome://test/content/dlg.xul");
    // Both failed calls of addPage on `host` must leave no empty panel behind.
    EXPECT_EQ(checkedCast<TabPanel>(host->getRoot())->getPanels().size(), 0u);
}

TEST(PageLoaderTest, AStringTableIsAddedOnlyWithAValidPage) {
    Testing::TempChrome chrome;
    chrome.write("base/locale/strings.dtd", "<!ENTITY IDS_YES \"Yes\">\n");
    SmartPtr<GUI> host(new GUI(chrome.library));
    const char* strings = "strings=\"chrome://base/locale/strings.dtd\"";
    // The table named here is valid and the fault is the unknown element inside the dialog. The
    // definitions must stay out of the library all the same, since other pages share its string
    // table.
    EXPECT_FALSE(host->openDialog(chrome.write(
        "test/content/bad.xul", "<dialog id=\"d\" " + std::string(strings) + "><nope/></dialog>")));
    EXPECT_FALSE(chrome.library->getStringTable()->hasDefinition(L"IDS_YES"));
    // The same attribute on a valid page adds the table, which shows that the earlier absence came
    // from the refusal and not from the table file.
    EXPECT_TRUE(host->openDialog(
        chrome.write("test/content/good.xul", "<dialog id=\"d\" " + std::string(strings) + "/>")));
    EXPECT_EQ(plain(chrome.library->getStringTable()->translate(L"$IDS_YES;")), "Yes");
}

TEST(PageLoaderTest, ARefusedPageLeavesTheIndexUntouched) {
    Testing::TempChrome chrome;
    const std::string text = "<page id=\"p\"><button id=\"a\"/><button id=\"a\"/></page>";
    PageLoader::IdIndex ids;
    PageLoader loader(*chrome.library, chrome.write("test/content/p.xul", text));
    // The page root and the first `a` come before the duplicate is met, so an index filled while
    // reading would already hold entries when the error is thrown.
    EXPECT_THROW(loader.load(PageLoader::Root::any, ids), FormatError);
    EXPECT_TRUE(ids.empty());
    // The same loader and the same index are used again after the failure, so neither may keep
    // anything from the refused page.
    EXPECT_NO_THROW(
        loader.parse("<page id=\"p\"><button id=\"a\"/></page>", PageLoader::Root::any, ids));
    // The root's id counts as well: the two entries are `p` and `a`.
    EXPECT_EQ(ids.size(), 2u);
}

} // namespace
