/*
 * Checks how the plug-in loads a Print Ticket schema, which faults in a schema it reports, and how
 * a loaded schema steers the conversion of settings into a ticket and back. A test writes a schema
 * text into a temporary chrome folder, and the plug-in, given a host over that folder, reads the
 * text by its chrome URL. Loading happens at a call of getSchema, or at a conversion when no
 * schema is kept yet. The loaded schema is state of the plug-in, so the order of writing, loading
 * and converting matters within a test.
 */
#include "zelk/driver/PTPlugin.h"

#include "framework/driver/TicketPlugin.h"
#include "support/Printers.h"
#include "support/TemporaryFolder.h"
#include "zelk/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using Testing::LibraryHost;
using Testing::namesOf;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;
using Testing::TicketPlugin;
using Zelk::FileError;
using Zelk::FormatError;
using Zelk::Property;
using Zelk::SmartPtr;
using Zelk::String;

namespace {

const char* const schemaUrl = "chrome://test/content/schema.xml";

// The loader refuses a schema that lacks "psf", so a schema meant to get past that check starts
// with these declarations. Because "psk" is among them, a case needs to add just one more
// declaration of it to have a duplicate.
const char* const namespaces =
    "<namespace prefix=\"psf\" uri=\"urn:f\"/>"
    "<namespace prefix=\"psk\" uri=\"urn:k\"/>"
    "<namespace prefix=\"xsi\" uri=\"http://www.w3.org/2001/XMLSchema-instance\"/>"
    "<namespace prefix=\"xsd\" uri=\"http://www.w3.org/2001/XMLSchema\"/>";

std::string schemaWith(const std::string& settings) {
    return "<printSchema>" + std::string(namespaces) + settings + "</printSchema>";
}

// Cases append a parameter to this feature to provoke a clash: a second setting "Switch" collides
// by setting, a second "psk:PageSwitch" by keyword.
const char* const feature =
    "<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">"
    "<option value=\"Off\" name=\"psk:Off\"/><option value=\"On\" name=\"psk:On\"/></feature>";

class PrintSchemaTest : public ::testing::Test {
protected:
    void writeSchema(const std::string& text) { chrome.write("test/content/schema.xml", text); }

    // The members depend on each other in this order: the host takes its folder from chrome, and
    // the plug-in takes the host. Members are built in order of declaration, so moving one up
    // would use an object not yet built.
    Testing::TemporaryFolder chrome;
    LibraryHost host{chrome.getFile()};
    // Built while the folder holds no schema yet. That works because the constructor does not need
    // the file; a missing schema shows first at getSchema.
    SmartPtr<TicketPlugin> plugin{new TicketPlugin(host, schemaUrl)};
};

TEST_F(PrintSchemaTest, ATicketCarriesTheSettingsOfItsLevelAndTheNarrowerOnes) {
    writeSchema(schemaWith(
        "<parameter setting=\"JobText\" keyword=\"psk:JobText\" level=\"Job\"/>"
        "<parameter setting=\"DocumentText\" keyword=\"psk:DocumentText\" level=\"Document\"/>"
        "<parameter setting=\"PageText\" keyword=\"psk:PageText\" level=\"Page\"/>"));
    const struct {
        const char* name;
        PTLevel level;
        std::set<std::string> carried;
    } cases[] = {
        {"job", PTLevel::Job, {"JobText", "DocumentText", "PageText"}},
        {"document", PTLevel::Document, {"DocumentText", "PageText"}},
        {"page", PTLevel::Page, {"PageText"}},
    };
    // All three settings go in for each level, so a name absent afterwards was dropped by the
    // level. At Document, "JobText" goes missing and the other two come back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Property settings;
        settings["JobText"] = "j";
        settings["DocumentText"] = "d";
        settings["PageText"] = "p";
        Property read;

        plugin->convertPTtoPM(plugin->convertPMtoPT(settings, c.level), read);

        EXPECT_EQ(namesOf(read), c.carried);
    }
}

TEST_F(PrintSchemaTest, TheRealSchemaLoads) {
    // The effect's own chrome folder takes the place of the temporary one, and without a URL
    // argument the plug-in picks the schema's URL itself.
    LibraryHost effectHost(Zelk::File(EFFECT_CHROME_ROOT));
    SmartPtr<TicketPlugin> effect(new TicketPlugin(effectHost));

    const SmartPtr<Zelk::Dom::INode> schema = effect->getSchema();

    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->getName(), "printSchema");
}

TEST_F(PrintSchemaTest, AMissingSchemaIsAFileErrorNamingItsUrl) {
    EXPECT_THAT([&] { plugin->getSchema(); },
                ThrowsMessage<FileError>(::testing::StrEq(
                    "cannot read the Print Ticket schema \"chrome://test/content/schema.xml\": "
                    "no such file")));
}

