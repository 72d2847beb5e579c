// The security-pattern group of the tab: the user's list of pattern styles with Add, Edit and
// Delete, the layering box and the model's notifications; whether the printer offers the
// pattern at all; and the pattern data file, written before the settings are accepted and
// recreated when the host runs the plug-in without its tab.
//
// Sections:
//   Set-up
//   User actions
//   Model notifications
//   Visibility
//   Pattern data file
//   Transitions

#include "plugin/EffectPlugin.h"

#include "common/Controls.h"
#include "common/Failures.h"
#include "common/Transitions.h"
#include "dialogs/hsp/HSPDlg.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/KeyError.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/driver/DriverServices.h"
#include "zelk/driver/Model.h"

#include <initializer_list>
#include <new>
#include <utility>

namespace Zelk::XUL {

namespace {

const wchar_t* const hspComboId = L"menu_security_pattern";
const wchar_t* const hspLabelId = L"txt_EffSecPat";
const wchar_t* const hspImageId = L"img_EffHsp";
const char* const styleListFile = "qDkhsp.xml";
const wchar_t* const styleDefaults = L"chrome://effect/content/hsp.xml";
const wchar_t* const styleNoneLabel = L"$IDS_HSPSTR_STYLE0;";
const char* const baseStrings = "chrome://base/locale/strings.dtd";
const wchar_t* const noStyle = L"None";
// The none entry and 20 styles.
constexpr int maxHSPEntries = 21;

bool isHSPListFull(const SmartPtr<ComboBox>& combo) {
    SmartPtr<DefaultListData> entries = listDataOf(combo);
    return entries && entries->getCount() >= maxHSPEntries;
}

// An entry that stands for a style: not the none entry, not an index outside the list, and
// not a value of "None" that an edited or imported file may give a record.
bool isStyleEntry(const ListData& entries, int index) {
    return index >= 1 && index < entries.getCount() && entries.getItem(index).getValue() != noStyle;
}

// The selected index when it stands for a style, else -1.
int selectedStyle(const SmartPtr<DefaultListData>& entries) {
    if (!entries || !isStyleEntry(*entries, entries->getSelectedIndex()))
        return -1;
    return entries->getSelectedIndex();
}

// Styles are found by their id, never by their label: labels can repeat in an edited or
// imported file, and the wrong style would be deleted or printed.
Property& styleRecord(DlgSettings& styles, const WString& id) {
    if (id.empty())
        return Property::invalid();
    for (Property& record : styles.getRoot())
        if (record.get("value").getValue() == Value(id))
            return record;
    return Property::invalid();
}

// The record of the style the group shows chosen; invalid while the group is hidden or
// disabled (the printer does not offer the pattern then), at the none entry, and for an
// entry that no record carries.
Property& chosenStyle(const SmartPtr<ComboBox>& combo, const SmartPtr<DlgSettings>& styles) {
    SmartPtr<DefaultListData> entries = listDataOf(combo);
    if (!styles || selectedStyle(entries) < 0 || !combo->isVisible() || !combo->isEnabled())
        return Property::invalid();
    return styleRecord(*styles, entries->getSelectedItem().getValue());
}

// "" and "0" both mean that no pattern file was written for the style yet.
bool hasPatternFile(const Property& record) {
    const Value path = record.get("opsfile").getValue();
    return !(path.isEmpty() || path == Value("0"));
}

// Each control that the page has.
void setEnabledEach(std::initializer_list<Visible*> controls, bool enabled) {
    for (Visible* control : controls)
        if (control)
            control->setEnabled(enabled);
}

} // namespace

// ---- Set-up --------------------------------------------------------------------------------

// Enabled, checked and visible states stay as the page lays them out until the model's first
// notifications set them.
void EffectPlugin::setupHSP() {
    loadHSPList();
    hspCombo = findControl<ComboBox>(tabGui, hspComboId);
    hspAddButton = findControl<Button>(tabGui, L"but_EffSecPatAdd");
    hspEditButton = findControl<Button>(tabGui, L"but_EffSecPatEdt");
    hspDeleteButton = findControl<Button>(tabGui, L"but_EffSecPatDel");
    hspLayeringCheck = findControl<CheckBox>(tabGui, L"ePTKWJobOverlayImage_Layering_HSP_Overlay");
    if (hspCombo)
        hspCombo->getSelectSignal().connect(this, &EffectPlugin::onHSPChange);
    if (hspAddButton)
        hspAddButton->getClickSignal().connect(this, &EffectPlugin::onAddHSP);
    if (hspEditButton)
        hspEditButton->getClickSignal().connect(this, &EffectPlugin::onEditHSP);
    if (hspDeleteButton)
        hspDeleteButton->getClickSignal().connect(this, &EffectPlugin::onDeleteHSP);
    if (hspLayeringCheck)
        hspLayeringCheck->getToggleSignal().connect(this, &EffectPlugin::onHSPOverlay);
}

// Refilling a combo box that is already set up drops its selected entry: the choice the
// model holds is shown again, without sending it, so that the accept that follows writes and
// sends the style the job names, laid as the model's "HSPLayering" says. A choice the new list
// lacks shows as no pattern.
// The fresh list takes over only once the combo box shows it, so that a refusal on the way
// leaves the entries and the list they stand for together.
void EffectPlugin::loadHSPList() {
    SmartPtr<DlgSettings> fresh = createSettingsList(styleListFile, styleDefaults);
    fresh->setNoneLabel(styleNoneLabel);
    fresh->fillList(hspComboId);
    hspSettings = std::move(fresh);
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    if (!entries)
        return;
    const int index = entries->findValue(getUIHost().getModel()->getValue("HSPSel"));
    entries->select(index < 0 ? 0 : index);
    if (!hspCombo->isEnabled())
        return;
    showHSPEntryControls();
    // The refilled list may have reached the limit or dropped below it since Add last looked.
    if (hspAddButton)
        hspAddButton->setEnabled(!isHSPListFull(hspCombo));
}

// ---- User actions --------------------------------------------------------------------------

void EffectPlugin::onHSPChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    const int index = event.getIndex();
    if (!entries || index < 0 || index >= entries->getCount())
        return;
    sendHSPChoiceTransitions(isStyleEntry(*entries, index) ? entries->getItem(index).getValue()
                                                           : WString(noStyle));
}

