// Refused memory through the loaded module: the tab's set-up, the watermark editor's Add and
// Edit, Delete, both Print Ticket conversions and a profile import, each run with every
// allocation refused in turn. No run may crash or throw out of the host; afterwards the
// watermark list file and the tab agree, and a follow-up Add goes through.

#include "support/HostFixture.h"
#include "support/ListEntries.h"
#include "support/RefusalLoop.h"

#include "Driver/HostError.h"
#include "plugin/DlgSettings.h"
#include "zelk/Memory.h"
#include "zelk/SmartPtr.h"
#include "zelk/Text.h"
#include "zelk/XUL/ComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

const char* const listFile = "qDeffect.xml";
const wchar_t* const comboId = L"lst_selectedWatermark";
const char* const editorPage = "chrome://effect/content/dlg_watermark.xul";
const char* const confirmPage = "chrome://base/content/dlg_confirmdelete.xul";

std::string record(const std::string& id, const std::string& label) {
    return "  <property key=\"" + id + "\">\n    <property key=\"label\" value=\"" + label +
           "\"/>\n    <property key=\"colour\" value=\"#808080\"/>\n"
           "    <property key=\"fontsize\" value=\"48\"/>\n"
           "    <property key=\"printStyle\" value=\"Solid\"/>\n"
           "    <property key=\"value\" value=\"" +
           id + "\"/>\n  </property>\n";
}

const std::string threeWatermarks =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n" + record("0", "$IDS_NONE;") +
    record("W1", "First") + record("W2", "Second") + record("W3", "Third") + "</properties>\n";

const std::string threeEntries = "$IDS_NONE;=0\nFirst=W1\nSecond=W2\nThird=W3\n";

class RefusalTest : public Testing::HostFixture {
protected:
    RefusalTest() {
        setModelValue("WatermarkSel", "0");
        setModelValue("FirstPageOnly", "False");
        host().getEnvironment().setFontSource(HostEnvironment::FontSource::listed);
        host().getEnvironment().addFont(L"Arial");
    }

    void TearDown() override {
        failNextAllocations(0);
        HostFixture::TearDown();
    }

    void start() {
        userFolder.write(listFile, threeWatermarks);
        load(EFFECT_MODULE_PATH);
        ASSERT_TRUE(host().isReady());
        transcript();
    }

    // The list file's watermarks as the combo box would show them, entry 0 first.
    std::string fileEntries() {
        SmartPtr<DlgSettings> saved =
            makeCounted<DlgSettings>(SmartPtr<GUI>(), userFolder / listFile,
                                     WString(L"chrome://effect/content/effect.xml"), &host());
        std::string entries = "$IDS_NONE;=0\n";
        for (const Property& watermark : saved->getRoot()) {
            const String label = toNarrow(WString(watermark.get("label").getValue()));
            const String value = toNarrow(WString(watermark.get("value").getValue()));
            if (value == "0")
                continue;
            entries += std::string(label.c_str()) + "=" + value.c_str() + "\n";
        }
        return entries;
    }
    std::string tabEntries() {
        return Testing::describeEntries(*control<ComboBox>("lst_selectedWatermark")->getListData());
    }

    // What must hold after any refusal: nothing escaped into the host but recorded errors,
    // no modal answer is left waiting, and the list file and the combo box list the same.
    void expectFileAndTabAgree() {
        errors();
        user().reset();
        EXPECT_EQ(tabEntries(), fileEntries());
    }

    // The editor's answer: the text typed, then OK.
    void queueAnswer(const wchar_t* text) {
        expectPage(editorPage, [text](GUI&, User& as) {
            as.type(L"txt_EffWMTxtBox", text);
            as.pressOk();
        });
    }
    void addWatermark(const wchar_t* text) {
        queueAnswer(text);
        host().click(L"btn_WMAdd");
    }

    int entryCount() {
        return control<ComboBox>("lst_selectedWatermark")->getListData()->getCount();
    }
    void deleteEntry(int index) {
        host().choose(comboId, index);
        answerOk(confirmPage);
        host().click(L"btn_WMDel");
    }
    // The list file as it was at the start, read again through a profile import.
    void restoreThreeWatermarks() {
        userFolder.write(listFile, threeWatermarks);
        host().importProfile(userFolder.write(
            "empty profile.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties/>\n"));
        EXPECT_EQ(tabEntries(), threeEntries);
    }

    // The follow-up that every loop ends with.
    void expectAFollowUpAddWorks() {
        const int before = control<ComboBox>("lst_selectedWatermark")->getListData()->getCount();
        addWatermark(L"After");
        EXPECT_EQ(control<ComboBox>("lst_selectedWatermark")->getListData()->getCount(),
                  before + 1);
        EXPECT_EQ(tabEntries(), fileEntries());
        EXPECT_NE(fileEntries().find("After="), std::string::npos);
    }
};