TEST_F(PrintSchemaTest, ADocumentThatIsNoSchemaIsAFormatErrorNamingItsUrl) {
    const std::string option = "<option value=\"On\" name=\"psk:On\"/>";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"no XML", "<printSchema>", ""},
        {"another root element", "<schema/>", "the root element is not printSchema"},
        {"a required prefix missing",
         "<printSchema><namespace prefix=\"psk\" uri=\"urn:k\"/></printSchema>",
         "the prefix \"psf\" is not declared"},
        {"a prefix declared twice", schemaWith("<namespace prefix=\"psk\" uri=\"urn:b\"/>"),
         "the prefix \"psk\" is declared twice"},
        {"a namespace without a URI", schemaWith("<namespace prefix=\"x\"/>"),
         "a namespace has no uri"},
        {"a prefix that is no name", schemaWith("<namespace prefix=\"1x\" uri=\"urn:a\"/>"),
         "the prefix \"1x\" cannot be declared"},
        {"an unknown element", schemaWith("<setting name=\"Switch\"/>"),
         "unknown element \"setting\""},
        {"text among the settings", schemaWith("Switch"),
         "text beside the elements of \"printSchema\""},
        {"a setting without a name", schemaWith("<parameter keyword=\"psk:A\" level=\"Job\"/>"),
         "a parameter has no setting"},
        {"a feature without options",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\"/>"),
         "feature \"Switch\": the feature has no option"},
        {"an option without a value",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">"
                    "<option name=\"psk:On\"/></feature>"),
         "an option has no value"},
        {"a value with two options",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">" +
                    option + "<option value=\"On\" name=\"psk:Yes\"/></feature>"),
         "feature \"Switch\": the value \"On\" has two options"},
        {"an option listed twice",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">" +
                    option + "<option value=\"Yes\" name=\"psk:On\"/></feature>"),
         "feature \"Switch\": the option \"psk:On\" is listed twice"},
        {"an option of an undeclared prefix",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">"
                    "<option value=\"On\" name=\"q:On\"/></feature>"),
         "feature \"Switch\": option \"q:On\" uses an undeclared prefix"},
        {"something in an option",
         schemaWith("<feature setting=\"Switch\" keyword=\"psk:PageSwitch\" level=\"Page\">"
                    "<option value=\"On\" name=\"psk:On\"><x/></option></feature>"),
         "feature \"Switch\": an option holds something"},
        {"a keyword without a prefix",
         schemaWith("<parameter setting=\"Text\" keyword=\"PageText\" level=\"Page\"/>"),
         "parameter \"Text\": keyword \"PageText\" is not a name with a prefix"},
        {"a keyword that is no name",
         schemaWith("<parameter setting=\"Text\" keyword=\"psk:Page Text\" level=\"Page\"/>"),
         "parameter \"Text\": keyword \"psk:Page Text\" is not a name with a prefix"},
        {"a setting listed twice",
         schemaWith(std::string(feature) +
                    "<parameter setting=\"Switch\" keyword=\"psk:B\" level=\"Page\"/>"),
         "parameter \"Switch\": the setting is listed twice"},
        {"a keyword of two settings",
         schemaWith(std::string(feature) +
                    "<parameter setting=\"Text\" keyword=\"psk:PageSwitch\" level=\"Page\"/>"),
         "parameter \"Text\": the keyword \"psk:PageSwitch\" belongs to another setting"},
        {"an unknown level",
         schemaWith("<parameter setting=\"Text\" keyword=\"psk:Text\" level=\"Sheet\"/>"),
         "parameter \"Text\": the level \"Sheet\" is none of \"Job\", \"Document\", \"Page\""},
        {"a parameter with an option",
         schemaWith("<parameter setting=\"Text\" keyword=\"psk:Text\" level=\"Page\">" + option +
                    "</parameter>"),
         "parameter \"Text\": a parameter has no options"},
    };
    // One plug-in serves all cases, so getSchema has to read the file again at each call; a result
    // remembered from an earlier case would make a later one fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSchema(c.text);

        EXPECT_THAT([&] { plugin->getSchema(); }, ThrowsMessage<FormatError>(StartsWith(
                                                      std::string(schemaUrl) + ": " + c.error)));
    }
}

TEST_F(PrintSchemaTest, ASchemaThatFailsToLoadKeepsTheOneBefore) {
    writeSchema(schemaWith(feature));
    plugin->getSchema();
    writeSchema("<printSchema>");
    EXPECT_THROW(plugin->getSchema(), FormatError);
    Property settings;
    settings["Switch"] = "On";
    Property read;

    // Works from the schema loaded first, where "On" becomes the option psk:On and turns back into
    // "On". Had the failed load dropped that schema, the conversion would load the file again and
    // throw on the broken text.
    plugin->convertPTtoPM(plugin->convertPMtoPT(settings, PTLevel::Page), read);

    EXPECT_EQ(read["Switch"].getValue(), Zelk::Value("On"));
}

// A host may ask for a conversion before it has asked for the schema.
TEST_F(PrintSchemaTest, AConversionLoadsTheSchemaWhenNoneIsKept) {
    writeSchema(schemaWith(feature));
    Property settings;
    settings["Switch"] = "Off";

    const SmartPtr<Zelk::Dom::INode> ticket = plugin->convertPMtoPT(settings, PTLevel::Job);

    // The one child is the feature for "Switch". Its level is Page, which a Job ticket carries as
    // well.
    EXPECT_EQ(ticket->getChildCount(), 1);
}

} // namespace
