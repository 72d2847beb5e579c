#include "dialogs/watermark/WatermarkDlg.h"

#include "common/Colours.h"
#include "common/Controls.h"
#include "common/Conversions.h"
#include "common/DialogPage.h"
#include "common/Failures.h"
#include "common/FlagScope.h"
#include "common/TextChanges.h"
#include "zelk/Exception.h"
#include "zelk/Image.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/IntegerTextBox.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/driver/DriverServices.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/UIHost.h"

#include <new>
#include <optional>
#include <string_view>

// Sections:
//   Texts the editor reads and refuses
//   Construction and wiring
//   OK and Cancel
//   Watermark text
//   Colour
//   Font
//   Angle
//   Print style
//   Transparency
//   Position
//   Loading, saving and restoring the record

namespace Zelk::XUL {

// ---- Texts the editor reads and refuses ----------------------------------------------------

namespace {

constexpr const wchar_t* pageUrl = L"chrome://effect/content/dlg_watermark.xul";
// The controls the editor looks up in more than one place.
constexpr const wchar_t* colourComboId = L"cmb_EffWMCol";
constexpr const wchar_t* textBoxId = L"txt_EffWMTxtBox";
constexpr const wchar_t* fontNameComboId = L"cmb_EffWMFonNam";
constexpr const wchar_t* fontStyleComboId = L"cmb_EffWMSty";
constexpr const wchar_t* fontSizeBoxId = L"txt_EffWMFonSiz";
constexpr const wchar_t* angleBoxId = L"txt_EffWMAngle";
constexpr const wchar_t* angleBarId = L"scr_EffWMAngScroll";
constexpr const wchar_t* solidRadioId = L"rad_EffWMSol";
constexpr const wchar_t* outlineRadioId = L"rad_EffWMDrawAsOut";
constexpr const wchar_t* transparencyRadioId = L"rad_EffWMTrans";
constexpr const wchar_t* opacityBoxId = L"txt_EffWMOpa";
constexpr const wchar_t* opacityBarId = L"scr_EffWMOpaScroll";

constexpr const char* templateRecordId = "0";
constexpr int customColourEntry = 10;
constexpr const wchar_t* customColourValue = L"custom";
constexpr const wchar_t* black = L"#000000";
constexpr int swatchSize = 15;
// OK and leaving the box correct a size outside the range to the smallest one.
constexpr int minFontSize = 6;
constexpr int maxFontSize = 300;
// An empty angle box means upright.
constexpr int uprightAngle = 0;
constexpr int maxAngle = 90;
// Where every change of print style, and an emptied box, puts the transparency.
constexpr int startTransparency = 50;
constexpr int maxTransparency = 100;
constexpr const wchar_t* centrePosition = L"CC";
constexpr const wchar_t* transparencyLabelIds[] = {L"lblTrans0", L"lblTrans50", L"lblTrans100",
                                                   L"lblTransUnit"};

WString fieldOf(const Property& record, const char* name) {
    return record.get(name).getValue();
}

std::optional<int> angleOf(const WString& text) {
    return typedWholeNumber(text, maxAngle, true);
}

std::optional<int> transparencyOf(const WString& text) {
    return typedWholeNumber(text, maxTransparency, false);
}

// The preview draws a transparency of 0 as opaque and one of 100 as invisible.
double opacityOf(int transparency) {
    return (maxTransparency - transparency) / 100.0;
}

bool isFontSizeInRange(int size) {
    return size >= minFontSize && size <= maxFontSize;
}

// The ids of the nine position buttons: the vertical place, then the horizontal one.
bool isPositionCode(const WString& code) {
    return code.size() == 2 && WString(L"UCL").find(code[0]) != WString::npos &&
           WString(L"LCR").find(code[1]) != WString::npos;
}

bool isColourValue(const WString& value) {
    return Colour::isColourText(toNarrow(value));
}

// Printers of these models print black only and have no colour to offer at all.
bool isMonochromeModel(const Value& model) {
    return model == Value(String("ZT-VALNE")) || model == Value(String("ZT-CORBINA"));
}

int indexOfLabel(const ListData& entries, const WString& label) {
    for (int index = 0; index < entries.getCount(); ++index)
        if (entries.getItem(index).getLabel() == label)
            return index;
    return -1;
}

// The custom entry gets no swatch until it holds a colour of the user's own.
void giveSwatch(ListItem& entry) {
    if (entry.getValue() == customColourValue)
        return;
    SmartPtr<Image> swatch =
        createColourBitmap(toNarrow(entry.getValue()), swatchSize, swatchSize, String());
    if (swatch && swatch->isValid())
        entry.setImage(swatch);
}

} // namespace

// ---- Construction and wiring ---------------------------------------------------------------

WatermarkDlg::WatermarkDlg(UIHost* host, SmartPtr<DlgSettings> settings, WString wmId)
    : host(host)
    , settings(std::move(settings))
    , wmId(std::move(wmId)) {
    // Without a list there is no record to edit and nowhere to save it.
    if (!this->host || !this->settings)
        return;
    SmartPtr<Model> model = this->host->getModel();
    const DialogPage page = openDialogPage(*this->host, pageUrl);
    if (!page)
        return;
    dialogGui = page.gui;
    if (model)
        readColourCapability(*model);
    setupDialogButtons();
    setupPositionButtons();
    preview = findControl<WMPreview>(dialogGui, L"txt_EffWMText");
    setupColourControls(model.get());
    setupTextControls();
    setupAngleControls();
    setupPrintStyleControls();
    setupOpacityControls();
    setupFontList();
    if (SmartPtr<Button> restore = findControl<Button>(dialogGui, L"but_EffWMResDef"))
        restore->getClickSignal().connect(this, &WatermarkDlg::onRestoreDefaults);

    const Property& record = editedOrTemplateRecord();
    if (record.isValid())
        loadWMData(record);
    else
        takeShownData();
    if (SmartPtr<IntegerTextBox> angleBox = findControl<IntegerTextBox>(dialogGui, angleBoxId))
        angleBox->setFlag(true);
    dialogGui->showModal();
}

WatermarkDlg::~WatermarkDlg() = default;

bool WatermarkDlg::isAccepted() const {
    return accepted;
}

WString WatermarkDlg::getWMText() const {
    return wmText;
}

// "Non-Black" is asked only of a model that allows black; a model that allows neither
// leaves the colour controls connected but disabled.
void WatermarkDlg::readColourCapability(Model& model) {
    colourChoice = model.isAllowed("Watermark-Color", "Black") &&
                   model.isAllowed("Watermark-Color", "Non-Black");
    blackOnly = !colourChoice && model.isAllowed("Watermark-Color", "Black");
}

void WatermarkDlg::setupDialogButtons() {
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dialogGui->getRoot());
    if (!root)
        return;
    root->getAcceptSignal().connect(this, &WatermarkDlg::onOk);
    root->getCancelSignal().connect(this, &WatermarkDlg::onCancel);
}

