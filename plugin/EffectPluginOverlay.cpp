// The overlay group of the tab: the stored form overlays of the overlay folder with
// "None" and "Multiple", Details and Delete, the layering and per-page boxes, the model's
// notifications with the check of the overlay source files, and the registration of a new
// overlay that a print job creates.
//
// Sections:
//   Set-up and the list
//   User actions
//   Model notifications
//   Source check
//   Overlay creation by printing
//   Transitions

#include "plugin/EffectPlugin.h"

#include "common/Controls.h"
#include "common/Conversions.h"
#include "common/DialogPage.h"
#include "common/Failures.h"
#include "common/OverlaySource.h"
#include "common/Transitions.h"
#include "dialogs/multioverlay/MultiOverlayDlg.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/KeyError.h"
#include "zelk/XUL/Label.h"
#include "zelk/driver/DriverServices.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/OverlayList.h"
#include "zelk/driver/OverlayNameScope.h"

#include <new>
#include <optional>
#include <utility>

namespace Zelk::XUL {

namespace {

const wchar_t* const ovlComboId = L"cmb_EffOverlay";
const wchar_t* const ovlLabelId = L"lbl_Ovl";
const wchar_t* const overwriteUrl = L"chrome://base/content/dlg_overwrite.xul";
const wchar_t* const overlayFullUrl = L"chrome://effect/content/dlg_overlayfull.xul";
const wchar_t* const noneValue = L"None";
const wchar_t* const multipleValue = L"Multiple";
// "None" and "Multiple" come from the page; stored overlays follow them.
constexpr int fixedItems = 2;
constexpr int multipleItem = 1;

bool isOverlayJob(Model& model) {
    return model.getValue("PrintJob") == Value("Overlay");
}

bool hasOverlayName(Model& model) {
    return !WString(model.getValue("OverlayImageName")).empty();
}

// A file name from the index or the combo box names a stored overlay only when it stays
// inside the folder and a regular file is there.
bool isStoredOverlayFile(const File& folder, const WString& fileName) {
    if (!isPlainFileName(fileName))
        return false;
    const File file = folder / fileName;
    return file.exists() && !file.isDirectory();
}

bool hasEntry(const OverlayList& index, const WString& displayName, const WString& fileName) {
    for (const OverlayList::Entry& entry : index) {
        if (entry.displayName == displayName && entry.fileName == fileName)
            return true;
    }
    return false;
}

// The entries whose files are in the folder, in index order. An index that cannot be read
// or saved gives none; the reason goes to `failure`. A refusal of memory gives nothing at
// all, so that the caller keeps the list it shows.
std::optional<Vector<DefaultListItem>> readStoredOverlays(const File& folder, String& failure) {
    Vector<DefaultListItem> listed;
    try {
        OverlayList index(folder, false);
        index.load();
        failure = index.getLoadError();
        index.update();
        index.save();
        for (const OverlayList::Entry& entry : index) {
            if (isStoredOverlayFile(folder, entry.fileName))
                listed.push_back(DefaultListItem(entry.displayName, entry.fileName));
        }
    } catch (const Exception& error) {
        listed.clear();
        failure = String(error.what());
    } catch (const std::bad_alloc&) {
        failure = "out of memory while reading the overlay index";
        return std::nullopt;
    }
    return listed;
}

} // namespace

// ---- Set-up and the list ---------------------------------------------------------------------

// Details, Delete and the boxes keep the state the page gives them until the model's first
// notification sets them; only "Multiple" follows the list here.
void EffectPlugin::setupOverlay() {
    ovlCombo = findControl<ComboBox>(tabGui, ovlComboId);
    ovlDetailsButton = findControl<Button>(tabGui, L"but_EffDet");
    ovlDeleteButton = findControl<Button>(tabGui, L"btn_OvlDel");
    ovlLayeringCheck = findControl<CheckBox>(tabGui, L"ePTKWJobOverlayImage_Layering");
    ovlPerPageCheck = findControl<CheckBox>(tabGui, L"ePTKWJobOverlayImage_PrintPerPage");
    sendOvlDestNotCreatedTransitions();
    updateOverlayList();
    if (ovlLayeringCheck)
        ovlLayeringCheck->getToggleSignal().connect(this, &EffectPlugin::onOvlOverlay);
    if (ovlPerPageCheck)
        ovlPerPageCheck->getToggleSignal().connect(this, &EffectPlugin::onOvlPerPage);
    if (ovlDetailsButton)
        ovlDetailsButton->getClickSignal().connect(this, &EffectPlugin::onOvlDetails);
    if (ovlDeleteButton)
        ovlDeleteButton->getClickSignal().connect(this, &EffectPlugin::onOvlDelete);
    if (ovlCombo)
        ovlCombo->getSelectSignal().connect(this, &EffectPlugin::onOvlChange);
    ovlOverwriteConfirmed = false;
    updateOvlControls();
}

// The index is cleaned first (an entry it cannot hold is dropped from the file), but an
// entry whose overlay is missing stays in it: its job may not have written the file yet.
// Nothing is selected here; the model's next "OverlaySel" notification selects.
// The combo box takes the new entries whole or keeps the ones it had.
void EffectPlugin::updateOverlayList() {
    const File folder(getOverlayFolder(getUIHost()));
    String failure;
    std::optional<Vector<DefaultListItem>> stored = readStoredOverlays(folder, failure);
    reportFailure(tabGui, failure);
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items || !stored)
        return;
    items->replaceAfter(fixedItems, std::move(*stored));
}

