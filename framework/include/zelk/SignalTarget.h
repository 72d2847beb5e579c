#pragma once

#include "zelk/Base.h"
#include "zelk/Export.h"
#include "zelk/String.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Zelk {

class SignalBase;
class Connection;

// Base of every object that receives signals. It remembers each (signal, slot) pair that
// connects one of its member functions, so that destroying the receiver drops them all: no
// signal calls into a receiver that is gone.
class ZELK_CORE_API SignalTarget : public virtual Base {
public:
    SignalTarget(const SignalTarget&) = delete;
    SignalTarget& operator=(const SignalTarget&) = delete;

    // Throws std::bad_alloc when the framework heap refuses room for the pair; nothing is
    // remembered then.
    void addSlot(SignalBase* signal, Connection* slot);
    // Forgets the pair; the signal keeps and frees the slot itself.
    void removeSlot(SignalBase* signal, Connection* slot) noexcept;
    std::size_t getSlotCount() const noexcept { return pairs.size(); }

protected:
    SignalTarget() = default;
    // Disconnects every pair from its signal.
    ~SignalTarget() override;

private:
    // On the framework heap, so that a refusal there reaches connect as it reaches every
    // other framework object.
    Vector<std::pair<SignalBase*, Connection*>> pairs;
};

} // namespace Zelk
