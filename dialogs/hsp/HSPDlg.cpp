#include "dialogs/hsp/HSPDlg.h"

#include "common/Controls.h"
#include "common/Conversions.h"
#include "common/DialogPage.h"
#include "common/FlagScope.h"
#include "common/TextChanges.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Image.h"
#include "zelk/Services/Library.h"
#include "zelk/Services/StringTable.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/DefaultListItem.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/IntegerTextBox.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/driver/DriverServices.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/UIHost.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

// Sections:
//   Texts the editor reads and refuses
//   Construction and wiring
//   OK, Cancel and Help
//   Style name
//   Strings
//   Font
//   Position, angle and repeat
//   Pattern, effect and density
//   Loading, saving and restoring the record

namespace Zelk::XUL {

// ---- Texts the editor reads and refuses ----------------------------------------------------

namespace {

constexpr const wchar_t* pageUrl = L"chrome://effect/content/dlg_hsp.xul";
constexpr const wchar_t* overwritePageUrl = L"chrome://base/content/dlg_overwrite.xul";
constexpr const wchar_t* builtInLabel = L"$IDS_HSPSTR_STYLE0;";
constexpr const wchar_t* helpFile = L"chrome://effect/locale/hsp.chm";
constexpr const wchar_t* helpTopic = L"1";
constexpr const wchar_t* bitmapFolder = L"chrome://effect/content/bitmaps/";
constexpr int minFontSize = 48;
constexpr int maxFontSize = 300;
constexpr int maxAngle = 180;
constexpr int maxDotDensity = 3;
constexpr int dotDensityStep = 25;
constexpr int patternBitmaps = 10;

WString fieldOf(const Property& record, const char* name) {
    return record.get(name).getValue();
}

std::optional<int> angleOf(const WString& text) {
    return typedWholeNumber(text, maxAngle, true);
}

// One digit, after a "-" or not. A second character is only ever the digit after the "-".
std::optional<int> dotDensityOf(const WString& text) {
    if (text.size() > 2 || (text.size() == 2 && text.front() != L'-'))
        return std::nullopt;
    return typedWholeNumber(text, maxDotDensity, true);
}

bool isFontSizeInRange(int size) {
    return size >= minFontSize && size <= maxFontSize;
}

// The string table would translate such a name wherever the style is shown, so the list
// would show another name than the one the user typed.
bool isStringKey(const WString& name) {
    return name.size() >= 3 && name.front() == L'$' && name.back() == L';';
}

// Only these models print dot densities; every other one offers the density combo box.
bool isDotDensityModel(const Value& model) {
    return model == Value(String("ZT-VALNE")) || model == Value(String("ZT-CORBINA"));
}

int indexOfLabel(const ListData& entries, const WString& label) {
    for (int index = 0; index < entries.getCount(); ++index)
        if (entries.getItem(index).getLabel() == label)
            return index;
    return -1;
}

bool hasSelection(const SmartPtr<DefaultListData>& entries) {
    return entries && entries->getSelectedIndex() >= 0 &&
           entries->getSelectedIndex() < entries->getCount();
}

WString bitmapName(bool stringOnly, int pattern) {
    if (stringOnly)
        return L"PreviewStringOnly.bmp";
    if (static_cast<unsigned>(pattern) >= static_cast<unsigned>(patternBitmaps))
        return WString();
    wchar_t name[32];
    std::swprintf(name, sizeof name / sizeof name[0], L"Preview%02d.bmp", pattern + 1);
    return name;
}

} // namespace

const HSPDlg::StringRow HSPDlg::stringRows[3] = {
    {L"HSP_cbStrings1", L"HSP_tbStrings1", "String1", "String1Edit", &HSPDlg::string1Text,
     &HSPDlg::onString1Change, &HSPDlg::onString1TextChange},
    {L"HSP_cbStrings2", L"HSP_tbStrings2", "String2", "String2Edit", &HSPDlg::string2Text,
     &HSPDlg::onString2Change, &HSPDlg::onString2TextChange},
    {L"HSP_cbStrings3", L"HSP_tbStrings3", "String3", "String3Edit", &HSPDlg::string3Text,
     &HSPDlg::onString3Change, &HSPDlg::onString3TextChange},
};

// ---- Construction and wiring ---------------------------------------------------------------

HSPDlg::HSPDlg(UIHost* host, SmartPtr<DlgSettings> hspSettings, WString label)
    : host(host)
    , hspSettings(std::move(hspSettings))
    , initialLabel(std::move(label)) {
    // Without a list there is no style to edit and nowhere to save it.
    if (!this->host || !this->hspSettings)
        return;
    SmartPtr<GUI> mainGui = this->host->getGUI();
    if (!mainGui)
        return;
    dialogGui = mainGui->openDialog(pageUrl);
    if (!dialogGui)
        return;
    setupDialogButtons();
    preview = findControl<WMPreview>(dialogGui, L"HSPpreview");
    setupNameAndStrings();
    setupFontControls();
    setupPositionAndAngle();
    setupPatternAndEffect();
    setupDotDensity(L"HSP_tbVisibleDotDensity", L"HSP_sbVisibleDotDensity");
    setupDotDensity(L"HSP_tbInvisibleDotDensity", L"HSP_sbInvisibleDotDensity");
    hideForModel();
    for (const wchar_t* id : {L"HSP_tbVisibleDotDensity", L"HSP_tbInvisibleDotDensity"})
        if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, id))
            box->configure(20, 16);
    setupButtons();
    // Before the record: loading sets the name, which is checked against the reserved one.
    readReservedName();
    loadHSPData(this->hspSettings->findEntry(L"label", initialLabel));
    if (SmartPtr<IntegerTextBox> angleBox = findControl<IntegerTextBox>(dialogGui, L"HSP_tbAngle"))
        angleBox->setFlag(true);
    dialogGui->showModal();
}