// A profile that leaves "OverlaySel" as it was brings no notification, so the refilled combo
// box shows the model's overlay `value` here; one that the new list lacks is reset as a
// notification would reset it. A disabled group keeps showing "None".
void EffectPlugin::showOvlModelChoice(const WString& value) {
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items || !ovlCombo->isEnabled())
        return;
    const int index = items->findValue(value);
    if (index < 0) {
        const bool pattern = String(getUIHost().getModel()->getValue("OverlayImage")) == "HSP";
        postOvlUnknownValueTransitions(pattern ? OvlImage::keep : OvlImage::reset);
        return;
    }
    if (value == multipleValue && items->getCount() <= fixedItems) {
        makeOvlValid();
        return;
    }
    items->select(index);
    setOvlSelectionControls(value);
    if (value != noneValue)
        showModelBoxes(*getUIHost().getModel());
}

void EffectPlugin::updateOvlControls() {
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items)
        return;
    if (items->getCount() > fixedItems) {
        if (items->getItem(multipleItem).isHidden())
            items->setItemHidden(multipleItem, false);
        return;
    }
    if (ovlDetailsButton)
        ovlDetailsButton->disable();
    if (ovlDeleteButton)
        ovlDeleteButton->disable();
    items->setItemHidden(multipleItem, true);
}

// ---- User actions ----------------------------------------------------------------------------

// A stored overlay whose file has gone since the list was built resets the choice; the
// model's answer then selects "None".
void EffectPlugin::onOvlChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> items = listDataOf(event.getSender());
    if (!items)
        return;
    const WString value = items->getItem(event.getIndex()).getValue();
    if (value == noneValue) {
        sendOvlResetTransitions();
        return;
    }
    if (value == multipleValue) {
        const WString before = getUIHost().getModel()->getValue("OverlaySel");
        sendOvlMultipleTransitions();
        runMultiOverlayEditor();
        restoreDefaultsPending = false;
        restoreOvlChoiceAfterCancel(before);
        return;
    }
    const File folder(getOverlayFolder(getUIHost()));
    if (!isStoredOverlayFile(folder, value)) {
        sendOvlResetTransitions();
        return;
    }
    sendOvlChoiceTransitions(value, folder / value);
}

// The editor sends the settings itself; the tab only shows "Multiple" when it was chosen.
void EffectPlugin::onOvlDetails(EventArg<Button>) {
    runMultiOverlayEditor();
    restoreDefaultsPending = false;
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items)
        return;
    if (WString(getUIHost().getModel()->getValue("OverlayImage")) == L"MultipleOverlayImage")
        items->select(multipleItem);
}

// Cancelling the confirmation changes nothing.
void EffectPlugin::onOvlDelete(EventArg<Button>) {
    askDeleteConfirmation(&EffectPlugin::onOkOvlDelete);
}

