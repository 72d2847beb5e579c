#pragma once

#include "zelk/Assert.h"
#include "zelk/SignalTarget.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Zelk {

// One connection, whatever its argument type. Slots come from the global heap, not the
// framework heap, and belong to the signal that holds them.
class Connection {
public:
    virtual ~Connection() = default;
};

// A signal as its receivers see it: it can be asked to drop one of its connections.
class SignalBase {
public:
    // Removes and frees the slot without calling back into its target. Unknown slots are
    // ignored.
    virtual void disconnect(Connection* slot) noexcept = 0;

protected:
    ~SignalBase() = default;
};

// An argument that is passed by value is handed to each slot as a constant reference; the
// handler that takes it by value copies it and destroys its copy when it returns. A
// reference argument reaches every handler as the same object.
template <class Arg>
using SignalParameter = std::conditional_t<std::is_reference_v<Arg>, Arg, const Arg&>;

template <class Arg>
class SlotBase : public Connection {
public:
    virtual void invoke(SignalParameter<Arg> argument) = 0;
    // The signal drops this connection: the target forgets the pair.
    virtual void detach(SignalBase& signal) = 0;
};

template <class T, class Arg>
class Slot final : public SlotBase<Arg> {
public:
    using Handler = void (T::*)(Arg);

    Slot(T* target, Handler handler)
        : target(target)
        , owner(target)
        , handler(handler) {}

    void invoke(SignalParameter<Arg> argument) override { (target->*handler)(argument); }
    void detach(SignalBase& signal) override { owner->removeSlot(&signal, this); }

private:
    T* target;
    // Kept apart from `target` so that a target under destruction is never navigated through
    // its virtual bases again.
    SignalTarget* owner;
    Handler handler;
};

// A list of slots for one argument type. Rules:
// - slots run in the order they were connected; connecting one handler twice runs it twice;
// - a slot connected while the signal is being raised is not called by that raise;
// - a slot dropped during a raise (its target destroyed in a handler) is not called again;
// - the signal itself may be destroyed by one of its handlers: the raise then stops at once.
// An exception that leaves a handler ends the raise and passes to the raiser.
template <class Arg>
class Signal final : public SignalBase {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ~Signal() {
        for (Raise* raise = raises; raise; raise = raise->outer)
            raise->signalAlive = false;
        for (SlotBase<Arg>* slot : slots) {
            if (!slot)
                continue;
            slot->detach(*this);
            delete slot;
        }
        for (SlotBase<Arg>* slot : dropped)
            delete slot;
    }

    // The slot belongs to the signal; callers may ignore the result. All or nothing: when
    // either list cannot grow, std::bad_alloc leaves neither the signal nor the target
    // holding the connection.
    template <class T>
    SlotBase<Arg>* connect(T* target, void (T::*handler)(Arg)) {
        ZELK_ASSERT(target != nullptr, "connect needs a target");
        std::unique_ptr<Slot<T, Arg>> slot(new Slot<T, Arg>(target, handler));
        slots.push_back(slot.get());
        try {
            static_cast<SignalTarget*>(target)->addSlot(this, slot.get());
        } catch (...) {
            slots.pop_back();
            throw;
        }
        return slot.release();
    }

    void raise(SignalParameter<Arg> argument) {
        Raise frame(*this);
        const std::size_t count = slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            SlotBase<Arg>* slot = slots[i];
            if (!slot)
                continue;
            slot->invoke(argument);
            if (!frame.signalAlive)
                return;
        }
    }

    void disconnect(Connection* connection) noexcept override {
        auto found = std::find(slots.begin(), slots.end(), connection);
        if (found == slots.end())
            return;
        SlotBase<Arg>* slot = *found;
        if (raises) {
            // A raise may still be walking the list or running this very slot.
            *found = nullptr;
            dropped.push_back(slot);
            return;
        }
        slots.erase(found);
        delete slot;
    }

    std::size_t getConnectionCount() const noexcept {
        return static_cast<std::size_t>(std::count_if(
            slots.begin(), slots.end(), [](const SlotBase<Arg>* slot) { return slot != nullptr; }));
    }

private:
    struct Raise {
        explicit Raise(Signal& signal)
            : signal(signal)
            , outer(signal.raises) {
            signal.raises = this;
        }
        ~Raise() {
            if (!signalAlive)
                return;
            signal.raises = outer;
            if (!outer)
                signal.compact();
        }
        Signal& signal;
        Raise* outer;
        bool signalAlive = true;
    };

    void compact() noexcept {
        slots.erase(std::remove(slots.begin(), slots.end(), nullptr), slots.end());
        for (SlotBase<Arg>* slot : dropped)
            delete slot;
        dropped.clear();
    }

    std::vector<SlotBase<Arg>*> slots;
    std::vector<SlotBase<Arg>*> dropped;
    Raise* raises = nullptr;
};

} // namespace Zelk
