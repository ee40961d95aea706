// Level "L067"'s office goes on around Adam: the two workers walk across it, order after order of
// its list. Once each kind of move has been made, a minute of those walks allocates nothing (the
// orders' timer holds only their manager). This executable counts every operator new of the
// test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L067/Container/ViewController/PeopleControllers.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using Codes::Levels::L067::Container::ViewController::OfficeWorkerManagerController;

TEST(L067OfficeAllocation, AMinuteOfTheWorkersWalksAllocatesNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L067"));
    e.step(1200);  // past the opening and the workers' first walks
    auto* manager = engine::FindObjectOfType<OfficeWorkerManagerController>();
    ASSERT_NE(manager, nullptr);
    const int before = manager->ordersCarriedOut;
    testing_support::AllocationScope minute;
    e.step(3600);
    const long long count = minute.count();
    ASSERT_GE(manager->ordersCarriedOut - before, 2) << "the workers walked in the minute";
    EXPECT_EQ(count, 0) << "allocations over a minute of the workers' walks";
}

}  // namespace
