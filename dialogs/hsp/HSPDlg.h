#pragma once

#include "dialogs/hsp/HSPExportFile.h"
#include "plugin/DlgSettings.h"
#include "zelk/EventArg.h"
#include "zelk/Property.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListItem.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/TextChangeEventArg.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/XUL/Visible.h"
#include "zelk/XUL/WMPreview.h"

class UIHost;

namespace Zelk::XUL {

// The modal editor of one security-pattern style of the user's style list: its name, three
// strings of six kinds, font and size, position, angle, repeat, background pattern, density
// or dot densities and the effect, with a live preview.
//
// The constructor does the whole edit: it opens "chrome://effect/content/dlg_hsp.xul" from
// the host's GUI, wires the controls, fills them from the style shown as `label` (from the
// built-in style for an empty label, a new style), runs the page modally and returns when it
// has closed. A control the page lacks is skipped, with every step that needs it.
//
// OK refuses an empty name, the built-in style's name and a name that reads as a string key;
// it corrects a font size outside 48..300 to 48, asks before a new style replaces another of
// the same name, refuses to rename a style onto another one, and saves the list. Whatever
// fails (no confirmation page, a save) vetoes the accept: the dialog stays open with the
// user's edits and the list in memory is as it was. The editor is accepted only once a save
// went through.
class HSPDlg : public SignalTarget {
public:
    // `host` is not owned; `hspSettings` is the tab's own list, saved by OK. A page that
    // cannot be opened returns at once, not accepted.
    HSPDlg(UIHost* host, SmartPtr<DlgSettings> hspSettings, WString label);
    ~HSPDlg() override;
    HSPDlg(const HSPDlg&) = delete;
    HSPDlg& operator=(const HSPDlg&) = delete;

    // True only when the dialog was closed with OK and the list was saved.
    bool isAccepted() const;
    // True when a new style replaced the saved style of the same name, on the user's word.
    bool isOverwrite() const;
    // The style's name as it stood when the dialog closed: the label of the list entry.
    WString getStyleName() const;
    // The "value" of the saved record; empty until a save went through.
    WString getStyleValue() const;

private:
    // One of the three string rows: its kind combo box and text box, the record fields and
    // the member that holds its text.
    struct StringRow {
        const wchar_t* comboId;
        const wchar_t* boxId;
        const char* kindField;
        const char* editField;
        WString HSPDlg::*text;
        void (HSPDlg::*onKind)(EventArg<ComboBox>);
        void (HSPDlg::*onText)(SmartPtr<TextChangeEventArg>);
    };
    static const StringRow stringRows[3];

    // Dialog page: OK, Cancel and Help
    void onOk(SubDialogEventArg& event);
    void onCancel(SubDialogEventArg& event);
    void onHelp(SubDialogEventArg& event);

    // Overwrite confirmation
    void onOverwriteOk(SubDialogEventArg& event);
    void onOverwriteCancel(SubDialogEventArg& event);

    // Style name
    void onStyleNameChange(SmartPtr<TextChangeEventArg> change);

    // Strings: kind combo boxes and text boxes
    void onString1Change(EventArg<ComboBox> event);
    void onString2Change(EventArg<ComboBox> event);
    void onString3Change(EventArg<ComboBox> event);
    void onString1TextChange(SmartPtr<TextChangeEventArg> change);
    void onString2TextChange(SmartPtr<TextChangeEventArg> change);
    void onString3TextChange(SmartPtr<TextChangeEventArg> change);
    void onStringKindChange(const StringRow& row, EventArg<ComboBox> event);
    void onStringTextChange(const StringRow& row, SmartPtr<TextChangeEventArg> change);

    // Font: name and size
    void onFontNameChange(EventArg<ComboBox> event);
    void onFontSizeTextChange(SmartPtr<TextChangeEventArg> change);
    void onFontSizeFocusLost(EventArg<Visible> event);

    // Position, angle and repeat
    void onPositionChange(EventArg<ComboBox> event);
    void onAngleTextChange(SmartPtr<TextChangeEventArg> change);
    void onAngleFocusLost(EventArg<Visible> event);
    void onAngleScroll(EventArg<ScrollBar> event);
    void onRepeatToggle(EventArg<Toggle> event);

