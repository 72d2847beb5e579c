#pragma once

#include "plugin/DlgSettings.h"
#include "zelk/Colour.h"
#include "zelk/EventArg.h"
#include "zelk/Property.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListItem.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TextChangeEventArg.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/XUL/Visible.h"
#include "zelk/XUL/WMPreview.h"

class Model;
class UIHost;

namespace Zelk::XUL {

// The modal editor of one watermark record of the user's watermark list: text, colour, font,
// style and size, angle, position, print style and transparency, with a live preview.
//
// The constructor does the whole edit: it opens "chrome://effect/content/dlg_watermark.xul"
// from the host's GUI, wires and fills the controls from the record `wmId` (from the
// template record "0" when the list has no such record), runs the page modally and returns
// when it has closed. A control the page lacks is skipped, with every step that needs it.
//
// OK corrects a font size outside 6..300 to 6, writes the record into `settings` and saves
// the list. When the list cannot be saved the record is put back as it was, the accept is
// vetoed, the cause goes to the page's error reporter and the dialog stays open with the
// user's edits; the editor is accepted only once a save went through. Without the record and
// the template, OK saves what the page shows.
class WatermarkDlg : public SignalTarget {
public:
    // `host` is not owned. A page that cannot be opened returns at once, not accepted.
    WatermarkDlg(UIHost* host, SmartPtr<DlgSettings> settings, WString wmId);
    ~WatermarkDlg() override;

    // True only when the dialog was closed with OK and the list was saved.
    bool isAccepted() const;
    // The watermark text as it stood when the dialog closed: the label of the list entry.
    WString getWMText() const;

private:
    // Dialog page: OK and Cancel
    void onOk(SubDialogEventArg& event);
    void onCancel(SubDialogEventArg& event);
    // Vetoes the accept and reports the cause through the page's error reporter.
    void refuseOk(SubDialogEventArg& event, const String& cause);

    // Watermark text
    void onTextChange(SmartPtr<TextChangeEventArg> change);

    // Colour: the colour combo box and the colour picker
    void onColourChange(EventArg<ComboBox> event);
    void onColourPicked(EventArg<ColorPicker> event);

    // Font: name, style and size
    void onFontNameChange(EventArg<ComboBox> event);
    void onFontStyleChange(EventArg<ComboBox> event);
    void onFontSizeTextChange(SmartPtr<TextChangeEventArg> change);
    void onFontSizeFocusLost(EventArg<Visible> event);

    // Angle: text box and scroll bar
    void onAngleTextChange(SmartPtr<TextChangeEventArg> change);
    void onAngleFocusLost(EventArg<Visible> event);
    void onAngleScroll(EventArg<ScrollBar> event);

    // Print style radios
    void onPrintStyleToggle(EventArg<Toggle> event);

    // Transparency: text box and scroll bar
    void onOpacityTextChange(SmartPtr<TextChangeEventArg> change);
    void onOpacityFocusLost(EventArg<Visible> event);
    void onOpacityScroll(EventArg<ScrollBar> event);

    // Position buttons
    void onPositionClick(EventArg<Button> event);

    // Set-up, in the order of the wiring
    void readColourCapability(Model& model);
    void setupDialogButtons();
    void setupPositionButtons();
    // `model` may be null: the colour controls then stay visible.
    void setupColourControls(Model* model);
    void setupTextControls();
    void setupAngleControls();
    void setupPrintStyleControls();
    void setupOpacityControls();
    void setupFontList();

    // Set-functions: each stores its value in its member and shows it in the preview.
    void setWMText(WString text);
    // A value that is not "#RRGGBB" (the custom entry before a colour was picked) changes
    // nothing.
    void setColour(WString value, SmartPtr<DefaultListData> entries);
    void setCustomColour(Colour picked);
    void setFontName(const ListItem& entry);
    void setFontStyle(WString style);
    void setFontSize(WString text);
    // False when the text is refused: a character other than a digit or "-", a "-" anywhere
    // but first, or an angle outside -90..90. True without applying anything while the
    // angle is locked.
    bool setAngle(WString text);
    void setPrintStyle(SmartPtr<Toggle> radio);
    // False when the text is refused: a character other than a digit, or a value above 100.
    // True without applying anything while the transparency box is disabled or missing or
    // the transparency is locked.
    bool setOpacity(WString text);
    // A code that is not one of the nine position buttons' ids shows the centre "CC".
    void setPosition(WString code);
    void setTransparencyControlsEnabled(bool enabled);

    // Record and controls
    void loadWMData(const Property& record);
    // Throws what the list's save throws; the record is then as it was before.
    void saveWMData();
    void onRestoreDefaults(EventArg<Button> event);

    // For a list without the record and without a template: what the page shows.
    void takeShownData();
    void loadText(const Property& record);
    void loadColour(const Property& record);
    void loadFont(const Property& record);
    void loadAngle(const Property& record);
    void loadPrintStyle(const Property& record);
    void writeRecord(Property& record) const;
    // The record `wmId` when the list has it, else the template record "0"; the invalid
    // node when neither exists.
    const Property& editedOrTemplateRecord() const;

    UIHost* host;
    SmartPtr<DlgSettings> settings;
    WString wmId;
    SmartPtr<GUI> dialogGui;
    bool accepted = false;
    bool angleLocked = false;
    bool angleApplying = false;
    bool opacityApplying = false;
    bool opacityLocked = false;
    bool colourChoice = false;
    bool blackOnly = false;
    SmartPtr<WMPreview> preview;
    // Until a record sets them: an empty black centred watermark, upright, in the smallest
    // size OK accepts, printed solid.
    WString wmText;
    WString colour = L"#00000000";
    int angle = 0;
    WString positionX = L"C";
    WString positionY = L"C";
    int fontSize = 6;
    int intensity = 0;
    bool transparent = false;
    bool outline = false;
    WString fontStyle;
    WString fontName;
};

} // namespace Zelk::XUL
