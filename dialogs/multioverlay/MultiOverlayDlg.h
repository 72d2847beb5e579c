#pragma once

#include "dialogs/multioverlay/OvlDetails.h"
#include "dialogs/multioverlay/OvlThumbnail.h"
#include "zelk/EventArg.h"
#include "zelk/Image.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/DragEventArg.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/PopupMenuDataEventArg.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/TextChangeEventArg.h"
#include "zelk/XUL/Toggle.h"

#include <array>
#include <cstdint>

class UIHost;

namespace Zelk::XUL {

// The modal editor of the multiple-overlay set: up to two master overlays (all, even or odd
// pages) and six manual overlays (typed page lists), taken from the overlays the tab lists.
//
// The constructor does the whole edit: it opens "chrome://effect/content/dlg_multipleoverlay.xul"
// from the host's GUI, wires the page, fills the source list from the tab's overlay combo
// box and the slots from the model's "MultipleOverlayDetails", runs the page modally and
// returns when it has closed. OK sends the multiple-overlay settings; cancel switches off a
// "Multiple" choice that has nothing stored; nothing else reaches the host.
//
// A page that lacks a control the rules work on is not shown at all: the editor reports it
// to the GUI's error reporter and changes no setting.
class MultiOverlayDlg : public SignalTarget {
public:
    // `host` is not owned. `restoreDefaults`: open in the default state instead of the stored
    // one. `overlayFolder`: the folder the overlay files lie in, as the host names it.
    MultiOverlayDlg(UIHost* host, SmartPtr<GUI> tabGui, bool restoreDefaults,
                    WString overlayFolder);
    ~MultiOverlayDlg() override;

    // The thumbnail of an overlay file: the bitmap of the same name beside it in the overlay
    // folder ("LOGO.opa" shows "LOGO.bmp"), else the error bitmap; empty only when even that
    // cannot be loaded. A name that is not a plain name of that folder, or lacks ".opa",
    // shows the error bitmap without any other load.
    static SmartPtr<Image> loadThumbnail(UIHost& host, const WString& overlayFolder,
                                         const WString& fileName);

private:
    // Dialog page: OK, Cancel and Help
    void onOk(SubDialogEventArg& event);
    void onCancel(SubDialogEventArg& event);
    void onHelp(SubDialogEventArg& event);
    // Keeps the dialog open and tells the GUI's error reporter that OK could not be done.
    void refuseOk(SubDialogEventArg& event);

    // Drops and popup menus of the eight slots, numbered 1 to 8: each instance passes its
    // number on to the rule of the family
    template <int slot>
    void onDropImage(SmartPtr<DragEventArg> drag);
    template <int slot>
    void onImagePopup(PopupMenuDataEventArg event);
    // Only image data with the index of a source entry is taken, and then the entry's own
    // image and file: any other drop changes nothing.
    void dropOnSlot(int slot, const DragEventArg& drag);
    // Only the entry "clear" does something: it empties the slot.
    void choosePopupEntry(int slot, const PopupMenuDataEventArg& event);

    // Radios of the two master slots
    void onMaster1Toggle(EventArg<Toggle> event);
    void onMaster2Toggle(EventArg<Toggle> event);

    // Page lists of the manual slots 3 to 8
    template <int slot>
    void onManualTextChange(SmartPtr<TextChangeEventArg> change);
    // A text with any character but "0123456789,-" is refused and the occurrence stays.
    void applyPageList(TextChangeEventArg& change, int slot);

    // Buttons
    void onAdd(EventArg<Button> event);
    void onAddManual(EventArg<Button> event);
    void onClear(EventArg<Button> event);
    void onRestoreDefaults(EventArg<Button> event);

    // Transitions
    // False when the transition could not be made for want of memory; nothing is sent then.
    bool sendMulOvlTransitions(const WString& sources, const WString& details);
    void sendOverlayOffTransitions();

    // Set-up, in the order of the wiring
    // False when the page lacks a control the rules need; nothing is connected then.
    bool hasEveryControl() const;
    void setupDialogButtons(SubDialog& root);
    void fillSourceList();
    void setupSlots(SmartPtr<Image> blankImage);
    void setupButtons();

    // Slot rules
    void updateOkButton();
    void updateAddButton();
    void updateAddManualButton();
    // Fills a slot from entry `sourceIndex` of the source list: its image and its file. An
    // index outside the list, or an entry without an image, changes nothing.
    void assignMaster1(int sourceIndex);
    void assignMaster2(int sourceIndex);
    void assignManual(int slot, int sourceIndex);
    void assignSlot(int slot, int sourceIndex);
    void syncMasters();
    void clearMaster1();
    void clearMaster2();
    void clearManual(int slot);
    void clearSlot(int slot);
    void clearAll();
    // Slots 3 to 8 in order; 0 when all are filled.
    int firstEmptyManualSlot() const;

    // The description: reading, writing, the preset and restore defaults
    void applyDetails(WString description);
    void applySlots(const OvlDetails::Slots& slots);
    void presetFromOverlaySelection();
    // False when the file's thumbnail cannot be loaded: the slot then stays as it was.
    bool setSlot(int slot, const WString& fileName, const WString& occurrence);
    void restoreDefaults();
    WString makeSlotRecord(const OvlThumbnail& slot, bool absolute, bool force) const;
    WString makeDescription() const;
    WString makeSourceList() const;
    // Whether a stored name is an overlay of the source list whose file is in the folder.
    bool isAvailable(const WString& fileName) const;
    // The value of the tab's selected overlay when the source list holds it, else empty,
    // with the source list's entry selected (entry 0 when the tab shows none).
    WString selectTabOverlay();

    SmartPtr<OvlThumbnail>& slotAt(int slot);
    const SmartPtr<OvlThumbnail>& slotAt(int slot) const;
    SmartPtr<TextBox>& pageListBox(int slot);

    struct ManualSlot {
        SmartPtr<OvlThumbnail> slot;
        SmartPtr<TextBox> pageList;
    };

    UIHost* host;
    SmartPtr<OvlThumbnail> master1;
    SmartPtr<RadioButton> rad1All;
    SmartPtr<RadioButton> rad1Even;
    SmartPtr<RadioButton> rad1Odd;
    SmartPtr<OvlThumbnail> master2;
    SmartPtr<RadioButton> rad2Even;
    SmartPtr<RadioButton> rad2Odd;
    // Slots 3 to 8.
    std::array<ManualSlot, 6> manual;
    SmartPtr<Button> addButton;
    SmartPtr<Button> addManualButton;
    SmartPtr<ListBox> sourceList;
    SmartPtr<Button> okButton;
    SmartPtr<GUI> dialogGui;
    SmartPtr<GUI> tabGui;
    bool restoreDefaultsPending;
    WString overlayFolder;
};

} // namespace Zelk::XUL
