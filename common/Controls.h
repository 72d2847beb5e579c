#pragma once

// The one way the plug-in looks up a control: by id in a GUI, cast to the kind the caller
// needs. Every step that can fail gives an empty pointer, so a caller skips a missing
// control with one early exit.

#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/GUI.h"

// Empty for an empty GUI, an id that no page of it has, and a control of another kind.
template <class Control>
Zelk::SmartPtr<Control> findControl(const Zelk::SmartPtr<Zelk::XUL::GUI>& gui,
                                    const Zelk::WString& id) {
    if (!gui)
        return Zelk::SmartPtr<Control>();
    return Zelk::checkedCast<Control>(gui->getElement(id));
}

template <class Control>
Zelk::SmartPtr<Control> findControl(const Zelk::SmartPtr<Zelk::XUL::GUI>& gui, const wchar_t* id) {
    return findControl<Control>(gui, Zelk::WString(id));
}

// The entry list of a combo box; empty for no combo box or a list of another kind.
inline Zelk::SmartPtr<Zelk::XUL::DefaultListData>
listDataOf(const Zelk::SmartPtr<Zelk::XUL::ComboBox>& combo) {
    if (!combo)
        return Zelk::SmartPtr<Zelk::XUL::DefaultListData>();
    return Zelk::checkedCast<Zelk::XUL::DefaultListData>(combo->getListData());
}