TEST_F(RefusalTest, TheTabSetUp) {
    userFolder.write(listFile, threeWatermarks);
    std::unique_ptr<HeadlessHost> refused;
    const std::size_t refusals = Testing::refuseEachAllocation({
        [&] {
            refused = std::make_unique<HeadlessHost>();
            refused->setUserFolder(userFolder.getFile());
            refused->setOverlayFolder(overlayFolder.getFile());
            refused->setModelValue("WatermarkSel", Value("0"));
        },
        [&] {
            try {
                refused->load(File(EFFECT_MODULE_PATH));
            } catch (const HostError&) {
                // A module that gave no plug-in is refused by the host: a clean outcome.
            }
        },
        [&](std::size_t) {
            EXPECT_EQ(userFolder.read(listFile), threeWatermarks);
            // A set-up that failed part way was told to the host, which shows it; one that went
            // through shows the list the file holds.
            if (refused->isReady() && refused->getErrors().empty()) {
                EXPECT_EQ(Testing::describeEntries(
                              *checkedCast<ComboBox>(refused->getGUI()->getElement(comboId))
                                   ->getListData()),
                          fileEntries());
            }
        },
        [&] { return refused.get(); },
    });
    EXPECT_GT(refusals, 100u);
    start();
    EXPECT_EQ(tabEntries(), fileEntries());
    expectAFollowUpAddWorks();
}

TEST_F(RefusalTest, TheEditorsAddOpenAndOk) {
    start();
    EXPECT_GT(Testing::refuseEachAllocation({
                  [&] { queueAnswer(L"Added"); },
                  [&] { host().click(L"btn_WMAdd"); },
                  [&](std::size_t) {
                      expectFileAndTabAgree();
                      // A refusal after the save keeps the watermark; it goes again through Delete,
                      // so that every run starts from the same list.
                      if (entryCount() == 5)
                          deleteEntry(4);
                      EXPECT_EQ(fileEntries(), threeEntries);
                  },
                  [&] { return &host(); },
              }),
              0u);
    EXPECT_NE(fileEntries().find("Added="), std::string::npos);
    EXPECT_EQ(tabEntries(), fileEntries());
    expectAFollowUpAddWorks();
}

TEST_F(RefusalTest, AnEdit) {
    start();
    host().choose(comboId, 2);
    EXPECT_GT(Testing::refuseEachAllocation({
                  [&] {
                      host().choose(comboId, 2);
                      queueAnswer(L"Renamed");
                  },
                  [&] { host().click(L"btn_WMEdit"); },
                  [&](std::size_t) { expectFileAndTabAgree(); },
                  [&] { return &host(); },
              }),
              0u);
    EXPECT_EQ(fileEntries(), "$IDS_NONE;=0\nFirst=W1\nRenamed=W2\nThird=W3\n");
    EXPECT_EQ(tabEntries(), fileEntries());
    expectAFollowUpAddWorks();
}

TEST_F(RefusalTest, ADelete) {
    start();
    host().choose(comboId, 1);
    EXPECT_GT(Testing::refuseEachAllocation({
                  [&] {
                      host().choose(comboId, 1);
                      answerOk(confirmPage);
                  },
                  [&] { host().click(L"btn_WMDel"); },
                  [&](std::size_t) {
                      expectFileAndTabAgree();
                      // A refusal after the save has deleted it; the list is put back for the next
                      // run.
                      if (entryCount() == 3)
                          restoreThreeWatermarks();
                  },
                  [&] { return &host(); },
              }),
              0u);
    EXPECT_EQ(fileEntries(), "$IDS_NONE;=0\nSecond=W2\nThird=W3\n");
    EXPECT_EQ(tabEntries(), fileEntries());
    expectAFollowUpAddWorks();
}

// The host hands over a copy of its settings; a refused conversion leaves the model's as
// they were.
TEST_F(RefusalTest, BothPrintTicketConversions) {
    start();
    host().choose(comboId, 2);
    const std::string settings = this->settings();
    const String ticket = host().convertToPrintTicket();
    const auto unchanged = [&](std::size_t) {
        errors();
        EXPECT_EQ(this->settings(), settings);
    };
    EXPECT_GT(Testing::refuseEachAllocation({nullptr, [&] { host().convertToPrintTicket(); },
                                             unchanged, [&] { return &host(); }}),
              0u);
    const File ticketFile = userFolder.write("ticket.xml", std::string(ticket.c_str()));
    EXPECT_GT(
        Testing::refuseEachAllocation({nullptr, [&] { host().convertFromPrintTicket(ticketFile); },
                                       unchanged, [&] { return &host(); }}),
        0u);
    EXPECT_EQ(this->settings(), settings);
    expectFileAndTabAgree();
    expectAFollowUpAddWorks();
}

TEST_F(RefusalTest, AProfileImport) {
    start();
    host().choose(comboId, 2);
    const File profile =
        userFolder.write("profile.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<properties>\n"
                                        "  <property key=\"WatermarkSel\" value=\"W3\"/>\n"
                                        "</properties>\n");
    EXPECT_GT(Testing::refuseEachAllocation({
                  nullptr,
                  [&] { host().importProfile(profile); },
                  [&](std::size_t) { expectFileAndTabAgree(); },
                  [&] { return &host(); },
              }),
              0u);
    EXPECT_EQ(modelValue("WatermarkSel"), "W3");
    EXPECT_EQ(control<ComboBox>("lst_selectedWatermark")->getListData()->getSelectedIndex(), 3);
    expectAFollowUpAddWorks();
}

} // namespace