void EffectPlugin::onAddHSP(EventArg<Button>) {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    if (!hspSettings || !entries)
        return;
    const HSPEditorOutcome outcome = runHSPEditor(WString());
    if (!outcome.accepted)
        return;
    if (outcome.overwrite) {
        // The replaced style keeps its entry; an id that no entry carries selects nothing.
        entries->select(entries->findValue(outcome.styleValue));
    } else {
        entries->pushBack(DefaultListItem(outcome.styleName, outcome.styleValue));
        entries->select(entries->getCount() - 1);
        if (hspAddButton && isHSPListFull(hspCombo))
            hspAddButton->disable();
    }
    sendHSPEditedTransitions(outcome.styleValue);
}

void EffectPlugin::onEditHSP(EventArg<Button>) {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    const int index = selectedStyle(entries);
    if (!hspSettings || index < 0)
        return;
    const WString label = entries->getSelectedItem().getLabel();
    const HSPEditorOutcome outcome = runHSPEditor(label);
    if (!outcome.accepted)
        return;
    if (outcome.styleName != label)
        hspSettings->fillList(hspComboId);
    entries->select(index);
    sendHSPEditedTransitions(outcome.styleValue);
}

// The editor saves the list itself before it reports an accept; the tab only follows it.
HSPEditorOutcome EffectPlugin::runHSPEditor(const WString& label) {
    HSPDlg dialog(&getUIHost(), hspSettings, label);
    return HSPEditorOutcome{dialog.isAccepted(), dialog.isOverwrite(), dialog.getStyleName(),
                            dialog.getStyleValue()};
}

void EffectPlugin::onDeleteHSP(EventArg<Button>) {
    if (selectedStyle(listDataOf(hspCombo)) < 0)
        return;
    askDeleteConfirmation(&EffectPlugin::onOkHSPDelete);
}

