/*
 * Checks the conversion of settings into Print Tickets and back against the effect's real schema.
 * A round trip runs settings through convertPMtoPT, ticketToText, ticketFromText and
 * convertPTtoPM, then compares the result with the start, mostly as the text that describe makes
 * of the settings. Other tests enter halfway, with handwritten ticket texts for the reader or
 * prepared root nodes for write. Failure tests look at the target as well as the message: a
 * conversion that throws must leave the root or the settings unchanged.
 */
#include "zelk/driver/PTPlugin.h"

#include "framework/driver/TicketPlugin.h"
#include "support/Printers.h"
#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Testing::describe;
using ::testing::HasSubstr;
using Testing::LibraryHost;
using Testing::namesOf;
using ::testing::ThrowsMessage;
using Testing::TicketPlugin;
using Zelk::File;
using Zelk::FormatError;
using Zelk::Property;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Dom::INode;
using Zelk::Dom::Node;

namespace {

// The result points into the String and owns nothing, so it must not outlive it. Passing a
// temporary works just within one full expression, as in schemaSettings, where the std::string
// copy is made before the temporary ends.
std::string_view view(const String& text) {
    return std::string_view(text.data(), text.size());
}

// Keeps the order of the pairs, which matters to callers that compare with describe: it prints one
// "name=value" line per setting, in the order in which they were added.
Property settingsOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Property settings;
    for (const auto& [name, value] : pairs)
        settings[name] = value;
    return settings;
}

// The same root start tag that the plug-in writes, so a body can use psf, psk, xsi and xsd without
// declaring them. The first two URIs have to match those of the effect's schema, or the reader
// would not recognise the root.
const char* const ticketStart = "<psk:PrintTicket xmlns:psf=\"urn:zelk:printschema:framework\""
                                " xmlns:psk=\"urn:zelk:printschema:keywords\""
                                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">";

std::string ticketWith(const std::string& body) {
    return ticketStart + body + "</psk:PrintTicket>";
}

// Works on the effect's real schema instead of a small test one, so a change to that schema can
// make these tests fail. The plug-in is built from the host and therefore has to stay declared
// after it.
class PrintTicketTest : public ::testing::Test {
protected:
    // Through the ticket's text, as a ticket travels between the host and its spooler.
    Property roundTrip(Property& settings, PTLevel level = PTLevel::Job) {
        // Starts empty because convertPTtoPM adds to the settings it is given and keeps the
        // others; whatever is in here afterwards came from the ticket.
        Property read;
        plugin->convertPTtoPM(ticketFromSettings(settings, level), read);
        return read;
    }

    SmartPtr<INode> ticketFromSettings(Property& settings, PTLevel level) {
        // Held in a named variable since the view handed to ticketFromText points into it, and the
        // text has to exist until parsing is done.
        const String text = PTPlugin::ticketToText(plugin->convertPMtoPT(settings, level));
        return PTPlugin::ticketFromText(view(text), "ticket");
    }

    // Feeds a handwritten ticket to the reader. Settings that the ticket does not mention keep
    // their values, and new ones are appended in the order of the ticket.
    void read(const std::string& ticketText, Property& settings) {
        plugin->convertPTtoPM(PTPlugin::ticketFromText(ticketText, "ticket"), settings);
    }

    // Every setting the schema lists; the round trip must cover each.
    std::vector<std::string> schemaSettings() {
        std::vector<std::string> names;
        // The schema's root also has namespace elements as children. Those carry no "setting"
        // attribute, so testing for it leaves the features and parameters, in schema order.
        const SmartPtr<INode> schema = plugin->getSchema();
        for (int i = 0; i < schema->getChildCount(); ++i)
            if (schema->getChild(i)->hasAttribute("setting"))
                names.push_back(std::string(
                    view(Zelk::toNarrow(schema->getChild(i)->getAttribute("setting")))));
        return names;
    }