HSPDlg::~HSPDlg() = default;

bool HSPDlg::isAccepted() const {
    return accepted;
}

bool HSPDlg::isOverwrite() const {
    return overwrite;
}

WString HSPDlg::getStyleName() const {
    return styleName;
}

WString HSPDlg::getStyleValue() const {
    return styleValue;
}

void HSPDlg::setupDialogButtons() {
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dialogGui->getRoot());
    if (!root)
        return;
    root->getAcceptSignal().connect(this, &HSPDlg::onOk);
    root->getCancelSignal().connect(this, &HSPDlg::onCancel);
    root->getHelpSignal().connect(this, &HSPDlg::onHelp);
}

void HSPDlg::setupNameAndStrings() {
    if (SmartPtr<TextBox> name = findControl<TextBox>(dialogGui, L"HSP_tbStyleName")) {
        name->setMaxLength(63);
        name->configure(100, 16);
        connectTextChanges(*name, this, &HSPDlg::onStyleNameChange);
    }
    for (const StringRow& row : stringRows) {
        if (SmartPtr<ComboBox> kind = findControl<ComboBox>(dialogGui, row.comboId))
            kind->getSelectSignal().connect(this, row.onKind);
        if (SmartPtr<TextBox> text = findControl<TextBox>(dialogGui, row.boxId)) {
            text->setMaxLength(20);
            connectTextChanges(*text, this, row.onText);
        }
    }
}

// Without a font list the font combo box keeps the page's own entries and is not connected.
void HSPDlg::setupFontControls() {
    Map<WString, WString> fonts;
    if (getInstalledFonts(fonts)) {
        SmartPtr<ComboBox> combo = findControl<ComboBox>(dialogGui, L"HSP_cbFontName");
        if (SmartPtr<DefaultListData> entries = listDataOf(combo)) {
            combo->setFlag(true);
            entries->reserve(entries->getCount() + static_cast<int>(fonts.size()));
            for (const auto& font : fonts)
                entries->pushBack(DefaultListItem(font.first, font.first));
            combo->getSelectSignal().connect(this, &HSPDlg::onFontNameChange);
        }
    }
    if (SmartPtr<TextBox> size = findControl<TextBox>(dialogGui, L"HSP_cbFontSize")) {
        connectTextChanges(*size, this, &HSPDlg::onFontSizeTextChange);
        size->getFocusLostSignal().connect(this, &HSPDlg::onFontSizeFocusLost);
    }
}

void HSPDlg::setupPositionAndAngle() {
    if (SmartPtr<ComboBox> combo = findControl<ComboBox>(dialogGui, L"HSP_cbPosition"))
        combo->getSelectSignal().connect(this, &HSPDlg::onPositionChange);
    if (SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, L"HSP_tbAngle")) {
        box->setMaxLength(4);
        connectTextChanges(*box, this, &HSPDlg::onAngleTextChange);
        box->getFocusLostSignal().connect(this, &HSPDlg::onAngleFocusLost);
    }
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, L"HSP_sbAngle"))
        bar->getChangeSignal().connect(this, &HSPDlg::onAngleScroll);
    if (SmartPtr<CheckBox> repeatBox = findControl<CheckBox>(dialogGui, L"HSP_chRepeatString"))
        repeatBox->getToggleSignal().connect(this, &HSPDlg::onRepeatToggle);
}

