// Level "L054" played headless and seeded: the driver's hits, the cracks they leave, the crack
// lines they show, the shake of the view and the flicker of the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L054/Gameplay/CrackLineControl.h"
#include "Codes/Levels/L054/Gameplay/CrackLineGroupControl.h"
#include "Codes/Levels/L054/Gameplay/HitScreenControl.h"
#include "Codes/Levels/L054/Gameplay/ScreenHitDriver.h"
#include "Codes/Levels/L054/L054LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L054;
using namespace Codes::Levels::L054::Gameplay;

constexpr double kFrame = 1.0 / 60.0;

class L054ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L054");
        flow = &Find<L054LevelFlow>();
        screen = &Find<HitScreenControl>();
        group = &Find<CrackLineGroupControl>();
        driver = &Find<ScreenHitDriver>();
    }
    bool InState(const char* state) const { return flow->IsInState(state); }
    void WaitForInteraction() { ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 3)); }

    L054LevelFlow* flow = nullptr;
    HitScreenControl* screen = nullptr;
    CrackLineGroupControl* group = nullptr;
    ScreenHitDriver* driver = nullptr;
};

TEST_F(L054ScenarioTest, DoingNothingSevenHitsShowTheSevenLinesAndTheLevelEnds) {
    Load();
    WaitForInteraction();
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 12));
    EXPECT_NEAR(Now() - interaction, 7.0, 2.5 * kFrame);
    EXPECT_EQ(screen->hitCount, 7);
    EXPECT_EQ(group->ShownLineCount(), 7);
    ASSERT_TRUE(StepUntil([this] { return InState("Exit"); }, 4));
    EXPECT_EQ(screen->hitCount, 7);
    EXPECT_EQ(LinesWith("L054: hit ").size(), 7u);
}

}  // namespace
