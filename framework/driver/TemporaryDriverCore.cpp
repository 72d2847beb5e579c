// TEMPORARY, to be deleted when the driver core is merged: stand-ins for the few members of
// the host view and the transition that this branch calls or derives from, so that the
// driver library links on its own. They are weak, so the real definitions win wherever both
// meet.

#include "zelk/Host.h"
#include "zelk/State/Transition.h"

#if defined(__GNUC__)
#define ZELK_TEMPORARY __attribute__((weak))
#else
#define ZELK_TEMPORARY
#endif

ZELK_TEMPORARY Zelk::Host::~Host() = default;

ZELK_TEMPORARY void Zelk::State::Transition::add(const String& setting, const Value& value) {
    changes.push_back(Change{setting, value});
}

ZELK_TEMPORARY void Zelk::State::Transition::add(const char* setting, const Value& value) {
    changes.push_back(Change{String(setting), value});
}
