#pragma once

#include "zelk/Export.h"

namespace Zelk::XUL {

class SubDialog;

// The argument of a dialog's accept, cancel and help signals, passed by reference: every
// slot of one raise sees the same object, so a veto of any slot counts.
class ZELK_CORE_API SubDialogEventArg {
public:
    explicit SubDialogEventArg(SubDialog& source) noexcept
        : source(&source) {}

    // Keeps the dialog open: an accept or cancel that a slot vetoed does not close the page.
    void veto() noexcept { vetoed = true; }
    bool isVetoed() const noexcept { return vetoed; }
    SubDialog* getSource() const noexcept { return source; }

private:
    SubDialog* source;
    bool vetoed = false;
};

} // namespace Zelk::XUL
