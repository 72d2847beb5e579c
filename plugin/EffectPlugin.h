#pragma once

#include "plugin/DlgSettings.h"
#include "zelk/Dom/INode.h"
#include "zelk/EventArg.h"
#include "zelk/Host.h"
#include "zelk/MFPStatus.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/PreAcceptPanel.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/driver/CommonLeftBox.h"
#include "zelk/driver/FeatureLeftBox.h"
#include "zelk/driver/ImportExportEventArg.h"
#include "zelk/driver/ModelEnableChange.h"
#include "zelk/driver/ModelSelectionChange.h"
#include "zelk/driver/OverlayList.h"
#include "zelk/driver/PTPlugin.h"
#include "zelk/driver/UIHost.h"
#include "zelk/driver/UIPlugin.h"

namespace Zelk::XUL {

// What the security-pattern editor reports once it has closed: whether OK saved the style,
// whether a new style replaced one of the same name, and the saved style's label and value.
struct HSPEditorOutcome {
    bool accepted = false;
    bool overwrite = false;
    WString styleName;
    WString styleValue;
};

// The Effect tab plug-in: watermarks, form overlays, the hidden security pattern and the
// image effects of a print job, and the Print Ticket mapping of those settings. The host
// makes it through createPlugin, holds it from then on and destroys it through its last
// reference; the plug-in never deletes itself and keeps no global state.
//
// The tab changes the job only through transitions sent to the host's settings model, and
// follows the model through its selection and enable notifications.
class EffectPlugin : public UIPlugin, public PTPlugin {
public:
    EffectPlugin(Host& host, const String& name, const PropertyManager& properties,
                 SmartPtr<Services::Library> library);
    ~EffectPlugin() override;

    // Nothing to do at either step.
    void create() override;
    void initialise() override;
    // In "DocProp" and "PDC" adds the tab page and sets the tab up once the GUI is ready; in
    // "PrePrint" only keeps the GUI. Does nothing in any other mode, or when the host has
    // the plug-in disabled outside "PDC".
    void configureUI(SmartPtr<GUI> gui) override;
    // Always false: the plug-in wants no GUI of its own.
    bool rootlessActivation() override;

    SmartPtr<Dom::INode> getSchema() override;
    // A ticket with the root "psk:PrintTicket". "MultipleOverlayImage" travels as
    // "OverlayImage"; `settings` holds its own value again afterwards, also when the
    // conversion throws.
    SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level) override;
    // An "OverlayImage" whose source names several files ("$" in "OverlaySourceFileName")
    // comes back as "MultipleOverlayImage".
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) override;

    // Before the settings are accepted: a job that creates an overlay and has no name for it
    // yet gets one registered in the overlay index, or the accept is refused.
    void onPreAccept(SmartPtr<PreAcceptPanel> panel);