void WatermarkDlg::setupPositionButtons() {
    for (const wchar_t* id : {L"UL", L"UC", L"UR", L"CL", L"CC", L"CR", L"LL", L"LC", L"LR"}) {
        if (SmartPtr<Button> button = findControl<Button>(dialogGui, id))
            button->getClickSignal().connect(this, &WatermarkDlg::onPositionClick);
    }
}

void WatermarkDlg::setupColourControls(Model* model) {
    SmartPtr<ColorPicker> picker = findControl<ColorPicker>(dialogGui, L"colpic_WMBrowse");
    SmartPtr<ComboBox> combo = findControl<ComboBox>(dialogGui, colourComboId);
    SmartPtr<Visible> caption = findControl<Visible>(dialogGui, L"txt_WMCol");
    if (picker) {
        if (blackOnly)
            picker->disable();
        else
            picker->getPickSignal().connect(this, &WatermarkDlg::onColourPicked);
    }
    if (SmartPtr<DefaultListData> entries = listDataOf(combo)) {
        for (int index = 0; index < entries->getCount(); ++index)
            giveSwatch(entries->getItem(index));
        combo->getSelectSignal().connect(this, &WatermarkDlg::onColourChange);
    }
    if (colourChoice)
        return;
    const bool hidden = model && isMonochromeModel(model->getValue("ModelSelection"));
    for (Visible* control :
         {static_cast<Visible*>(picker.get()), static_cast<Visible*>(combo.get()), caption.get()}) {
        if (!control)
            continue;
        control->disable();
        if (hidden)
            control->setVisible(false);
    }
}