// An entry that another window renamed or gave another file since the list was built is
// left in the index. An index that cannot be read or saved keeps the list and the
// confirmation open.
void EffectPlugin::onOkOvlDelete(SubDialogEventArg& event) {
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items || items->getSelectedIndex() < fixedItems)
        return;
    const int index = items->getSelectedIndex();
    const WString displayName = items->getSelectedItem().getLabel();
    const WString fileName = items->getSelectedItem().getValue();
    try {
        OverlayList overlays(File(getOverlayFolder(getUIHost())), false);
        overlays.load();
        if (!overlays.getLoadError().empty())
            throw FileError(overlays.getLoadError().c_str());
        if (hasEntry(overlays, displayName, fileName)) {
            overlays.remove(displayName);
            overlays.save();
        }
    } catch (const Exception& error) {
        reportFailure(tabGui, String(error.what()));
        event.veto();
        return;
    } catch (const std::bad_alloc& error) {
        reportFailure(tabGui, describeFailure(error));
        event.veto();
        return;
    }
    items->select(0);
    items->removeItem(index);
    updateOvlControls();
    sendOvlResetTransitions();
}

void EffectPlugin::onOvlOverlay(EventArg<Toggle> event) {
    sendOvlLayeringTransitions(event.getSource()->isChecked());
}

void EffectPlugin::onOvlPerPage(EventArg<Toggle> event) {
    sendOvlOccuranceTransitions(event.getSource()->isChecked());
}

// An editor cancelled over a stored set sends nothing, which left "Multiple" chosen over the
// single overlay the job still printed, its source emptied by the check of the new choice. The
// choice made before "Multiple" goes back, or no overlay when that overlay has gone; an
// overlay that the security pattern holds is the pattern's to give back.
void EffectPlugin::restoreOvlChoiceAfterCancel(const WString& before) {
    SmartPtr<Model> model = getUIHost().getModel();
    const Value image = model->getValue("OverlayImage");
    if (!(model->getValue("OverlaySel") == Value(multipleValue)) ||
        image == Value("MultipleOverlayImage") || image == Value("HSP"))
        return;
    const File folder(getOverlayFolder(getUIHost()));
    if (before != noneValue && before != multipleValue && isStoredOverlayFile(folder, before))
        sendOvlChoiceTransitions(before, folder / before);
    else
        sendOvlResetTransitions();
}

// The editor sends its own transitions; it takes the pending restore of the defaults, which
// the callers then clear whatever the user did.
void EffectPlugin::runMultiOverlayEditor() {
    MultiOverlayDlg editor(&getUIHost(), tabGui, restoreDefaultsPending,
                           getOverlayFolder(getUIHost()));
}

// ---- Model notifications ---------------------------------------------------------------------

namespace {

// Selects the item of the model's "OverlaySel" when the list holds it; otherwise the
// selection stays as it is.
void showModelSelection(const SmartPtr<DefaultListData>& items, const Value& selection) {
    if (!items)
        return;
    const int index = items->findValue(WString(selection));
    if (index >= 0)
        items->select(index);
}

} // namespace

// A value that the combo box cannot show (an overlay whose file was missing when the list
// was built, a profile naming another folder's overlay) resets the overlay choice, but a
// security pattern that uses the overlay keeps it.
void EffectPlugin::OvlSelectionChange(ModelSelectionChange& change) {
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!items)
        return;
    const WString value = change.getValue();
    try {
        items->selectValue(value);
    } catch (const KeyError&) {
        const bool pattern = String(getUIHost().getModel()->getValue("OverlayImage")) == "HSP";
        postOvlUnknownValueTransitions(pattern ? OvlImage::keep : OvlImage::reset);
        return;
    }
    if (value == multipleValue && items->getCount() <= fixedItems) {
        makeOvlValid();
        return;
    }
    const WString displayName = items->getSelectedItem().getLabel();
    // A disabled group keeps showing "None" with its buttons and boxes off, whatever a profile
    // or a ticket chose meanwhile; enabled again, it shows the model's choice.
    if (ovlCombo && !ovlCombo->isEnabled()) {
        items->select(0);
        setOvlSelectionControls(noneValue);
    } else {
        setOvlSelectionControls(value);
    }
    if (value != noneValue)
        validateOvlSourceFile(value);
    sendOvlNameTransitions(displayName);
}

