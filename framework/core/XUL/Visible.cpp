#include "zelk/XUL/Visible.h"

#include "XUL/Message.h"
#include "XUL/StateText.h"
#include "zelk/Exception.h"

namespace Zelk::XUL {

Visible::Visible(const char* kind, WString id)
    : kind(kind)
    , id(std::move(id)) {}

Visible::~Visible() {
    // Children that the plug-in still holds outlive this control; they must not point back.
    for (const SmartPtr<Visible>& child : children)
        child->parent = nullptr;
}

void Visible::setLabel(WString text) {
    label = std::move(text);
}

void Visible::setEnabled(bool state) {
    enabled = state;
}

void Visible::setVisible(bool state) {
    visible = state;
}

void Visible::appendChild(SmartPtr<Visible> child) {
    if (!child)
        return;
    if (child->parent || child.get() == this || child->gui)
        throw Exception(Message::plain(child->getName()) + " already belongs to a page");
    child->parent = this;
    children.push_back(std::move(child));
}

GUI* Visible::getGUI() const noexcept {
    const Visible* top = this;
    while (top->parent)
        top = top->parent;
    return top->gui;
}

String Visible::getName() const {
    String name(kind);
    if (!id.empty()) {
        name.push_back(' ');
        StateText::appendQuoted(name, std::wstring_view(id.data(), id.size()));
    }
    return name;
}

String Visible::describe(const Services::StringTable* strings) const {
    String line(kind);
    if (!id.empty()) {
        line.push_back(' ');
        StateText::appendQuoted(line, std::wstring_view(id.data(), id.size()));
    }
    if (!enabled)
        line += " disabled";
    if (!visible)
        line += " hidden";
    if (!label.empty()) {
        StateText::appendTextField(line, "label", std::wstring_view(label.data(), label.size()));
        StateText::appendShown(line, label, strings);
    }
    describeState(line);
    return line;
}

void Visible::describeState(String&) const {}

void Visible::raiseFocusLost() {
    focusLostSignal.raise(EventArg<Visible>(SmartPtr<Visible>(this)));
}

} // namespace Zelk::XUL
