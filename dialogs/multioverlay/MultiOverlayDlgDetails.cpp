// The stored description of the multiple-overlay editor: reading it into the slots, the
// preset from the tab's overlay, restore defaults, and writing both record forms on OK.

#include "dialogs/multioverlay/MultiOverlayDlg.h"

#include "common/Controls.h"
#include "zelk/File.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"

// Sections:
//   Reading a description
//   Preset and restore defaults
//   Writing the records

namespace Zelk::XUL {

// ---- Reading a description -----------------------------------------------------------------

// A description that is rejected opens the editor as an empty one does: on the tab's own
// overlay, or empty.
void MultiOverlayDlg::applyDetails(WString description) {
    clearAll();
    const std::optional<OvlDetails::Slots> slots = OvlDetails::read(
        description, [this](const WString& fileName) { return isAvailable(fileName); });
    if (slots)
        applySlots(*slots);
    else
        presetFromOverlaySelection();
    updateOkButton();
}

bool MultiOverlayDlg::isAvailable(const WString& fileName) const {
    return sourceList->getListData()->findValue(fileName) >= 0 &&
           (overlayFolder / fileName).exists();
}

// Master 1 shows the overlay the tab has chosen, on the stored pages, when the tab shows
// one: the tab's choice is the newer one.
void MultiOverlayDlg::applySlots(const OvlDetails::Slots& slots) {
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot) {
        const OvlDetails::Record& record = slots[static_cast<std::size_t>(slot - 1)];
        if (record.file.empty())
            continue;
        if (slot == 1) {
            const WString chosen = selectTabOverlay();
            if (!setSlot(1, chosen.empty() ? record.file : chosen, record.occurrence))
                continue;
            for (RadioButton* radio : {rad1All.get(), rad1Even.get(), rad1Odd.get()})
                radio->enable();
            rad1All->setChecked(record.occurrence == L"All");
            rad1Even->setChecked(record.occurrence == L"Even");
            rad1Odd->setChecked(record.occurrence == L"Odd");
        } else if (slot == 2) {
            if (!setSlot(2, record.file, record.occurrence))
                continue;
            rad2Even->enable();
            rad2Odd->enable();
            rad2Even->setChecked(record.occurrence == L"Even");
            rad2Odd->setChecked(record.occurrence == L"Odd");
            syncMasters();
        } else {
            if (!setSlot(slot, record.file, record.occurrence))
                continue;
            TextBox& box = *pageListBox(slot);
            box.enable();
            box.setText(record.occurrence);
        }
    }
    updateAddButton();
    updateAddManualButton();
}

bool MultiOverlayDlg::setSlot(int slot, const WString& fileName, const WString& occurrence) {
    SmartPtr<Image> thumbnail = loadThumbnail(*host, overlayFolder, fileName);
    if (!thumbnail)
        return false;
    OvlThumbnail& target = *slotAt(slot);
    target.setImage(thumbnail, fileName);
    target.setOccurrence(occurrence);
    return true;
}

// The source list is searched by value: it leaves out entries of the tab, so positions in
// the two lists need not match.
WString MultiOverlayDlg::selectTabOverlay() {
    SmartPtr<ListData> sources = sourceList->getListData();
    SmartPtr<DefaultListData> overlays =
        listDataOf(findControl<ComboBox>(tabGui, L"cmb_EffOverlay"));
    const int selected = overlays ? overlays->getSelectedIndex() : -1;
    const int found =
        selected >= 2 ? sources->findValue(overlays->getItem(selected).getValue()) : -1;
    sources->select(found >= 0 ? found : 0);
    return found >= 0 ? sources->getItem(found).getValue() : WString();
}

// ---- Preset and restore defaults -----------------------------------------------------------

void MultiOverlayDlg::presetFromOverlaySelection() {
    const WString chosen = selectTabOverlay();
    if (chosen.empty() || !setSlot(1, chosen, L"All"))
        return;
    for (RadioButton* radio : {rad1All.get(), rad1Even.get(), rad1Odd.get()})
        radio->enable();
    rad1All->setChecked(true);
    rad1Even->setChecked(false);
    rad1Odd->setChecked(false);
}

// Changes no setting: the defaults reach the host only through OK.
void MultiOverlayDlg::restoreDefaults() {
    clearAll();
    applyDetails(WString());
    if (SmartPtr<DefaultListData> groups =
            listDataOf(findControl<ComboBox>(dialogGui, L"cmb_MulOvlGroupsToClear")))
        groups->select(0);
}

void MultiOverlayDlg::onRestoreDefaults(EventArg<Button>) {
    restoreDefaults();
}

// ---- Writing the records -------------------------------------------------------------------

WString MultiOverlayDlg::makeSlotRecord(const OvlThumbnail& slot, bool absolute, bool force) const {
    const WString path = slot.getImagePath();
    const WString occurrence = slot.getOccurrence();
    if (!force && (path.empty() || occurrence.empty()))
        return WString();
    if (absolute && !path.empty())
        return OvlDetails::record((overlayFolder / path).getPath(), occurrence);
    return OvlDetails::record(path, occurrence);
}

// Every slot writes its record, so that positions are kept.
WString MultiOverlayDlg::makeDescription() const {
    WString text;
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot)
        text += makeSlotRecord(*slotAt(slot), false, true);
    return text;
}

// Only slots with a file and pages, with the files' full paths, for the printing side.
WString MultiOverlayDlg::makeSourceList() const {
    WString text;
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot)
        text += makeSlotRecord(*slotAt(slot), true, false);
    return text;
}

} // namespace Zelk::XUL
