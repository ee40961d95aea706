// Level "L066"'s ride, once it has gone round once: a colleague shown, walking in, squashed by the
// doors, standing and walking out again, and the car's shakes, allocate nothing (his looks are
// named once at his start; a shake's line is written into the logger's kept text). This
// executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include <functional>

#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "Codes/Levels/L066/Container/ViewController/VcamGroupController.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using namespace Codes::Levels::L066;
using Codes::Levels::L066::Container::ViewController::VcamGroupController;

bool StepUntil(testing_support::SteadyLevelEngine& e, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) e.step(1);
    return done();
}

// One round of a colleague's moves, as the ride gives them, with a shake of the car.
void ColleagueRound(testing_support::SteadyLevelEngine& e, ElevatorNpcController& c, VcamGroupController& group) {
    c.OnMoveNpc(c.npcType, ENpcMoveState::Show);
    c.OnMoveNpc(c.npcType, ENpcMoveState::Enter);
    e.step(18);
    c.OnClamp(false);
    group.OnShakeCamera(0.5f, 0.3f, engine::Vector3(1, 1, 0));
    ASSERT_TRUE(StepUntil(e, [&] { return c.MoveState() == ENpcMoveState::Standing; }, 600));
    c.OnMoveNpc(c.npcType, ENpcMoveState::Leave);
    ASSERT_TRUE(StepUntil(e, [&] { return c.MoveState() == ENpcMoveState::Hide; }, 900));
}

TEST(L066RideAllocation, AColleaguesRoundAndTheCarsShakeAllocateNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L066Coworkers"));
    e.step(120);  // "Interaction"
    ElevatorNpcController* colleague = nullptr;
    for (auto* n : engine::FindObjectsOfType<ElevatorNpcController>(true))
        if (n->npcType == ENpcType::Colleague2) colleague = n;
    auto* group = engine::FindObjectOfType<VcamGroupController>();
    ASSERT_TRUE(colleague && group);
    ColleagueRound(e, *colleague, *group);  // the first round: looks and lists reach their size
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    testing_support::AllocationScope round;
    ColleagueRound(e, *colleague, *group);
    const long long count = round.count();
    EXPECT_EQ(count, 0) << "allocations over a colleague's second round";
}

}  // namespace
