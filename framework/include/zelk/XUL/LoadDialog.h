#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/FileDialog.h"

namespace Zelk::XUL {

// Asks for a file to read.
class ZELK_CORE_API LoadDialog : public FileDialog {
public:
    // `parent` is the page the chooser runs over (GUI::getRoot of the editor's page).
    LoadDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent);
    ~LoadDialog() override;
};

} // namespace Zelk::XUL
