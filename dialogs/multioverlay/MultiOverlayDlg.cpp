/*
 * Runs the editor in which overlays are put into eight numbered slots: two masters with radio
 * buttons and six with page lists. The constructor does the whole setup: it opens the page,
 * refuses it if a needed control is missing, fills the source list from the tab's overlays,
 * connects the slots, applies the stored details and shows the page. Slot events reach shared
 * rules through handlers that carry the slot number. OK sends the result to the host as one
 * transition; Cancel sends one only to switch an empty "Multiple" choice off.
 */
#include "dialogs/multioverlay/MultiOverlayDlg.h"

#include "common/Controls.h"
#include "common/DialogPage.h"
#include "common/TextChanges.h"
#include "common/Transitions.h"
#include "zelk/BmpImage.h"
#include "zelk/Colour.h"
#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/UIHost.h"

#include <new>

// Sections:
//   Pages, controls and pictures
//   Construction and wiring
//   Thumbnails and the source list
//   OK, Cancel and Help
//   Slots by number

namespace Zelk::XUL {

// ---- Pages, controls and pictures ----------------------------------------------------------

namespace {

constexpr const wchar_t* pageUrl = L"chrome://effect/content/dlg_multipleoverlay.xul";
constexpr const wchar_t* blankBitmapUrl = L"chrome://effect/content/bitmaps/xx02_NOI.bmp";
constexpr const wchar_t* errorBitmapUrl = L"chrome://effect/content/bitmaps/ovl_error.bmp";
constexpr const wchar_t* helpFile = L"chrome://base/locale/help.chm";
constexpr const wchar_t* helpTopic = L"5100";
constexpr const wchar_t* sourceListId = L"lib_MulOvlSource";

// A slot's position is its number less one here and less three in pageListIds, so the order of the
// names decides which control a slot gets.
constexpr const wchar_t* imageIds[OvlDetails::slotCount] = {
    L"img_MulOvl1Image", L"img_MulOvl2Image", L"img_MulOvl3Image", L"img_MulOvl4Image",
    L"img_MulOvl5Image", L"img_MulOvl6Image", L"img_MulOvl7Image", L"img_MulOvl8Image"};
// The page-list boxes of slots 3 to 8.
constexpr const wchar_t* pageListIds[6] = {L"edt_MulOvl3Manual", L"edt_MulOvl4Manual",
                                           L"edt_MulOvl5Manual", L"edt_MulOvl6Manual",
                                           L"edt_MulOvl7Manual", L"edt_MulOvl8Manual"};
// In the same order as the radio button pointers in setupSlots, which are matched to these names
// by index alone.
constexpr const wchar_t* master1RadioIds[] = {L"rad1_All", L"rad1_Even", L"rad1_Odd"};
constexpr const wchar_t* master2RadioIds[] = {L"rad2_Even", L"rad2_Odd"};

// Returns false in every case, so that it can end the condition in `has`. The address in the
// message is spelled out again and has to follow a change of pageUrl.
bool reportMissing(const SmartPtr<GUI>& page, const wchar_t* id) {
    if (SmartPtr<ErrorReporter> reporter = page->getErrorReporter())
        reporter->report("chrome://effect/content/dlg_multipleoverlay.xul lacks the control \"" +
                         toNarrow(id) + "\"; the multiple-overlay editor is not shown");
    return false;
}

template <class Control>
bool has(const SmartPtr<GUI>& page, const wchar_t* id) {
    return findControl<Control>(page, id) || reportMissing(page, id);
}

// The handlers of one slot's controls; the eight rows differ in their number only.
struct SlotHandlers {
    // The handlers receive only the event, not the slot it belongs to, so each slot gets its own
    // instances of the handler templates, with the number built in.
    void (MultiOverlayDlg::*drop)(SmartPtr<DragEventArg>);
    void (MultiOverlayDlg::*popup)(PopupMenuDataEventArg);
};

} // namespace

// ---- Construction and wiring ---------------------------------------------------------------

MultiOverlayDlg::MultiOverlayDlg(UIHost* host, SmartPtr<GUI> tabGui, bool restoreDefaults,
                                 WString overlayFolder)
    : host(host)
    , tabGui(std::move(tabGui))
    , restoreDefaultsPending(restoreDefaults)
    , overlayFolder(std::move(overlayFolder)) {
    // The parameters tabGui and overlayFolder have been moved from by now; the methods called
    // below use the fields. Each early return leaves dialogGui empty and shows nothing.
    if (!this->host)
        return;
    DialogPage page = openDialogPage(*this->host, pageUrl);
    if (!page)
        return;
    dialogGui = page.gui;
    if (!hasEveryControl()) {
        dialogGui = SmartPtr<GUI>();
        return;
    }
    // The order counts from here on: fillSourceList follows sourceList without a test, and the
    // stored details are applied only after setupSlots has made the thumbnails.
    setupDialogButtons(*page.root);
    sourceList = findControl<ListBox>(dialogGui, sourceListId);
    fillSourceList();
    SmartPtr<Services::Library> library = this->host->getLibrary();
    // One blank picture is loaded and shared by the eight thumbnails.
    setupSlots(makeCounted<BmpImage>(WString(L"BlankBitmap"),
                                     library->getResourceLoader()->load(blankBitmapUrl)));
    setupButtons();

    SmartPtr<Model> model = this->host->getModel();
    // Without a model the slots start from an empty text. The defaults come after the stored
    // details, so they have the last word when both apply.
    applyDetails(model ? WString(model->getValue("MultipleOverlayDetails")) : WString());
    if (restoreDefaultsPending) {
        MultiOverlayDlg::restoreDefaults();
        restoreDefaultsPending = false;
    }
    // Comes last, because the user can act as soon as the page is shown, and the controls must be
    // filled and connected by then.
    dialogGui->showModal();
}

MultiOverlayDlg::~MultiOverlayDlg() = default;

// The rules work on every one of these without testing them again, so a page that lacks one
// is refused before anything is connected or shown.
bool MultiOverlayDlg::hasEveryControl() const {
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dialogGui->getRoot());
    if (!root || !root->getOkButton())
        return reportMissing(dialogGui, L"ok");
    // After the first missing control the && chain no longer calls `has`, so a refused page
    // reports one control, not a list. The clear and restore-defaults buttons are not tested here,
    // since setupButtons can do without them.
    bool complete = has<ListBox>(dialogGui, sourceListId) &&
                    has<Button>(dialogGui, L"btn_MulOvlAdd") &&
                    has<Button>(dialogGui, L"btn_MulOvlAddManual");
    for (const wchar_t* id : imageIds)
        complete = complete && has<StaticImage>(dialogGui, id);
    for (const wchar_t* id : master1RadioIds)
        complete = complete && has<RadioButton>(dialogGui, id);
    for (const wchar_t* id : master2RadioIds)
        complete = complete && has<RadioButton>(dialogGui, id);
    for (const wchar_t* id : pageListIds)
        complete = complete && has<TextBox>(dialogGui, id);
    return complete;
}

