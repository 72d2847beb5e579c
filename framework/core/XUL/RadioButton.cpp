#include "zelk/XUL/RadioButton.h"

#include <cstring>

namespace Zelk::XUL {

namespace {

const Visible* findGroup(const Visible& radio) {
    for (const Visible* up = radio.getParent(); up; up = up->getParent())
        if (std::strcmp(up->getKind(), "radiogroup") == 0)
            return up;
    return nullptr;
}

// The radios below `element` whose nearest radio group is `group`: an inner radio group
// forms a group of its own.
void collect(const Visible& element, const Visible* group, Vector<SmartPtr<RadioButton>>& out) {
    for (const SmartPtr<Visible>& child : element.getChildren()) {
        if (auto* radio = dynamic_cast<RadioButton*>(child.get())) {
            out.push_back(SmartPtr<RadioButton>(radio));
            continue;
        }
        if (child.get() != group && std::strcmp(child->getKind(), "radiogroup") == 0)
            continue;
        collect(*child, group, out);
    }
}

} // namespace

RadioButton::RadioButton(WString id)
    : Toggle("radio", std::move(id)) {}

RadioButton::~RadioButton() = default;

Vector<SmartPtr<RadioButton>> RadioButton::getGroup() const {
    Vector<SmartPtr<RadioButton>> radios;
    const Visible* group = findGroup(*this);
    if (!group) {
        radios.push_back(SmartPtr<RadioButton>(const_cast<RadioButton*>(this)));
        return radios;
    }
    collect(*group, group, radios);
    return radios;
}

void RadioButton::setChecked(bool state) {
    if (state == isChecked())
        return;
    if (state)
        checkAlone();
    else
        storeChecked(false);
}

void RadioButton::userToggle() {
    if (isChecked())
        return;
    checkAlone();
    raiseToggle();
}

// The group is gathered before anything changes: a refusal while gathering it must not
// leave two radios of one group checked.
void RadioButton::checkAlone() {
    const Vector<SmartPtr<RadioButton>> group = getGroup();
    storeChecked(true);
    for (const SmartPtr<RadioButton>& radio : group)
        if (radio.get() != this)
            radio->storeChecked(false);
}

} // namespace Zelk::XUL