    LibraryHost host{File(EFFECT_CHROME_ROOT)};
    SmartPtr<TicketPlugin> plugin{new TicketPlugin(host)};
};

// ============================================================================
// Round trips

struct RoundTripCase {
    // Goes into the failure message through SCOPED_TRACE and plays no part in the conversion.
    const char* name;
    const char* setting;
    std::string value;
};

// One row per setting, in the order of the schema, because the coverage check compares the two
// lists position by position. A setting added to the schema needs a row at the same place here.
// For a feature the value must be that of one of its options, such as "Negative" for
// "NegativeImage"; a parameter takes free text.
const RoundTripCase typicalValues[] = {
    {"watermark on", "Watermark", "Watermark"},
    {"watermark record", "WatermarkSel", "WM_5F3A2B1C_1A2B_3C4D_5E6F_7A8B9C0D1E2F"},
    {"first page only", "FirstPageOnly", "True"},
    {"one overlay file", "OverlayImage", "OverlayImage"},
    {"stored overlay chosen", "OverlaySel", "LOGO0001.opa"},
    {"overlay on every page", "OverlayOccurance", "PerPage"},
    {"overlay over the page", "OverlayLayering", "Overlay"},
    {"overlay enabled", "OverlayStatus", "Enabled"},
    {"overlay source", "OverlaySourceFileName", "C:\\Overlays\\LOGO0001.opa"},
    {"multiple overlay slots", "MultipleOverlayDetails", "A.opa;All$;$B.opa;1,4-6$;$;$;$;$;$"},
    {"overlay display name", "OverlayName", "Company logo"},
    {"security pattern on", "HSP", "HSP"},
    {"security pattern style", "HSPSel", "HSP_5F3A2B1C_1A2B"},
    {"security pattern under the page", "HSPLayering", "Underlay"},
    {"security pattern enabled", "HSPStatus", "Enabled"},
    {"negative image", "NegativeImage", "Negative"},
    {"mirror image", "MirrorImage", "MirrorImage"},
    {"rotation by 180 degrees", "Rotate180", "Rotate180"},
    {"overlay to create", "OverlayImageName", "Letterhead"},
    {"overlay destination made", "OvlDestCreated", "True"},
    {"overlay destination", "OverlayDestFileName", "C:\\Overlays\\OVL00002.opa"},
};

TEST_F(PrintTicketTest, EverySettingOfTheSchemaRoundTrips) {
    std::vector<std::string> covered;
    for (const RoundTripCase& row : typicalValues)
        covered.push_back(row.setting);
    // Fails when the schema gains, loses or reorders a setting without the table following, so no
    // setting can slip out of the round trips unnoticed.
    EXPECT_EQ(covered, schemaSettings());

    // Each setting travels alone here, which shows that none needs another one beside it to be
    // converted. The next test sends them together.
    for (const RoundTripCase& row : typicalValues) {
        SCOPED_TRACE(row.name);
        Property settings;
        settings[row.setting] = row.value;
        EXPECT_EQ(describe(roundTrip(settings)), describe(settings));
    }
}

TEST_F(PrintTicketTest, AllSettingsTogetherRoundTripAndStayAsTheyWere) {
    Property settings;
    for (const RoundTripCase& row : typicalValues)
        settings[row.setting] = row.value;
    // Taken before the conversion, which receives the settings by non-const reference and could
    // alter them. Comparing with the settings afterwards alone would miss a change that shows up
    // on both sides.
    const std::string before = describe(settings);

    EXPECT_EQ(describe(roundTrip(settings)), before);
    EXPECT_EQ(describe(settings), before);
}