void EffectPlugin::OvlOccuranceSelectionChange(ModelSelectionChange& change) {
    if (ovlPerPageCheck)
        ovlPerPageCheck->setChecked(change.getValue() == Value("PerPage"));
}

void EffectPlugin::OvlLayeringSelectionChange(ModelSelectionChange& change) {
    if (ovlLayeringCheck)
        ovlLayeringCheck->setChecked(change.getValue() == Value("Overlay"));
}

// Only the flag counts, whichever option the notification names. A disabled feature shows
// "None" so that the combo box never offers a choice the model refuses. Enabled again, it
// shows the model's choice once more: the model kept it, and a combo box left at "None" would
// hide the overlay that the job prints, while choosing it again would change no setting and
// so bring no notification to enable its controls.
void EffectPlugin::DisableOvl(ModelEnableChange& change) {
    SmartPtr<Label> label = findControl<Label>(tabGui, ovlLabelId);
    SmartPtr<DefaultListData> items = listDataOf(ovlCombo);
    if (!change.isEnabled()) {
        if (items)
            items->select(0);
        if (label)
            label->disable();
        if (ovlCombo)
            ovlCombo->disable();
        setOvlSelectionControls(noneValue);
        return;
    }
    if (label)
        label->enable();
    if (ovlCombo)
        ovlCombo->enable();
    showModelSelection(items, getUIHost().getModel()->getValue("OverlaySel"));
    const bool chosen = items && items->getSelectedIndex() >= 0;
    const WString selection = chosen ? items->getSelectedItem().getValue() : WString(noneValue);
    if (selection == multipleValue && items->getCount() <= fixedItems) {
        makeOvlValid();
        return;
    }
    setOvlSelectionControls(selection);
    if (selection != noneValue)
        showModelBoxes(*getUIHost().getModel());
}

// The disable cleared the boxes; the model kept its layering and occurrence.
void EffectPlugin::showModelBoxes(Model& model) {
    if (ovlLayeringCheck)
        ovlLayeringCheck->setChecked(model.getValue("OverlayLayering") == Value("Overlay"));
    if (ovlPerPageCheck)
        ovlPerPageCheck->setChecked(model.getValue("OverlayOccurance") == Value("PerPage"));
}

void EffectPlugin::makeOvlValid() {
    postOvlResetTransitions();
}

// Details opens the editor for "Multiple" and for a stored overlay alike; Delete acts on a
// stored overlay only. The boxes say nothing without an overlay, so they are cleared.
void EffectPlugin::setOvlSelectionControls(const WString& selection) {
    const bool none = selection == noneValue;
    const bool stored = !none && selection != multipleValue;
    if (ovlDetailsButton)
        ovlDetailsButton->setEnabled(!none);
    if (ovlDeleteButton)
        ovlDeleteButton->setEnabled(stored);
    for (CheckBox* box : {ovlLayeringCheck.get(), ovlPerPageCheck.get()}) {
        if (!box)
            continue;
        if (none)
            box->setChecked(false);
        box->setEnabled(!none);
    }
}

// ---- Source check ----------------------------------------------------------------------------

// The setting is handled as UTF-8, the framework's narrow text, so a path outside ASCII
// comes back as it went in.
void EffectPlugin::validateOvlSourceFile(WString selection) {
    const String source = getUIHost().getModel()->getValue("OverlaySourceFileName");
    if (source.empty())
        return;
    const String folder = File(getOverlayFolder(getUIHost())).getNarrowPath();
    const OverlaySourceForm form =
        selection == multipleValue ? OverlaySourceForm::multiple : OverlaySourceForm::single;
    const OverlaySourceRepair repair = repairOverlaySource(source, folder, form);
    if (repair.outcome == OverlaySourceRepair::Outcome::inPlace)
        return;
    sendOvlSourceTransitions(repair.source);
}

// ---- Overlay creation by printing ------------------------------------------------------------

