/*
 * Collects setting changes in the order they are added and writes them out as text, setting=value
 * with the value quoted and one space between changes. Adding a setting twice keeps both entries,
 * since nothing looks for an earlier one. A transition without changes gives an empty text.
 */
#include "zelk/State/Transition.h"

#include "XUL/StateText.h"

namespace Zelk::State {

void Transition::add(const String& setting, const Value& value) {
    changes.push_back(Change{setting, value});
}

void Transition::add(const char* setting, const Value& value) {
    changes.push_back(Change{String(setting), value});
}

String Transition::describe() const {
    return describe(changes);
}

String Transition::describe(const Vector<Change>& changes) {
    String out;
    for (const Change& change : changes) {
        if (!out.empty())
            out.push_back(' ');
        out += describeChange(change.setting, change.value);
    }
    return out;
}

String Transition::describeChange(std::string_view setting, const Value& value) {
    String out(setting.data(), setting.size());
    out.push_back('=');
    const String& text = value.getText();
    XUL::StateText::appendQuoted(out, std::string_view(text.data(), text.size()));
    return out;
}

} // namespace Zelk::State