TEST_F(PrintTicketTest, EveryOptionOfEveryFeatureRoundTrips) {
    const SmartPtr<INode> schema = plugin->getSchema();
    // Counts the round trips made. With an empty schema or a renamed element the loops would check
    // nothing and the test would still pass, but for the final check that the count is above zero.
    int options = 0;
    for (int i = 0; i < schema->getChildCount(); ++i) {
        const SmartPtr<INode> feature = schema->getChild(i);
        // Skips namespaces and parameters: the values listed in the schema are those of feature
        // options, one per child element.
        if (feature->getName() != "feature")
            continue;
        const String setting = Zelk::toNarrow(feature->getAttribute("setting"));
        for (int j = 0; j < feature->getChildCount(); ++j) {
            const String value = Zelk::toNarrow(feature->getChild(j)->getAttribute("value"));
            // Names the pair under test, for example "Watermark=None", since the loop index would
            // say little in a failure.
            SCOPED_TRACE(std::string(view(setting)) + "=" + std::string(view(value)));
            Property settings;
            settings[view(setting)] = value;
            EXPECT_EQ(describe(roundTrip(settings)), describe(settings));
            ++options;
        }
    }
    EXPECT_GT(options, 0);
}

TEST_F(PrintTicketTest, TextsRoundTripExactly) {
    // Some literals are split after a hex escape on purpose. An escape takes in every hex digit
    // that follows, so without the split "\x9C" would swallow the "be" of "berlagerung" and no
    // longer be one byte.
    const struct {
        const char* name;
        // Several texts are ones that XML handling tends to alter. A parser turns a literal "\r\n"
        // or "\r" into "\n", so carriage returns come back just when the writer escapes them; "&",
        // "<" and "]]>" need escaping too, and text of mere blanks is easily taken for
        // indentation.
        std::string text;
    } cases[] = {
        {"multiple overlay records", "A;All$B;1-3$"},
        {"empty", ""},
        {"beyond ASCII", "\xC3\x9C"
                         "berlagerung \xE2\x80\x93 \xE7\xA4\xBE\xE5\xA4\x96 \xF0\x9D\x84\x9E"},
        {"blanks only", "   "},
        {"blanks around", "  a  b  "},
        {"line breaks of every kind", "a\nb\r\nc\rd\n"},
        {"a tab alone", "\t"},
        {"markup characters", "<a href=\"x\">&amp; 'b'</a> ]]>"},
        {"separators only", "$;$;;$$"},
        {"path with blanks and accents", "C:\\\xC3\x9C"
                                         "berlagerungen\\\xC3\x84 \xC3\xB6.opa"},
        {"long", std::string(20000, 'x') + "$"},
    };
    for (const char* setting : {"OverlaySourceFileName", "OverlayName"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(setting) + ": " + c.name);
            Property settings;
            settings[setting] = c.text;

            EXPECT_EQ(describe(roundTrip(settings)), describe(settings));

            // Converts the ticket nodes back without writing and parsing text. If this check
            // passes and the one above fails, the fault lies in the text form and not in the
            // conversion.
            Property direct;
            plugin->convertPTtoPM(plugin->convertPMtoPT(settings, PTLevel::Job), direct);
            EXPECT_EQ(describe(direct), describe(settings));
        }
}

// The plug-in turns "MultipleOverlayImage" into "OverlayImage" around the conversion and
// recognises it again by the "$" of the source; both must come back as they went.
TEST_F(PrintTicketTest, OverlayImageWithMultipleSourceRoundTrips) {
    // The "$" in the source is what marks several overlays, while the value of "OverlayImage" is
    // the plain one. The conversion has to hand back that plain value, as the expected text spells
    // out.
    Property settings =
        settingsOf({{"OverlayImage", "OverlayImage"}, {"OverlaySourceFileName", "A;All$B;1-3$"}});

    EXPECT_EQ(describe(roundTrip(settings)),
              "OverlayImage=OverlayImage\nOverlaySourceFileName=A;All$B;1-3$\n");
}

// ============================================================================
// The ticket written

