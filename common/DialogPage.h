#pragma once

// The one way the plug-in opens a page of its own over the host's GUI: the delete
// confirmation, the editors and every further page the groups ask the user with.

#include "zelk/Host.h"
#include "zelk/SmartPtr.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/SubDialog.h"

// A page opened as a dialog: the GUI that holds it and its dialog root. Showing the root
// needs the GUI, which the root does not keep alive, so the caller keeps the whole pair for
// as long as the page is shown.
struct DialogPage {
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::SmartPtr<Zelk::XUL::SubDialog> root;

    explicit operator bool() const noexcept { return static_cast<bool>(root); }
};

// A fresh copy of the page at `url`, opened from the GUI of `host`. Empty (both parts) when
// the host has no GUI, when the page cannot be opened (the GUI reports why) and when its root
// is not a dialog.
DialogPage openDialogPage(Zelk::Host& host, const wchar_t* url);
