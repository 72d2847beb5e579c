// The watermark group of the tab: the user's list of watermarks with Add, Edit and Delete,
// the first-page box, and the model's notifications, which drive the controls and copy the
// chosen watermark into the model properties that the host prints it from.
//
// Sections:
//   Set-up
//   User actions
//   Model notifications
//   Transitions

#include "plugin/EffectPlugin.h"

#include "common/Colours.h"
#include "common/Controls.h"
#include "common/Conversions.h"
#include "common/Failures.h"
#include "common/Transitions.h"
#include "dialogs/watermark/WatermarkDlg.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/KeyError.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/driver/Model.h"

namespace Zelk::XUL {

namespace {

const char* const wmListFile = "qDeffect.xml";
const wchar_t* const wmDefaults = L"chrome://effect/content/effect.xml";
const wchar_t* const wmComboId = L"lst_selectedWatermark";
const wchar_t* const noneId = L"0";
// The none entry and 20 watermarks.
constexpr int maxWMEntries = 21;

bool isWMListFull(const SmartPtr<ComboBox>& combo) {
    SmartPtr<DefaultListData> entries = listDataOf(combo);
    return entries && entries->getCount() >= maxWMEntries;
}

// The index of the chosen entry when it stands for a record of the list; -1 for nothing
// chosen, the none entry and an entry whose record is gone. Edit and Delete act on no other.
int selectedWM(const SmartPtr<DefaultListData>& entries, DlgSettings* settings) {
    if (!entries || !settings || entries->getSelectedIndex() <= 0)
        return -1;
    const WString id = entries->getSelectedItem().getValue();
    if (id.empty() || id == noneId || !settings->getRoot().exists(std::wstring_view(id)))
        return -1;
    return entries->getSelectedIndex();
}

String fieldText(const Property& record, const char* name) {
    return record.get(name).getValue();
}

// A record whose colour is not "#RRGGBB" prints black, as the editor shows it.
WString modelColourOf(const Property& record) {
    return toModelColour(record.get("colour").getValue());
}

SmartPtr<State::Transition> makeWMTransition(const WString& id) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("WatermarkSel", Value(id));
    transition->add("Watermark", Value(id == noneId ? L"None" : L"Watermark"));
    return transition;
}

} // namespace

// ---- Set-up --------------------------------------------------------------------------------

// Edit, Delete and the first-page box keep the state the page gives them until the model's
// first notification sets them.
void EffectPlugin::setupWM() {
    loadWMList();
    wmCombo = findControl<ComboBox>(tabGui, wmComboId);
    wmAddButton = findControl<Button>(tabGui, L"btn_WMAdd");
    wmEditButton = findControl<Button>(tabGui, L"btn_WMEdit");
    wmDeleteButton = findControl<Button>(tabGui, L"btn_WMDel");
    wmFirstPageCheck = findControl<CheckBox>(tabGui, L"ePTKWPageWatermark_PrintFirstPageOnly");
    if (wmCombo)
        wmCombo->getSelectSignal().connect(this, &EffectPlugin::onWMChange);
    if (wmAddButton)
        wmAddButton->getClickSignal().connect(this, &EffectPlugin::onAddWM);
    if (wmEditButton)
        wmEditButton->getClickSignal().connect(this, &EffectPlugin::onEditWM);
    if (wmDeleteButton)
        wmDeleteButton->getClickSignal().connect(this, &EffectPlugin::onDeleteWM);
    if (wmFirstPageCheck)
        wmFirstPageCheck->getToggleSignal().connect(this, &EffectPlugin::onWMFirstPage);
    updateWMAddButton();
}

// The fresh list takes over only once the combo box shows it, so that a refusal on the way
// leaves the tab with the list and the entries it had.
void EffectPlugin::loadWMList() {
    SmartPtr<DlgSettings> fresh = createSettingsList(wmListFile, wmDefaults);
    fresh->fillList(wmComboId);
    wmSettings = std::move(fresh);
}

// ---- User actions --------------------------------------------------------------------------

void EffectPlugin::onWMChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries)
        return;
    containFailure(tabGui, "The watermark could not be chosen", [&] {
        sendWMTransitions(entries->getItem(event.getIndex()).getValue(), Notify::changes);
    });
}

