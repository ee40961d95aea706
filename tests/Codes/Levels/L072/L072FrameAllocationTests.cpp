// Level "L072"'s counters send for a customer five seconds after each call: the frames around
// such a call-out, a customer taken from the counters' own and walking in from an exit, allocate
// nothing. This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L072/Container/ViewController/InServiceManager.h"
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using namespace Codes::Levels::L072::Container;
using ViewController::InServiceManager;

// The counter that sends for its customer within the next half second, or -1.
int CounterAboutToSendFor(const InServiceManager& m) {
    for (int i = 0; i < InServiceManager::kCounters; ++i)
        if (m.counterStatusList[i] == CounterStatus::Calling && m.willCounterHaveCustomer[i] && !m.customers[i] &&
            m.countersTimeCurrent[i] > m.customerSpawnDelay - 0.5f && m.countersTimeCurrent[i] <= m.customerSpawnDelay)
            return i;
    return -1;
}

TEST(L072FrameAllocation, ACustomerSentForAndWalkingInAllocatesNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L072"));
    auto* manager = engine::FindObjectOfType<InServiceManager>();
    ASSERT_NE(manager, nullptr);
    const int made = manager->CustomersMade();
    EXPECT_GT(made, 0);
    // Past the first customers of every counter, so the next one is one who has walked out before.
    auto* model = WaitInDMVContainer::LiveModel();
    ASSERT_NE(model, nullptr);
    int frames = 0;
    while (model->CallNumber.Value() < 63 && frames++ < 60 * 90) e.step(1);
    ASSERT_GE(model->CallNumber.Value(), 63);
    int counter = -1;
    while ((counter = CounterAboutToSendFor(*manager)) < 0 && frames++ < 60 * 120) e.step(1);
    ASSERT_GE(counter, 0);
    const int callNumber = model->CallNumber.Value();
    testing_support::AllocationScope window;
    e.step(60);
    const long long count = window.count();
    ASSERT_TRUE(manager->customers[counter]) << "no customer was sent for at counter " << counter;
    EXPECT_EQ(manager->CustomersMade(), made) << "a customer was made anew";
    EXPECT_EQ(count, 0) << "allocations over the second of counter " << counter << "'s call-out (" << model->CallNumber.Value() - callNumber
                        << " calls in it)";
}

}  // namespace