void HSPDlg::setupPatternAndEffect() {
    if (SmartPtr<ComboBox> combo = findControl<ComboBox>(dialogGui, L"HSP_cbPattern")) {
        combo->setStyle(4);
        combo->getSelectSignal().connect(this, &HSPDlg::onPatternChange);
    }
    for (const wchar_t* id : {L"HSP_rbString", L"HSP_rbBackground"})
        if (SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, id))
            radio->getToggleSignal().connect(this, &HSPDlg::onEffectToggle);
    if (SmartPtr<CheckBox> only = findControl<CheckBox>(dialogGui, L"HSP_chStringOnly"))
        only->getToggleSignal().connect(this, &HSPDlg::onStringOnlyToggle);
    if (SmartPtr<ComboBox> density = findControl<ComboBox>(dialogGui, L"HSP_cbDensity"))
        density->getSelectSignal().connect(this, &HSPDlg::onDensityChange);
}

// The box and its scroll bar keep each other in step, so one without the other is left alone.
void HSPDlg::setupDotDensity(const wchar_t* boxId, const wchar_t* barId) {
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, boxId);
    SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, barId);
    if (!box || !bar)
        return;
    connectTextChanges(*box, this, &HSPDlg::onDotDensityTextChange);
    bar->getChangeSignal().connect(this, &HSPDlg::onDotDensityScroll);
}

// The label and the box are only hidden, so they are taken as whatever they are.
void HSPDlg::hideForModel() {
    SmartPtr<Model> model = host->getModel();
    const bool dotDensities = model && isDotDensityModel(model->getValue("ModelSelection"));
    static constexpr const wchar_t* densityIds[] = {L"HSP_lbDensity", L"HSP_cbDensity"};
    static constexpr const wchar_t* dotDensityIds[] = {
        L"HSP_boxDotDensity", L"HSP_tbVisibleDotDensity", L"HSP_sbVisibleDotDensity",
        L"HSP_tbInvisibleDotDensity", L"HSP_sbInvisibleDotDensity"};
    if (dotDensities) {
        for (const wchar_t* id : densityIds)
            if (SmartPtr<Visible> control = findControl<Visible>(dialogGui, id))
                control->hide();
        return;
    }
    for (const wchar_t* id : dotDensityIds)
        if (SmartPtr<Visible> control = findControl<Visible>(dialogGui, id))
            control->hide();
}

void HSPDlg::setupButtons() {
    if (SmartPtr<Button> button = findControl<Button>(dialogGui, L"HSP_bImport"))
        button->getClickSignal().connect(this, &HSPDlg::onImport);
    if (SmartPtr<Button> button = findControl<Button>(dialogGui, L"HSP_bExport"))
        button->getClickSignal().connect(this, &HSPDlg::onExport);
    if (SmartPtr<Button> button = findControl<Button>(dialogGui, L"btn_EffHSPRestoreDefs"))
        button->getClickSignal().connect(this, &HSPDlg::onRestoreDefaults);
}

// The tab's entry 0 stands for no pattern; no style may be shown under its name.
void HSPDlg::readReservedName() {
    SmartPtr<DefaultListData> entries =
        listDataOf(findControl<ComboBox>(host->getGUI(), L"menu_security_pattern"));
    if (!entries || entries->getCount() == 0)
        return;
    WString name = host->getLibrary()->getStringTable()->translate(entries->getItem(0).getLabel());
    reservedName = toLower(name);
}

// ---- OK, Cancel and Help -------------------------------------------------------------------

// The editor counts as accepted only once the list is on disk: the tab then shows the entry
// and selects it. Everything that stops the save keeps the dialog open with everything the
// user set, so that he can change the name, try again or cancel.
void HSPDlg::onOk(SubDialogEventArg& event) {
    overwrite = false;
    accepted = false;
    try {
        // The buttons follow the name, but a name can reach OK by other ways than typing.
        if (!isSavableName(styleName)) {
            event.veto();
            return;
        }
        if (!isFontSizeInRange(fontSize)) {
            if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, L"HSP_cbFontSize"))
                box->setText(L"48");
            setFontSize(L"48");
        }
        if (initialLabel.empty() && hspSettings->hasEntry(styleName)) {
            // Yes saves (onOverwriteOk); No, a closed page and a page that cannot be opened
            // all leave the style unsaved.
            DialogPage confirmation = openDialogPage(*host, overwritePageUrl);
            if (!confirmation) {
                event.veto();
                return;
            }
            confirmation.root->getAcceptSignal().connect(this, &HSPDlg::onOverwriteOk);
            confirmation.root->getCancelSignal().connect(this, &HSPDlg::onOverwriteCancel);
            confirmation.gui->showModal();
            if (!overwrite) {
                event.veto();
                return;
            }
            accepted = true;
            return;
        }
        // The tab finds, deletes and prints styles by their label, so no two may share one.
        if (!initialLabel.empty() && styleName != hspSettings->translateLabel(initialLabel) &&
            hspSettings->hasEntry(styleName)) {
            event.veto();
            return;
        }
        if (!trySave(hspSettings->getEntryId(initialLabel))) {
            event.veto();
            return;
        }
        accepted = true;
    } catch (const Exception&) {
        overwrite = false;
        accepted = false;
        event.veto();
    } catch (const std::bad_alloc&) {
        overwrite = false;
        accepted = false;
        event.veto();
    }
}

