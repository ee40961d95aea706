// L087's steady frames: the hands rubbing in the split (two commands each frame, the stick and the
// fire stage) and the frames after the fire, when the hands' frame stream sends the join again each
// frame and the command logs its line each time. This executable counts every operator new of the
// test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "Codes/Levels/L087/AdamSetFireMainActorController.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "engine/scene/Object.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

namespace L087 = Codes::Levels::L087;

TEST(L087FireAllocation, RubbingAndTheRepeatedJoinAfterTheFireAllocateNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L087"));
    e.step(60 * 4);  // in "Interaction"
    auto* model = L087::Container::WaitingForBusContainer::StartingModel();
    ASSERT_NE(model, nullptr);
    auto* hands = engine::FindObjectOfType<L087::AdamSetFireMainActorController>();
    ASSERT_NE(hands, nullptr);
    model->ViewState.SetValue(L087::EViewState::Split);
    e.step(60 * 3);  // the split has opened
    // Rubbing until the smoke has risen (its particles' room taken on the first puffs).
    for (int i = 0; i < 8; ++i) {
        hands->PerformMove({i % 2 == 0 ? 1.0f : -1.0f, 0.0f});
        e.step(6);
    }
    ASSERT_EQ(model->SetFireState.Value(), L087::ESetFireState::Smoke);
    {
        testing_support::AllocationScope frames;
        for (int i = 0; i < 8; ++i) {
            hands->PerformMove({i % 2 == 0 ? -1.0f : 1.0f, 0.0f});
            e.step(6);
        }
        EXPECT_EQ(frames.count(), 0) << "while rubbing";
    }
    ASSERT_FALSE(hands->isFireSet);
    EXPECT_EQ(model->SetFireState.Value(), L087::ESetFireState::Smoke);
    hands->firePower = hands->firePowerMax;
    // Lit, the hands drawn away for 1 s, the screen joined over 2 s: from then on the join is sent
    // again each frame until the bus comes (5 s after the join).
    e.step(210);
    ASSERT_EQ(model->ViewState.Value(), L087::EViewState::NotSplit);
    {
        testing_support::AllocationScope frames;
        e.step(60 * 2);
        EXPECT_EQ(frames.count(), 0) << "after the fire";
    }
}

}  // namespace
