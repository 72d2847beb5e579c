#include "plugin/EffectPlugin.h"

#include "common/DialogPage.h"
#include "common/Failures.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Value.h"

#include <new>
#include <utility>

namespace Zelk::XUL {

namespace {

const wchar_t* const tabPageUrl = L"chrome://effect/content/tab_effect.xul";
const wchar_t* const effectPageId = L"pro_tab_effect";
const wchar_t* const confirmDeleteUrl = L"chrome://base/content/dlg_confirmdelete.xul";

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

// A help request made while another plug-in's page is shown, or while no page is, is left
// to that page.
void EffectPlugin::onHelp(EventArg<TabPanel>) {
    SmartPtr<TabPanel> panel = checkedCast<TabPanel>(tabGui->getRoot());
    if (!panel)
        return;
    const auto& pages = panel->getPanels();
    const int shown = panel->getSelectedIndex();
    if (shown < 0 || static_cast<std::size_t>(shown) >= pages.size())
        return;
    if (pages[static_cast<std::size_t>(shown)]->getId() != effectPageId)
        return;
    showHelp();
}

void EffectPlugin::restoreAllDefaults(EventArg<Button>) {
    restoreDefaultsPending = true;
}

UIHost& EffectPlugin::getUIHost() {
    return dynamic_cast<UIHost&>(getHost());
}

SmartPtr<DlgSettings> EffectPlugin::createSettingsList(const char* fileName,
                                                       const wchar_t* defaultUrl) {
    UIHost& host = getUIHost();
    const String folder = host.getProperties().get("zelkframe.user.path").getValue();
    return makeCounted<DlgSettings>(tabGui, folder / String(fileName), WString(defaultUrl), &host);
}

// The page is the handler's boundary for its opening: what fails there is told to the user.
void EffectPlugin::askDeleteConfirmation(void (EffectPlugin::*onConfirmed)(SubDialogEventArg&)) {
    containFailure(tabGui, "The delete could not be confirmed", [&] {
        const DialogPage confirmation = openDialogPage(getHost(), confirmDeleteUrl);
        if (!confirmation)
            return;
        confirmation.root->getAcceptSignal().connect(this, onConfirmed);
        confirmation.root->show();
    });
}

} // namespace Zelk::XUL