void MultiOverlayDlg::setupDialogButtons(SubDialog& root) {
    root.getAcceptSignal().connect(this, &MultiOverlayDlg::onOk);
    root.getCancelSignal().connect(this, &MultiOverlayDlg::onCancel);
    root.getHelpSignal().connect(this, &MultiOverlayDlg::onHelp);
    okButton = root.getOkButton();
}

template <int slot>
void MultiOverlayDlg::onDropImage(SmartPtr<DragEventArg> drag) {
    if (drag)
        dropOnSlot(slot, *drag);
}

template <int slot>
void MultiOverlayDlg::onImagePopup(PopupMenuDataEventArg event) {
    choosePopupEntry(slot, event);
}

template <int slot>
void MultiOverlayDlg::onManualTextChange(SmartPtr<TextChangeEventArg> change) {
    if (change)
        applyPageList(*change, slot);
}

void MultiOverlayDlg::setupSlots(SmartPtr<Image> blankImage) {
    static constexpr SlotHandlers handlers[OvlDetails::slotCount] = {
        {&MultiOverlayDlg::onDropImage<1>, &MultiOverlayDlg::onImagePopup<1>},
        {&MultiOverlayDlg::onDropImage<2>, &MultiOverlayDlg::onImagePopup<2>},
        {&MultiOverlayDlg::onDropImage<3>, &MultiOverlayDlg::onImagePopup<3>},
        {&MultiOverlayDlg::onDropImage<4>, &MultiOverlayDlg::onImagePopup<4>},
        {&MultiOverlayDlg::onDropImage<5>, &MultiOverlayDlg::onImagePopup<5>},
        {&MultiOverlayDlg::onDropImage<6>, &MultiOverlayDlg::onImagePopup<6>},
        {&MultiOverlayDlg::onDropImage<7>, &MultiOverlayDlg::onImagePopup<7>},
        {&MultiOverlayDlg::onDropImage<8>, &MultiOverlayDlg::onImagePopup<8>},
    };
    static constexpr void (MultiOverlayDlg::*pageListHandlers[6])(SmartPtr<TextChangeEventArg>) = {
        &MultiOverlayDlg::onManualTextChange<3>, &MultiOverlayDlg::onManualTextChange<4>,
        &MultiOverlayDlg::onManualTextChange<5>, &MultiOverlayDlg::onManualTextChange<6>,
        &MultiOverlayDlg::onManualTextChange<7>, &MultiOverlayDlg::onManualTextChange<8>,
    };
    // Slot 5, for example, takes imageIds[4] and handlers[4], but pageListIds[2] and
    // pageListHandlers[2], as the page lists start at slot 3. The controls found here are used
    // without a test because hasEveryControl has already refused a page that lacks one.
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot) {
        const int row = slot - 1;
        SmartPtr<StaticImage> image = findControl<StaticImage>(dialogGui, imageIds[row]);
        image->getDropSignal().connect(this, handlers[row].drop);
        image->getPopupMenuSignal().connect(this, handlers[row].popup);
        // slotAt returns a reference to the field itself, so this fills master1, master2 or an
        // entry of `manual`.
        slotAt(slot) = makeCounted<OvlThumbnail>(image, blankImage);
        if (slot == 1) {
            SmartPtr<RadioButton>* radios[] = {&rad1All, &rad1Even, &rad1Odd};
            for (int index = 0; index < 3; ++index) {
                *radios[index] = findControl<RadioButton>(dialogGui, master1RadioIds[index]);
                (*radios[index])
                    ->getToggleSignal()
                    .connect(this, &MultiOverlayDlg::onMaster1Toggle);
            }
        } else if (slot == 2) {
            SmartPtr<RadioButton>* radios[] = {&rad2Even, &rad2Odd};
            for (int index = 0; index < 2; ++index) {
                *radios[index] = findControl<RadioButton>(dialogGui, master2RadioIds[index]);
                (*radios[index])
                    ->getToggleSignal()
                    .connect(this, &MultiOverlayDlg::onMaster2Toggle);
            }
        } else {
            SmartPtr<TextBox>& box = pageListBox(slot);
            box = findControl<TextBox>(dialogGui, pageListIds[slot - 3]);
            connectTextChanges(*box, this, pageListHandlers[slot - 3]);
        }
    }
}

