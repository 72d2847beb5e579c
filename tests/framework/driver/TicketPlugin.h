#pragma once

#include "zelk/Dom/Node.h"
#include "zelk/File.h"
#include "zelk/Host.h"
#include "zelk/Property.h"
#include "zelk/Services/Library.h"
#include "zelk/driver/PTPlugin.h"

#include <set>
#include <string>
#include <utility>

namespace Testing {

constexpr const char* effectSchemaUrl = "chrome://effect/content/schema_effect.xml";

// A host that gives nothing but its resource library, on a chrome root of the test's choice.
class LibraryHost : public Zelk::Host {
public:
    explicit LibraryHost(const Zelk::File& chromeRoot)
        : library(new Zelk::Services::Library(chromeRoot)) {}

    Zelk::Property& getProperties() override { return properties; }
    Zelk::SmartPtr<Zelk::XUL::GUI> getGUI() override { return nullptr; }
    Zelk::SmartPtr<Zelk::Services::Library> getLibrary() override { return library; }
    void showHelp(const Zelk::WString&, const Zelk::WString&) override {}
    bool isPluginEnabled(const Zelk::String&) override { return true; }
    void showPluginHelp(const Zelk::String&) override {}

private:
    Zelk::Property properties;
    Zelk::SmartPtr<Zelk::Services::Library> library;
};

// A Print Ticket plug-in that does what the Effect plug-in does around the framework's
// conversion, without its own mapping: it names a schema and lets the base convert.
class TicketPlugin : public PTPlugin {
public:
    TicketPlugin(Zelk::Host& host, std::string schemaUrl = effectSchemaUrl)
        : PTPlugin(host)
        , schemaUrl(std::move(schemaUrl)) {}

    Zelk::SmartPtr<Zelk::Dom::INode> getSchema() override {
        return loadSchema(Zelk::String(schemaUrl));
    }
    Zelk::SmartPtr<Zelk::Dom::INode> convertPMtoPT(Zelk::Property& settings,
                                                   PTLevel level) override {
        Zelk::SmartPtr<Zelk::Dom::INode> root(new Zelk::Dom::Node("PrintTicket", "psk"));
        writePrintTicket(root, settings, level);
        return root;
    }
    void convertPTtoPM(Zelk::SmartPtr<Zelk::Dom::INode> ticket, Zelk::Property& settings) override {
        readPrintTicket(ticket, settings);
    }

    Zelk::SmartPtr<Zelk::Dom::INode> load(const std::string& url) {
        return loadSchema(Zelk::String(url));
    }
    void write(Zelk::SmartPtr<Zelk::Dom::INode> root, Zelk::Property& settings, PTLevel level) {
        writePrintTicket(root, settings, level);
    }

private:
    std::string schemaUrl;
};

// The settings as one "name=value" line each, in stored order.
inline std::string describe(const Zelk::Property& settings) {
    std::string lines;
    for (const Zelk::Property& setting : settings)
        lines +=
            std::string(setting.getKey().begin(), setting.getKey().end()) + "=" +
            std::string(setting.getValue().getText().begin(), setting.getValue().getText().end()) +
            "\n";
    return lines;
}

inline std::set<std::string> namesOf(const Zelk::Property& settings) {
    std::set<std::string> names;
    for (const Zelk::Property& setting : settings)
        names.insert(std::string(setting.getKey().begin(), setting.getKey().end()));
    return names;
}

} // namespace Testing
