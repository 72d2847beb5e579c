/*
 * Opens the page in three steps and gives up at the first that fails, so a caller gets either both
 * parts or neither.
 */
#include "common/DialogPage.h"

DialogPage openDialogPage(Zelk::Host& host, const wchar_t* url) {
    Zelk::SmartPtr<Zelk::XUL::GUI> mainGui = host.getGUI();
    if (!mainGui)
        return DialogPage();
    Zelk::SmartPtr<Zelk::XUL::GUI> page = mainGui->openDialog(url);
    if (!page)
        return DialogPage();
    Zelk::SmartPtr<Zelk::XUL::SubDialog> root =
        Zelk::checkedCast<Zelk::XUL::SubDialog>(page->getRoot());
    if (!root)
        return DialogPage();
    return DialogPage{std::move(page), std::move(root)};
}
