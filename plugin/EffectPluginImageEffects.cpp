// The image effects: rotation by 180 degrees, negative image and mirror image. Each is one
// switch-like setting whose value "None" means off; the boxes follow the model.
//
// Sections:
//   Set-up
//   Clicks on the boxes
//   Model notifications
//   Transitions

#include "plugin/EffectPlugin.h"

#include "common/Controls.h"
#include "common/Transitions.h"
#include "zelk/Value.h"

namespace Zelk::XUL {

namespace {

// A notification without a value leaves the box as it is; anything but "None" is on.
void followSwitch(const SmartPtr<CheckBox>& box, const Value& value) {
    if (!box || value.isEmpty())
        return;
    box->setChecked(!(value == Value("None")));
}

} // namespace

// ---- Set-up --------------------------------------------------------------------------------

// A page without one of the boxes leaves that effect unconnected; its model notifications
// then change nothing.
void EffectPlugin::setupImageEffects() {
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

// ---- Clicks on the boxes ---------------------------------------------------------------

void EffectPlugin::OnClickRotate180(EventArg<Toggle> event) {
    sendRotate180Transitions(event.getSource()->isChecked());
}

void EffectPlugin::OnClickNegativeImage(EventArg<Toggle> event) {
    sendNegativeImageTransitions(event.getSource()->isChecked());
}

void EffectPlugin::OnClickMirrorImage(EventArg<Toggle> event) {
    sendMirrorTransitions(event.getSource()->isChecked());
}

// ---- Model notifications ---------------------------------------------------------------

void EffectPlugin::Rotate180SelectionChange(ModelSelectionChange& change) {
    followSwitch(rotate180Check, change.getValue());
}

void EffectPlugin::NegativeSelectionChange(ModelSelectionChange& change) {
    followSwitch(negativeCheck, change.getValue());
}

void EffectPlugin::MirrorSelectionChange(ModelSelectionChange& change) {
    followSwitch(mirrorCheck, change.getValue());
}

// Only the option "Negative" concerns the box. Enabling it again leaves it unchecked until
// the model selects the effect.
void EffectPlugin::DisableNegativeImage(ModelEnableChange& change) {
    if (!negativeCheck || !(change.getOption() == Value("Negative")))
        return;
    if (change.isEnabled()) {
        negativeCheck->enable();
        return;
    }
    negativeCheck->setChecked(false);
    negativeCheck->disable();
}

// Only the option "MirrorImage" concerns the box. The hidden box keeps its checked state,
// so that it shows the model's choice again when it reappears.
void EffectPlugin::DisableMirrorImage(ModelEnableChange& change) {
    if (!mirrorCheck || !(change.getOption() == Value("MirrorImage")))
        return;
    if (!change.isEnabled()) {
        mirrorCheck->setVisible(false);
        return;
    }
    mirrorCheck->setVisible(true);
    mirrorCheck->enable();
}

// ---- Transitions -----------------------------------------------------------------------

void EffectPlugin::sendRotate180Transitions(bool checked) {
    sendSetting("Rotate180", checked ? L"Rotate180" : L"None");
}

void EffectPlugin::sendNegativeImageTransitions(bool checked) {
    sendSetting("NegativeImage", checked ? L"Negative" : L"None");
}

void EffectPlugin::sendMirrorTransitions(bool checked) {
    sendSetting("MirrorImage", checked ? L"MirrorImage" : L"None");
}

void EffectPlugin::sendSetting(const char* setting, const wchar_t* value) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add(setting, Value(value));
    getUIHost().sendTransition(transition, false, true);
}

} // namespace Zelk::XUL
