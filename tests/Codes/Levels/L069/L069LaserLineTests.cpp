// Level "L069"'s two laser lines played headless: who turns them on and off, the blink, and the
// territory game's command reaching its owner's line only.
#include <gtest/gtest.h>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossPresentingController.h"
#include "Codes/Levels/L069/Container/ViewController/LaserLineRenderer.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L069;
using Container::DailyMeetingContainer;
using Container::ViewController::LaserLineRenderer;

// Loads the level for each test, waits up to five seconds for its "Interaction" state and keeps
// both laser lines as raw pointers taken from controllers in the loaded scene. The tests then
// change the live model's control type, send a flick command or turn a line off directly, step the
// time and read the alphas. The pointers are good only while that scene stays loaded.
class L069LaserLineTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
        adam = Find<LaserPointerSubActorController>().laserLineRenderer.get();
        boss = Find<Container::ViewController::BossPresentingController>().laserLineRenderer.get();
        ASSERT_NE(adam, nullptr);
        ASSERT_NE(boss, nullptr);
    }
    static float Alpha(const LaserLineRenderer& laser) { return laser.Tint().a; }
    static float DotAlpha(const LaserLineRenderer& laser) { return laser.endPoint->color().a; }
    // Sent through Adam's line even for the boss, so it is the owner argument and not the sender
    // that must pick the line.
    void Send(GridBelong owner, bool flick) { adam->Send<Container::Command::FlickOffLaserCommand>(owner, flick); }
    LaserLineRenderer* adam = nullptr;
    LaserLineRenderer* boss = nullptr;
};

TEST_F(L069LaserLineTest, TheBossPointsWhilePresentingAndAdamOnlyWithThePointerInHand) {
    EXPECT_FLOAT_EQ(Alpha(*boss), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*adam), 0.0f);
    EXPECT_FLOAT_EQ(DotAlpha(*adam), 0.0f);
    DailyMeetingContainer::LiveModel()->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    // Half of the 0.3 s fade; the wide bounds below only ask that it is under way.
    StepSeconds(0.15);
    EXPECT_GT(Alpha(*adam), 0.1f);
    EXPECT_LT(Alpha(*adam), 0.9f) << "a fade of 0.3 s";
    // 0.35 s in total, past the fade, so full alpha can be compared exactly.
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(*adam), 1.0f);
    EXPECT_FLOAT_EQ(DotAlpha(*adam), 1.0f);
    // The line follows the hand and the dot every frame.
    ASSERT_NE(adam->line(), nullptr);
    EXPECT_EQ(adam->line()->GetPosition(1), adam->endPoint->transform().position());
    EXPECT_EQ(adam->line()->GetPosition(0), adam->startPoint->position());
}

TEST_F(L069LaserLineTest, TheTerritoryGamesCommandBlinksOrLightsItsOwnersLineOnly) {
    DailyMeetingContainer::LiveModel()->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    StepSeconds(0.4);
    Send(GridBelong::Boss, true);
    // Off, on, off, on, off: 0.1 s each.
    struct Sample {
        double at;
        float alpha;
    };
    double t = 0;
    // Times count from the command, while t turns them into steps: 0.1 four times, then 0.2. The
    // last sample lies 0.1 s after the blink's end at 0.5 s and shows that it rests off.
    for (const Sample s : {Sample{0.1, 0.0f}, Sample{0.2, 1.0f}, Sample{0.3, 0.0f}, Sample{0.4, 1.0f}, Sample{0.6, 0.0f}}) {
        StepSeconds(s.at - t);
        t = s.at;
        SCOPED_TRACE(s.at);
        // The samples fall on the edges between phases, hence the wide tolerance.
        EXPECT_NEAR(Alpha(*boss), s.alpha, 0.25f);
        EXPECT_FLOAT_EQ(Alpha(*adam), 1.0f) << "Adam's line does not blink";
    }
    EXPECT_FLOAT_EQ(Alpha(*boss), 0.0f);
    Send(GridBelong::Boss, false);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Alpha(*boss), 1.0f);
    // A blink cut short by a turn-off stops where the turn-off takes it.
    Send(GridBelong::Adam, true);
    StepSeconds(0.15);
    adam->TurnOff();
    // Reaches 0.75 s after the command, beyond the blink's own 0.5 s.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(*adam), 0.0f);
}

}  // namespace