// The text box, the font-style combo box and the font-size box.
void WatermarkDlg::setupTextControls() {
    if (SmartPtr<TextBox> text = findControl<TextBox>(dialogGui, textBoxId)) {
        text->setMaxLength(63);
        text->configure(100, 16);
        connectTextChanges(*text, this, &WatermarkDlg::onTextChange);
    }
    if (SmartPtr<ComboBox> style = findControl<ComboBox>(dialogGui, fontStyleComboId))
        style->getSelectSignal().connect(this, &WatermarkDlg::onFontStyleChange);
    if (SmartPtr<TextBox> size = findControl<TextBox>(dialogGui, fontSizeBoxId)) {
        connectTextChanges(*size, this, &WatermarkDlg::onFontSizeTextChange);
        size->getFocusLostSignal().connect(this, &WatermarkDlg::onFontSizeFocusLost);
    }
}

void WatermarkDlg::setupAngleControls() {
    if (SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, angleBoxId)) {
        box->setMaxLength(3);
        connectTextChanges(*box, this, &WatermarkDlg::onAngleTextChange);
        box->getFocusLostSignal().connect(this, &WatermarkDlg::onAngleFocusLost);
    }
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, angleBarId))
        bar->getChangeSignal().connect(this, &WatermarkDlg::onAngleScroll);
}

void WatermarkDlg::setupPrintStyleControls() {
    for (const wchar_t* id : {transparencyRadioId, solidRadioId, outlineRadioId}) {
        if (SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, id))
            radio->getToggleSignal().connect(this, &WatermarkDlg::onPrintStyleToggle);
    }
}

void WatermarkDlg::setupOpacityControls() {
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId)) {
        box->setMaxLength(3);
        connectTextChanges(*box, this, &WatermarkDlg::onOpacityTextChange);
        box->getFocusLostSignal().connect(this, &WatermarkDlg::onOpacityFocusLost);
    }
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, opacityBarId))
        bar->getChangeSignal().connect(this, &WatermarkDlg::onOpacityScroll);
}

// Without a font list the font combo box keeps the page's own entries and is not connected.
void WatermarkDlg::setupFontList() {
    Map<WString, WString> fonts;
    if (!getInstalledFonts(fonts))
        return;
    SmartPtr<ComboBox> combo = findControl<ComboBox>(dialogGui, fontNameComboId);
    SmartPtr<DefaultListData> entries = listDataOf(combo);
    if (!entries)
        return;
    combo->setFlag(true);
    entries->reserve(entries->getCount() + static_cast<int>(fonts.size()));
    for (const auto& font : fonts)
        entries->pushBack(DefaultListItem(font.first, font.first));
    combo->getSelectSignal().connect(this, &WatermarkDlg::onFontNameChange);
}

// ---- OK and Cancel -------------------------------------------------------------------------

// The editor counts as accepted only once the list is on disk: the tab then shows the entry
// and selects it. A save that fails keeps the dialog open with everything the user set, so
// that he can try again or cancel.
void WatermarkDlg::onOk(SubDialogEventArg& event) {
    if (!isFontSizeInRange(fontSize)) {
        const WString smallest = toWideString(minFontSize);
        if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, fontSizeBoxId))
            box->setText(smallest);
        setFontSize(smallest);
    }
    try {
        saveWMData();
    } catch (const Exception& error) {
        refuseOk(event, describeFailure(error));
        return;
    } catch (const std::bad_alloc& error) {
        refuseOk(event, describeFailure(error));
        return;
    }
    accepted = true;
}

// The editor stays open with the user's edits; the host shows or logs why the list was not
// saved, naming the file through the cause.
void WatermarkDlg::refuseOk(SubDialogEventArg& event, const String& cause) {
    accepted = false;
    event.veto();
    reportFailure(dialogGui, "The watermarks were not saved: " + cause);
}

void WatermarkDlg::onCancel(SubDialogEventArg&) {
    accepted = false;
}

// ---- Watermark text ------------------------------------------------------------------------

// Never refused: the box itself keeps the text to 63 characters.
void WatermarkDlg::onTextChange(SmartPtr<TextChangeEventArg> change) {
    setWMText(change->getText());
}