// The editor has saved the list once it is accepted; a refusal after that is told to the
// user, and the tab reads the list again so that it shows what the file holds.
void EffectPlugin::onAddWM(EventArg<Button>) {
    SmartPtr<DefaultListData> entries = listDataOf(wmCombo);
    if (!wmSettings || !entries)
        return;
    try {
        const WString id = toWide(wmSettings->getEntryId(WString()));
        WatermarkDlg dialog(&getUIHost(), wmSettings, id);
        if (!dialog.isAccepted())
            return;
        entries->pushBack(DefaultListItem(dialog.getWMText(), id));
        updateWMAddButton();
        sendWMTransitions(id, Notify::changes);
    } catch (const Exception& error) {
        reportFailure(tabGui, "The watermark could not be added: " + describeFailure(error));
        showSavedWMList();
    } catch (const std::bad_alloc& error) {
        reportFailure(tabGui, "The watermark could not be added: " + describeFailure(error));
        showSavedWMList();
    }
}

// The same id is sent again even when it is already selected, with every setting notified,
// so that the edited record reaches the model properties.
void EffectPlugin::onEditWM(EventArg<Button>) {
    SmartPtr<DefaultListData> entries = listDataOf(wmCombo);
    const int index = selectedWM(entries, wmSettings.get());
    if (index < 0)
        return;
    try {
        const WString label = entries->getSelectedItem().getLabel();
        const WString id = entries->getSelectedItem().getValue();
        WatermarkDlg dialog(&getUIHost(), wmSettings, id);
        if (!dialog.isAccepted())
            return;
        if (dialog.getWMText() != label) {
            wmSettings->fillList(wmComboId);
            entries->select(index);
        }
        sendWMTransitions(id, Notify::everySetting);
    } catch (const Exception& error) {
        reportFailure(tabGui, "The watermark could not be edited: " + describeFailure(error));
        showSavedWMList();
    } catch (const std::bad_alloc& error) {
        reportFailure(tabGui, "The watermark could not be edited: " + describeFailure(error));
        showSavedWMList();
    }
}

void EffectPlugin::onDeleteWM(EventArg<Button>) {
    if (selectedWM(listDataOf(wmCombo), wmSettings.get()) < 0)
        return;
    askDeleteConfirmation(&EffectPlugin::onOkWMDelete);
}

// The none entry stands for the template record, which is never deleted. A list that cannot
// be saved is put back as it was, the user is told why and the confirmation stays open, so
// that the tab never shows a watermark that the list no longer holds.
void EffectPlugin::onOkWMDelete(SubDialogEventArg& event) {
    SmartPtr<DefaultListData> entries = listDataOf(wmCombo);
    const int index = selectedWM(entries, wmSettings.get());
    if (index < 0)
        return;
    auto refuse = [&](const String& cause) {
        reportFailure(tabGui, "The watermark could not be deleted: " + cause);
        event.veto();
    };
    try {
        const WString id = entries->getSelectedItem().getValue();
        Property& records = wmSettings->getRoot();
        // Only the removed record is kept for the way back, not a copy of the whole list.
        Property::Taken removed = records.take(std::wstring_view(id));
        try {
            wmSettings->save();
        } catch (...) {
            records.restore(removed);
            throw;
        }
    } catch (const Exception& error) {
        refuse(describeFailure(error));
        return;
    } catch (const std::bad_alloc& error) {
        refuse(describeFailure(error));
        return;
    }
    entries->removeItem(index);
    if (wmAddButton && !wmAddButton->isEnabled())
        wmAddButton->enable();
    containFailure(tabGui, "The tab could not follow the deleted watermark",
                   [&] { sendWMTransitions(noneId, Notify::changes); });
}

void EffectPlugin::onWMFirstPage(EventArg<Toggle> event) {
    containFailure(tabGui, "The first-page choice could not be sent",
                   [&] { sendFirstPageTransitions(event.getSource()->isChecked()); });
}

// ---- Model notifications -------------------------------------------------------------------

// A value that no entry holds (a record removed elsewhere, a profile naming an id the list
// lacks) resets the feature; the model's answer then selects the none entry.
void EffectPlugin::WMSelectionChange(ModelSelectionChange& change) {
    showWMChoice(change.getValue());
}

// The model sends no notification for a value that stays, so a refilled or re-enabled combo
// box is set from the model's values here; the first-page box shows the model's too.
// A disabled group keeps the none entry until it is enabled again.
void EffectPlugin::showWMModelChoice() {
    if (wmCombo && !wmCombo->isEnabled())
        return;
    SmartPtr<Model> model = getUIHost().getModel();
    showWMChoice(model->getValue("WatermarkSel"));
    if (wmFirstPageCheck && wmFirstPageCheck->isEnabled())
        wmFirstPageCheck->setChecked(model->getValue("FirstPageOnly") == Value("True"));
}