void HSPDlg::onCancel(SubDialogEventArg&) {
    accepted = false;
}

void HSPDlg::onHelp(SubDialogEventArg&) {
    host->showHelp(helpFile, helpTopic);
}

// The style that bears the name keeps its id and takes the new settings. A save that fails
// counts as a No: the editor stays open.
void HSPDlg::onOverwriteOk(SubDialogEventArg&) {
    try {
        overwrite = trySave(hspSettings->getEntryId(styleName));
    } catch (const std::bad_alloc&) {
        overwrite = false;
    } catch (const Exception&) {
        overwrite = false;
    }
}

void HSPDlg::onOverwriteCancel(SubDialogEventArg&) {
    overwrite = false;
}

bool HSPDlg::trySave(const String& id) {
    if (id.empty())
        return false;
    try {
        saveHSPData(id);
    } catch (const Exception& error) {
        if (SmartPtr<ErrorReporter> reporter = dialogGui->getErrorReporter())
            reporter->report(String("The security-pattern styles were not saved: ") + error.what());
        return false;
    }
    return true;
}

// ---- Style name ----------------------------------------------------------------------------

// Never refused: the box itself keeps the name to 63 characters.
void HSPDlg::onStyleNameChange(SmartPtr<TextChangeEventArg> change) {
    setStyleName(change->getText());
}

void HSPDlg::setStyleName(WString name) {
    styleName = std::move(name);
    const bool savable = isSavableName(styleName);
    if (SmartPtr<Button> exportButton = findControl<Button>(dialogGui, L"HSP_bExport"))
        exportButton->setEnabled(savable);
    SmartPtr<SubDialog> root = checkedCast<SubDialog>(dialogGui->getRoot());
    if (root && root->getOkButton())
        root->getOkButton()->setEnabled(savable);
}

bool HSPDlg::isSavableName(const WString& name) const {
    if (name.empty() || isStringKey(name))
        return false;
    WString lowered = name;
    return toLower(lowered) != reservedName;
}

// ---- Strings -------------------------------------------------------------------------------

void HSPDlg::onString1Change(EventArg<ComboBox> event) {
    onStringKindChange(stringRows[0], std::move(event));
}

void HSPDlg::onString2Change(EventArg<ComboBox> event) {
    onStringKindChange(stringRows[1], std::move(event));
}

void HSPDlg::onString3Change(EventArg<ComboBox> event) {
    onStringKindChange(stringRows[2], std::move(event));
}

void HSPDlg::onString1TextChange(SmartPtr<TextChangeEventArg> change) {
    onStringTextChange(stringRows[0], std::move(change));
}

void HSPDlg::onString2TextChange(SmartPtr<TextChangeEventArg> change) {
    onStringTextChange(stringRows[1], std::move(change));
}

void HSPDlg::onString3TextChange(SmartPtr<TextChangeEventArg> change) {
    onStringTextChange(stringRows[2], std::move(change));
}

void HSPDlg::onStringKindChange(const StringRow& row, EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, row.boxId);
    if (!entries || !box || event.getIndex() < 0 || event.getIndex() >= entries->getCount())
        return;
    setStringKind(row, box, entries->getItem(event.getIndex()).getValue());
}

// Never refused: the box itself keeps the text to 20 characters.
void HSPDlg::onStringTextChange(const StringRow& row, SmartPtr<TextChangeEventArg> change) {
    setStringText(row, change->getText());
}

void HSPDlg::setStringKind(const StringRow& row, SmartPtr<TextBox> box, WString kind) {
    applyStringKind(box, std::move(kind));
    setStringText(row, box->getText());
}

