#include "zelk/XUL/FileDialog.h"

#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"

namespace Zelk::XUL {

FileDialog::FileDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent, bool save)
    : library(std::move(library))
    , parent(std::move(parent))
    , save(save) {}

FileDialog::~FileDialog() = default;

void FileDialog::show() {
    SmartPtr<FileDialog> self(this);
    fileName.clear();
    GUI* gui = parent ? parent->getGUI() : nullptr;
    if (!gui)
        return;
    SmartPtr<ModalDriver> driver = gui->getModalDriver();
    if (!driver) {
        gui->report(toNarrow(gui->getUrl()) + ": no modal driver is installed to run the " +
                    (save ? "save" : "load") + " dialog; cancelled");
        return;
    }
    open = true;
    try {
        driver->runFileDialog(self);
    } catch (...) {
        cancel();
        throw;
    }
    // A chooser that nobody answered was cancelled.
    if (open)
        cancel();
}

void FileDialog::choose(WString path) {
    fileName = std::move(path);
    open = false;
}

void FileDialog::cancel() {
    fileName.clear();
    open = false;
}

} // namespace Zelk::XUL