void EffectPlugin::showWMChoice(const WString& id) {
    SmartPtr<DefaultListData> entries = listDataOf(wmCombo);
    if (!entries)
        return;
    try {
        entries->selectValue(id);
    } catch (const KeyError&) {
        postWMResetTransitions();
        return;
    }
    setWMEntryControls(id != noneId);
    writeWMModelProperties(id, entries->getSelectedItem().getLabel());
}

// Only the flag counts, whichever option the notification names.
void EffectPlugin::DisableWM(ModelEnableChange& change) {
    SmartPtr<Label> label = findControl<Label>(tabGui, L"lbl_WM");
    SmartPtr<DefaultListData> entries = listDataOf(wmCombo);
    if (!change.isEnabled()) {
        if (entries)
            entries->select(0);
        for (Visible* control :
             {static_cast<Visible*>(wmCombo.get()), static_cast<Visible*>(label.get()),
              static_cast<Visible*>(wmAddButton.get())}) {
            if (control)
                control->disable();
        }
        setWMEntryControls(false);
        return;
    }
    if (wmCombo)
        wmCombo->enable();
    if (label)
        label->enable();
    updateWMAddButton();
    showWMModelChoice();
}

// A second failure here leaves the tab as the first one left it; the user was told of that.
void EffectPlugin::showSavedWMList() {
    try {
        loadWMList();
        updateWMAddButton();
        showWMModelChoice();
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
}

// Add follows the limit of the list shown, and only while the group is enabled.
void EffectPlugin::updateWMAddButton() {
    if (!wmAddButton)
        return;
    wmAddButton->setEnabled((!wmCombo || wmCombo->isEnabled()) && !isWMListFull(wmCombo));
}

// Only the checked state follows the model; the box's enabled state is the selection's.
void EffectPlugin::FirstPageSelectionChange(ModelSelectionChange& change) {
    if (wmFirstPageCheck)
        wmFirstPageCheck->setChecked(change.getValue() == Value("True"));
}

// Edit, Delete and the first-page box act on a chosen watermark; with none they are
// disabled and the box is unchecked.
void EffectPlugin::setWMEntryControls(bool chosen) {
    if (wmEditButton)
        wmEditButton->setEnabled(chosen);
    if (wmDeleteButton)
        wmDeleteButton->setEnabled(chosen);
    if (!wmFirstPageCheck)
        return;
    if (!chosen)
        wmFirstPageCheck->setChecked(false);
    wmFirstPageCheck->setEnabled(chosen);
}

// The record is read, never created: a notification for an id must not add an empty record
// to the list that the next save writes.
void EffectPlugin::writeWMModelProperties(const WString& id, const WString& shownText) {
    const Property& record =
        wmSettings ? wmSettings->getRoot().get(std::wstring_view(id)) : Property::invalid();
    const String printStyle = fieldText(record, "printStyle");
    Property& properties = getUIHost().getModel()->getProperties();
    properties["WatermarkText"] = id == noneId ? WString() : shownText;
    properties["WatermarkTextWidth"] = record.get("positionX");
    properties["WatermarkTextHeight"] = record.get("positionY");
    properties["WatermarkTextScale"] = Value("True");
    properties["WatermarkLayering"] = Value("Overlay");
    properties["WatermarkTextFontSize"] = Value(stringToInt(fieldText(record, "fontsize")));
    properties["WatermarkTextAngle"] = Value(360 - stringToInt(fieldText(record, "angle")));
    properties["WatermarkTextStyle"] = record.get("fontstyle");
    properties["WatermarkTextFont"] = record.get("fontname");
    properties["WatermarkTextTransparency"] =
        Value(printStyle == "Transparency"
                  ? stringToInt(fieldText(record.get("transparency"), "intensity"))
                  : 0);
    properties["WatermarkTextOutline"] = Value(printStyle == "Outline" ? "True" : "False");
    properties["WatermarkTextColour"] = Value(modelColourOf(record));
}

// ---- Transitions ---------------------------------------------------------------------------

void EffectPlugin::sendWMTransitions(const WString& id, Notify notify) {
    getUIHost().sendTransition(makeWMTransition(id), notify == Notify::everySetting, true);
}

// Runs inside the model's notification, so the reset waits for it to end.
void EffectPlugin::postWMResetTransitions() {
    getUIHost().postTransition(makeWMTransition(noneId));
}

void EffectPlugin::sendFirstPageTransitions(bool checked) {
    sendSetting("FirstPageOnly", checked ? L"True" : L"False");
}

} // namespace Zelk::XUL
