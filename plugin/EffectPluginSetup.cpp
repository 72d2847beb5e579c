// The order of things on the tab: the set-up once its page is loaded, with every connection
// in its fixed order, and the lists read again after a profile import. Each group sets up,
// loads and follows its own controls in its own file; a new group adds one call here.
//
// Sections:
//   onGUIReady and its connections
//   Profile import

#include "plugin/EffectPlugin.h"

#include "common/Controls.h"
#include "common/Failures.h"
#include "common/Transitions.h"
#include "zelk/Exception.h"
#include "zelk/driver/Model.h"

#include <new>

namespace Zelk::XUL {

namespace {

const wchar_t* const leftBoxId = L"effect_common_leftbox";

// The settings the left box lists for the tab, in the order it shows them.
const char* const tabFeatures[] = {
    "Watermark",        "WatermarkSel",    "FirstPageOnly", "OverlayImage", "OverlaySel",
    "OverlayOccurance", "OverlayLayering", "OverlayStatus", "HSP",          "HSPSel",
    "HSPLayering",      "HSPStatus",       "NegativeImage", "MirrorImage",  "Rotate180",
};

} // namespace

// ---- onGUIReady and its connections ----------------------------------------------------

void EffectPlugin::onGUIReady(SmartPtr<GUI>) {
    UIHost& host = getUIHost();
    SmartPtr<Model> model = host.getModel();

    commonLeftBox.attach(host, tabGui, leftBoxId);
    featureLeftBox.attach(host, tabGui, leftBoxId);
    for (const char* feature : tabFeatures)
        featureLeftBox.addFeature(feature);

    // Each group looks up, fills and connects its own controls.
    setupWM();
    setupOverlay();
    setupHSP();

    connectModelNotifications(*model);
    connectTabPanel();
    setupImageEffects();
    host.getProfileImportSignal().connect(this, &EffectPlugin::onImportProfile);
    connectRestoreDefaults();
}

// Enable notifications first, then selection notifications, each in a fixed order.
void EffectPlugin::connectModelNotifications(Model& model) {
    model.getEnableSignal("Watermark").connect(this, &EffectPlugin::DisableWM);
    model.getEnableSignal("OverlayImage").connect(this, &EffectPlugin::DisableOvl);
    model.getEnableSignal("HSP").connect(this, &EffectPlugin::DisableHSP);
    model.getEnableSignal("NegativeImage").connect(this, &EffectPlugin::DisableNegativeImage);
    model.getEnableSignal("MirrorImage").connect(this, &EffectPlugin::DisableMirrorImage);
    model.getEnableSignal("OverlayStatus").connect(this, &EffectPlugin::DisableOvl);
    model.getEnableSignal("HSPStatus").connect(this, &EffectPlugin::HSPStatus);

    model.getSelectionSignal("WatermarkSel").connect(this, &EffectPlugin::WMSelectionChange);
    model.getSelectionSignal("OverlaySel").connect(this, &EffectPlugin::OvlSelectionChange);
    model.getSelectionSignal("HSPSel").connect(this, &EffectPlugin::HSPSelectionChange);
    model.getSelectionSignal("NegativeImage").connect(this, &EffectPlugin::NegativeSelectionChange);
    model.getSelectionSignal("MirrorImage").connect(this, &EffectPlugin::MirrorSelectionChange);
    model.getSelectionSignal("Rotate180").connect(this, &EffectPlugin::Rotate180SelectionChange);
    model.getSelectionSignal("FirstPageOnly")
        .connect(this, &EffectPlugin::FirstPageSelectionChange);
    model.getSelectionSignal("OverlayOccurance")
        .connect(this, &EffectPlugin::OvlOccuranceSelectionChange);
    model.getSelectionSignal("OverlayLayering")
        .connect(this, &EffectPlugin::OvlLayeringSelectionChange);
    model.getSelectionSignal("HSPLayering")
        .connect(this, &EffectPlugin::HSPLayeringSelectionChange);
    model.getSelectionSignal("OverlayImageCreate").connect(this, &EffectPlugin::onPrintJobOverlay);
}

// A GUI whose root is not the property sheet has no help or accept to follow.
void EffectPlugin::connectTabPanel() {
    SmartPtr<TabPanel> panel = checkedCast<TabPanel>(tabGui->getRoot());
    if (!panel)
        return;
    panel->getHelpSignal().connect(this, &EffectPlugin::onHelp);
    // The pre-accept signal runs the overlay check first and the security-pattern step
    // second, so they are connected in that order.
    panel->getPreAcceptSignal().connect(this, &EffectPlugin::onPreAccept);
    panel->getPreAcceptSignal().connect(this, &EffectPlugin::onPreAcceptHSP);
}

void EffectPlugin::connectRestoreDefaults() {
    SmartPtr<Button> restore = findControl<Button>(tabGui, L"but_ResAllDef");
    if (!restore)
        return;
    restore->getClickSignal().connect(this, &EffectPlugin::restoreAllDefaults);
}

// ---- Profile import --------------------------------------------------------------------

// The imported profile may name other records than the files did, so every list is read
// again, in the order of the set-up; the current selections are then sent once more so that
// the groups follow the new lists. The security-pattern selection is not sent again.
// A refusal on the way leaves each list that was not yet read as it was and is told to the
// user; the lists already read stay in place, each whole.
void EffectPlugin::onImportProfile(ImportExportEventArg) {
    try {
        loadWMList();
        updateWMAddButton();
        showWMModelChoice();
        loadHSPList();
        const WString overlay = getUIHost().getModel()->getValue("OverlaySel");
        updateOverlayList();
        updateOvlControls();
        showOvlModelChoice(overlay);
        sendProfileTransitions();
    } catch (const Exception& error) {
        reportFailure(tabGui, "The profile's lists could not be read: " + describeFailure(error));
    } catch (const std::bad_alloc& error) {
        reportFailure(tabGui, "The profile's lists could not be read: " + describeFailure(error));
    }
}

void EffectPlugin::sendProfileTransitions() {
    SmartPtr<Model> model = getUIHost().getModel();
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("WatermarkSel", model->getValue("WatermarkSel"));
    transition->add("OverlaySel", model->getValue("OverlaySel"));
    getUIHost().sendTransition(transition, false, true);
}

} // namespace Zelk::XUL