// A watermark needs a text; blanks count as one.
void WatermarkDlg::setWMText(WString text) {
    wmText = std::move(text);
    if (preview)
        preview->setText(wmText);
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dialogGui->getRoot());
    if (!root || !root->getOkButton())
        return;
    root->getOkButton()->setEnabled(!wmText.empty());
}

// ---- Colour --------------------------------------------------------------------------------

void WatermarkDlg::onColourChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries)
        return;
    setColour(entries->getItem(event.getIndex()).getValue(), entries);
}

void WatermarkDlg::setColour(WString value, SmartPtr<DefaultListData> entries) {
    if (!isColourValue(value))
        return;
    colour = toModelColour(value);
    if (preview)
        preview->setColour(Colour(toNarrow(value)));
    // Until the user picks a colour of his own, the custom entry has nothing to show.
    if (entries && entries->getItem(customColourEntry).getValue() == customColourValue)
        entries->setItemHidden(customColourEntry, true);
}

void WatermarkDlg::onColourPicked(EventArg<ColorPicker> event) {
    setCustomColour(event.getSource()->getColour());
}

void WatermarkDlg::setCustomColour(Colour picked) {
    if (preview)
        preview->setColour(picked);
    SmartPtr<DefaultListData> entries = listDataOf(findControl<ComboBox>(dialogGui, colourComboId));
    if (!entries)
        return;
    const WString value = toWide(picked.toString());
    colour = toModelColour(value);
    ListItem& entry = entries->getItem(customColourEntry);
    entry.setValue(value);
    giveSwatch(entry);
    // Hiding and showing again makes the list draw the entry's new swatch.
    entries->setItemHidden(customColourEntry, true);
    entries->setItemHidden(customColourEntry, false);
    entries->select(customColourEntry);
}

// ---- Font ----------------------------------------------------------------------------------

void WatermarkDlg::onFontNameChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries)
        return;
    setFontName(entries->getItem(event.getIndex()));
}

void WatermarkDlg::setFontName(const ListItem& entry) {
    if (preview)
        preview->setFont(entry.getLabel());
    fontName = entry.getLabel();
}

void WatermarkDlg::onFontStyleChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries)
        return;
    setFontStyle(entries->getItem(event.getIndex()).getValue());
}

void WatermarkDlg::setFontStyle(WString style) {
    const bool bold = style == L"Bold" || style == L"BoldItalic";
    const bool italic = style == L"Italic" || style == L"BoldItalic";
    if (preview) {
        preview->setBold(bold);
        preview->setItalic(italic);
    }
    fontStyle = std::move(style);
}

// Any text is taken while typing; leaving the box and OK correct it.
void WatermarkDlg::onFontSizeTextChange(SmartPtr<TextChangeEventArg> change) {
    if (change->isCancelled())
        return;
    setFontSize(change->getText());
}

void WatermarkDlg::setFontSize(WString text) {
    if (preview)
        preview->setFontSize(toDouble(text));
    fontSize = toInt(text);
}

void WatermarkDlg::onFontSizeFocusLost(EventArg<Visible> event) {
    TextBox* box = dynamic_cast<TextBox*>(event.getSource());
    if (!box)
        return;
    if (!box->getText().empty() && isFontSizeInRange(toInt(box->getText())))
        return;
    const WString smallest = toWideString(minFontSize);
    box->setText(smallest);
    setFontSize(smallest);
}

// ---- Angle ---------------------------------------------------------------------------------
//
// The box and the scroll bar (at angle + 90) move together. Writing the box from the scroll
// bar runs the box's text-change handler, and moving the scroll bar from setAngle runs the
// scroll handler; angleApplying and angleLocked keep each value from coming back.

bool WatermarkDlg::setAngle(WString text) {
    if (angleLocked)
        return true;
    FlagScope applying(angleApplying, FlagScope::During::set);
    const std::optional<int> value = angleOf(text);
    if (!value)
        return false;
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, angleBarId))
        bar->setPosition(*value + maxAngle);
    angle = *value;
    if (preview)
        preview->setAngle(*value < 0 ? *value + 360 : *value);
    return true;
}

