#pragma once

// Typed look-up of a control on a page that a test drives, for the checks and the modal
// scripts of the tab and editor tests.

#include "support/PlainText.h"

#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

#include <stdexcept>
#include <string>

namespace Testing {

// The control `id` of any page of `gui`; null for a missing control and for one of another
// kind.
template <class Control>
Control* findControlIn(Zelk::XUL::GUI& gui, const Zelk::WString& id) {
    return dynamic_cast<Control*>(gui.getElement(id).get());
}

// As findControlIn, for a control the test cannot go on without: a missing one throws
// std::runtime_error naming it, which ends a modal script and is recorded by the host.
template <class Control>
Control& controlAt(Zelk::XUL::GUI& gui, const wchar_t* id) {
    Control* control = findControlIn<Control>(gui, Zelk::WString(id));
    if (!control)
        throw std::runtime_error("the page has no control " + plain(Zelk::WString(id)) +
                                 " of that kind");
    return *control;
}

} // namespace Testing
