/*
 * Drives a controller that shows one of several child groups at a time and switches between them
 * at once or with a swell and settle. The fixture builds three groups and steps one frame, so each
 * test begins with group 0 shown. An instant switch is complete when the call returns, while an
 * animated one names its target at once, changes the visible group after 0.15 s and ends after 0.3
 * s. In between, the lockout makes the controller ignore requests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::TweenAnim;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.05;  // the default switch: swell 3 frames, settle 3 frames

struct Punch : ::testing::Test {
    engine::HeadlessEngine e;
    PunchSwitchController* control = nullptr;
    // Kept in the same order as the controller's groups, so one index means the same group in
    // both. The engine owns the objects; these are plain pointers.
    std::vector<engine::GameObject*> group;

    void SetUp() override {
        auto& go = engine::GameObject::Create("Tile");
        control = &go.AddComponent<PunchSwitchController>();
        for (const char* name : {"Face", "Back", "Edge"}) {
            auto& g = engine::GameObject::Create(name, &go.transform());
            group.push_back(&g);
            control->groups.emplace_back(&g.transform());
        }
        // The groups must be listed before this frame, in which the controller starts and hides
        // all but the first.
        step();
    }
    void step(int n = 1) { e.step(n, kFrame); }
    bool shown(int i) const { return group[static_cast<size_t>(i)]->activeSelf(); }
    float scale(int i) const { return group[static_cast<size_t>(i)]->transform().localScale().x; }
};

}  // namespace

TEST_F(Punch, TheStartHidesEveryGroupButTheFirst) {
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
}

TEST_F(Punch, AnIndexOutsideTheGroupsIsNamedAndChangesNothing) {
    struct Case {
        int index;
        const char* line;
    };
    // With three groups, 3 is the first index past the end and -1 the first below the start.
    for (const Case c : {Case{3, "Given punch switch group 3 is invalid."}, Case{-1, "Given punch switch group -1 is invalid."}}) {
        // A new capture for each case, so a line logged by the previous one cannot satisfy the
        // check.
        engine::LogCapture log;
        control->PunchSwitch(c.index, false);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.line)) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(control->GetCurrentGroup(), 0);
        EXPECT_FALSE(control->lockout);
        EXPECT_TRUE(shown(0));
    }
    // No step follows: the instant switch has already hidden and shown the groups when the call
    // returns.
    control->PunchSwitch(2, true);
    EXPECT_EQ(control->GetCurrentGroup(), 2);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(2));
}

TEST_F(Punch, AnAnimatedSwitchSwellsHidesShowsSwollenAndSettles) {
    control->PunchSwitch(1, false);
    EXPECT_EQ(control->GetCurrentGroup(), 1) << "names the arriving group at once";
    EXPECT_TRUE(control->lockout);
    // Frame 2 of 3 in the swell: the old group grows but is still the one on view.
    step(2);
    EXPECT_GT(scale(0), 1.0f);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    step();  // 0.15 s: the swell ends and the groups change
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    // The arriving group starts at the swollen size, so the change happens at the peak and the
    // settling belongs to the new group.
    EXPECT_NEAR(scale(1), 1.1f, 1e-5f);
    step(3);
    EXPECT_NEAR(scale(1), 1.0f, 1e-6f);
    EXPECT_FALSE(control->lockout);
}

TEST_F(Punch, RequestsDuringAnAnimatedSwitchAreDroppedAndServedAfterIt) {
    control->PunchSwitch(1, false);
    step(2);  // 0.1 s
    control->PunchSwitch(2, false);
    control->PunchSwitch(2, true);
    EXPECT_EQ(control->GetCurrentGroup(), 1) << "dropped silently, instant ones too";
    // Together with the two frames before, this is the full six of the switch. The dropped
    // requests were not queued, so group 1 is still current.
    step(4);  // 0.3 s: over
    EXPECT_FALSE(control->lockout);
    control->PunchSwitch(2, true);
    EXPECT_EQ(control->GetCurrentGroup(), 2);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
}

// Leaving and arriving group are the same here, so the hide must come before the show; the other
// order would leave nothing visible.
TEST_F(Punch, SwitchingAnimatedToTheShownGroupShowsItAgainAndSettlesIt) {
    control->PunchSwitch(0, false);
    step(3);
    EXPECT_TRUE(shown(0)) << "hidden and shown again in one step";
    EXPECT_NEAR(scale(0), 1.1f, 1e-5f);
    step(3);
    EXPECT_NEAR(scale(0), 1.0f, 1e-6f);
    EXPECT_TRUE(shown(0));
}

// A group an animated switch hid used to keep its swollen scale, so an instant switch back showed
// it enlarged.
TEST_F(Punch, AGroupHiddenByAnAnimatedSwitchComesBackAtItsNormalSize) {
    control->PunchSwitch(1, false);
    step(6);
    // A switch requested during the lockout would be dropped, so the rest of the test has no
    // meaning unless this holds.
    ASSERT_FALSE(control->lockout);
    // The size is already reset while the group is hidden, so the instant switch needs no scaling
    // of its own.
    EXPECT_EQ(scale(0), 1.0f);
    control->PunchSwitch(0, true);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(group[0]->transform().localScale(), Vector3(1, 1, 1));
}

// A switch whose sequence was killed (a group destroyed under it) used to leave the controller
// locked for good.
TEST_F(Punch, AKilledSwitchEndsItsLockout) {
    control->PunchSwitch(1, false);
    step();
    // Destroys the leaving group in the middle of its swell. Its pointer is not used again below.
    engine::Destroy(*group[0]);
    // Only three of the six frames have passed, so an unlocked controller here means the kill
    // itself released it, not the normal end.
    step(2);
    EXPECT_FALSE(control->lockout);
    // The arriving group was shown anyway, at its normal size: the current group is never hidden.
    EXPECT_EQ(control->GetCurrentGroup(), 1);
    EXPECT_TRUE(shown(1));
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
    control->PunchSwitch(2, true);
    EXPECT_EQ(control->GetCurrentGroup(), 2);
    EXPECT_TRUE(shown(2));
}
