#include "support/RefLogger.h"

#include "zelk/EventArg.h"
#include "zelk/Memory.h"
#include "zelk/Signal.h"
#include "zelk/SignalTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

using Zelk::EventArg;
using Zelk::Signal;
using Zelk::SmartPtr;

namespace {

// A receiver that writes each call into a shared transcript.
class Recorder : public Zelk::SignalTarget {
public:
    Recorder(std::string name, std::string& log)
        : name(std::move(name))
        , log(log) {}

    void onValue(int value) { log += name + ":" + std::to_string(value) + " "; }
    void onReference(std::string& text) { text += name; }

    std::string name;
    std::string& log;
};

// A counted sender whose signal lives inside it, as a control's signals do.
class Sender : public Testing::RefLogger {
public:
    using RefLogger::RefLogger;
    Signal<EventArg<Sender>> clicked;
};

TEST(SignalTest, SlotsRunInConnectionOrderAndTwiceWhenConnectedTwice) {
    std::string log;
    Recorder a("a", log), b("b", log);
    Signal<int> signal;
    signal.connect(&a, &Recorder::onValue);
    signal.connect(&b, &Recorder::onValue);
    signal.connect(&a, &Recorder::onValue);
    signal.raise(7);
    EXPECT_EQ(log, "a:7 b:7 a:7 ");
    EXPECT_EQ(signal.getConnectionCount(), 3u);
}

TEST(SignalTest, ReferenceArgumentReachesEveryHandlerAsTheSameObject) {
    std::string log;
    Recorder a("a", log), b("b", log);
    Signal<std::string&> signal;
    signal.connect(&a, &Recorder::onReference);
    signal.connect(&b, &Recorder::onReference);
    std::string text;
    signal.raise(text);
    EXPECT_EQ(text, "ab");
}

TEST(SignalTest, TargetDestroyedOnTheStackLeavesNoConnection) {
    std::string log;
    Signal<int> first, second;
    Recorder stays("stays", log);
    first.connect(&stays, &Recorder::onValue);
    {
        Recorder dialog("dialog", log);
        first.connect(&dialog, &Recorder::onValue);
        second.connect(&dialog, &Recorder::onValue);
        second.connect(&dialog, &Recorder::onValue);
        EXPECT_EQ(dialog.getSlotCount(), 3u);
    }
    EXPECT_EQ(first.getConnectionCount(), 1u);
    EXPECT_EQ(second.getConnectionCount(), 0u);
    first.raise(1);
    second.raise(2);
    EXPECT_EQ(log, "stays:1 ");
}

// A refusal while the target remembered the pair left the slot in the signal: the signal
// then called into the target after it was gone.
TEST(SignalTest, AConnectThatIsRefusedLeavesNoHalfMadeConnection) {
    std::string log;
    Signal<int> signal;
    Recorder stays("stays", log);
    signal.connect(&stays, &Recorder::onValue);
    {
        Recorder dialog("dialog", log);
        Zelk::failNextAllocations(1);
        EXPECT_THROW(signal.connect(&dialog, &Recorder::onValue), std::bad_alloc);
        Zelk::failNextAllocations(0);
        EXPECT_EQ(signal.getConnectionCount(), 1u);
        EXPECT_EQ(dialog.getSlotCount(), 0u);
    }
    signal.raise(3);
    EXPECT_EQ(log, "stays:3 ");
}

TEST(SignalTest, DestroyedSignalLetsItsTargetsForgetIt) {
    std::string log;
    Recorder target("t", log);
    {
        Signal<int> signal;
        signal.connect(&target, &Recorder::onValue);
        EXPECT_EQ(target.getSlotCount(), 1u);
    }
    EXPECT_EQ(target.getSlotCount(), 0u);
}

// Connects a new receiver from inside a handler.
class Connector : public Zelk::SignalTarget {
public:
    Connector(Signal<int>& signal, Recorder& late)
        : signal(signal)
        , late(late) {}
    void onValue(int) {
        ++calls;
        signal.connect(&late, &Recorder::onValue);
    }
    Signal<int>& signal;
    Recorder& late;
    int calls = 0;
};

TEST(SignalTest, SlotConnectedDuringARaiseRunsFromTheNextRaiseOn) {
    std::string log;
    Signal<int> signal;
    Recorder late("late", log);
    Connector connector(signal, late);
    signal.connect(&connector, &Connector::onValue);
    signal.raise(1);
    EXPECT_EQ(log, "");
    signal.raise(2);
    EXPECT_EQ(log, "late:2 ");
    EXPECT_EQ(connector.calls, 2);
}

// Destroys another receiver of the same signal from inside its handler, as a click handler
// that creates and destroys a dialog does.
class Destroyer : public Zelk::SignalTarget {
public:
    void onValue(int) { victim.reset(); }
    std::unique_ptr<Recorder> victim;
};

TEST(SignalTest, TargetDestroyedDuringARaiseIsNotCalled) {
    std::string log;
    Signal<int> signal;
    Destroyer destroyer;
    destroyer.victim = std::make_unique<Recorder>("victim", log);
    Recorder after("after", log);
    signal.connect(&destroyer, &Destroyer::onValue);
    signal.connect(destroyer.victim.get(), &Recorder::onValue);
    signal.connect(&after, &Recorder::onValue);
    signal.raise(3);
    EXPECT_EQ(log, "after:3 ");
    EXPECT_EQ(signal.getConnectionCount(), 2u);
    signal.raise(4);
    EXPECT_EQ(log, "after:3 after:4 ");
}

// Keeps the sender of an event beyond the event, and drops the last other reference to it.
class Keeper : public Zelk::SignalTarget {
public:
    void onClick(EventArg<Sender> event) {
        kept = event.getSender();
        owner = nullptr;
    }
    SmartPtr<Sender> kept;
    SmartPtr<Sender> owner;
};

TEST(SignalTest, ByValueHandlerKeepsACopyOfTheSender) {
    std::string log;
    Keeper keeper;
    {
        SmartPtr<Sender> sender(new Sender("s", log));
        sender->clicked.connect(&keeper, &Keeper::onClick);
        sender->clicked.raise(EventArg<Sender>(sender, 5));
        EXPECT_EQ(sender->getRefCount(), 2);
    }
    ASSERT_TRUE(keeper.kept);
    EXPECT_EQ(keeper.kept->getRefCount(), 1);
    keeper.kept = nullptr;
    EXPECT_EQ(Testing::RefLogger::instances, 0);
}

// Drops the last owner's reference to the sender from inside its click handler.
class Releaser : public Zelk::SignalTarget {
public:
    void onClick(EventArg<Sender>) { owner = nullptr; }
    SmartPtr<Sender> owner;
};

class ClickRecorder : public Zelk::SignalTarget {
public:
    void onClick(EventArg<Sender> event) { seen += event.getSource()->name + " "; }
    std::string seen;
};

// The event argument holds a reference to the sender, so the raise survives the release of
// the object that raised it and later receivers still run.
TEST(SignalTest, RaiseSurvivesTheReleaseOfItsSender) {
    std::string log;
    Releaser releaser;
    ClickRecorder after;
    auto* sender = new Sender("s", log);
    releaser.owner = sender;
    sender->clicked.connect(&releaser, &Releaser::onClick);
    sender->clicked.connect(&after, &ClickRecorder::onClick);
    sender->clicked.raise(EventArg<Sender>(SmartPtr<Sender>(sender)));
    EXPECT_EQ(after.seen, "s ");
    EXPECT_EQ(Testing::RefLogger::instances, 0);
    EXPECT_EQ(releaser.getSlotCount(), 0u);
    EXPECT_EQ(after.getSlotCount(), 0u);
}

// Destroys the signal itself from a handler.
class SignalOwnerKiller : public Zelk::SignalTarget {
public:
    void onValue(int) { signal.reset(); }
    std::unique_ptr<Signal<int>> signal;
};

TEST(SignalTest, SignalDestroyedByItsHandlerEndsTheRaiseSafely) {
    std::string log;
    SignalOwnerKiller killer;
    Recorder after("after", log);
    killer.signal = std::make_unique<Signal<int>>();
    killer.signal->connect(&killer, &SignalOwnerKiller::onValue);
    killer.signal->connect(&after, &Recorder::onValue);
    killer.signal->raise(1);
    EXPECT_FALSE(killer.signal);
    EXPECT_EQ(log, "");
    EXPECT_EQ(killer.getSlotCount(), 0u);
    EXPECT_EQ(after.getSlotCount(), 0u);
}

class Thrower : public Zelk::SignalTarget {
public:
    void onValue(int) { throw std::runtime_error("handler failed"); }
};

TEST(SignalTest, ExceptionEndsTheRaiseAndLeavesTheSignalUsable) {
    std::string log;
    Signal<int> signal;
    Thrower thrower;
    Recorder after("after", log);
    signal.connect(&thrower, &Thrower::onValue);
    signal.connect(&after, &Recorder::onValue);
    EXPECT_THROW(signal.raise(1), std::runtime_error);
    EXPECT_EQ(log, "");
    EXPECT_EQ(signal.getConnectionCount(), 2u);
}

} // namespace
