// L080's meditation once it has begun: the breathing (a new timer and two tweens each half
// breath), the waves and the noise meter run on what they hold. This executable counts every
// operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

namespace L080 = Codes::Levels::L080;

TEST(L080MeditationAllocation, TheBreathingMeditationAllocatesNothing) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L080"));
    e.step(1200);  // the intro's door closed again
    auto* model = L080::Container::WaitInHospitalContainer::StartingModel();
    ASSERT_NE(model, nullptr);
    model->AdamState.SetValue(L080::Container::EAdamState::Meditating);
    e.step(60 * 5);  // the split is open, the breath has gone round once
    {
        testing_support::AllocationScope frames;
        e.step(60 * 6);  // breathing in and out, before the first advert's countdown (15 to 20 s)
        EXPECT_EQ(frames.count(), 0) << "while breathing";
    }
}

}  // namespace