// A job that is not an overlay job, or one that already has its name, goes on as it is.
void EffectPlugin::popupOvlPrintDlg(SmartPtr<GUI>) {
    SmartPtr<Model> model = getUIHost().getModel();
    if (!isOverlayJob(*model) || hasOverlayName(*model))
        return;
    if (!sendOverlayCreateTransitions())
        model->getProperties()["CancelJob"] = Value(true);
}

void EffectPlugin::onPreAccept(SmartPtr<PreAcceptPanel> panel) {
    SmartPtr<Model> model = getUIHost().getModel();
    if (!isOverlayJob(*model)) {
        sendPreAcceptOvlTransitions(CreatesOverlay::no);
        return;
    }
    if (!hasOverlayName(*model) && !sendOverlayCreateTransitions())
        panel->cancel();
    sendPreAcceptOvlTransitions(CreatesOverlay::yes);
}

// The trigger is set back whatever the step gave, so that the next "On" starts it again.
void EffectPlugin::onPrintJobOverlay(ModelSelectionChange& change) {
    if (!isOverlayJob(*getUIHost().getModel()) || !(change.getValue() == Value("On")))
        return;
    sendOverlayCreateTransitions();
    sendOvlCreateOffTransitions();
}

void EffectPlugin::onOvlOverwrite(SubDialogEventArg&) {
    ovlOverwriteConfirmed = true;
}

// The name is taken back, so the next attempt asks for one again.
void EffectPlugin::onCancelOvlOverwrite(SubDialogEventArg&) {
    sendOvlNameDeclinedTransitions();
}

// The index is checked for room before the name is asked, and the entry is made before the
// job writes its file: a job cancelled later leaves an entry that counts toward the limit
// but is not listed until its file exists. The index is read again once the name is given:
// another job may have registered an overlay while the user typed, and an index read before
// would drop that entry and could hand its file to this one.
bool EffectPlugin::sendOverlayCreateTransitions() {
    try {
        sendOvlDestNotCreatedTransitions();
        const File folder(getOverlayFolder(getUIHost()));
        if (!folder.isDirectory() && !folder.makeDirectory()) {
            reportFailure(tabGui,
                          "cannot create the overlay folder \"" + folder.getNarrowPath() + "\"");
            return false;
        }
        OverlayList asked(folder, false);
        if (!loadIndexWithRoom(asked))
            return false;
        OverlayNameScope nameStep(getUIHost(), tabGui);
        nameStep.start();
        const WString name = givenOverlayName();
        if (name.empty())
            return false;
        OverlayList index(folder, false);
        if (!loadIndexWithRoom(index))
            return false;
        if (index.exists(name) && !confirmOverlayOverwrite())
            return false;
        const WString fileName = index.create(name);
        if (!isPlainFileName(fileName))
            return false;
        index.save();
        sendOvlDestTransitions(folder / fileName);
        return true;
    } catch (const Exception& error) {
        reportFailure(tabGui, String(error.what()));
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Writing a new index over one that cannot be read would hide the overlays it holds; a full
// one shows its page.
bool EffectPlugin::loadIndexWithRoom(OverlayList& index) {
    index.load();
    if (!index.getLoadError().empty()) {
        reportFailure(tabGui, index.getLoadError());
        return false;
    }
    if (index.getCount() < OverlayList::maxEntries)
        return true;
    const DialogPage full = openDialogPage(getHost(), overlayFullUrl);
    if (full)
        full.gui->showModal();
    return false;
}

WString EffectPlugin::givenOverlayName() {
    return trim(getUIHost().getModel()->getValue("OverlayImageName"));
}

// A page that cannot be opened counts as a refusal: nothing is overwritten unasked.
bool EffectPlugin::confirmOverlayOverwrite() {
    ovlOverwriteConfirmed = false;
    const DialogPage question = openDialogPage(getHost(), overwriteUrl);
    if (!question)
        return false;
    question.root->getAcceptSignal().connect(this, &EffectPlugin::onOvlOverwrite);
    question.root->getCancelSignal().connect(this, &EffectPlugin::onCancelOvlOverwrite);
    question.root->show();
    return ovlOverwriteConfirmed;
}

// ---- Transitions -----------------------------------------------------------------------------

void EffectPlugin::sendOvlChoiceTransitions(const WString& fileName, const WString& path) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OverlaySel", Value(fileName));
    transition->add("OverlayStatus", Value("Enabled"));
    transition->add("OverlaySourceFileName", Value(path));
    transition->add("OverlayImage", Value("OverlayImage"));
    getUIHost().sendTransition(transition, false, true);
}

// Sent before the editor runs, so that the editor starts from the model's "Multiple".
void EffectPlugin::sendOvlMultipleTransitions() {
    sendSetting("OverlaySel", multipleValue);
}

void EffectPlugin::sendOvlResetTransitions() {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OverlaySel", Value(noneValue));
    transition->add("OverlayImage", Value("None"));
    transition->add("OverlayStatus", Value("Disabled"));
    getUIHost().sendTransition(transition, false, true);
}

// Runs inside the model's notification, so the reset waits for it to end. Layering,
// occurrence and the source stay as they are.
void EffectPlugin::postOvlResetTransitions() {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OverlayImage", Value("None"));
    transition->add("OverlaySel", Value(noneValue));
    transition->add("MultipleOverlayDetails", Value(""));
    transition->add("OverlayStatus", Value("Disabled"));
    getUIHost().postTransition(transition);
}

void EffectPlugin::postOvlUnknownValueTransitions(OvlImage image) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OverlaySel", Value(noneValue));
    transition->add("MultipleOverlayDetails", Value(""));
    transition->add("OverlayStatus", Value("Disabled"));
    transition->add("OverlayOccurance", Value("None"));
    transition->add("OverlayLayering", Value("Underlay"));
    if (image == OvlImage::reset)
        transition->add("OverlayImage", Value("None"));
    getUIHost().postTransition(transition);
}