    // Pattern, effect and density
    void onPatternChange(EventArg<ComboBox> event);
    void onEffectToggle(EventArg<Toggle> event);
    void onStringOnlyToggle(EventArg<Toggle> event);
    void onDensityChange(EventArg<ComboBox> event);
    void onDotDensityTextChange(SmartPtr<TextChangeEventArg> change);
    void onDotDensityScroll(EventArg<ScrollBar> event);

    // Export and import of a style file; filled in beside the file format.
    void onExport(EventArg<Button> event);
    void onImport(EventArg<Button> event);

    // Set-up, in the order of the wiring
    void setupDialogButtons();
    void setupNameAndStrings();
    void setupFontControls();
    void setupPositionAndAngle();
    void setupPatternAndEffect();
    void setupDotDensity(const wchar_t* boxId, const wchar_t* barId);
    void hideForModel();
    void setupButtons();
    void readReservedName();

    // Set-functions: each stores its value in its member and shows it in the preview.
    void setStyleName(WString name);
    void setString1Kind(SmartPtr<TextBox> box, WString kind);
    void setString2Kind(SmartPtr<TextBox> box, WString kind);
    void setString3Kind(SmartPtr<TextBox> box, WString kind);
    void setStringKind(const StringRow& row, SmartPtr<TextBox> box, WString kind);
    void applyStringKind(SmartPtr<TextBox> box, WString kind);
    void setString1Text(WString text);
    void setString2Text(WString text);
    void setString3Text(WString text);
    void setStringText(const StringRow& row, WString text);
    void updatePreviewText();
    void setFontName(const ListItem& entry);
    void setFontSize(WString text);
    void setPosition(WString value, int index);
    // False when the text is refused: a character other than a digit or "-", a "-" anywhere
    // but first, or an angle outside -180..180. True without applying anything while the
    // angle is guarded.
    bool setAngle(WString text);
    void setRepeat(bool on);
    void setPattern(int index);
    void setEffect(SmartPtr<Toggle> radio);
    void setStringOnly(bool on);
    void updatePatternPreview();
    // False when the text is refused: anything but "", "-" or a whole number -3..3.
    bool setDotDensity(WString boxId, WString text);
    // True when OK may save under the name: not empty, not the built-in style's name in any
    // case, not a string key.
    bool isSavableName(const WString& name) const;

    // Record and controls
    // Empty when the dialog has no such combo box; an index outside the list selects nothing.
    SmartPtr<DefaultListData> selectByIndex(WString comboId, WString index);
    void loadHSPData(Property& record);
    // The editor's values as the export writes them: the controls and members as they stand,
    // not the saved record.
    HSPExportFile::Values getExportValues() const;
    // loadHSPData of a record read from a style file; when it fails part way, the editor is
    // loaded again with what it showed before, and the failure is thrown on.
    void loadImportedStyle(Property& record);
    // Throws what the list's save throws; the record is then as it was before. The pattern
    // file the record named is deleted only once the list is saved without it.
    void saveHSPData(String id);
    void onRestoreDefaults(EventArg<Button> event);

    void loadStrings(Property& record);
    void loadFont(Property& record);
    void loadEffect(Property& record);
    void writeRecord(Property& record) const;
    void deletePatternFile(const WString& path);
    // Saves under `id` and reports a failure; false when nothing was saved.
    bool trySave(const String& id);

    SmartPtr<GUI> dialogGui;
    bool accepted = false;
    bool overwrite = false;
    bool angleGuard = false;
    bool angleUpdating = false;
    UIHost* host;
    SmartPtr<DlgSettings> hspSettings;
    WString initialLabel;
    SmartPtr<WMPreview> preview;
    WString string1Text;
    WString string2Text;
    WString string3Text;
    WString styleName;
    WString styleValue;
    WString fontName;
    // Until a record sets them: the first position, upright, in the built-in style's size,
    // the String effect with no repeat.
    int position = 0;
    int fontSize = 100;
    int angle = 0;
    bool repeat = false;
    int pattern = 0;
    bool stringOnly = false;
    bool backgroundEffect = false;
    WString reservedName;
};

} // namespace Zelk::XUL
