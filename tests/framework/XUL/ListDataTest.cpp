// The rules of list entries and the selection at their edges.

#include "PageFixture.h"

#include "zelk/BmpImage.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/KeyError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;
using Testing::plain;

namespace {

SmartPtr<DefaultListData> abc() {
    SmartPtr<DefaultListData> list(new DefaultListData);
    list->pushBack(DefaultListItem(L"$IDS_NONE;", L"0"));
    list->pushBack(DefaultListItem(L"B", L"b"));
    list->pushBack(DefaultListItem(L"C", L"c"));
    return list;
}

// The list as one line: the labels, the selected one in brackets, hidden ones with a "~".
std::string show(const ListData& list) {
    std::string text;
    for (int i = 0; i < list.getCount(); ++i) {
        std::string label = plain(list.getItem(i).getLabel());
        if (list.getItem(i).isHidden())
            label = "~" + label;
        if (i == list.getSelectedIndex())
            label = "[" + label + "]";
        text += (i ? " " : "") + label;
    }
    return text + " @" + std::to_string(list.getSelectedIndex());
}

struct SelectionCase {
    const char* name;
    std::function<void(DefaultListData&)> change;
    const char* after;
};

TEST(ListDataTest, SelectionAcrossChanges) {
    const SelectionCase cases[] = {
        {"nothing is selected at first", [](DefaultListData&) {}, "$IDS_NONE; B C @-1"},
        {"select", [](DefaultListData& l) { l.select(1); }, "$IDS_NONE; [B] C @1"},
        {"select -1 clears", [](DefaultListData& l) { l.select(1), l.select(-1); },
         "$IDS_NONE; B C @-1"},
        {"select past the end changes nothing",
         [](DefaultListData& l) { l.select(1), l.select(3); }, "$IDS_NONE; [B] C @1"},
        {"select below -1 changes nothing", [](DefaultListData& l) { l.select(2), l.select(-2); },
         "$IDS_NONE; B [C] @2"},
        {"a hidden entry can be selected",
         [](DefaultListData& l) { l.setItemHidden(2, true), l.select(2); }, "$IDS_NONE; B [~C] @2"},
        {"hiding the selected entry keeps it selected",
         [](DefaultListData& l) { l.select(1), l.setItemHidden(1, true); }, "$IDS_NONE; [~B] C @1"},
        {"removing the selected entry selects nothing",
         [](DefaultListData& l) { l.select(1), l.removeItem(1); }, "$IDS_NONE; C @-1"},
        {"removing an entry before keeps the same entry",
         [](DefaultListData& l) { l.select(2), l.removeItem(0); }, "B [C] @1"},
        {"removing an entry after changes nothing",
         [](DefaultListData& l) { l.select(0), l.removeItem(2); }, "[$IDS_NONE;] B @0"},
        {"removing outside the list changes nothing",
         [](DefaultListData& l) { l.select(0), l.removeItem(3), l.removeItem(-1); },
         "[$IDS_NONE;] B C @0"},
        {"appending keeps the selection",
         [](DefaultListData& l) { l.select(2), l.pushBack(DefaultListItem(L"D", L"d")); },
         "$IDS_NONE; B [C] D @2"},
        {"selectValue finds hidden entries",
         [](DefaultListData& l) { l.setItemHidden(1, true), l.selectValue(L"b"); },
         "$IDS_NONE; [~B] C @1"},
        {"removing the last entry while selected, down to empty",
         [](DefaultListData& l) {
             l.select(2);
             while (l.getCount() > 0)
                 l.removeItem(l.getCount() - 1);
         },
         " @-1"},
        {"clear", [](DefaultListData& l) { l.select(1), l.clear(); }, " @-1"},
    };
    for (const SelectionCase& row : cases) {
        SmartPtr<DefaultListData> list = abc();
        row.change(*list);
        EXPECT_EQ(show(*list), row.after) << row.name;
    }
}

TEST(ListDataTest, OutOfRangeCallsReportInsteadOfFailing) {
    SmartPtr<DefaultListData> list = abc();
    EXPECT_TRUE(list->select(-1));
    EXPECT_FALSE(list->select(3));
    EXPECT_FALSE(list->removeItem(3));
    EXPECT_FALSE(list->setItemHidden(-1, true));
    EXPECT_EQ(list->getCount(), 3) << "hidden entries count too";
    list->setItemHidden(0, true);
    EXPECT_EQ(list->getCount(), 3);
}

TEST(ListDataTest, SelectValueOfAMissingValueThrowsKeyErrorAndKeepsTheSelection) {
    SmartPtr<DefaultListData> list = abc();
    list->select(2);
    try {
        list->selectValue(L"zz");
        ADD_FAILURE() << "no KeyError";
    } catch (const KeyError& error) {
        EXPECT_STREQ(error.what(), "no list entry holds the value \"zz\"");
    }
    EXPECT_EQ(list->getSelectedIndex(), 2);
    // KeyError is a framework error like any other.
    EXPECT_THROW(list->selectValue(L""), Zelk::Exception);
    EXPECT_EQ(list->findValue(L"c"), 2);
    EXPECT_EQ(list->findValue(L"zz"), -1);
}

TEST(ListDataTest, WithoutSelectionOrOutsideTheListTheNullItemAnswers) {
    SmartPtr<DefaultListData> empty(new DefaultListData);
    SmartPtr<DefaultListData> full = abc();
    for (ListData* list :
         {static_cast<ListData*>(empty.get()), static_cast<ListData*>(full.get())}) {
        ListItem& none = list->getSelectedItem();
        EXPECT_TRUE(none.getLabel().empty());
        EXPECT_TRUE(none.getValue().empty());
        EXPECT_FALSE(none.getImage());
        EXPECT_FALSE(none.isHidden());
        EXPECT_NO_THROW((void)dynamic_cast<DefaultListItem&>(none));
        // Writing to it is lost: the next caller gets a blank item again.
        none.setValue(L"scribble");
        EXPECT_TRUE(list->getItem(99).getValue().empty());
    }
}

TEST(ListDataTest, EntriesKeepLabelsRawAndTheirReferencesAcrossAppends) {
    SmartPtr<DefaultListData> list = abc();
    ListItem& first = list->getItem(0);
    for (int i = 0; i < 100; ++i)
        list->pushBack(DefaultListItem(L"more", L"m"));
    EXPECT_EQ(&first, &list->getItem(0));
    EXPECT_EQ(plain(first.getLabel()), "$IDS_NONE;");
    EXPECT_EQ(typeid(list->getItem(1)), typeid(DefaultListItem));
}

TEST(ListDataTest, ImageEntriesCarryImageValueAndTextColour) {
    SmartPtr<Image> thumbnail(new BmpImage(L"thumb", 4, 4, Colour(1, 2, 3)));
    DefaultListItem item(thumbnail, L"A.opa");
    item.setTextColour(Colour("#FF0000"));
    SmartPtr<DefaultListData> list(new DefaultListData);
    list->pushBack(item);
    auto& stored = dynamic_cast<DefaultListItem&>(list->getItem(0));
    EXPECT_EQ(stored.getImage(), thumbnail);
    EXPECT_TRUE(stored.getLabel().empty());
    EXPECT_EQ(plain(stored.getValue()), "A.opa");
    EXPECT_TRUE(stored.hasTextColour());
    EXPECT_EQ(plain(stored.getTextColour().toString()), "#FF0000");
    // A stored entry is a copy: changing it leaves the original alone.
    stored.setValue(L"#00FF00");
    EXPECT_EQ(plain(item.getValue()), "A.opa");
    EXPECT_FALSE(DefaultListItem(L"x", L"y").hasTextColour());
}

TEST(ListDataTest, AListThatCannotTakeAnEntryThrowsAndStaysWhole) {
    SmartPtr<DefaultListData> list = abc();
    failNextAllocations(1);
    EXPECT_THROW(list->pushBack(DefaultListItem(L"D", L"d")), std::bad_alloc);
    failNextAllocations(0);
    EXPECT_EQ(show(*list), "$IDS_NONE; B C @-1");
}

TEST(ListDataTest, PageEntriesAndTheirFirstSelection) {
    Testing::TempChrome chrome;
    SmartPtr<GUI> gui = chrome.tab(R"(<page id="p">
  <combobox id="first"><entry label="a" value="1"/><entry label="b" value="2"/></combobox>
  <combobox id="marked"><entry label="a" value="1"/><entry label="b" value="2" selected="true"/></combobox>
  <combobox id="empty"/>
  <listbox id="list"><entry label="a" value="1"/></listbox>
</page>)");
    auto selected = [&](const wchar_t* id) {
        return checkedCast<ListControl>(gui->getElement(id))->getListData()->getSelectedIndex();
    };
    EXPECT_EQ(selected(L"first"), 0) << "a combo box shows its first entry";
    EXPECT_EQ(selected(L"marked"), 1);
    EXPECT_EQ(selected(L"empty"), -1);
    EXPECT_EQ(selected(L"list"), -1) << "a list box starts with nothing selected";
    SmartPtr<ListData> data = checkedCast<ComboBox>(gui->getElement(L"first"))->getListData();
    EXPECT_TRUE(checkedCast<DefaultListData>(data));
    EXPECT_EQ(data, checkedCast<ComboBox>(gui->getElement(L"first"))->getListData());
}

} // namespace