private:
    // The tab as a whole: ready, help, profile import, restore all defaults
    void onGUIReady(SmartPtr<GUI> gui);
    // Opens the plug-in's help only while the Effect page is shown.
    void onHelp(EventArg<TabPanel> event);
    void onImportProfile(ImportExportEventArg event);
    // Only marks the multiple-overlay editor to start from its defaults next time.
    void restoreAllDefaults(EventArg<Button> event);

    // Watermark group: combo box, buttons, first-page check box, model notifications
    void onWMChange(EventArg<ComboBox> event);
    void onAddWM(EventArg<Button> event);
    void onEditWM(EventArg<Button> event);
    void onDeleteWM(EventArg<Button> event);
    void onOkWMDelete(SubDialogEventArg& event);
    void onWMFirstPage(EventArg<Toggle> event);
    void WMSelectionChange(ModelSelectionChange& change);
    void DisableWM(ModelEnableChange& change);
    void FirstPageSelectionChange(ModelSelectionChange& change);
    // Selects `id` and follows it with Edit, Delete, the first-page box and the model
    // properties; an id the combo box lacks posts the reset.
    void showWMChoice(const WString& id);
    void showWMModelChoice();
    void updateWMAddButton();
    // After a failure that may have come once the editor saved: the list as the file holds
    // it, in a fresh combo box.
    void showSavedWMList();
    // Edit, Delete and the first-page box act on a chosen watermark only.
    void setWMEntryControls(bool chosen);
    // The chosen record's look, in the model properties the host prints the watermark from.
    void writeWMModelProperties(const WString& id, const WString& shownText);

    // Overlay group: combo box, Details, Delete, layering and per-page boxes
    void onOvlChange(EventArg<ComboBox> event);
    void onOvlDetails(EventArg<Button> event);
    void onOvlDelete(EventArg<Button> event);
    // Acts only on a stored overlay, and takes out of the index only the entry that still
    // has both the item's display name and its file name.
    void onOkOvlDelete(SubDialogEventArg& event);
    void onOvlOverlay(EventArg<Toggle> event);
    void onOvlPerPage(EventArg<Toggle> event);
    // The multiple-overlay editor on the current choice; it sends its own transitions.
    void runMultiOverlayEditor();
    // After "Multiple" was chosen and its editor cancelled: the choice `before` it, again.
    void restoreOvlChoiceAfterCancel(const WString& before);
    // Overlay group: model notifications and the source check
    void OvlSelectionChange(ModelSelectionChange& change);
    void OvlOccuranceSelectionChange(ModelSelectionChange& change);
    void OvlLayeringSelectionChange(ModelSelectionChange& change);
    // For both "OverlayImage" and "OverlayStatus"; nothing selected counts as "None".
    void DisableOvl(ModelEnableChange& change);
    // Repairs "OverlaySourceFileName" from the overlay folder, or empties it when no file
    // is left. A recorded file that exists stays; a missing one is looked for only under
    // its plain file name right inside the folder.
    void validateOvlSourceFile(WString selection);
    void makeOvlValid();
    // Details, Delete and the two boxes for "None", "Multiple" or a stored overlay.
    void setOvlSelectionControls(const WString& selection);
    void showModelBoxes(Model& model);

    // Overlay creation by printing
    void popupOvlPrintDlg(SmartPtr<GUI> gui);
    void onPrintJobOverlay(ModelSelectionChange& change);
    void onOvlOverwrite(SubDialogEventArg& event);
    void onCancelOvlOverwrite(SubDialogEventArg& event);
    // True when the new overlay's name was registered and its file sent. False, with the
    // index as it was, when the index is full, no name was given, the user kept the existing
    // overlay, or the folder or the index cannot be made, read or saved.
    bool sendOverlayCreateTransitions();
    // Loads the index; false, with the reason told or the full page shown, when it cannot be
    // read or has no room for one more overlay.
    bool loadIndexWithRoom(OverlayList& index);
    // The name given for the new overlay, trimmed; empty when none is left.
    WString givenOverlayName();
    bool confirmOverlayOverwrite();

    // Security-pattern group: combo box, buttons, layering box, model notifications
    void onHSPChange(EventArg<ComboBox> event);
    void onAddHSP(EventArg<Button> event);
    void onEditHSP(EventArg<Button> event);
    void onDeleteHSP(EventArg<Button> event);
    // Keeps the confirmation open when the list cannot be saved; the list is then unchanged.
    void onOkHSPDelete(SubDialogEventArg& event);
    void onHSPOverlay(EventArg<Toggle> event);
    void HSPSelectionChange(ModelSelectionChange& change);
    void HSPStatus(ModelEnableChange& change);
    void HSPLayeringSelectionChange(ModelSelectionChange& change);
    // Runs the editor on the style shown as `label` (a new style for an empty label) and
    // returns when it has closed.
    HSPEditorOutcome runHSPEditor(const WString& label);
    // Edit, Delete and the layering box act on a chosen style only.
    void setHSPEntryControls(bool chosen);
    void showHSPEntryControls();

    // Security-pattern group: whether the printer offers the pattern at all
    void DisableHSP(ModelEnableChange& change);
    // False for an empty status.
    bool validSNMP(SmartPtr<MFPStatus> status);
    void hideHSPGroup();
    void disableHSPGroup();
    void enableHSPGroup();

    // Security-pattern group: the pattern data file, before the accept and without the tab
    // Writes the file from a copy of the record whose label is translated, then keeps its
    // path in the record's "opsfile" and saves the list. False, with the record and the list
    // as they were, when the file or the list cannot be written.
    bool writeOPSFileSettings(Property& record);
    // Refuses the accept when the chosen style's file or the list cannot be written.
    void onPreAcceptHSP(SmartPtr<PreAcceptPanel> panel);
    // Rewrites a missing pattern file where the job expects it, but only at the path the
    // chosen style records or directly inside the pattern folder.
    void onPreRunHSP();

    // Image effects: the three check boxes
    void OnClickRotate180(EventArg<Toggle> event);
    void OnClickNegativeImage(EventArg<Toggle> event);
    void OnClickMirrorImage(EventArg<Toggle> event);
    // Image effects: model notifications. An empty value changes nothing; any value other
    // than "None" checks the box.
    void Rotate180SelectionChange(ModelSelectionChange& change);
    void NegativeSelectionChange(ModelSelectionChange& change);
    void MirrorSelectionChange(ModelSelectionChange& change);
    // A disabled negative image leaves the box unchecked and greyed; a disabled mirror image
    // hides its box and keeps its checked state.
    void DisableNegativeImage(ModelEnableChange& change);
    void DisableMirrorImage(ModelEnableChange& change);

    // Set-up of the tab, in the order onGUIReady runs it. Each group that shows a list has one
    // function that loads it, which both its set-up and the profile import call.
    void setupWM();
    // A fresh watermark list from the user folder, shown in the combo box.
    void loadWMList();
    void setupOverlay();
    // Fills the combo box from the overlay index: only entries whose file is in the folder.
    // An index that cannot be read or saved lists no stored overlay.
    void updateOverlayList();
    // Shows "Multiple" only while a stored overlay is listed.
    void updateOvlControls();
    // The model's overlay, read before the combo box was refilled after a profile import, so
    // that nothing between the refill and the selection needs memory.
    void showOvlModelChoice(const WString& value);
    void setupHSP();
    // A fresh style list from the user folder, shown in the combo box.
    void loadHSPList();
    void connectModelNotifications(Model& model);
    void connectTabPanel();
    void setupImageEffects();
    void connectRestoreDefaults();

    // Transitions
    // The current watermark and overlay choices once more, for the lists a profile brought.
    void sendProfileTransitions();
    enum class Notify { changes, everySetting };
    void sendWMTransitions(const WString& id, Notify notify);
    void postWMResetTransitions();
    void sendFirstPageTransitions(bool checked);
    void sendOvlChoiceTransitions(const WString& fileName, const WString& path);
    void sendOvlMultipleTransitions();
    void sendOvlResetTransitions();
    void postOvlResetTransitions();
    // The reset of a value the combo box cannot show; `keep` leaves "OverlayImage" alone.
    enum class OvlImage { reset, keep };
    void postOvlUnknownValueTransitions(OvlImage image);
    void sendOvlLayeringTransitions(bool checked);
    void sendOvlOccuranceTransitions(bool checked);
    void sendOvlNameTransitions(const WString& displayName);
    void sendOvlSourceTransitions(const String& source);
    void sendOvlDestNotCreatedTransitions();
    void sendOvlDestTransitions(const WString& path);
    void sendOvlNameDeclinedTransitions();
    // "OverlayDestFileName" is emptied for a job that creates no overlay; otherwise the
    // transition is empty.
    enum class CreatesOverlay { no, yes };
    void sendPreAcceptOvlTransitions(CreatesOverlay job);
    void sendOvlCreateOffTransitions();
    // What the job's overlay becomes when the security pattern gives it up.
    void addOvlTakeBackTransitions(State::Transition& transition);

    // The user's choice of an entry: a style id, or "None" for no pattern.
    void sendHSPChoiceTransitions(const WString& value);
    // A style that the editor saved.
    void sendHSPEditedTransitions(const WString& value);
    // No pattern any more: a deleted style, or (posted) a value that no entry holds.
    void sendHSPOffTransitions();
    void postHSPResetTransitions();
    SmartPtr<State::Transition> makeHSPOffTransition();
    void sendHSPLayeringTransitions(bool checked);
    // The chosen style as the overlay "HSP" with its pattern file; the no-style settings when
    // the group is hidden, disabled or at entry 0, or the style has no record.
    void sendHSPTransitions();
    void sendRotate180Transitions(bool checked);
    void sendNegativeImageTransitions(bool checked);
    void sendMirrorTransitions(bool checked);
    void sendSetting(const char* setting, const wchar_t* value);

    UIHost& getUIHost();
    // A list over `fileName` in the user folder, made from `defaultUrl` when the file is
    // missing. Throws std::bad_alloc when the framework heap refuses the list or a part of
    // it; the user's file is then left as it was.
    SmartPtr<DlgSettings> createSettingsList(const char* fileName, const wchar_t* defaultUrl);
    // The delete confirmation of every group, with `onConfirmed` run on its OK; nothing when the
    // page cannot be opened.
    void askDeleteConfirmation(void (EffectPlugin::*onConfirmed)(SubDialogEventArg&));

    SmartPtr<ComboBox> hspCombo;
    SmartPtr<Button> hspAddButton;
    SmartPtr<Button> hspEditButton;
    SmartPtr<Button> hspDeleteButton;
    SmartPtr<CheckBox> hspLayeringCheck;
    SmartPtr<ComboBox> wmCombo;
    SmartPtr<Button> wmAddButton;
    SmartPtr<Button> wmEditButton;
    SmartPtr<Button> wmDeleteButton;
    SmartPtr<CheckBox> wmFirstPageCheck;
    SmartPtr<ComboBox> ovlCombo;
    SmartPtr<Button> ovlDetailsButton;
    SmartPtr<Button> ovlDeleteButton;
    SmartPtr<CheckBox> ovlLayeringCheck;
    SmartPtr<CheckBox> ovlPerPageCheck;
    bool ovlOverwriteConfirmed = false;
    bool restoreDefaultsPending = false;
    SmartPtr<CheckBox> rotate180Check;
    SmartPtr<CheckBox> negativeCheck;
    SmartPtr<CheckBox> mirrorCheck;
    SmartPtr<GUI> tabGui;
    SmartPtr<DlgSettings> wmSettings;
    SmartPtr<DlgSettings> hspSettings;
    CommonLeftBox commonLeftBox;
    FeatureLeftBox featureLeftBox;
};

} // namespace Zelk::XUL
