// The Print Ticket requests of the host. The conversion is the framework's; the plug-in
// names the schema and carries the one value that the schema does not know.

#include "plugin/EffectPlugin.h"

#include "zelk/Dom/Node.h"
#include "zelk/Value.h"

namespace Zelk::XUL {

namespace {

const char* const schemaUrl = "chrome://effect/content/schema_effect.xml";

bool isMultipleOverlay(const Property& settings) {
    return settings.exists("OverlayImage") &&
           settings.get("OverlayImage").getValue() == Value("MultipleOverlayImage");
}

// The multiple form of the overlay source holds one record per overlay, each ending in "$".
bool namesSeveralOverlays(const Property& settings) {
    const String source = settings.get("OverlaySourceFileName").getValue();
    return source.find('$') != String::npos;
}

} // namespace

SmartPtr<Dom::INode> EffectPlugin::getSchema() {
    return loadSchema(schemaUrl);
}

// Several overlays travel as one "OverlayImage"; the settings get their own value back
// whatever the conversion does, so that the host never keeps the stand-in.
SmartPtr<Dom::INode> EffectPlugin::convertPMtoPT(Property& settings, PTLevel level) {
    SmartPtr<Dom::INode> root = makeCounted<Dom::Node>("PrintTicket", "psk");
    if (!isMultipleOverlay(settings)) {
        writePrintTicket(root, settings, level);
        return root;
    }
    const Value original = settings.get("OverlayImage").getValue();
    settings["OverlayImage"] = Value("OverlayImage");
    try {
        writePrintTicket(root, settings, level);
    } catch (...) {
        settings["OverlayImage"] = original;
        throw;
    }
    settings["OverlayImage"] = original;
    return root;
}

void EffectPlugin::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) {
    readPrintTicket(ticket, settings);
    if (!(settings.get("OverlayImage").getValue() == Value("OverlayImage")))
        return;
    if (namesSeveralOverlays(settings))
        settings["OverlayImage"] = Value("MultipleOverlayImage");
}

} // namespace Zelk::XUL