// The pattern's accept made the pattern the job's overlay. When the pattern goes, a stored
// overlay that the group still shows chosen becomes the job's overlay again, or the job would
// print none while the tab shows one; otherwise the job has no overlay.
void EffectPlugin::addOvlTakeBackTransitions(State::Transition& transition) {
    const WString selection = getUIHost().getModel()->getValue("OverlaySel");
    const File folder(getOverlayFolder(getUIHost()));
    if (selection == noneValue || selection == multipleValue ||
        !isStoredOverlayFile(folder, selection)) {
        transition.add("OverlayImage", Value(noneValue));
        return;
    }
    transition.add("OverlayImage", Value("OverlayImage"));
    transition.add("OverlaySourceFileName", Value(WString(folder / selection)));
}

void EffectPlugin::sendOvlLayeringTransitions(bool checked) {
    sendSetting("OverlayLayering", checked ? L"Overlay" : L"Underlay");
}

void EffectPlugin::sendOvlOccuranceTransitions(bool checked) {
    sendSetting("OverlayOccurance", checked ? L"PerPage" : L"None");
}

void EffectPlugin::sendOvlNameTransitions(const WString& displayName) {
    sendSetting("OverlayName", displayName.c_str());
}

void EffectPlugin::sendOvlSourceTransitions(const String& source) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OverlaySourceFileName", Value(source));
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendOvlDestNotCreatedTransitions() {
    sendSetting("OvlDestCreated", L"False");
}

void EffectPlugin::sendOvlDestTransitions(const WString& path) {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OvlDestCreated", Value(L"True"));
    transition->add("OverlayDestFileName", Value(path));
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendOvlNameDeclinedTransitions() {
    SmartPtr<State::Transition> transition = newTransition();
    transition->add("OvlDestCreated", Value(L"False"));
    transition->add("OverlayImageName", Value(WString()));
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendPreAcceptOvlTransitions(CreatesOverlay job) {
    SmartPtr<State::Transition> transition = newTransition();
    if (job == CreatesOverlay::no)
        transition->add("OverlayDestFileName", Value(WString()));
    getUIHost().sendTransition(transition, false, true);
}

void EffectPlugin::sendOvlCreateOffTransitions() {
    sendSetting("OverlayImageCreate", L"Off");
}

} // namespace Zelk::XUL
