#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

class UIHost;

// The common part of a tab's left box (the summary beside the tab).
class ZELK_DRIVER_API CommonLeftBox {
public:
    CommonLeftBox();
    ~CommonLeftBox();

    void attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui, const Zelk::WString& id);
    bool isAttached() const noexcept;

private:
    UIHost* host = nullptr;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::WString id;
};
