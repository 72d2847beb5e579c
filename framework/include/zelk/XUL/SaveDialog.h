#pragma once

#include "zelk/Export.h"
#include "zelk/XUL/FileDialog.h"

namespace Zelk::XUL {

// Asks for a file to write; the path comes back as the user gave it, no extension added.
class ZELK_CORE_API SaveDialog : public FileDialog {
public:
    // `parent` is the page the chooser runs over (GUI::getRoot of the editor's page).
    SaveDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent);
    ~SaveDialog() override;
};

} // namespace Zelk::XUL
