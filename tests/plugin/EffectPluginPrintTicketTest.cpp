// Print Tickets through the loaded module: several overlays travel as one "OverlayImage" and
// come back by the form of their source; the settings the host hands over are never left
// changed, also when the conversion fails.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/Printers.h"

#include "zelk/Dom/INode.h"
#include "zelk/Exception.h"
#include "zelk/Property.h"
#include "zelk/SmartPtr.h"
#include "zelk/Value.h"
#include "zelk/driver/PTPlugin.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zelk;

namespace {

// Flattens the settings into one "key=value" line per entry, in iteration order, so that a
// snapshot taken before a call compares with one taken after it as plain text. An added, dropped,
// reordered or altered entry makes the two differ. Only the direct entries are walked; nested ones
// do not show.
std::string describe(const Property& settings) {
    std::string lines;
    for (const Property& setting : settings)
        lines += std::string(setting.getKey().c_str()) + "=" +
                 setting.getValue().getText().c_str() + "\n";
    return lines;
}

class PrintTicketTest : public Testing::HostFixture {
protected:
    void SetUp() override {
        load(EFFECT_MODULE_PATH);
        // The pointer is borrowed from the host, and the cast gives null when the loaded plug-in
        // does not offer the Print Ticket interface.
        plugin = dynamic_cast<PTPlugin*>(host().getPlugin().get());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(plugin, nullptr);
    }

    PTPlugin* plugin = nullptr;
};

TEST_F(PrintTicketTest, SchemaIsTheEffectSchema) {
    SmartPtr<Dom::INode> schema = plugin->getSchema();
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->getName(), "printSchema");
}

struct OverlayCase {
    const char* name;
    // Null: the settings have no "OverlayImage".
    const char* overlayImage;
    // Its form decides what is read back: "F\a.opa" returns as "OverlayImage", but "F\a.opa;All$"
    // returns as "MultipleOverlayImage", though it too holds one overlay and went in as
    // "OverlayImage".
    const char* source;
    // The option the ticket carries; null for none.
    const char* option;
    // Null means that the key must be absent after the round trip, not merely empty.
    const char* readBack;
};

const OverlayCase overlays[] = {
    {"several overlays", "MultipleOverlayImage", "F\\a.opa;All$F\\b.opa;1,3$", "psk:OverlayFile",
     "MultipleOverlayImage"},
    {"one overlay", "OverlayImage", "F\\a.opa", "psk:OverlayFile", "OverlayImage"},
    {"one overlay in the multiple form", "OverlayImage", "F\\a.opa;All$", "psk:OverlayFile",
     "MultipleOverlayImage"},
    {"no overlay", "None", "", "psk:None", "None"},
    {"security pattern", "HSP", "U\\pattern\\a.ops", "psk:SecurityPattern", "HSP"},
    {"no overlay setting", nullptr, "F\\a.opa;All$", nullptr, nullptr},
};

class PrintTicketOverlayTest : public PrintTicketTest,
                               public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(PrintTicketOverlayTest, TravelsAsOneOverlayAndComesBackByItsSource) {
    const OverlayCase& c = GetParam();
    Property settings;
    if (c.overlayImage)
        settings["OverlayImage"] = Value(c.overlayImage);
    settings["OverlaySourceFileName"] = Value(c.source);
    settings["Rotate180"] = Value("Rotate180");
    // Taken after the last assignment, so any later difference comes from the conversion.
    const std::string before = describe(settings);

    SmartPtr<Dom::INode> ticket = plugin->convertPMtoPT(settings, PTLevel::Job);
    EXPECT_EQ(describe(settings), before);
    const std::string text = PTPlugin::ticketToText(ticket).c_str();
    EXPECT_NE(text.find("psk:PrintTicket"), std::string::npos);
    if (c.option) {
        // The closing quote is part of the search, so a longer option name with the same beginning
        // does not match.
        EXPECT_NE(text.find(std::string("name=\"") + c.option + "\""), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("MultipleOverlayImage"), std::string::npos);

    // Starts empty, so whatever it holds afterwards came from the ticket.
    Property read;
    plugin->convertPTtoPM(ticket, read);
    EXPECT_EQ(read.exists("OverlayImage"), c.readBack != nullptr);
    if (c.readBack) {
        EXPECT_EQ(read.get("OverlayImage").getValue(), Value(c.readBack));
    }
    EXPECT_EQ(read.get("Rotate180").getValue(), Value("Rotate180"));
}

INSTANTIATE_TEST_SUITE_P(PrintTicket, PrintTicketOverlayTest, ::testing::ValuesIn(overlays),
                         Testing::caseName<OverlayCase>);

// Regression: when the conversion failed, the settings kept the stand-in "OverlayImage".
TEST_F(PrintTicketTest, FailedConversionLeavesTheSettingsAsTheyWere) {
    Property settings;
    settings["OverlayImage"] = Value("MultipleOverlayImage");
    settings["OverlaySourceFileName"] = Value("F\\a.opa;All$");
    // The value the conversion rejects; the overlay entries beside it make the failure happen with
    // several overlays selected.
    settings["Rotate180"] = Value("Sideways");
    const std::string before = describe(settings);
    EXPECT_THROW(plugin->convertPMtoPT(settings, PTLevel::Job), FormatError);
    EXPECT_EQ(describe(settings), before);
}

} // namespace