// The style leaves the list file first; only once that is saved does its entry leave the
// combo box, so that the two never disagree.
void EffectPlugin::onOkHSPDelete(SubDialogEventArg& event) {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    const int index = selectedStyle(entries);
    if (!hspSettings || index < 0)
        return;
    const WString id = entries->getSelectedItem().getValue();
    auto refuse = [&](const String& cause) {
        reportFailure(tabGui, "The style could not be deleted: " + cause);
        event.veto();
    };
    try {
        Property& records = hspSettings->getRoot();
        Property& record = styleRecord(*hspSettings, id);
        // Only the removed record is kept for the way back, not a copy of the whole list.
        Property::Taken removed;
        if (record.isValid())
            removed = records.take(std::string_view(record.getKey()));
        try {
            hspSettings->save();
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
    if (hspAddButton && !hspAddButton->isEnabled())
        hspAddButton->enable();
    sendHSPOffTransitions();
}

void EffectPlugin::onHSPOverlay(EventArg<Toggle> event) {
    sendHSPLayeringTransitions(event.getSource()->isChecked());
}

// ---- Model notifications -------------------------------------------------------------------

// A value that no entry holds (a style deleted elsewhere, a profile naming an id the list
// lacks) resets the feature and leaves the controls to the model's answer.
void EffectPlugin::HSPSelectionChange(ModelSelectionChange& change) {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    if (!entries)
        return;
    const WString value = change.getValue();
    try {
        entries->selectValue(value);
    } catch (const KeyError&) {
        postHSPResetTransitions();
        return;
    }
    if (value == noStyle)
        entries->select(0);
    // A disabled group keeps Edit, Delete and the layering box off; enabled again, they follow
    // the style it shows.
    setHSPEntryControls(value != noStyle && hspCombo->isEnabled());
    // Only a full list disables Add; this notification never does.
    if (hspAddButton && hspCombo->isEnabled() && !isHSPListFull(hspCombo))
        hspAddButton->enable();
}

// Enabling gives back the combo box, its label and Add. Edit, Delete and the layering box
// follow the style the combo box still shows: the disable cleared them, and choosing that
// style again changes no setting, so no notification would ever give them back.
void EffectPlugin::HSPStatus(ModelEnableChange& change) {
    SmartPtr<Label> label = findControl<Label>(tabGui, hspLabelId);
    if (!change.isEnabled()) {
        setEnabledEach({hspCombo.get(), label.get(), hspAddButton.get()}, false);
        setHSPEntryControls(false);
        return;
    }
    setEnabledEach({hspCombo.get(), label.get()}, true);
    showHSPEntryControls();
    if (hspAddButton)
        hspAddButton->setEnabled(!isHSPListFull(hspCombo));
}

// An empty value changes nothing; any value other than "Overlay" lays the pattern under the
// page.
void EffectPlugin::HSPLayeringSelectionChange(ModelSelectionChange& change) {
    const Value value = change.getValue();
    if (value.isEmpty() || !hspLayeringCheck)
        return;
    hspLayeringCheck->setChecked(value == Value("Overlay"));
}

// With no style chosen the layering box is unchecked as well as disabled.
void EffectPlugin::setHSPEntryControls(bool chosen) {
    if (hspEditButton)
        hspEditButton->setEnabled(chosen);
    if (hspDeleteButton)
        hspDeleteButton->setEnabled(chosen);
    if (!hspLayeringCheck)
        return;
    if (!chosen)
        hspLayeringCheck->setChecked(false);
    hspLayeringCheck->setEnabled(chosen);
}

// ---- Visibility ----------------------------------------------------------------------------

// The first rule that applies wins. The printer is asked for its status only when nothing
// else decides, since asking goes over the network.
void EffectPlugin::DisableHSP(ModelEnableChange& change) {
    UIHost& host = getUIHost();
    const Property& device = host.getDeviceProperties();
    const WString outputPDL = device.get("OutputPDL").getValue();
    const String modelSelection = device.get("ModelSelection").getValue();
    const String enableHSP =
        device.exists("EnableHSP") ? String(device.get("EnableHSP").getValue()) : "DefaultOff";
    const String snmpFailed = device.get("SNMPRetrievalFailed").getValue();
    const bool supported = static_cast<bool>(host.getModel()->getValue("HSPSupported"));

    enum class Outcome { hidden, shown };
    Outcome outcome = Outcome::hidden;
    if (modelSelection == "Universal" || outputPDL != L"PS" || enableHSP == "NeverOn")
        outcome = Outcome::hidden;
    else if (enableHSP == "AlwaysOn" || supported ||
             (enableHSP == "DefaultOn" && snmpFailed == "True"))
        outcome = Outcome::shown;
    else if (enableHSP != "DefaultOn")
        outcome = Outcome::hidden;
    else
        outcome = validSNMP(host.getMFPStatus()) ? Outcome::hidden : Outcome::shown;

    if (outcome == Outcome::hidden) {
        hideHSPGroup();
        return;
    }
    if (enableHSP == "AlwaysOn" || change.isEnabled())
        enableHSPGroup();
    else
        disableHSPGroup();
}

bool EffectPlugin::validSNMP(SmartPtr<MFPStatus> status) {
    return status && status->isValid(0);
}

// The label is disabled too, so that a hidden group reads as switched off wherever the page
// shows the label again.
void EffectPlugin::hideHSPGroup() {
    SmartPtr<StaticImage> image = findControl<StaticImage>(tabGui, hspImageId);
    SmartPtr<Label> label = findControl<Label>(tabGui, hspLabelId);
    const std::initializer_list<Visible*> group = {
        hspCombo.get(),         hspAddButton.get(), hspEditButton.get(), hspDeleteButton.get(),
        hspLayeringCheck.get(), image.get(),        label.get()};
    for (Visible* control : group)
        if (control)
            control->setVisible(false);
    if (label)
        label->disable();
}

// Selects the none entry without sending anything: the model's own state says why the group
// is off.
void EffectPlugin::disableHSPGroup() {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    SmartPtr<Label> label = findControl<Label>(tabGui, hspLabelId);
    if (entries)
        entries->select(0);
    setEnabledEach({hspCombo.get(), label.get(), hspAddButton.get()}, false);
    setHSPEntryControls(false);
}

// The disable showed the none entry but the model kept its style: the combo box shows the
// model's choice again, or the accept that follows would neither write nor send the pattern
// that the job still names.
void EffectPlugin::enableHSPGroup() {
    SmartPtr<DefaultListData> entries = listDataOf(hspCombo);
    SmartPtr<Label> label = findControl<Label>(tabGui, hspLabelId);
    if (entries) {
        const int index = entries->findValue(getUIHost().getModel()->getValue("HSPSel"));
        if (index >= 0)
            entries->select(index);
    }
    setEnabledEach({hspCombo.get(), label.get()}, true);
    showHSPEntryControls();
    if (hspAddButton)
        hspAddButton->setEnabled(!isHSPListFull(hspCombo));
}

// A style shown chosen gets Edit, Delete and the layering box, checked as the model lays it.
void EffectPlugin::showHSPEntryControls() {
    const bool chosen = selectedStyle(listDataOf(hspCombo)) >= 0;
    setHSPEntryControls(chosen);
    if (chosen && hspLayeringCheck)
        hspLayeringCheck->setChecked(getUIHost().getModel()->getValue("HSPLayering") ==
                                     Value("Overlay"));
}

// ---- Pattern data file ---------------------------------------------------------------------

// The label is translated on a copy only: the user's file keeps a string-table key as it is,
// and only the path of the new file goes back into the stored record.
bool EffectPlugin::writeOPSFileSettings(Property& record) {
    if (!hspSettings || !record.isValid())
        return false;
    UIHost& host = getUIHost();
    const bool monochrome = !host.getModel()->isAllowed("HSP-Color", "On");
    // Everything that may be refused for want of memory comes before the file is written, or
    // inside the part that takes the file away again.
    Property pattern = record;
    const Property before = record;
    localizeLabel(pattern, getHost().getLibrary());
    const WString path = createOPSFile(host, pattern, monochrome, WString());
    if (path.empty())
        return false;
    try {
        record["opsfile"] = Value(path);
        hspSettings->save();
    } catch (...) {
        // No record names the new file, so it goes too; the next accept writes it again.
        File(path).remove();
        record = before;
        throw;
    }
    return true;
}

// A job whose pattern cannot be written would print without it, and the user would not
// know: the accept is refused instead, with the reason told.
void EffectPlugin::onPreAcceptHSP(SmartPtr<PreAcceptPanel> panel) {
    // An accept that the overlay check already refused writes and sends nothing more.
    if (panel && panel->isCancelled())
        return;
    Property& record = chosenStyle(hspCombo, hspSettings);
    if (!record.isValid())
        return;
    auto refuse = [&](const String& cause) {
        reportFailure(tabGui, "The security pattern could not be prepared: " + cause);
        if (panel)
            panel->cancel();
    };
    try {
        if (!hasPatternFile(record) && !writeOPSFileSettings(record)) {
            refuse("its file could not be written");
            return;
        }
        sendHSPTransitions();
    } catch (const Exception& error) {
        refuse(describeFailure(error));
    } catch (const std::bad_alloc& error) {
        refuse(describeFailure(error));
    }
}

// The model's "OverlaySourceFileName" can come from a Print Ticket or a profile, so it is
// trusted only where it names the chosen style's own file or a file of the pattern folder.
void EffectPlugin::onPreRunHSP() {
    UIHost& host = getUIHost();
    SmartPtr<Model> model = host.getModel();
    const WString source = model->getValue("OverlaySourceFileName");
    if (source.empty() || !(model->getValue("OverlayImage") == Value("HSP")) ||
        File(source).exists())
        return;

    SmartPtr<Services::Library> library = getHost().getLibrary();
    try {
        if (library && library->getStringTable() && library->getResourceLoader())
            library->getStringTable()->addDefinitions(
                library->getResourceLoader()->load(baseStrings));
    } catch (const Exception&) {
        // Without the texts a label given as a key is written as the key; the pattern
        // itself is the same.
    }
    hspSettings = createSettingsList(styleListFile, styleDefaults);
    if (!hspSettings)
        return;
    try {
        hspSettings->save();
    } catch (const Exception&) {
        // The list is only read from here on; the pattern is still wanted.
    }

    const WString id = model->getValue("HSPSel");
    Property& record = styleRecord(*hspSettings, id);
    if (id == noStyle || !record.isValid())
        return;
    if (!(File(source) == File(record.get("opsfile").getValue().operator WString())) &&
        !isInPatternFolder(host, source))
        return;
    Property pattern = record;
    localizeLabel(pattern, library);
    const bool monochrome = !model->isAllowed("HSP-Color", "On");
    createOPSFile(host, pattern, monochrome, source);
}

// ---- Transitions ---------------------------------------------------------------------------

// "OverlayImage" belongs to the pattern only while it is "HSP": switching the pattern off
// clears it then and never touches a form overlay the user chose.
void EffectPlugin::sendHSPChoiceTransitions(const WString& value) {
    SmartPtr<State::Transition> transition = newTransition();
    if (value == noStyle) {
        transition->add("HSP", Value(noStyle));
        transition->add("HSPStatus", Value("Disabled"));
        if (getUIHost().getModel()->getValue("OverlayImage") == Value("HSP"))
            addOvlTakeBackTransitions(*transition);
        transition->add("HSPSel", Value(noStyle));
    } else {
        transition->add("HSP", Value("HSP"));
        transition->add("HSPStatus", Value("Enabled"));
        transition->add("HSPSel", Value(value));
    }
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendHSPEditedTransitions(const WString& value) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("HSP", Value("HSP"));
    transition->add("HSPSel", Value(value));
    transition->add("HSPStatus", Value("Enabled"));
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendHSPOffTransitions() {
    getUIHost().sendTransition(makeHSPOffTransition(), false, true);
}

// Runs inside the model's notification, so the reset waits for it to end.
void EffectPlugin::postHSPResetTransitions() {
    getUIHost().postTransition(makeHSPOffTransition());
}

SmartPtr<State::Transition> EffectPlugin::makeHSPOffTransition() {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("HSP", Value(noStyle));
    transition->add("HSPSel", Value(noStyle));
    transition->add("HSPStatus", Value("Disabled"));
    if (getUIHost().getModel()->getValue("OverlayImage") == Value("HSP"))
        addOvlTakeBackTransitions(*transition);
    return transition;
}

void EffectPlugin::sendHSPLayeringTransitions(bool checked) {
    sendSetting("HSPLayering", checked ? L"Overlay" : L"Underlay");
}

void EffectPlugin::sendHSPTransitions() {
    SmartPtr<State::Transition> transition = newTransition();
    const Property& record = chosenStyle(hspCombo, hspSettings);
    if (!record.isValid()) {
        transition->add("HSP", Value(noStyle));
        transition->add("HSPSel", Value(noStyle));
        transition->add("HSPStatus", Value("Disabled"));
    } else {
        const bool over = hspLayeringCheck && hspLayeringCheck->isChecked();
        transition->add("OverlayImage", Value("HSP"));
        transition->add("OverlayLayering", Value(over ? "Overlay" : "Underlay"));
        transition->add("OverlayOccurance", Value(noStyle));
        transition->add("OverlaySourceFileName", record.get("opsfile").getValue());
        transition->add("HSP", Value("HSP"));
        transition->add("HSPSel", record.get("value").getValue());
        transition->add("HSPStatus", Value("Enabled"));
    }
    getUIHost().sendTransition(transition, false, true);
}

} // namespace Zelk::XUL
