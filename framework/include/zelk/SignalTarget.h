#pragma once

#include "zelk/Base.h"
#include "zelk/Export.h"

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

    void addSlot(SignalBase* signal, Connection* slot);
    // Forgets the pair; the signal keeps and frees the slot itself.
    void removeSlot(SignalBase* signal, Connection* slot) noexcept;
    std::size_t getSlotCount() const noexcept { return pairs.size(); }

protected:
    SignalTarget() = default;
    // Disconnects every pair from its signal.
    ~SignalTarget() override;

private:
    std::vector<std::pair<SignalBase*, Connection*>> pairs;
};

} // namespace Zelk