void WatermarkDlg::onAngleTextChange(SmartPtr<TextChangeEventArg> change) {
    FlagScope unlocked(angleLocked, FlagScope::During::cleared);
    if (!setAngle(change->getText()))
        change->cancel();
}

// The scroll bar is followed whether or not it is enabled.
void WatermarkDlg::onAngleScroll(EventArg<ScrollBar> event) {
    if (angleApplying)
        return;
    FlagScope unlocked(angleLocked, FlagScope::During::cleared);
    const WString text = toWideString(event.getSource()->getPosition() - maxAngle);
    SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, angleBoxId);
    if (!box)
        return;
    box->setText(text);
    setAngle(text);
}

// While typing, an empty text and "-" were already taken as 0; the box now says so. Writing
// the box applies the 0 through its text-change handler, after which the lock holds again.
void WatermarkDlg::onAngleFocusLost(EventArg<Visible> event) {
    TextBox* box = dynamic_cast<TextBox*>(event.getSource());
    if (!box || (!box->getText().empty() && box->getText() != L"-"))
        return;
    const WString upright = toWideString(uprightAngle);
    box->setText(upright);
    setAngle(upright);
}

// ---- Print style ---------------------------------------------------------------------------

void WatermarkDlg::onPrintStyleToggle(EventArg<Toggle> event) {
    setPrintStyle(event.getSender());
}

// Acts on the radio's id: a radio raises its toggle only when it becomes the checked one.
// Every change of style starts the transparency again at 50; only "Transparency" keeps it.
void WatermarkDlg::setPrintStyle(SmartPtr<Toggle> radio) {
    if (!radio)
        return;
    outline = radio->getId() == outlineRadioId;
    transparent = radio->getId() == transparencyRadioId;
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId);
    SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, opacityBarId);
    if (transparent)
        setTransparencyControlsEnabled(true);
    if (bar)
        bar->setPosition(startTransparency);
    if (box)
        box->setText(toWideString(startTransparency));
    setOpacity(toWideString(startTransparency));
    if (transparent) {
        intensity = startTransparency;
        if (preview)
            preview->setOpacity(opacityOf(startTransparency));
        return;
    }
    setTransparencyControlsEnabled(false);
    intensity = 0;
    if (preview)
        preview->setOpacity(1.0);
}

void WatermarkDlg::setTransparencyControlsEnabled(bool enabled) {
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId))
        box->setEnabled(enabled);
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, opacityBarId))
        bar->setEnabled(enabled);
    for (const wchar_t* id : transparencyLabelIds) {
        if (SmartPtr<Label> label = findControl<Label>(dialogGui, id))
            label->setEnabled(enabled);
    }
}

// ---- Transparency --------------------------------------------------------------------------
//
// The box and the scroll bar (at the transparency itself) move together as the angle's do,
// and only while the print style is "Transparency", which enables them.

bool WatermarkDlg::setOpacity(WString text) {
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId);
    if (!box || !box->isEnabled() || opacityLocked)
        return true;
    FlagScope applying(opacityApplying, FlagScope::During::set);
    const std::optional<int> value = transparencyOf(text);
    if (!value)
        return false;
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, opacityBarId))
        bar->setPosition(*value);
    intensity = *value;
    if (preview)
        preview->setOpacity(opacityOf(*value));
    return true;
}

void WatermarkDlg::onOpacityTextChange(SmartPtr<TextChangeEventArg> change) {
    FlagScope unlocked(opacityLocked, FlagScope::During::cleared);
    if (!setOpacity(change->getText()))
        change->cancel();
}

void WatermarkDlg::onOpacityScroll(EventArg<ScrollBar> event) {
    ScrollBar* bar = event.getSource();
    if (!bar->isEnabled() || opacityApplying)
        return;
    FlagScope unlocked(opacityLocked, FlagScope::During::cleared);
    intensity = bar->getPosition();
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId);
    if (!box)
        return;
    const WString text = toWideString(bar->getPosition());
    box->setText(text);
    setOpacity(text);
}

void WatermarkDlg::onOpacityFocusLost(EventArg<Visible> event) {
    TextBox* box = dynamic_cast<TextBox*>(event.getSource());
    if (!box || !box->getText().empty())
        return;
    box->setText(toWideString(startTransparency));
    setOpacity(toWideString(startTransparency));
}