// The texts of the machine are taken when the kind is chosen and not refreshed later; only
// "Text" lets the user type. A word the editor does not know leaves the box as it is.
void HSPDlg::applyStringKind(SmartPtr<TextBox> box, WString kind) {
    WString text;
    if (kind == L"DateTime")
        text = getTime() + L" " + getDateTime();
    else if (kind == L"IPAddress")
        text = getIPAddress();
    else if (kind == L"Domain")
        text = getDomainName();
    else if (kind == L"UserName")
        text = getUserName();
    else if (kind != L"None" && kind != L"Text")
        return;
    box->setEnabled(kind == L"Text");
    box->setText(text);
}

void HSPDlg::setStringText(const StringRow& row, WString text) {
    this->*row.text = std::move(text);
    updatePreviewText();
}

void HSPDlg::updatePreviewText() {
    if (preview)
        preview->setText(string1Text + L"\n" + string2Text + L"\n" + string3Text);
}

// ---- Font ----------------------------------------------------------------------------------

void HSPDlg::onFontNameChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries || event.getIndex() < 0 || event.getIndex() >= entries->getCount())
        return;
    setFontName(entries->getItem(event.getIndex()));
}

void HSPDlg::setFontName(const ListItem& entry) {
    if (preview)
        preview->setFont(entry.getLabel());
    fontName = entry.getLabel();
}

// Any text is taken while typing; leaving the box and OK correct it.
void HSPDlg::onFontSizeTextChange(SmartPtr<TextChangeEventArg> change) {
    if (change->isCancelled())
        return;
    setFontSize(change->getText());
}

// The preview draws only sizes that can be printed; the size OK saves is corrected then.
void HSPDlg::setFontSize(WString text) {
    fontSize = toInt(text);
    if (preview && isFontSizeInRange(fontSize))
        preview->setFontSize(toDouble(text));
}

void HSPDlg::onFontSizeFocusLost(EventArg<Visible> event) {
    TextBox* box = dynamic_cast<TextBox*>(event.getSource());
    if (!box)
        return;
    if (!box->getText().empty() && isFontSizeInRange(toInt(box->getText())))
        return;
    box->setText(L"48");
    setFontSize(L"48");
}

// ---- Position, angle and repeat ------------------------------------------------------------

void HSPDlg::onPositionChange(EventArg<ComboBox> event) {
    SmartPtr<DefaultListData> entries = listDataOf(event.getSender());
    if (!entries || event.getIndex() < 0 || event.getIndex() >= entries->getCount())
        return;
    setPosition(entries->getItem(event.getIndex()).getValue(), event.getIndex());
}

// Repeat and angle apply to the first position only; every other one prints the strings
// once, upright.
void HSPDlg::setPosition(WString value, int index) {
    position = index;
    if (preview)
        preview->setPositionCode(toNarrow(value));
    SmartPtr<CheckBox> repeatBox = findControl<CheckBox>(dialogGui, L"HSP_chRepeatString");
    SmartPtr<IntegerTextBox> angleBox = findControl<IntegerTextBox>(dialogGui, L"HSP_tbAngle");
    SmartPtr<ScrollBar> angleBar = findControl<ScrollBar>(dialogGui, L"HSP_sbAngle");
    const Visible* controls[] = {repeatBox.get(), angleBox.get(), angleBar.get()};
    bool anyEnabled = false;
    bool allEnabled = true;
    for (const Visible* control : controls) {
        if (!control)
            continue;
        anyEnabled = anyEnabled || control->isEnabled();
        allEnabled = allEnabled && control->isEnabled();
    }
    if (index == 0) {
        if (allEnabled)
            return;
        for (Visible* control :
             {static_cast<Visible*>(repeatBox.get()), static_cast<Visible*>(angleBox.get()),
              static_cast<Visible*>(angleBar.get())})
            if (control)
                control->enable();
        return;
    }
    if (!anyEnabled)
        return;
    if (repeatBox) {
        repeatBox->setChecked(false);
        setRepeat(false);
        repeatBox->disable();
    }
    if (angleBox) {
        angleBox->setText(L"0");
        setAngle(L"0");
        angleBox->disable();
    }
    if (angleBar) {
        angleBar->setPosition(maxAngle);
        angleBar->disable();
    }
}

// The box and the scroll bar (at angle + 180) move together. Writing the box from the scroll
// bar runs the box's text-change handler, and moving the scroll bar from setAngle runs the
// scroll handler; angleUpdating and angleGuard keep each value from coming back.
bool HSPDlg::setAngle(WString text) {
    if (angleGuard)
        return true;
    FlagScope updating(angleUpdating, FlagScope::During::set);
    const std::optional<int> value = angleOf(text);
    if (!value)
        return false;
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, L"HSP_sbAngle"))
        bar->setPosition(*value + maxAngle);
    angle = *value;
    if (preview)
        preview->setAngle(*value < 0 ? *value + 360 : *value);
    return true;
}

