#include "plugin/EffectPlugin.h"

#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Value.h"

#include <new>
#include <utility>

namespace Zelk::XUL {

namespace {

const wchar_t* const tabPageUrl = L"chrome://effect/content/tab_effect.xul";

} // namespace

EffectPlugin::EffectPlugin(Host& host, const String& name, const PropertyManager& properties,
                           SmartPtr<Services::Library> library)
    : UIPlugin(host, name, properties, std::move(library))
    , PTPlugin(host) {}

EffectPlugin::~EffectPlugin() = default;

void EffectPlugin::create() {}

void EffectPlugin::initialise() {}

// A plug-in that the host has disabled still shows its tab in "PDC", where the page is
// being designed rather than used.
void EffectPlugin::configureUI(SmartPtr<GUI> gui) {
    if (!gui)
        return;
    const Value mode = getHost().getProperties().get("UIMode").getValue();
    if (!isEnabled() && !(mode == Value("PDC")))
        return;
    if (mode == Value("DocProp") || mode == Value("PDC")) {
        tabGui = std::move(gui);
        tabGui->addPage(tabPageUrl);
        tabGui->getReadySignal().connect(this, &EffectPlugin::onGUIReady);
        return;
    }
    if (mode == Value("PrePrint")) {
        // No page in this mode: the ready signal only serves the check for a job that
        // creates an overlay.
        tabGui = std::move(gui);
        tabGui->getReadySignal().connect(this, &EffectPlugin::popupOvlPrintDlg);
    }
}

// The host calls this outside any signal dispatch, so nothing on its side would catch what
// the pattern step throws; the answer is false whatever that step did.
bool EffectPlugin::rootlessActivation() {
    try {
        onPreRunHSP();
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

UIHost& EffectPlugin::getUIHost() {
    return dynamic_cast<UIHost&>(getHost());
}

} // namespace Zelk::XUL
