#include "support/RefLogger.h"

#include "zelk/Memory.h"
#include "zelk/SmartPtr.h"

#include <gtest/gtest.h>

#include <new>
#include <type_traits>

using Testing::RefLogger;
using Zelk::SmartPtr;

namespace {

class Derived : public RefLogger {
public:
    using RefLogger::RefLogger;
};

class Other : public RefLogger {
public:
    using RefLogger::RefLogger;
};

// Two branches that reach one count through a virtual base, as the plug-in's class does.
class Left : public virtual Zelk::RefCount {};
class Right : public virtual Zelk::RefCount {};
class Joined : public Left, public Right {};

static_assert(std::is_convertible_v<SmartPtr<Derived>, SmartPtr<RefLogger>>);
static_assert(!std::is_convertible_v<SmartPtr<RefLogger>, SmartPtr<Derived>>,
              "an up-cast pointer must not silently turn back into a derived one");
static_assert(!std::is_convertible_v<SmartPtr<Other>, SmartPtr<Derived>>);

class SmartPtrTest : public ::testing::Test {
protected:
    void TearDown() override {
        RefLogger::watched = nullptr;
        EXPECT_EQ(RefLogger::instances, 0) << "a counted object leaked";
    }
    // Marks the boundary between two steps of a test in the transcript.
    void step() { log += "| "; }

    std::string log;
};

TEST_F(SmartPtrTest, CountFollowsOwnersAndDestroysAtZero) {
    {
        auto* raw = new RefLogger("a", log);
        EXPECT_EQ(raw->getRefCount(), 0);
        SmartPtr<RefLogger> first(raw);
        step();
        SmartPtr<RefLogger> second = first;
        EXPECT_EQ(raw->getRefCount(), 2);
        step();
        first = nullptr;
        step();
    }
    EXPECT_EQ(log, "addRef(a) | addRef(a) | release(a) | release(a) delete(a) ");
}

TEST_F(SmartPtrTest, AssignmentAddsThenReleasesThenTakes) {
    SmartPtr<RefLogger> slot(new RefLogger("a", log));
    SmartPtr<RefLogger> other(new RefLogger("b", log));
    RefLogger::watched = &slot;
    step();
    slot = other;
    step();
    RefLogger::watched = nullptr;
    // While the old object is released the slot still holds it: the new pointer is taken
    // last.
    EXPECT_EQ(log, "addRef(a) addRef(b) | addRef(b) release(a)[slot=a] delete(a) | ");
    EXPECT_EQ(slot.get(), other.get());
    EXPECT_EQ(other->getRefCount(), 2);
}

TEST_F(SmartPtrTest, RawPointerAssignmentFollowsTheSameSteps) {
    SmartPtr<RefLogger> slot(new RefLogger("a", log));
    RefLogger::watched = &slot;
    step();
    slot = new RefLogger("b", log);
    RefLogger::watched = nullptr;
    EXPECT_EQ(log, "addRef(a) | addRef(b) release(a)[slot=a] delete(a) ");
}

TEST_F(SmartPtrTest, SelfAssignmentKeepsTheObjectAndItsCount) {
    SmartPtr<RefLogger> slot(new RefLogger("a", log));
    step();
    auto& alias = slot; // spelled through an alias so that the compiler sees no self-assignment
    slot = alias;
    EXPECT_EQ(log, "addRef(a) | addRef(a) release(a) ");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->getRefCount(), 1);
}

TEST_F(SmartPtrTest, MoveHandsTheReferenceOver) {
    SmartPtr<RefLogger> source(new RefLogger("a", log));
    step();
    SmartPtr<RefLogger> target(std::move(source));
    EXPECT_FALSE(source);
    EXPECT_EQ(target->getRefCount(), 1);
    step();
    target = std::move(target);
    EXPECT_EQ(target->getRefCount(), 1);
    EXPECT_EQ(log, "addRef(a) | | ");
}

TEST_F(SmartPtrTest, ConvertingCopyToABaseSharesTheCount) {
    SmartPtr<Derived> derived(new Derived("d", log));
    SmartPtr<RefLogger> base = derived;
    EXPECT_EQ(base.get(), derived.get());
    EXPECT_EQ(derived->getRefCount(), 2);
}

TEST_F(SmartPtrTest, VirtualBaseGivesOneCountForBothBranches) {
    SmartPtr<Joined> joined(new Joined);
    SmartPtr<Left> left = joined;
    SmartPtr<Right> right = joined;
    EXPECT_EQ(joined->getRefCount(), 3);
    left = nullptr;
    right = nullptr;
    EXPECT_EQ(joined->getRefCount(), 1);
}

TEST_F(SmartPtrTest, FailedCheckedCastIsEmptyAndReleasesItsSource) {
    SmartPtr<RefLogger> kept(new Other("o", log));
    step();
    SmartPtr<Derived> result = Zelk::checkedCast<Derived>(kept);
    EXPECT_FALSE(result);
    // The by-value source took one reference and gave it back.
    EXPECT_EQ(log, "addRef(o) | addRef(o) release(o) ");
    EXPECT_EQ(kept->getRefCount(), 1);
}

TEST_F(SmartPtrTest, SuccessfulCheckedCastHoldsItsOwnReference) {
    SmartPtr<Derived> result =
        Zelk::checkedCast<Derived>(SmartPtr<RefLogger>(new Derived("d", log)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getRefCount(), 1);
    EXPECT_EQ(log, "addRef(d) addRef(d) release(d) ");
}

TEST_F(SmartPtrTest, CheckedCastOfAnEmptySourceIsEmpty) {
    EXPECT_FALSE(Zelk::checkedCast<Derived>(SmartPtr<RefLogger>()));
}

TEST_F(SmartPtrTest, MakeCountedHandsTheArgumentsOnAndHoldsTheFirstReference) {
    {
        SmartPtr<RefLogger> made = Zelk::makeCounted<RefLogger>("a", log);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getRefCount(), 1);
        EXPECT_EQ(made->name, "a");
    }
    EXPECT_EQ(log, "addRef(a) release(a) delete(a) ");
}

// Catches a factory that hands on an empty pointer when the framework heap refuses.
TEST_F(SmartPtrTest, MakeCountedThrowsWhenTheHeapRefusesAndBuildsNothing) {
    Zelk::failNextAllocations(1);
    EXPECT_THROW(Zelk::makeCounted<RefLogger>("a", log), std::bad_alloc);
    Zelk::failNextAllocations(0);
    EXPECT_EQ(log, "");
    EXPECT_EQ(RefLogger::instances, 0);
}

TEST_F(SmartPtrTest, CrossCastThroughVirtualBases) {
    SmartPtr<Left> left(new Joined);
    SmartPtr<Right> right = Zelk::checkedCast<Right>(left);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->getRefCount(), 2);
}

} // namespace
