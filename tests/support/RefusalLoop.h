#pragma once

// The one loop that refuses each allocation of an action in turn: the first allocation the
// action makes on the framework heap, then the second, and so on, until the action runs
// through with nothing refused. A refusal that crashes, leaks (under the sanitizer run) or
// leaves something half done then shows at the allocation that caused it.

#include "Driver/HeadlessHost.h"
#include "zelk/Memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace Testing {

// One action as the loop runs it: `prepare` runs unarmed before each run (a modal answer to
// queue, a choice to make again), `act` runs with one allocation refused, and `afterRefusal`
// runs unarmed after each refused run, with the number of allocations granted before the
// refusal, and asserts what must hold then. Any of them may be empty but `act`. With a
// `host` (asked after `prepare`), only the allocations inside its calls into the plug-in
// count and are refused, so that the host's own bookkeeping around them never is.
struct RefusedAction {
    std::function<void()> prepare;
    std::function<void()> act;
    std::function<void(std::size_t)> afterRefusal;
    std::function<HeadlessHost*()> host;
};

// Runs the action once per allocation `act` makes, with that allocation refused, then once
// more with nothing refused (the last run of `act` is that one). Returns the number of
// refused runs; a fatal failure ends the loop, and an action that still allocates after
// `limit` refusals fails the test.
inline std::size_t refuseEachAllocation(const RefusedAction& action, std::size_t limit = 50000) {
    for (std::size_t granted = 0; granted < limit; ++granted) {
        if (action.prepare)
            action.prepare();
        bool refused = false;
        if (HeadlessHost* host = action.host ? action.host() : nullptr) {
            host->refuseAllocationInCalls(granted);
            action.act();
            refused = host->isCallRefusalSpent();
            host->stopRefusingInCalls();
        } else {
            Zelk::failAllocationsAfter(granted, 1);
            action.act();
            refused = Zelk::pendingAllocationFailures() == 0;
            Zelk::failNextAllocations(0);
        }
        if (!refused)
            return granted;
        SCOPED_TRACE("with the allocation after " + std::to_string(granted) + " refused");
        if (action.afterRefusal)
            action.afterRefusal(granted);
        if (::testing::Test::HasFatalFailure())
            return granted;
    }
    ADD_FAILURE() << "the action still allocated after " << limit << " refusals";
    return limit;
}

} // namespace Testing
