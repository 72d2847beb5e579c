#pragma once

// Every proposed change of a text box reaches its changing signal and then its change
// signal, with one shared argument; a handler that may refuse the text listens to both, so
// that it sees the proposal whichever of the two another slot cancels it in.

#include "zelk/SmartPtr.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/TextChangeEventArg.h"

template <class Target>
void connectTextChanges(Zelk::XUL::TextBox& box, Target* target,
                        void (Target::*handler)(Zelk::SmartPtr<Zelk::XUL::TextChangeEventArg>)) {
    box.getTextChangingSignal().connect(target, handler);
    box.getTextChangeSignal().connect(target, handler);
}
