// Dispatching an event to its listeners allocates nothing: the running dispatch shares the
// listener list instead of copying it, and a listener that registers or leaves during the
// dispatch gets a list of its own written, leaving the running one whole.
#include <gtest/gtest.h>

#include <vector>

#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "support/AllocationCounter.h"

using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {

struct Args {
    int value = 0;
};

TEST(SimpleEventDispatch, ADispatchToItsListenersAllocatesNothing) {
    SimpleEvent<Args> event;
    int sum = 0;
    for (int i = 0; i < 8; ++i) event.Register(SimpleEvent<Args>::Handler([&sum, i](auto, const Args& a) { sum += a.value + i; }));
    event.DispatchEvent(nullptr, Args{1});
    testing_support::AllocationScope scope;
    for (int i = 0; i < 100; ++i) event.DispatchEvent(nullptr, Args{1});
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(sum, 101 * (8 + 28));
}

// The listeners present when a dispatch starts are the ones it calls: one added during it waits
// for the next dispatch, one removed during it is still called this once; a copy of the event
// keeps its own listeners.
TEST(SimpleEventDispatch, AChangeDuringADispatchTakesEffectFromTheNextOne) {
    SimpleEvent<Args> event;
    std::vector<char> calls;
    const SimpleEvent<Args>::Handler late([&](auto, const Args&) { calls.push_back('L'); });
    const SimpleEvent<Args>::Handler second([&](auto, const Args&) { calls.push_back('2'); });
    event.Register(SimpleEvent<Args>::Handler([&](auto, const Args&) {
        calls.push_back('1');
        if (calls.size() == 1) {
            event.Register(late);
            event.UnRegister(second);
        }
    }));
    event.Register(second);
    const SimpleEvent<Args> copy = event;
    event.DispatchEvent(nullptr, Args{});
    EXPECT_EQ(calls, (std::vector<char>{'1', '2'}));
    calls.clear();
    event.DispatchEvent(nullptr, Args{});
    EXPECT_EQ(calls, (std::vector<char>{'1', 'L'}));
    calls.clear();
    copy.DispatchEvent(nullptr, Args{});  // the copy still has both of its first listeners
    EXPECT_EQ(calls, (std::vector<char>{'1', '2'}));
}

}  // namespace
