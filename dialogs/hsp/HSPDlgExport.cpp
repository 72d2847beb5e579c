#include "dialogs/hsp/HSPDlg.h"

// Export and import of one style as a style file, beside the editor's own handlers.

namespace Zelk::XUL {

void HSPDlg::onExport(EventArg<Button>) {}

void HSPDlg::onImport(EventArg<Button>) {}

} // namespace Zelk::XUL