void MultiOverlayDlg::setupButtons() {
    addButton = findControl<Button>(dialogGui, L"btn_MulOvlAdd");
    addButton->getClickSignal().connect(this, &MultiOverlayDlg::onAdd);
    addManualButton = findControl<Button>(dialogGui, L"btn_MulOvlAddManual");
    addManualButton->getClickSignal().connect(this, &MultiOverlayDlg::onAddManual);
    // This button and the next are optional: a page without them is still shown, just without the
    // command.
    if (SmartPtr<Button> clear = findControl<Button>(dialogGui, L"but_MulOvlClear"))
        clear->getClickSignal().connect(this, &MultiOverlayDlg::onClear);
    if (SmartPtr<Button> restore = findControl<Button>(dialogGui, L"but_MulOvlRestDef"))
        restore->getClickSignal().connect(this, &MultiOverlayDlg::onRestoreDefaults);
}

// ---- Thumbnails and the source list --------------------------------------------------------

// Only the file name is searched for ".opa", and only a plain name is joined to the folder,
// so neither a folder whose name holds ".opa" nor a name such as "..\x.opa" can point the
// load at a bitmap outside the overlay folder.
SmartPtr<Image> MultiOverlayDlg::loadThumbnail(UIHost& host, const WString& overlayFolder,
                                               const WString& fileName) {
    SmartPtr<Services::Library> library = host.getLibrary();
    if (!library)
        return SmartPtr<Image>();
    SmartPtr<Image> image;
    // "Star.opa" gives "Star.bmp", the name being cut at its first ".opa". A name that is not
    // plain or has no ".opa", and a bitmap that does not load, end at the error picture below.
    const WString::size_type extension = fileName.find(L".opa");
    if (OvlDetails::isPlainFileName(fileName) && extension != WString::npos) {
        const File bitmap = overlayFolder / (fileName.substr(0, extension) + L".bmp");
        image = checkedCast<Image>(library->loadImage(bitmap.getPath()));
    }
    if (!image)
        image = checkedCast<Image>(library->loadImage(errorBitmapUrl));
    return image;
}

// Entries whose file name a record cannot carry are left out: they could be chosen but
// never stored.
void MultiOverlayDlg::fillSourceList() {
    // The entries come from the combo box on the tab, not from the editor's own page. If either
    // list is missing, the source list stays as it is.
    SmartPtr<DefaultListData> overlays =
        listDataOf(findControl<ComboBox>(tabGui, L"cmb_EffOverlay"));
    SmartPtr<DefaultListData> sources = checkedCast<DefaultListData>(sourceList->getListData());
    if (!overlays || !sources)
        return;
    // The first two entries of the tab's list are passed over, so a list of two or fewer adds
    // nothing.
    for (int index = 2; index < overlays->getCount(); ++index) {
        const WString fileName = overlays->getItem(index).getValue();
        if (!OvlDetails::canCarry(fileName))
            continue;
        // An overlay whose own bitmap is missing is still listed with the error picture; it is
        // left out only when that picture is not available either.
        SmartPtr<Image> thumbnail = loadThumbnail(*host, overlayFolder, fileName);
        if (!thumbnail)
            continue;
        DefaultListItem entry(thumbnail, fileName);
        // The thumbnail alone does not tell overlays of one form apart; the tab's name does.
        entry.setLabel(overlays->getItem(index).getLabel());
        entry.setTextColour(Colour(255, 0, 0));
        sources->pushBack(std::move(entry));
    }
}