// ---- Position ------------------------------------------------------------------------------

void WatermarkDlg::onPositionClick(EventArg<Button> event) {
    setPosition(event.getSource()->getId());
}

void WatermarkDlg::setPosition(WString code) {
    if (!isPositionCode(code))
        code = centrePosition;
    if (preview)
        preview->setPositionCode(toNarrow(code));
    positionX = code.substr(1, 1);
    positionY = code.substr(0, 1);
}

// ---- Loading, saving and restoring the record ----------------------------------------------

const Property& WatermarkDlg::editedOrTemplateRecord() const {
    const Property& root = settings->getRoot();
    if (root.exists(std::wstring_view(wmId)))
        return root.get(std::wstring_view(wmId));
    return root.get(templateRecordId);
}

// Fields are read without creating them, so loading never adds empty fields to the list.
void WatermarkDlg::loadWMData(const Property& record) {
    if (!record.isValid())
        return;
    loadText(record);
    loadColour(record);
    loadFont(record);
    if (SmartPtr<TextBox> size = findControl<TextBox>(dialogGui, fontSizeBoxId)) {
        const WString text = fieldOf(record, "fontsize");
        size->setText(text);
        setFontSize(text);
    }
    loadAngle(record);
    // Each field holds one letter; the two run together must name a position button.
    const WString vertical = fieldOf(record, "positionY");
    const WString horizontal = fieldOf(record, "positionX");
    setPosition(vertical.size() == 1 && horizontal.size() == 1 ? vertical + horizontal : WString());
    loadPrintStyle(record);
}

// Without a record the page's own first values are what the user sees, so they are what OK
// saves: each control that the page has hands its value to its set-function.
void WatermarkDlg::takeShownData() {
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, textBoxId))
        setWMText(box->getText());
    SmartPtr<DefaultListData> colours = listDataOf(findControl<ComboBox>(dialogGui, colourComboId));
    if (colours && colourChoice && colours->getSelectedIndex() >= 0)
        setColour(colours->getSelectedItem().getValue(), colours);
    SmartPtr<DefaultListData> fonts = listDataOf(findControl<ComboBox>(dialogGui, fontNameComboId));
    if (fonts && fonts->getSelectedIndex() >= 0)
        setFontName(fonts->getSelectedItem());
    SmartPtr<DefaultListData> styles =
        listDataOf(findControl<ComboBox>(dialogGui, fontStyleComboId));
    if (styles && styles->getSelectedIndex() >= 0)
        setFontStyle(styles->getSelectedItem().getValue());
    if (SmartPtr<TextBox> size = findControl<TextBox>(dialogGui, fontSizeBoxId))
        setFontSize(size->getText());
    if (SmartPtr<TextBox> angleBox = findControl<TextBox>(dialogGui, angleBoxId)) {
        const FlagScope unlocked(angleLocked, FlagScope::During::cleared);
        setAngle(angleBox->getText());
    }
    for (const wchar_t* id : {solidRadioId, outlineRadioId, transparencyRadioId}) {
        SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, id);
        if (radio && radio->isChecked())
            setPrintStyle(radio);
    }
}

void WatermarkDlg::loadText(const Property& record) {
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, textBoxId);
    if (!box)
        return;
    const WString text = settings->translateLabel(fieldOf(record, "label"));
    box->setText(text);
    setWMText(text);
}

// Without colour choice the record's colour is not read: the watermark prints black. A
// stored text that is not a colour (such as "custom", the custom entry's own value) loads
// as black too, so that it is never written back as a broken colour.
void WatermarkDlg::loadColour(const Property& record) {
    SmartPtr<DefaultListData> entries = listDataOf(findControl<ComboBox>(dialogGui, colourComboId));
    if (!colourChoice) {
        if (preview)
            preview->setColour(Colour(WString(black)));
        colour = toModelColour(black);
        const int blackEntry = entries ? entries->findValue(black) : -1;
        if (blackEntry < 0)
            return;
        entries->select(blackEntry);
        setColour(black, entries);
        return;
    }
    if (!entries)
        return;
    WString stored = fieldOf(record, "colour");
    if (!isColourValue(stored))
        stored = black;
    const int index = entries->findValue(stored);
    if (index < 0) {
        setCustomColour(Colour(toNarrow(stored)));
        return;
    }
    entries->select(index);
    setColour(stored, entries);
}

