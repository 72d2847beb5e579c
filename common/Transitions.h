#pragma once

// The one way the plug-in starts a transition of the settings model.

#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"

// A new empty transition. Throws std::bad_alloc when the framework heap refuses it, so that
// a handler never goes on to send nothing in its place.
inline Zelk::SmartPtr<Zelk::State::Transition> newTransition() {
    return Zelk::makeCounted<Zelk::State::Transition>();
}