void HSPDlg::onAngleTextChange(SmartPtr<TextChangeEventArg> change) {
    FlagScope unguarded(angleGuard, FlagScope::During::cleared);
    if (!setAngle(change->getText()))
        change->cancel();
}

void HSPDlg::onAngleScroll(EventArg<ScrollBar> event) {
    if (angleUpdating)
        return;
    FlagScope unguarded(angleGuard, FlagScope::During::cleared);
    const WString text = toWideString(event.getSource()->getPosition() - maxAngle);
    SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, L"HSP_tbAngle");
    if (!box)
        return;
    box->setText(text);
    setAngle(text);
}

// While typing, an empty text and "-" were already taken as 0; the box now says so. Writing
// the box applies the 0 through its text-change handler.
void HSPDlg::onAngleFocusLost(EventArg<Visible> event) {
    TextBox* box = dynamic_cast<TextBox*>(event.getSource());
    if (!box || (!box->getText().empty() && box->getText() != L"-"))
        return;
    box->setText(L"0");
    setAngle(L"0");
}

void HSPDlg::onRepeatToggle(EventArg<Toggle> event) {
    setRepeat(event.getSource()->isChecked());
}

void HSPDlg::setRepeat(bool on) {
    repeat = on;
    if (preview)
        preview->setRepeat(on);
}

// ---- Pattern, effect and density -----------------------------------------------------------

void HSPDlg::onPatternChange(EventArg<ComboBox> event) {
    setPattern(event.getIndex());
}

void HSPDlg::setPattern(int index) {
    pattern = index;
    updatePatternPreview();
}

// A pattern without a bitmap, or a bitmap that cannot be loaded, keeps the one shown.
void HSPDlg::updatePatternPreview() {
    const WString name = bitmapName(stringOnly, pattern);
    if (name.empty() || !preview)
        return;
    SmartPtr<Image> image = checkedCast<Image>(host->getLibrary()->loadImage(bitmapFolder + name));
    if (image)
        preview->setImage(image);
}

// Acts on the radio's id: a radio raises its toggle only when it becomes the checked one.
void HSPDlg::onEffectToggle(EventArg<Toggle> event) {
    setEffect(event.getSender());
}

// A background pattern is always printed behind the strings, so "string only" has no sense
// with it; coming back to String leaves the box unchecked.
void HSPDlg::setEffect(SmartPtr<Toggle> radio) {
    if (!radio)
        return;
    backgroundEffect = radio->getId() == L"HSP_rbBackground";
    SmartPtr<CheckBox> only = findControl<CheckBox>(dialogGui, L"HSP_chStringOnly");
    if (!backgroundEffect) {
        if (only)
            only->enable();
        return;
    }
    if (only) {
        only->setChecked(false);
        only->disable();
    }
    stringOnly = false;
    updatePatternPreview();
}

void HSPDlg::onStringOnlyToggle(EventArg<Toggle> event) {
    setStringOnly(event.getSource()->isChecked());
}

void HSPDlg::setStringOnly(bool on) {
    stringOnly = on;
    updatePatternPreview();
}

// The combo box itself holds the choice; the record writer reads it there.
void HSPDlg::onDensityChange(EventArg<ComboBox>) {}

// The boxes hold the dot densities; each scroll bar shows its box's value at (value + 3) * 25.
bool HSPDlg::setDotDensity(WString boxId, WString text) {
    const std::optional<int> value = dotDensityOf(text);
    if (!value)
        return false;
    const wchar_t* barId = boxId == L"HSP_tbVisibleDotDensity"     ? L"HSP_sbVisibleDotDensity"
                           : boxId == L"HSP_tbInvisibleDotDensity" ? L"HSP_sbInvisibleDotDensity"
                                                                   : nullptr;
    if (!barId)
        return true;
    if (SmartPtr<ScrollBar> bar = findControl<ScrollBar>(dialogGui, barId))
        bar->setPosition((*value + maxDotDensity) * dotDensityStep);
    return true;
}

void HSPDlg::onDotDensityTextChange(SmartPtr<TextChangeEventArg> change) {
    if (!setDotDensity(change->getSource()->getId(), change->getText()))
        change->cancel();
}