// ---- OK, Cancel and Help -------------------------------------------------------------------

// Both texts and the transition are made before anything is sent, so that a refused
// allocation sends nothing and keeps the dialog open with the user's slots. What the host
// does with the transition once it has it is the host's.
void MultiOverlayDlg::onOk(SubDialogEventArg& event) {
    WString sources;
    WString details;
    // Only a failed allocation is turned into a veto; any other exception passes on to the caller.
    try {
        sources = makeSourceList();
        details = makeDescription();
    } catch (const std::bad_alloc&) {
        refuseOk(event);
        return;
    }
    if (!sendMulOvlTransitions(sources, details))
        refuseOk(event);
}

void MultiOverlayDlg::refuseOk(SubDialogEventArg& event) {
    // The veto comes first, so it stands even when there is no reporter or the report itself
    // fails.
    event.veto();
    if (SmartPtr<ErrorReporter> reporter = dialogGui->getErrorReporter())
        reporter->report("the multiple-overlay settings could not be sent: out of memory");
}

// A "Multiple" choice that the tab made just before opening the editor has nothing behind
// it when no set is stored: cancelling switches the overlay off again.
void MultiOverlayDlg::onCancel(SubDialogEventArg&) {
    SmartPtr<Model> model = host->getModel();
    if (!model)
        return;
    // The overlay is switched off only when both hold: no stored details and "Multiple" as the
    // current choice. With stored details, or with another overlay selected, cancelling sends
    // nothing.
    const WString details = model->getValue("MultipleOverlayDetails");
    if (!details.empty() || model->getValue("OverlaySel") != Value("Multiple"))
        return;
    sendOverlayOffTransitions();
}

void MultiOverlayDlg::onHelp(SubDialogEventArg&) {
    host->showHelp(helpFile, helpTopic);
}

bool MultiOverlayDlg::sendMulOvlTransitions(const WString& sources, const WString& details) {
    SmartPtr<State::Transition> transition;
    // The five values travel in one transition, so the host is handed the whole set or, after a
    // failed allocation, nothing.
    try {
        transition = newTransition();
        transition->add("OverlaySel", Value("Multiple"));
        transition->add("OverlayStatus", Value("Enabled"));
        transition->add("OverlayImage", Value("MultipleOverlayImage"));
        transition->add("OverlaySourceFileName", Value(sources));
        transition->add("MultipleOverlayDetails", Value(details));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Outside the try, so that a false result means nothing was sent; an exception from the host
    // goes on to the caller.
    host->sendTransition(transition, false, true);
    return true;
}

void MultiOverlayDlg::sendOverlayOffTransitions() {
    SmartPtr<State::Transition> transition = newTransition();
    // The stored details need no clearing here, as onCancel calls this only when they are empty.
    transition->add("OverlaySel", Value(L"None"));
    transition->add("OverlayImage", Value(L"None"));
    transition->add("OverlayStatus", Value(L"Disabled"));
    host->sendTransition(transition, false, true);
}

// ---- Slots by number -----------------------------------------------------------------------

SmartPtr<OvlThumbnail>& MultiOverlayDlg::slotAt(int slot) {
    // Valid numbers are 1 to 8: slot 3 is manual[0] and slot 8 is manual[5]. The caller has to
    // keep to that range, since a number below 1 would become a huge index in the unsigned cast.
    if (slot == 1)
        return master1;
    if (slot == 2)
        return master2;
    return manual[static_cast<std::size_t>(slot - 3)].slot;
}

const SmartPtr<OvlThumbnail>& MultiOverlayDlg::slotAt(int slot) const {
    // The cast saves a second copy of the mapping. Nothing is changed through it, since the other
    // overload only picks a field and the result goes out as const.
    return const_cast<MultiOverlayDlg*>(this)->slotAt(slot);
}

SmartPtr<TextBox>& MultiOverlayDlg::pageListBox(int slot) {
    // For slots 3 to 8 only; slots 1 and 2 have radio buttons in place of a page list.
    return manual[static_cast<std::size_t>(slot - 3)].pageList;
}

} // namespace Zelk::XUL
