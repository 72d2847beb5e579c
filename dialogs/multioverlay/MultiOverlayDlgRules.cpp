// The slot rules of the multiple-overlay editor: filling slots from the source list, the
// master parity rule, the page lists, clearing, and the enable rules of OK, Add and
// AddManual. None of them sends a setting; only OK does.

#include "dialogs/multioverlay/MultiOverlayDlg.h"

#include "common/Controls.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/DefaultPopupMenuData.h"

// Sections:
//   Button rules
//   Filling slots
//   Master parity
//   Page lists
//   Clearing

namespace Zelk::XUL {

namespace {

// The groups of "cmb_MulOvlGroupsToClear", by entry value, and the slot each empties.
struct ClearGroup {
    const wchar_t* value;
    int slot;
};
constexpr ClearGroup clearGroups[] = {
    {L"ClearMaster1", 1}, {L"ClearMaster2", 2}, {L"ClearManual1", 3}, {L"ClearManual2", 4},
    {L"ClearManual3", 5}, {L"ClearManual4", 6}, {L"ClearManual5", 7}, {L"ClearManual6", 8},
};

// The part of a radio's id after its first "_": "rad1_Even" stands for "Even".
WString occurrenceOf(const Visible& radio) {
    const WString& id = radio.getId();
    const WString::size_type separator = id.find(L'_');
    return separator == WString::npos ? WString() : id.substr(separator + 1);
}

} // namespace

// ---- Button rules --------------------------------------------------------------------------

void MultiOverlayDlg::updateOkButton() {
    bool anyFilled = false;
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot)
        anyFilled = anyFilled || slotAt(slot)->hasImage();
    if (okButton->isEnabled() != anyFilled)
        okButton->setEnabled(anyFilled);
}

// Only clearing a master enables Add again.
void MultiOverlayDlg::updateAddButton() {
    if (master1->hasImage() && master2->hasImage())
        addButton->disable();
}

// Only clearing a manual slot enables AddManual again.
void MultiOverlayDlg::updateAddManualButton() {
    if (firstEmptyManualSlot() == 0)
        addManualButton->disable();
}

int MultiOverlayDlg::firstEmptyManualSlot() const {
    for (int slot = 3; slot <= OvlDetails::slotCount; ++slot)
        if (!slotAt(slot)->hasImage())
            return slot;
    return 0;
}

// ---- Filling slots -------------------------------------------------------------------------

void MultiOverlayDlg::dropOnSlot(int slot, const DragEventArg& drag) {
    if (!checkedCast<Image>(drag.getData()))
        return;
    assignSlot(slot, drag.getSourceIndex());
}

void MultiOverlayDlg::onAdd(EventArg<Button>) {
    const int selected = sourceList->getListData()->getSelectedIndex();
    if (!master1->hasImage())
        assignMaster1(selected);
    else if (!master2->hasImage())
        assignMaster2(selected);
}

void MultiOverlayDlg::onAddManual(EventArg<Button>) {
    const int slot = firstEmptyManualSlot();
    if (slot != 0)
        assignManual(slot, sourceList->getListData()->getSelectedIndex());
}

void MultiOverlayDlg::assignSlot(int slot, int sourceIndex) {
    if (slot == 1)
        assignMaster1(sourceIndex);
    else if (slot == 2)
        assignMaster2(sourceIndex);
    else
        assignManual(slot, sourceIndex);
}

// A refill keeps the occurrence and the radios; a first fill starts on all pages.
void MultiOverlayDlg::assignMaster1(int sourceIndex) {
    const ListItem& entry = sourceList->getListData()->getItem(sourceIndex);
    if (sourceIndex < 0 || !entry.getImage())
        return;
    const bool firstFill = !master1->hasImage();
    master1->setImage(entry.getImage(), entry.getValue());
    if (firstFill) {
        rad1All->setChecked(true);
        master1->setOccurrence(L"All");
        for (RadioButton* radio : {rad1All.get(), rad1Even.get(), rad1Odd.get()})
            radio->enable();
    }
    syncMasters();
    updateAddButton();
    updateOkButton();
}

// A first fill starts on even pages; the parity rule may move it to odd ones.
void MultiOverlayDlg::assignMaster2(int sourceIndex) {
    const ListItem& entry = sourceList->getListData()->getItem(sourceIndex);
    if (sourceIndex < 0 || !entry.getImage())
        return;
    const bool firstFill = !master2->hasImage();
    master2->setImage(entry.getImage(), entry.getValue());
    if (firstFill) {
        rad2Even->setChecked(true);
        master2->setOccurrence(L"Even");
        rad2Even->enable();
        rad2Odd->enable();
    }
    syncMasters();
    updateAddButton();
    updateOkButton();
}