// A position between two steps falls to the step below it, and the bar snaps to that step:
// moving the bar from setDotDensity raises this handler once more with the step itself, and
// moving it to where it already is raises nothing, so the exchange ends there.
void HSPDlg::onDotDensityScroll(EventArg<ScrollBar> event) {
    const WString& barId = event.getSource()->getId();
    const wchar_t* boxId = barId == L"HSP_sbVisibleDotDensity"     ? L"HSP_tbVisibleDotDensity"
                           : barId == L"HSP_sbInvisibleDotDensity" ? L"HSP_tbInvisibleDotDensity"
                                                                   : nullptr;
    if (!boxId)
        return;
    const WString text =
        toWideString(event.getSource()->getPosition() / dotDensityStep - maxDotDensity);
    if (!setDotDensity(boxId, text))
        return;
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, boxId))
        box->setText(text);
}

// ---- Loading, saving and restoring the record ----------------------------------------------

SmartPtr<DefaultListData> HSPDlg::selectByIndex(WString comboId, WString index) {
    SmartPtr<DefaultListData> entries = listDataOf(findControl<ComboBox>(dialogGui, comboId));
    if (!entries)
        return entries;
    const int number = toInt(index);
    if (static_cast<unsigned>(number) < static_cast<unsigned>(entries->getCount()))
        entries->select(number);
    return entries;
}

// Fields are read without creating them, so loading never adds empty fields to the list.
void HSPDlg::loadHSPData(Property& record) {
    if (!record.isValid())
        return;
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, L"HSP_tbStyleName")) {
        WString name = fieldOf(record, "label");
        if (name == builtInLabel)
            name.clear();
        else if (!name.empty() && name.front() == L'$')
            name = host->getLibrary()->getStringTable()->translate(name);
        box->setText(name);
        setStyleName(name);
    }
    loadStrings(record);
    loadFont(record);
    if (SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, L"HSP_cbFontSize")) {
        WString text = fieldOf(record, "FontSize");
        if (!isFontSizeInRange(toInt(text)))
            text = L"100";
        box->setText(text);
        setFontSize(text);
    }
    if (SmartPtr<IntegerTextBox> box = findControl<IntegerTextBox>(dialogGui, L"HSP_tbAngle")) {
        const WString text = fieldOf(record, "Angle");
        FlagScope unguarded(angleGuard, FlagScope::During::cleared);
        box->setText(text);
        setAngle(text);
    }
    SmartPtr<DefaultListData> positions =
        selectByIndex(L"HSP_cbPosition", fieldOf(record, "Position"));
    if (hasSelection(positions))
        setPosition(positions->getSelectedItem().getValue(), positions->getSelectedIndex());
    // After the position, so that a stored repeat is kept even where the position disables
    // the box.
    if (SmartPtr<CheckBox> box = findControl<CheckBox>(dialogGui, L"HSP_chRepeatString")) {
        const bool on = fieldOf(record, "Repeat") == L"true";
        box->setChecked(on);
        setRepeat(on);
    }
    SmartPtr<DefaultListData> patterns =
        selectByIndex(L"HSP_cbPattern", fieldOf(record, "PatternName"));
    if (hasSelection(patterns))
        setPattern(patterns->getSelectedIndex());
    selectByIndex(L"HSP_cbDensity", fieldOf(record, "Density"));
    // A stored density the boxes would refuse loads as 0, so that box, bar and record agree.
    for (const auto& [field, boxId] :
         {std::pair{"VisibleDotDensity", L"HSP_tbVisibleDotDensity"},
          std::pair{"InvisibleDotDensity", L"HSP_tbInvisibleDotDensity"}}) {
        SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, boxId);
        if (!box)
            continue;
        WString text = fieldOf(record, field);
        if (!dotDensityOf(text))
            text = L"0";
        box->setText(text);
        setDotDensity(boxId, text);
    }
    loadEffect(record);
}

// Only the kind "Text" (index 1, stored exactly as "1") has a text of the style's own; the
// other kinds fill their box themselves.
void HSPDlg::loadStrings(Property& record) {
    for (const StringRow& row : stringRows) {
        const WString kind = fieldOf(record, row.kindField);
        SmartPtr<DefaultListData> entries = selectByIndex(row.comboId, kind);
        SmartPtr<TextBox> box = findControl<TextBox>(dialogGui, row.boxId);
        if (!hasSelection(entries) || !box)
            continue;
        setStringKind(row, box, entries->getSelectedItem().getValue());
        if (kind != L"1")
            continue;
        WString text = fieldOf(record, row.editField);
        if (!text.empty() && text.front() == L'$')
            text = host->getLibrary()->getStringTable()->translate(text);
        box->setText(text);
        setStringText(row, text);
    }
}

