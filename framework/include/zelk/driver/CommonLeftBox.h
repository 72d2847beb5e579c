#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/Visible.h"

class UIHost;

// The common part of a tab's left box (the summary beside the tab), bound to the element of
// the tab's page that shows it.
class ZELK_DRIVER_API CommonLeftBox {
public:
    CommonLeftBox();
    ~CommonLeftBox();
    CommonLeftBox(const CommonLeftBox&) = delete;
    CommonLeftBox& operator=(const CommonLeftBox&) = delete;

    // Binds the box to the element `id` of the GUI; attaching again binds it anew.
    void attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui, const Zelk::WString& id);
    // False until attached, and when the GUI has no element of that id.
    bool isAttached() const noexcept { return static_cast<bool>(element); }
    const Zelk::WString& getId() const noexcept { return id; }
    // Null until attached, and once the host is gone.
    UIHost* getHost() const noexcept { return host; }

private:
    UIHost* host = nullptr;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::WString id;
    Zelk::SmartPtr<Zelk::XUL::Visible> element;
};
