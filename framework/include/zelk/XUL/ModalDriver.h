#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"

namespace Zelk::XUL {

class FileDialog;
class GUI;

// What runs a page modally: on a screen the event loop, headless the scripted user. The host
// installs one in its GUI (GUI::setModalDriver); every GUI opened from that GUI inherits it.
class ZELK_CORE_API ModalDriver : public RefCount {
public:
    // Acts on the page until it has closed (GUI::isModalOpen false), then returns. The page
    // runs nested: a modal page opened by one of its handlers comes back here while this call
    // is still running.
    virtual void runModal(SmartPtr<GUI> page) = 0;
    // Answers a file chooser: returns once it was answered (FileDialog::isOpen false). A
    // driver that knows no file choosers leaves it open, and it then ends as cancelled.
    virtual void runFileDialog(SmartPtr<FileDialog> dialog);

protected:
    ~ModalDriver() override;
};

} // namespace Zelk::XUL
