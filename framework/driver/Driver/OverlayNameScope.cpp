/*
 * Asks the user for a name in a modal dialog and sends the answer to the host as a state
 * transition: start() passes what askName() returns straight on to sendName(), even when it is
 * empty.
 */
#include "zelk/driver/OverlayNameScope.h"

#include "zelk/State/Transition.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/driver/UIHost.h"

OverlayNameScope::OverlayNameScope(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui)
    : host(host)
    , gui(std::move(gui)) {}

OverlayNameScope::~OverlayNameScope() = default;

void OverlayNameScope::start() {
    sendName(askName());
}

Zelk::WString OverlayNameScope::askName() {
    // The GUI given at construction takes precedence; the host's is the fallback when that one is
    // null.
    Zelk::SmartPtr<Zelk::XUL::GUI> from = gui ? gui : host.getGUI();
    if (!from)
        return Zelk::WString();
    Zelk::SmartPtr<Zelk::XUL::GUI> page = from->openDialog(pageUrl);
    if (!page)
        return Zelk::WString();
    page->showModal();
    if (!page->isAccepted())
        return Zelk::WString();
    const auto box = Zelk::checkedCast<Zelk::XUL::TextBox>(page->getElement(nameBoxId));
    return box ? box->getText() : Zelk::WString();
}

void OverlayNameScope::sendName(const Zelk::WString& name) {
    Zelk::SmartPtr<Zelk::State::Transition> transition =
        Zelk::makeCounted<Zelk::State::Transition>();
    transition->add("OverlayImageName", Zelk::Value(name));
    host.sendTransition(transition, false, true);
}
