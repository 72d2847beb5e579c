#include "zelk/SignalTarget.h"

#include "zelk/Signal.h"

#include <algorithm>

namespace Zelk {

void SignalTarget::addSlot(SignalBase* signal, Connection* slot) {
    pairs.emplace_back(signal, slot);
}

void SignalTarget::removeSlot(SignalBase* signal, Connection* slot) noexcept {
    auto found = std::find(pairs.begin(), pairs.end(), std::make_pair(signal, slot));
    if (found != pairs.end())
        pairs.erase(found);
}

SignalTarget::~SignalTarget() {
    // Taken out first: the signals must not find this target half-emptied while they drop
    // the slots.
    auto connections = std::move(pairs);
    pairs.clear();
    for (auto& [signal, slot] : connections)
        signal->disconnect(slot);
}

} // namespace Zelk
