// The tab's set-up once its page is loaded, and the handlers of the tab as a whole.
//
// Sections:
//   onGUIReady and its connections
//   Help, restore all defaults, profile import
//   Record lists

#include "plugin/EffectPlugin.h"

#include "common/Controls.h"
#include "common/Transitions.h"
#include "zelk/File.h"
#include "zelk/Value.h"
#include "zelk/driver/Model.h"

namespace Zelk::XUL {

namespace {

const wchar_t* const leftBoxId = L"effect_common_leftbox";
const wchar_t* const effectPageId = L"pro_tab_effect";
const char* const watermarkListFile = "qDeffect.xml";
const wchar_t* const watermarkDefaults = L"chrome://effect/content/effect.xml";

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

    // Each group looks up, fills and connects its own controls, in this order:
    // setupWM(), then setupOverlay(), then setupHSP().
    setupWM();
    setupOverlay();
    setupHSP();

    connectModelNotifications(*model);
    connectTabPanel();
    connectImageEffects();
    host.getProfileImportSignal().connect(this, &EffectPlugin::onImportProfile);
    connectRestoreDefaults();
}

// Enable notifications first, then selection notifications, each in a fixed order; the
// rows that a group's handlers need are added with the group.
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

// A page without one of the boxes leaves that effect unconnected; its model notifications
// then change nothing.
void EffectPlugin::connectImageEffects() {
    rotate180Check = findControl<CheckBox>(tabGui, L"chk_EffRot180Deg");
    if (rotate180Check)
        rotate180Check->getToggleSignal().connect(this, &EffectPlugin::OnClickRotate180);
    negativeCheck = findControl<CheckBox>(tabGui, L"ePTKWPageNegativeImage");
    if (negativeCheck)
        negativeCheck->getToggleSignal().connect(this, &EffectPlugin::OnClickNegativeImage);
    mirrorCheck = findControl<CheckBox>(tabGui, L"ePTKWPageMirrorImage");
    if (mirrorCheck)
        mirrorCheck->getToggleSignal().connect(this, &EffectPlugin::OnClickMirrorImage);
}

void EffectPlugin::connectRestoreDefaults() {
    SmartPtr<Button> restore = findControl<Button>(tabGui, L"but_ResAllDef");
    if (!restore)
        return;
    restore->getClickSignal().connect(this, &EffectPlugin::restoreAllDefaults);
}

// ---- Help, restore all defaults, profile import ----------------------------------------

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

// The imported profile may name other records than the files did, so both lists are read
// again; the current selections are sent once more so that the groups follow the new lists.
// The security-pattern selection is not sent again.
void EffectPlugin::onImportProfile(ImportExportEventArg) {
    UIHost& host = getUIHost();
    SmartPtr<Model> model = host.getModel();
    SmartPtr<State::Transition> transition = newTransition();

    wmSettings = createSettingsList(watermarkListFile, watermarkDefaults);
    if (wmSettings)
        wmSettings->fillList(L"lst_selectedWatermark");
    transition->add("WatermarkSel", model->getValue("WatermarkSel"));

    loadHSPList();

    updateOverlayList();
    updateOvlControls();
    transition->add("OverlaySel", model->getValue("OverlaySel"));

    host.sendTransition(transition, false, true);
}

// ---- Record lists ----------------------------------------------------------------------

SmartPtr<DlgSettings> EffectPlugin::createSettingsList(const char* fileName,
                                                       const wchar_t* defaultUrl) {
    UIHost& host = getUIHost();
    const String folder = host.getProperties().get("zelkframe.user.path").getValue();
    return SmartPtr<DlgSettings>(
        new DlgSettings(tabGui, folder / String(fileName), WString(defaultUrl), &host));
}

} // namespace Zelk::XUL
