/*
 * Checks the switch that makes the allocator refuse requests, as seen by rawAllocate, by new on a
 * class derived from Zelk::Base and by Zelk::String. The switch outlives a single test, so the
 * fixture turns it off after each one, even when an assertion ended the test early.
 */
#include "zelk/Memory.h"
#include "zelk/Base.h"
#include "zelk/String.h"

#include <gtest/gtest.h>

namespace {

class Counted : public Zelk::Base {
public:
    Counted() { ++constructed; }
    static inline int constructed = 0;
};

class MemoryTest : public ::testing::Test {
protected:
    void TearDown() override { Zelk::failNextAllocations(0); }
};

// C++ skips the constructor and yields null only when the operator new in use is declared not to
// throw, so this also pins down that property of Base.
TEST_F(MemoryTest, RefusedHeapMakesNewYieldNullWithoutConstructing) {
    Counted::constructed = 0;
    Zelk::failNextAllocations(1);
    Counted* refused = new Counted;
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(Counted::constructed, 0);

    Counted* granted = new Counted;
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(Counted::constructed, 1);
    delete granted;
}

TEST_F(MemoryTest, InjectedFailuresCountDown) {
    Zelk::failNextAllocations(2);
    EXPECT_EQ(Zelk::rawAllocate(8), nullptr);
    EXPECT_EQ(Zelk::pendingAllocationFailures(), 1u);
    EXPECT_EQ(Zelk::rawAllocate(8), nullptr);
    void* memory = Zelk::rawAllocate(8);
    EXPECT_NE(memory, nullptr);
    Zelk::rawFree(memory);
}

TEST_F(MemoryTest, FailuresAfterSuccessesLetTheFirstCallsThrough) {
    // Of the four calls below, the first two pass, the third is refused and the fourth passes
    // again.
    Zelk::failAllocationsAfter(2, 1);
    void* first = Zelk::rawAllocate(8);
    void* second = Zelk::rawAllocate(8);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(Zelk::pendingAllocationFailures(), 1u);
    EXPECT_EQ(Zelk::rawAllocate(8), nullptr);
    void* after = Zelk::rawAllocate(8);
    EXPECT_NE(after, nullptr);
    for (void* memory : {first, second, after})
        Zelk::rawFree(memory);

    // Switching failures off forgets the successes still to come.
    Zelk::failAllocationsAfter(5, 0);
    Zelk::failNextAllocations(1);
    EXPECT_EQ(Zelk::rawAllocate(8), nullptr);
}

TEST_F(MemoryTest, StringsThrowBadAllocWhenTheHeapRefuses) {
    Zelk::String text;
    Zelk::failNextAllocations(1);
    // 200 characters make the string ask the heap for room.
    EXPECT_THROW(text.assign(200, 'x'), std::bad_alloc);
    EXPECT_TRUE(text.empty());
}

} // namespace