TEST_F(PrintTicketTest, WritesFeaturesAndParametersOfTheSettingsPresentInSchemaOrder) {
    // The settings stand in another order than in the schema: the source file name comes first
    // here but third in the ticket, after the watermark and the overlay image. "NotASetting" is
    // unknown to the schema and is left out without an error.
    Property settings = settingsOf({{"OverlaySourceFileName", "A;All$B;1-3$"},
                                    {"Watermark", "Watermark"},
                                    {"FirstPageOnly", ""},
                                    {"OverlayName", ""},
                                    {"NotASetting", "x"},
                                    {"OverlayImage", "OverlayImage"}});

    const SmartPtr<INode> ticket = plugin->convertPMtoPT(settings, PTLevel::Job);

    // Compares the whole text, indentation and declarations included, so a change of the writer's
    // layout shows here. Features map a value to an option name, as the value "OverlayImage"
    // becomes psk:OverlayFile, whereas parameters carry their text in a typed psf:Value.
    EXPECT_EQ(view(PTPlugin::ticketToText(ticket)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<psk:PrintTicket xmlns:psf=\"urn:zelk:printschema:framework\""
              " xmlns:psk=\"urn:zelk:printschema:keywords\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
              " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">\n"
              "  <psf:Feature name=\"psk:PageWatermark\">\n"
              "    <psf:Option name=\"psk:On\"/>\n"
              "  </psf:Feature>\n"
              "  <psf:Feature name=\"psk:JobOverlayImage\">\n"
              "    <psf:Option name=\"psk:OverlayFile\"/>\n"
              "  </psf:Feature>\n"
              "  <psf:ParameterInit name=\"psk:JobOverlayImageSourceFileName\">\n"
              "    <psf:Value xsi:type=\"xsd:string\">A;All$B;1-3$</psf:Value>\n"
              "  </psf:ParameterInit>\n"
              "  <psf:ParameterInit name=\"psk:JobOverlayImageDisplayName\">\n"
              "    <psf:Value xsi:type=\"xsd:string\"/>\n"
              "  </psf:ParameterInit>\n"
              "</psk:PrintTicket>\n");
}

TEST_F(PrintTicketTest, ALevelCarriesItsOwnAndTheNarrowerSettings) {
    Property settings;
    for (const RoundTripCase& row : typicalValues)
        settings[row.setting] = row.value;
    // Serves for both Document and Page. A Document ticket also carries settings of the Document
    // level, so equal sets mean that the schema has none of that level; the remaining settings
    // belong to Job. Adding one at Document needs a set of its own here.
    const std::set<std::string> page = {"Watermark",     "WatermarkSel", "FirstPageOnly",
                                        "NegativeImage", "MirrorImage",  "Rotate180"};

    EXPECT_EQ(namesOf(roundTrip(settings, PTLevel::Job)), namesOf(settings));
    EXPECT_EQ(namesOf(roundTrip(settings, PTLevel::Document)), page);
    EXPECT_EQ(namesOf(roundTrip(settings, PTLevel::Page)), page);
}

TEST_F(PrintTicketTest, AWriteThatFailsLeavesTheRootAsItWas) {
    const struct {
        const char* name;
        // A list of pairs and not a Property, so that the table can be written as literals. In the
        // control character case "Rotate180" is sound and comes before "OverlayName" in the
        // schema, so a writer that appended as it went would already have added a feature when it
        // meets the bad text.
        std::vector<std::pair<const char*, std::string>> settings;
        const char* error;
    } cases[] = {
        {"a value without an option",
         {{"Rotate180", "Rotate180"}, {"Watermark", "Maybe"}},
         "Print Ticket: the setting \"Watermark\" has the value \"Maybe\", for which the feature "
         "\"psk:PageWatermark\" has no option"},
        {"a value in another case", {{"Rotate180", "none"}}, "the value \"none\""},
        {"the plug-in's own overlay value",
         {{"OverlayImage", "MultipleOverlayImage"}},
         "\"OverlayImage\" has the value \"MultipleOverlayImage\""},
        {"a control character in a text",
         {{"Rotate180", "Rotate180"}, {"OverlayName", "a\x01z"}},
         "Print Ticket: the text of the setting \"OverlayName\" holds a character that XML "
         "cannot carry"},
        {"invalid UTF-8 in a text", {{"OverlayName", "\xFF"}}, "\"OverlayName\" holds a character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Property settings;
        for (const auto& [name, value] : c.settings)
            settings[name] = value;
        // A fresh, bare root per case, made here and passed to write directly. convertPMtoPT
        // returns nothing when it throws, so a half-written ticket could not be seen through it.
        const SmartPtr<Node> root(new Node("PrintTicket", "psk"));

        EXPECT_THAT([&] { plugin->write(root, settings, PTLevel::Job); },
                    ThrowsMessage<FormatError>(HasSubstr(c.error)));
        // Neither a child nor a namespace declaration may have been added. For this, write has to
        // look at the settings before it touches the root.
        EXPECT_EQ(view(root->toXml()), "<psk:PrintTicket/>");
    }
}

TEST_F(PrintTicketTest, WritesOnlyIntoAPrintTicketRootOfTheSchemasNamespaces) {
    // Makes a root with the right name that binds one prefix to a namespace of the caller's
    // choice. Binding "psk" to "urn:other" makes the root itself foreign; binding "psf" leaves the
    // root acceptable but clashes with the elements to be written, hence the different message.
    const auto declaring = [](const char* prefix, const char* uri) {
        SmartPtr<Node> root(new Node("PrintTicket", "psk"));
        root->setAttribute(std::string("xmlns:") + prefix, String(uri));
        return root;
    };
    const struct {
        const char* name;
        SmartPtr<Node> root;
        const char* error;
    } cases[] = {
        {"another element", SmartPtr<Node>(new Node("Ticket", "psk")),
         "Print Ticket: the root element \"psk:Ticket\" is not a PrintTicket in the namespace of "
         "the prefix \"psf\" or \"psk\""},
        {"a prefix the schema does not declare", SmartPtr<Node>(new Node("PrintTicket", "abc")),
         "the root element \"abc:PrintTicket\" is not a PrintTicket"},
        {"no prefix", SmartPtr<Node>(new Node("PrintTicket")), "is not a PrintTicket"},
        {"its prefix in another namespace", declaring("psk", "urn:other"),
         "the root element \"psk:PrintTicket\" is not a PrintTicket"},
        {"another namespace for the framework's prefix", declaring("psf", "urn:other"),
         "Print Ticket: the root element declares the prefix \"psf\" for another namespace than "
         "the schema's"},
        {"a text", Node::createText("PrintTicket"), "the ticket is a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Property settings = settingsOf({{"Rotate180", "Rotate180"}});
        // The roots differ from case to case, some with a declaration and one a mere text, so each
        // is compared with its own earlier form.
        const String before = c.root->toXml();

        EXPECT_THAT([&] { plugin->write(c.root, settings, PTLevel::Job); },
                    ThrowsMessage<FormatError>(HasSubstr(c.error)));
        EXPECT_EQ(c.root->toXml(), before);
    }
    // A null root is tested apart from the table because the loop calls toXml on each root.
    Property settings;
    EXPECT_THROW(plugin->write(nullptr, settings, PTLevel::Job), FormatError);
}

// ============================================================================
// Tickets read

TEST_F(PrintTicketTest, UnknownFeaturesAndForeignElementsAreLeftOut) {
    // Both settings have a value beforehand, so the result shows what the ticket changed:
    // "Watermark" goes from "None" to "Watermark", and "Rotate180" has to stay.
    Property settings = settingsOf({{"Watermark", "None"}, {"Rotate180", "Rotate180"}});

    // Most entries miss a known setting by one trait: the right keyword in a psf:Property, a
    // Feature element from another namespace, a parameter name whose prefix x is bound to
    // "urn:other". The unknown stapling feature may even have two options, which would be an error
    // in a known one. Just the last feature, for the watermark, takes effect; the
    // psf:ScoredProperty beside its option does no harm.
    read(ticketWith("<psf:Feature name=\"psk:PageStapling\">"
                    "<psf:Option name=\"psk:TopLeft\"/><psf:Option name=\"psk:Twice\"/>"
                    "</psf:Feature>"
                    "<psf:ParameterInit name=\"psk:PageStaplingAngle\"/>"
                    "<psf:ParameterInit name=\"x:PageWatermarkSelection\" xmlns:x=\"urn:other\">"
                    "<psf:Value>WM_1</psf:Value></psf:ParameterInit>"
                    "<psf:Property name=\"psk:PageRotate180\"><psf:Value>On</psf:Value>"
                    "</psf:Property>"
                    "<x:Feature name=\"psk:PageMirrorImage\" xmlns:x=\"urn:other\">"
                    "<x:Option name=\"psk:On\"/></x:Feature>"
                    "loose text"
                    "<psf:Feature name=\"psk:PageWatermark\"><psf:Option name=\"psk:On\"/>"
                    "<psf:ScoredProperty name=\"psk:Unknown\"/></psf:Feature>"),
         settings);

    EXPECT_EQ(describe(settings), "Watermark=Watermark\nRotate180=Rotate180\n");
}

TEST_F(PrintTicketTest, NamesAreComparedByNamespaceWhateverThePrefixes) {
    Property settings;

    // The framework namespace is the default one here, so elements need no prefix, while "k" and
    // later "o" stand for the keywords. A prefix declared on an inner element counts for that
    // element's own name attribute and its children. The type attribute is in a foreign namespace
    // and does not keep the value from being read as text.
    read("<PrintTicket xmlns=\"urn:zelk:printschema:framework\""
         " xmlns:k=\"urn:zelk:printschema:keywords\">"
         "<Feature name=\"k:PageMirrorImage\"><Option name=\"k:On\"/></Feature>"
         "<ParameterInit name=\"k:JobOverlayImageDisplayName\" xmlns:j=\"urn:other\">"
         "<Value j:type=\"text\">Logo</Value></ParameterInit>"
         "<f:Feature name=\"o:PageNegativeImage\" xmlns:f=\"urn:zelk:printschema:framework\""
         " xmlns:o=\"urn:zelk:printschema:keywords\"><Option name=\"o:On\"/></f:Feature>"
         "</PrintTicket>",
         settings);

    // The order is that of the ticket, not of the schema, which lists "NegativeImage" ahead of
    // "MirrorImage".
    EXPECT_EQ(describe(settings), "MirrorImage=MirrorImage\nOverlayName=Logo\n"
                                  "NegativeImage=Negative\n");
}

TEST_F(PrintTicketTest, AMalformedTicketChangesNoSetting) {
    // Each ticket first sets two settings as a sound ticket would, then goes wrong.
    const std::string sound = "<psf:Feature name=\"psk:PageRotate180\"><psf:Option "
                              "name=\"psk:On\"/></psf:Feature><psf:ParameterInit "
                              "name=\"psk:JobOverlayImageDisplayName\"><psf:Value>After</"
                              "psf:Value></psf:ParameterInit>";
    const struct {
        const char* name;
        // The cases of a setting given twice rely on the sound part, which already holds
        // psk:PageRotate180. The prefix "k" is bound to the same namespace as "psk", so
        // k:PageRotate180 is the same name and counts as the second one, though the message quotes
        // it as the ticket wrote it.
        std::string ticket;
        const char* error;
    } cases[] = {
        {"another root element", "<psf:Ticket xmlns:psf=\"urn:zelk:printschema:framework\"/>",
         "Print Ticket: the root element \"psf:Ticket\" is not a PrintTicket in the namespace of "
         "the prefix \"psf\" or \"psk\""},
        {"the root in another namespace",
         "<psk:PrintTicket xmlns:psk=\"urn:other\" xmlns:psf=\"urn:zelk:printschema:framework\">" +
             sound + "</psk:PrintTicket>",
         "the root element \"psk:PrintTicket\" is not a PrintTicket"},
        {"no namespace declared", "<psk:PrintTicket>" + sound + "</psk:PrintTicket>",
         "Print Ticket: the element \"psk:PrintTicket\" has a prefix that no namespace is "
         "declared for"},
        {"no namespace at all", "<PrintTicket/>", "the root element \"PrintTicket\" is not"},
        {"an option the schema does not know",
         ticketWith(sound + "<psf:Feature name=\"psk:PageWatermark\">"
                            "<psf:Option name=\"psk:Maybe\"/></psf:Feature>"),
         "Print Ticket: the feature \"psk:PageWatermark\" (setting \"Watermark\") has no option "
         "\"psk:Maybe\" in the schema"},
        {"a known option name in another namespace",
         ticketWith(sound + "<psf:Feature name=\"psk:PageWatermark\" xmlns:x=\"urn:other\">"
                            "<psf:Option name=\"x:On\"/></psf:Feature>"),
         "has no option \"x:On\" in the schema"},
        {"a feature without an option",
         ticketWith(sound + "<psf:Feature name=\"psk:PageWatermark\"/>"),
         "the feature \"psk:PageWatermark\" (setting \"Watermark\") has no option"},
        {"a feature with two options",
         ticketWith(sound + "<psf:Feature name=\"psk:PageWatermark\"><psf:Option "
                            "name=\"psk:On\"/><psf:Option name=\"psk:None\"/></psf:Feature>"),
         "(setting \"Watermark\") has more than one option"},
        {"an option without a name",
         ticketWith(sound + "<psf:Feature name=\"psk:PageWatermark\"><psf:Option/></psf:Feature>"),
         "(setting \"Watermark\") has an option without a name"},
        {"a feature without a name", ticketWith(sound + "<psf:Feature/>"),
         "Print Ticket: a feature has no name"},
        {"an empty name", ticketWith(sound + "<psf:ParameterInit name=\"\"/>"),
         "Print Ticket: the name \"\" is not a qualified name"},
        {"an undeclared prefix in a name",
         ticketWith(sound + "<psf:Feature name=\"q:PageWatermark\"/>"),
         "Print Ticket: the name \"q:PageWatermark\" has a prefix that no namespace is declared "
         "for"},
        {"an undeclared prefix of an element", ticketWith(sound + "<q:Extension/>"),
         "the element \"q:Extension\" has a prefix that no namespace is declared for"},
        {"a parameter without a value",
         ticketWith(sound + "<psf:ParameterInit name=\"psk:JobOverlayImageSelection\"/>"),
         "Print Ticket: the parameter \"psk:JobOverlayImageSelection\" (setting \"OverlaySel\") "
         "has no value"},
        {"a parameter with two values",
         ticketWith(sound + "<psf:ParameterInit name=\"psk:JobOverlayImageSelection\">"
                            "<psf:Value>a</psf:Value><psf:Value>b</psf:Value>"
                            "</psf:ParameterInit>"),
         "(setting \"OverlaySel\") has more than one value"},
        {"an element in a value",
         ticketWith(sound + "<psf:ParameterInit name=\"psk:JobOverlayImageSelection\">"
                            "<psf:Value>a<b/></psf:Value></psf:ParameterInit>"),
         "(setting \"OverlaySel\") holds an element in its value"},
        {"a setting given twice",
         ticketWith(sound + "<psf:Feature name=\"psk:PageRotate180\"><psf:Option "
                            "name=\"psk:None\"/></psf:Feature>"),
         "Print Ticket: \"psk:PageRotate180\" is given twice"},
        {"a setting given twice under another prefix",
         ticketWith(sound + "<psf:Feature name=\"k:PageRotate180\" "
                            "xmlns:k=\"urn:zelk:printschema:keywords\"><psf:Option "
                            "name=\"k:None\"/></psf:Feature>"),
         "\"k:PageRotate180\" is given twice"},
        {"a parameter as a feature",
         ticketWith(sound + "<psf:Feature name=\"psk:JobOverlayImageSelection\"><psf:Option "
                            "name=\"psk:None\"/></psf:Feature>"),
         "Print Ticket: \"psk:JobOverlayImageSelection\" names the setting \"OverlaySel\", a "
         "parameter, as a feature"},
        // A ticket of megabytes was read at a cost growing with the square of its size.
        {"a text larger than any real ticket",
         ticketWith(sound + "<psk:Note>" + std::string(3 * 1024 * 1024, 'a') + "</psk:Note>"),
         "Print Ticket: the ticket is larger than 2097152 bytes, far beyond any real Print "
         "Ticket"},
        {"more elements than any real ticket",
         ticketWith(sound +
                    [] {
                        // One element is 49 characters long, so 100000 of them make 4900000 bytes,
                        // more than twice the limit of 2097152. The case before passes the limit
                        // with a single text of 3145728 bytes; this one does it with many small
                        // elements, each with its own namespace declaration.
                        std::string many;
                        for (int i = 0; i < 100000; ++i)
                            many += "<psk:Extension xmlns:e=\"urn:e\" e:a=\"0123456789\"/>";
                        return many;
                    }()),
         "Print Ticket: the ticket is larger than 2097152 bytes"},
        {"a feature as a parameter",
         ticketWith(sound + "<psf:ParameterInit name=\"psk:PageWatermark\"><psf:Value>None"
                            "</psf:Value></psf:ParameterInit>"),
         "names the setting \"Watermark\", a feature, as a parameter"},
    };
    // A control run: the sound part alone must change both settings. Otherwise the unchanged
    // values checked in the loop would prove nothing, which is why a mismatch ends the test by
    // ASSERT.
    Property changed = settingsOf({{"Rotate180", "None"}, {"OverlayName", "Before"}});
    read(ticketWith(sound), changed);
    ASSERT_EQ(describe(changed), "Rotate180=Rotate180\nOverlayName=After\n");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, with values other than those the sound part sets, so that a
        // setting applied before the error was found would show.
        Property settings = settingsOf({{"Rotate180", "None"}, {"OverlayName", "Before"}});

        EXPECT_THAT([&] { read(c.ticket, settings); },
                    ThrowsMessage<FormatError>(HasSubstr(c.error)));
        EXPECT_EQ(describe(settings), "Rotate180=None\nOverlayName=Before\n");
    }
}

TEST_F(PrintTicketTest, ATextOrNoTicketIsAnError) {
    Property settings = settingsOf({{"Rotate180", "None"}});

    // Hands nodes to the converter directly, since a text node or a null pointer as the whole
    // ticket cannot come out of a parsed text. Both must be reported by an exception, with the
    // setting left alone.
    EXPECT_THROW(plugin->convertPTtoPM(Node::createText("x"), settings), FormatError);
    EXPECT_THROW(plugin->convertPTtoPM(nullptr, settings), FormatError);
    EXPECT_EQ(describe(settings), "Rotate180=None\n");
}

// ============================================================================
// Ticket texts

TEST_F(PrintTicketTest, TicketTextThatIsNoXmlNamesItsSource) {
    // The second argument names the source and has to open the message, so that a reader can tell
    // which ticket was broken. What follows "job 7: " is not checked here.
    EXPECT_THAT([] { PTPlugin::ticketFromText("<psk:PrintTicket>", "job 7"); },
                ThrowsMessage<FormatError>(::testing::StartsWith("job 7: ")));
    // The way to text reports a missing ticket with the same exception type as the way from text
    // reports bad XML.
    EXPECT_THROW(PTPlugin::ticketToText(nullptr), FormatError);
}

} // namespace