// A font that no entry offers selects nothing and keeps the font chosen before.
void HSPDlg::loadFont(Property& record) {
    SmartPtr<DefaultListData> fonts =
        listDataOf(findControl<ComboBox>(dialogGui, L"HSP_cbFontName"));
    if (!fonts)
        return;
    WString name = fieldOf(record, "FontName");
    if (name.empty() || name == L"0")
        name = L"Arial";
    const int index = indexOfLabel(*fonts, name);
    if (index < 0)
        return;
    fonts->select(index);
    setFontName(fonts->getItem(index));
}

// Any effect but "0" is the background; "string only" is loaded after it, so that a stored
// "true" stays checked in the box the background has disabled.
void HSPDlg::loadEffect(Property& record) {
    const wchar_t* radioId =
        fieldOf(record, "Effect") == L"0" ? L"HSP_rbString" : L"HSP_rbBackground";
    if (SmartPtr<RadioButton> radio = findControl<RadioButton>(dialogGui, radioId)) {
        radio->setChecked(true);
        setEffect(radio);
    }
    if (SmartPtr<CheckBox> box = findControl<CheckBox>(dialogGui, L"HSP_chStringOnly")) {
        const bool on = fieldOf(record, "StringOnly") == L"true";
        box->setChecked(on);
        setStringOnly(on);
    }
}

// A failed save puts the record back as it was (or removes the new one), so that a cancel
// after it leaves the list as the tab knows it. The pattern file made for the old settings
// goes only once the list no longer names it.
void HSPDlg::saveHSPData(String id) {
    Property& root = hspSettings->getRoot();
    const bool existed = root.exists(id);
    const Property before = existed ? root.get(id) : Property();
    Property& record = root[id];
    const WString patternFile = fieldOf(record, "opsfile");
    try {
        writeRecord(record);
        hspSettings->save();
    } catch (...) {
        if (existed)
            root[id] = before;
        else
            root.remove(id);
        throw;
    }
    styleValue = fieldOf(record, "value");
    deletePatternFile(patternFile);
}

void HSPDlg::writeRecord(Property& record) const {
    if (!record.exists("value"))
        record["value"] = Value(record.getKey());
    record["label"] = styleName;
    for (const StringRow& row : stringRows)
        record[row.editField] = this->*row.text;
    for (const StringRow& row : stringRows)
        if (SmartPtr<DefaultListData> kinds =
                listDataOf(findControl<ComboBox>(dialogGui, row.comboId)))
            record[row.kindField] = Value(toNarrowString(kinds->getSelectedIndex()));
    record["FontName"] = fontName;
    record["FontSize"] = Value(toNarrowString(fontSize));
    record["Position"] = Value(toNarrowString(position));
    record["Angle"] = Value(toNarrowString(angle));
    record["Repeat"] = WString(repeat ? L"true" : L"false");
    record["StringOnly"] = WString(stringOnly ? L"true" : L"false");
    record["PatternName"] = Value(toNarrowString(pattern));
    if (SmartPtr<DefaultListData> densities =
            listDataOf(findControl<ComboBox>(dialogGui, L"HSP_cbDensity")))
        record["Density"] = Value(toNarrowString(densities->getSelectedIndex()));
    record["Effect"] = WString(backgroundEffect ? L"1" : L"0");
    SmartPtr<TextBox> visible = findControl<TextBox>(dialogGui, L"HSP_tbVisibleDotDensity");
    SmartPtr<TextBox> invisible = findControl<TextBox>(dialogGui, L"HSP_tbInvisibleDotDensity");
    if (visible && invisible) {
        // "" and "-" are what the user is still typing; they stand for 0.
        record["VisibleDotDensity"] = toWideString(dotDensityOf(visible->getText()).value_or(0));
        record["InvisibleDotDensity"] =
            toWideString(dotDensityOf(invisible->getText()).value_or(0));
    }
    record["opsfile"] = WString();
}

// The path comes from the list file, which the user can change: only a pattern file in the
// pattern folder is the editor's to delete; any other path is only forgotten.
void HSPDlg::deletePatternFile(const WString& path) {
    if (path.empty() || path == L"0" || !isInPatternFolder(*host, path))
        return;
    // A link in the folder's place would lead the deletion out of it.
    const File file(path);
    if (file.isDirectory() || file.isLink() || file.getParent().isLink())
        return;
    file.remove();
}

// Nothing is saved: the restored values reach the list only through OK.
void HSPDlg::onRestoreDefaults(EventArg<Button>) {
    loadHSPData(hspSettings->findEntry(L"label", builtInLabel));
}

} // namespace Zelk::XUL