// A font or style that no entry offers (a font not installed on this machine) is kept as
// the record has it, so that OK does not lose it; the combo box shows what it showed.
void WatermarkDlg::loadFont(const Property& record) {
    fontName = fieldOf(record, "fontname");
    if (SmartPtr<DefaultListData> fonts =
            listDataOf(findControl<ComboBox>(dialogGui, fontNameComboId))) {
        const int index = indexOfLabel(*fonts, fontName);
        if (index >= 0) {
            fonts->select(index);
            setFontName(fonts->getItem(index));
        }
    }
    fontStyle = fieldOf(record, "fontstyle");
    if (SmartPtr<DefaultListData> styles =
            listDataOf(findControl<ComboBox>(dialogGui, fontStyleComboId))) {
        const int index = styles->findValue(fontStyle);
        if (index >= 0) {
            styles->select(index);
            setFontStyle(fontStyle);
        }
    }
}

// A stored angle that the box would refuse loads as 0, so that the box, the scroll bar and
// the angle that OK saves never disagree.
void WatermarkDlg::loadAngle(const Property& record) {
    SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, angleBoxId);
    if (!box)
        return;
    WString text = fieldOf(record, "angle");
    if (!angleOf(text))
        text = toWideString(uprightAngle);
    FlagScope unlocked(angleLocked, FlagScope::During::cleared);
    box->setText(text);
    setAngle(text);
}

void WatermarkDlg::loadPrintStyle(const Property& record) {
    const WString style = fieldOf(record, "printStyle");
    if (style != L"Transparency") {
        const wchar_t* id = style == L"Outline" ? outlineRadioId : solidRadioId;
        SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, id);
        if (!radio)
            return;
        radio->setChecked(true);
        setPrintStyle(radio);
        return;
    }
    SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, transparencyRadioId);
    if (!radio)
        return;
    radio->setChecked(true);
    setPrintStyle(radio);
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, opacityBoxId);
    if (!box)
        return;
    const WString text = fieldOf(record.get("transparency"), "intensity");
    FlagScope unlocked(opacityLocked, FlagScope::During::cleared);
    box->setText(text);
    setOpacity(text);
}

// A failed save puts the record back as it was (or removes the new one), so that a cancel
// after it leaves the list as the tab knows it.
void WatermarkDlg::saveWMData() {
    Property& root = settings->getRoot();
    const String id = toNarrow(wmId);
    const bool existed = root.exists(id);
    // The record is written on a copy and put in place whole, so that a refusal part way
    // never leaves a half-written record for the next save to write.
    Property edited = existed ? root.get(id) : Property();
    writeRecord(edited);
    const Property before = existed ? root.get(id) : Property();
    try {
        root[id] = edited;
        settings->save();
    } catch (...) {
        if (existed)
            root[id] = before;
        else
            root.remove(id);
        throw;
    }
}

// Fields the editor does not write keep what the record held: "transparency" under "Solid"
// and "Outline", and "DefaultSetting" always.
void WatermarkDlg::writeRecord(Property& record) const {
    record["label"] = wmText;
    record["colour"] = toRecordColour(colour);
    record["fontname"] = fontName;
    record["fontstyle"] = fontStyle;
    record["fontsize"] = toWideString(fontSize);
    record["angle"] = toWideString(angle);
    record["positionX"] = positionX;
    record["positionY"] = positionY;
    if (outline) {
        record["printStyle"] = L"Outline";
    } else if (transparent) {
        record["printStyle"] = L"Transparency";
        record["transparency"]["intensity"] = toWideString(intensity);
    } else {
        record["printStyle"] = L"Solid";
    }
    record["value"] = wmId;
}

// Nothing is saved: the restored values reach the list only through OK.
void WatermarkDlg::onRestoreDefaults(EventArg<Button>) {
    const Property& defaults = editedOrTemplateRecord().get("DefaultSetting");
    if (defaults.isValid()) {
        loadWMData(defaults);
        return;
    }
    loadWMData(settings->getRoot().get(templateRecordId));
}

} // namespace Zelk::XUL
