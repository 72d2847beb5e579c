#pragma once

// The fixture of the tests that read an editor's page as the repository's chrome lays it out,
// opened on its own without the plug-in, so that a fault in the page shows apart from the
// editor's code.

#include "support/PlainText.h"

#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Testing {

class EditorPageTest : public ::testing::Test {
protected:
    explicit EditorPageTest(const wchar_t* pageUrl)
        : url(pageUrl) {}

    void SetUp() override {
        page = gui->openDialog(url);
        ASSERT_TRUE(page) << gui->getLastError().c_str();
    }

    // The values of a combo box's entries in order; none when the page lacks the combo box.
    std::vector<std::string> valuesOf(const wchar_t* comboId) {
        std::vector<std::string> values;
        Zelk::SmartPtr<Zelk::XUL::ComboBox> combo =
            Zelk::checkedCast<Zelk::XUL::ComboBox>(page->getElement(comboId));
        if (!combo)
            return values;
        Zelk::SmartPtr<Zelk::XUL::ListData> entries = combo->getListData();
        for (int index = 0; index < entries->getCount(); ++index)
            values.push_back(plain(entries->getItem(index).getValue()));
        return values;
    }

    // A scroll bar's minimum and maximum; (-1, -1) when the page lacks the scroll bar.
    std::pair<int, int> rangeOf(const wchar_t* barId) {
        Zelk::SmartPtr<Zelk::XUL::ScrollBar> bar =
            Zelk::checkedCast<Zelk::XUL::ScrollBar>(page->getElement(barId));
        return bar ? std::make_pair(bar->getMinimum(), bar->getMaximum()) : std::make_pair(-1, -1);
    }

    const wchar_t* url;
    Zelk::SmartPtr<Zelk::Services::Library> library{
        new Zelk::Services::Library(Zelk::File(EFFECT_CHROME_ROOT))};
    Zelk::SmartPtr<Zelk::XUL::GUI> gui{new Zelk::XUL::GUI(library)};
    Zelk::SmartPtr<Zelk::XUL::GUI> page;
};

} // namespace Testing