// A first fill opens the page-list box with no pages yet.
void MultiOverlayDlg::assignManual(int slot, int sourceIndex) {
    const ListItem& entry = sourceList->getListData()->getItem(sourceIndex);
    if (sourceIndex < 0 || !entry.getImage())
        return;
    OvlThumbnail& thumbnail = *slotAt(slot);
    const bool firstFill = !thumbnail.hasImage();
    thumbnail.setImage(entry.getImage(), entry.getValue());
    if (firstFill) {
        TextBox& box = *pageListBox(slot);
        box.enable();
        box.setText(WString());
        thumbnail.setOccurrence(WString());
    }
    updateAddManualButton();
    updateOkButton();
}

// ---- Master parity -------------------------------------------------------------------------

// With master 1 on even pages master 2 is held to odd ones and the reverse; with master 1 on
// all pages master 2 keeps its choice and may take either.
void MultiOverlayDlg::syncMasters() {
    const WString first = master1->getOccurrence();
    WString second = master2->getOccurrence();
    const bool bothFilled = master1->hasImage() && master2->hasImage();
    if (!bothFilled && first != second)
        return;
    if (first == L"Even")
        second = L"Odd";
    else if (first == L"Odd")
        second = L"Even";
    rad2Even->setChecked(second == L"Even");
    rad2Even->setEnabled(second == L"Even");
    rad2Odd->setChecked(second == L"Odd");
    rad2Odd->setEnabled(second == L"Odd");
    master2->setOccurrence(second);
    if (first == L"All") {
        rad2Even->enable();
        rad2Odd->enable();
    }
}

// The toggle comes from the radio the user checked, so its id names the new occurrence.
void MultiOverlayDlg::onMaster1Toggle(EventArg<Toggle> event) {
    if (!event.getSource())
        return;
    const WString occurrence = occurrenceOf(*event.getSource());
    if (occurrence.empty())
        return;
    master1->setOccurrence(occurrence);
    syncMasters();
}

void MultiOverlayDlg::onMaster2Toggle(EventArg<Toggle> event) {
    if (!event.getSource())
        return;
    const WString occurrence = occurrenceOf(*event.getSource());
    if (occurrence.empty())
        return;
    master2->setOccurrence(occurrence);
    syncMasters();
}

// ---- Page lists ----------------------------------------------------------------------------

void MultiOverlayDlg::applyPageList(TextChangeEventArg& change, int slot) {
    if (!OvlDetails::isValidPageList(change.getText())) {
        change.cancel();
        return;
    }
    slotAt(slot)->setOccurrence(change.getText());
}

// ---- Clearing ------------------------------------------------------------------------------

// Clearing master 1 frees master 2 from the parity rule; its occurrence stays.
void MultiOverlayDlg::clearMaster1() {
    master1->clear();
    rad1All->setChecked(true);
    for (RadioButton* radio : {rad1All.get(), rad1Even.get(), rad1Odd.get()})
        radio->disable();
    if (!addButton->isEnabled()) {
        addButton->enable();
        rad2Even->enable();
        rad2Odd->enable();
    }
    updateOkButton();
}

void MultiOverlayDlg::clearMaster2() {
    master2->clear();
    rad2Even->setChecked(true);
    rad2Even->disable();
    rad2Odd->disable();
    if (!addButton->isEnabled())
        addButton->enable();
    updateOkButton();
}

void MultiOverlayDlg::clearManual(int slot) {
    slotAt(slot)->clear();
    TextBox& box = *pageListBox(slot);
    box.setText(WString());
    box.disable();
    if (!addManualButton->isEnabled())
        addManualButton->enable();
    updateOkButton();
}

void MultiOverlayDlg::clearSlot(int slot) {
    if (slot == 1)
        clearMaster1();
    else if (slot == 2)
        clearMaster2();
    else
        clearManual(slot);
}

void MultiOverlayDlg::clearAll() {
    for (int slot = 1; slot <= OvlDetails::slotCount; ++slot)
        clearSlot(slot);
}

void MultiOverlayDlg::onClear(EventArg<Button>) {
    SmartPtr<DefaultListData> groups =
        listDataOf(findControl<ComboBox>(dialogGui, L"cmb_MulOvlGroupsToClear"));
    if (!groups)
        return;
    const WString chosen = groups->getSelectedItem().getValue();
    for (const ClearGroup& group : clearGroups) {
        if (chosen == group.value) {
            clearSlot(group.slot);
            return;
        }
    }
}

void MultiOverlayDlg::choosePopupEntry(int slot, const PopupMenuDataEventArg& event) {
    SmartPtr<DefaultPopupMenuData> menu = checkedCast<DefaultPopupMenuData>(event.getData());
    if (!menu || event.getIndex() < 0 || event.getIndex() >= menu->getCount())
        return;
    if (menu->getValue(event.getIndex()) == L"clear")
        clearSlot(slot);
}

} // namespace Zelk::XUL
