#include "dialogs/hsp/HSPDlg.h"

#include "common/Controls.h"
#include "dialogs/hsp/HSPExportFile.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/Services/StringTable.h"
#include "zelk/XUL/LoadDialog.h"
#include "zelk/XUL/SaveDialog.h"
#include "zelk/driver/UIHost.h"

#include <exception>
#include <optional>

// Export and import of one style as a style file, beside the editor's own handlers. Both are
// silent: a cancelled chooser, a file that cannot be written or read and a file that is not a
// style file all leave the editor and the file system as they were, without a message.

namespace Zelk::XUL {

namespace {

constexpr const wchar_t* styleFileFilter = L"(*.hsp),*.hsp";

// The path the user chose in a chooser over the editor's page; empty when they cancelled.
template <class Chooser>
WString chooseStyleFile(UIHost& host, const GUI& page, const wchar_t* titleKey) {
    SmartPtr<Services::Library> library = host.getLibrary();
    SmartPtr<Chooser> chooser = makeCounted<Chooser>(library, page.getRoot());
    chooser->setTitle(library->getStringTable()->translate(titleKey));
    chooser->setFilter(styleFileFilter);
    chooser->show();
    return chooser->getFileName();
}

int selectedIndexOf(const SmartPtr<GUI>& page, const wchar_t* comboId, int missing) {
    SmartPtr<DefaultListData> entries = listDataOf(findControl<ComboBox>(page, comboId));
    return entries ? entries->getSelectedIndex() : missing;
}

WString shownText(const SmartPtr<GUI>& page, const wchar_t* boxId) {
    SmartPtr<TextBox> box = findControl<TextBox>(page, boxId);
    return box ? box->getText() : WString(L"0");
}

} // namespace

void HSPDlg::onExport(EventArg<Button>) {
    try {
        const WString path = chooseStyleFile<SaveDialog>(*host, *dialogGui, L"$IDS_DLG_EXPORT;");
        if (path.empty())
            return;
        HSPExportFile::save(File(path), getExportValues());
    } catch (const std::exception&) {
        // A file that cannot be written keeps the one it would have replaced; the user is
        // told nothing, as for every failure of the export.
    }
}

void HSPDlg::onImport(EventArg<Button>) {
    try {
        const WString path = chooseStyleFile<LoadDialog>(*host, *dialogGui, L"$IDS_DLG_IMPORT;");
        if (path.empty())
            return;
        std::optional<PropertyManager> record = HSPExportFile::load(File(path));
        if (!record)
            return;
        loadImportedStyle(record->getRoot());
    } catch (const std::exception&) {
        // Nothing was loaded; the editor shows what it showed before the import.
    }
}

HSPExportFile::Values HSPDlg::getExportValues() const {
    HSPExportFile::Values values;
    values.styleName = styleName;
    values.string1Kind = selectedIndexOf(dialogGui, L"HSP_cbStrings1", 0);
    values.string1Text = string1Text;
    values.string2Kind = selectedIndexOf(dialogGui, L"HSP_cbStrings2", 0);
    values.string2Text = string2Text;
    values.string3Kind = selectedIndexOf(dialogGui, L"HSP_cbStrings3", 0);
    values.string3Text = string3Text;
    values.fontName = fontName;
    values.fontSize = fontSize;
    values.position = position;
    values.angle = angle;
    values.repeat = repeat;
    values.pattern = pattern;
    values.density = selectedIndexOf(dialogGui, L"HSP_cbDensity", 1);
    values.visibleDotDensity = shownText(dialogGui, L"HSP_tbVisibleDotDensity");
    values.invisibleDotDensity = shownText(dialogGui, L"HSP_tbInvisibleDotDensity");
    values.backgroundEffect = backgroundEffect;
    values.stringOnly = stringOnly;
    return values;
}

// The controls are set one by one, so a failure part way would show half of each style: the
// editor's own state is kept as a record first and loaded again in that case.
void HSPDlg::loadImportedStyle(Property& record) {
    PropertyManager before;
    writeRecord(before.getRoot());
    try {
        loadHSPData(record);
    } catch (...) {
        loadHSPData(before.getRoot());
        throw;
    }
}

} // namespace Zelk::XUL
