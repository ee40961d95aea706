// Level "L095" played headless: the towers' sight lines through the windows, the phone's bars,
// the call's clock and redials, the hole and Adam's fall, and a second visit's fresh signal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"
#include "Codes/Levels/L095/Container/ViewController/SignalControllers.h"
#include "Codes/Levels/L095/HandHoldingPhoneMainActorController.h"
#include "Codes/Levels/L095/L095LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L095;
using namespace Codes::Levels::L095::Container;
using namespace Codes::Levels::L095::Container::ViewController;
using engine::Vector3;

class L095ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L095");
        hand = &Find<HandHoldingPhoneMainActorController>();
        bars = &Find<SignalBarController>();
        hole = &Find<HoleTriggerController>();
        towers = engine::FindObjectsOfType<TowerUnitController>();
    }
    Model::HandHoldingPhoneModel& M() { return *HandHoldingPhoneContainer::LiveModel(); }
    int Signal() { return M().SignalLevel.Value(); }
    template <class C>
    void Send(C&& command) {
        HandHoldingPhoneContainer::Container()->SendCommand(command);
    }
    // The main camera where a person's view would be; the towers are then checked by hand, one
    // frame of `dt` each, with no frame run between (the camera rig would move the camera).
    void ViewAt(float x) { engine::Camera::main()->transform().SetPosition({x, 0, -10}); }
    void StopTowers() {
        for (auto* t : towers) t->SetEnabled(false);
    }
    // A tower of its own on a free line (nothing of the scene between it and the camera).
    TowerUnitController& LoneTower(const Vector3& at) {
        auto& go = engine::GameObject::Create("TestTower");
        go.transform().SetPosition(at);
        return go.AddComponent<TowerUnitController>();
    }
    engine::GameObject& Box(const char* name, const Vector3& at, bool window) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({2, 2, 0.2f});
        if (window) go.AddComponent<Gameplay::WindowDetector>();
        engine::Physics::SyncTransforms();
        return go;
    }
    void Checks(TowerUnitController& t, int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) t.Check(dt);
    }
    void Press() {
        hand->PerformInteraction(true);
        hand->PerformInteraction(false);
    }
    double SinceSetUp() { return SinceLoad(Now()); }

    HandHoldingPhoneMainActorController* hand = nullptr;
    SignalBarController* bars = nullptr;
    HoleTriggerController* hole = nullptr;
    std::vector<TowerUnitController*> towers;
};

// ---- the towers

// A sight line needs 1 s of window hits in a row: 0.9 s and one miss start it again; at 1 s the
// tower connects (+1) and stays while it sees the window, and the first miss takes the +1 back.
TEST_F(L095ScenarioTest, ATowerConnectsAfterOneSecondOfUnbrokenSight) {
    Load();
    StopTowers();
    auto& t = LoneTower({0, 0, 0});
    Box("Window", {0, 0, -20}, true);
    ViewAt(0);
    Checks(t, 9);
    EXPECT_TRUE(t.isHitWindow);
    EXPECT_FALSE(t.isSignalConnected);
    ViewAt(30);  // the line turns away from the window
    Checks(t, 1);
    EXPECT_EQ(t.hitWindowTime, 0.0f);
    ViewAt(0);
    Checks(t, 9);
    EXPECT_FALSE(t.isSignalConnected);
    EXPECT_EQ(Signal(), 2);
    Checks(t, 1);
    EXPECT_TRUE(t.isSignalConnected);
    EXPECT_EQ(Signal(), 3);
    Checks(t, 50);
    EXPECT_EQ(Signal(), 3);
    ViewAt(30);
    Checks(t, 1);
    EXPECT_FALSE(t.isSignalConnected);
    EXPECT_EQ(Signal(), 2);
}

struct SightCase {
    const char* name;
    float rayLength;
    bool wallFirst;
    bool windowBehindCamera;
    bool hit;
};

class L095Sight : public L095ScenarioTest, public testing::WithParamInterface<SightCase> {};

// The tower at z 0 looks at the camera at z -10: a window at z -5 in between, or one behind the
// camera at z -20 (the ray does not stop at the camera), within the ray's length.
TEST_P(L095Sight, OnlyAWindowFirstOnTheLineWithinTheRayCounts) {
    Load();
    StopTowers();
    const SightCase& c = GetParam();
    auto& t = LoneTower({0, 0, 0});
    t.rayLength = c.rayLength;
    if (c.wallFirst) Box("Wall", {0, 0, -3}, false);
    Box("Window", {0, 0, c.windowBehindCamera ? -20.0f : -5.0f}, true);
    // A scene tower's animator, its "IsConnecting" set against the sight to come: a first hit
    // writes nothing to it (the last sight starts as true) and a first miss writes false, so it
    // reads false either way.
    t.animator = towers.front()->animator;
    t.animator->SetBool("IsConnecting", !c.hit);
    ViewAt(0);
    Checks(t, 1);
    EXPECT_EQ(t.isHitWindow, c.hit);
    EXPECT_FALSE(t.animator->GetBool("IsConnecting"));
}

INSTANTIATE_TEST_SUITE_P(Cases, L095Sight,
                         testing::Values(SightCase{"WindowBetween", 100, false, false, true},
                                         SightCase{"WallBeforeTheWindow", 100, true, false, false},
                                         SightCase{"WindowBeyondTheRay", 4, false, false, false},
                                         SightCase{"WindowBehindTheCamera", 100, false, true, true},
                                         SightCase{"WindowBehindTheCameraBeyondTheRay", 15, false, true, false}),
                         [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

// Two towers that connect in one frame each add 1: the second sees 4 and unlocks "L095_A1"; a
// disconnection never asks for it.
TEST_F(L095ScenarioTest, TheSecondOfTwoTowersConnectingTogetherUnlocksTheSticker) {
    Load();
    StopTowers();
    auto& a = LoneTower({0, 0, 0});
    auto& b = LoneTower({0, 0, 0});
    Box("Window", {0, 0, -5}, true);
    ViewAt(0);
    for (int i = 0; i < 10; ++i) {
        a.Check(0.1f);
        b.Check(0.1f);
    }
    EXPECT_EQ(Signal(), 4);
    // The manager made by the first unlock keeps it for the end of its catalogue load (a frame),
    // and the line follows the kept unlock.
    StepUntil([&] { return !LinesWith("Achievement: L095_A1 is unlocked!").empty(); }, 1.0);
    EXPECT_EQ(LinesWith("Achievement: L095_A1 is unlocked!").size(), 1u);
    ViewAt(30);
    a.Check(0.1f);
    b.Check(0.1f);
    EXPECT_EQ(Signal(), 2);
    EXPECT_EQ(LinesWith("Achievement: L095_A1 is unlocked!").size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L095_A1"));
}

// In the scene: at the view x 0 no tower sees a window, at -8 two and at 8 three do.
TEST_F(L095ScenarioTest, TheScenesWindowsGiveNoneTwoAndThreeTowers) {
    Load();
    StopTowers();
    for (const auto& [x, expected] : std::vector<std::pair<float, int>>{{0.0f, 0}, {-8.0f, 2}, {8.0f, 3}}) {
        ViewAt(x);
        int seeing = 0;
        for (auto* t : towers) {
            t->Check(0.0f);
            seeing += t->isHitWindow ? 1 : 0;
        }
        EXPECT_EQ(seeing, expected) << "view at x " << x;
    }
}

// In the scene, through the frames: the hand where three towers see a window connects all three
// (2 to 5); after "End" the towers check no more and keep their +1 wherever the view goes.
TEST_F(L095ScenarioTest, ConnectedTowersKeepTheirSignalAfterTheEnd) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3));
    hand->transform().SetLocalPosition({8.0f, 0, 0});
    StepSeconds(3.0);  // the view follows the hand with its damping, then 1 s of sight
    EXPECT_EQ(Signal(), 5);
    EXPECT_TRUE(Unlocked("L095_A1"));
    Flow()->TriggerState("End");
    hand->transform().SetLocalPosition({0.0f, 0, 0});
    StepSeconds(1.0);
    EXPECT_EQ(Signal(), 5);
    for (auto* t : towers) EXPECT_TRUE(t->isSignalConnected);
}

// ---- the bars

TEST_F(L095ScenarioTest, TheBarsLightMinLevelFourInTheLevelsColour) {
    Load();
    const auto& w = bars->white;
    const std::vector<std::pair<int, std::vector<engine::Color>>> table = {
        {-1, {w, w, w, w}},
        {0, {w, w, w, w}},
        {1, {bars->red, w, w, w}},
        {2, {bars->orange, bars->orange, w, w}},
        {3, {bars->yellow, bars->yellow, bars->yellow, w}},
        {4, {bars->green, bars->green, bars->green, bars->green}},
        {5, {bars->green, bars->green, bars->green, bars->green}},
        {2, {bars->orange, bars->orange, w, w}},  // 3 -> 2 repaints from white
    };
    for (const auto& [level, colours] : table) {
        bars->OnSignalLevelChanged(level);
        for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(bars->signalBarList[i]->color(), colours[i]) << "level " << level << " bar " << i;
    }
    // A six-bar list lights at most four.
    for (int i = 0; i < 2; ++i) {
        auto& go = engine::GameObject::Create("ExtraBar");
        bars->signalBarList.emplace_back(&go.AddComponent<engine::SpriteRenderer>());
    }
    bars->OnSignalLevelChanged(6);
    EXPECT_EQ(bars->signalBarList[3]->color(), bars->green);
    EXPECT_EQ(bars->signalBarList[4]->color(), w);
    EXPECT_EQ(bars->signalBarList[5]->color(), w);
    // The bars follow the model.
    Send(Command::ChangeSignalLevelCommand(+1));
    EXPECT_EQ(bars->signalBarList[2]->color(), bars->yellow);
}

// ---- the call

TEST_F(L095ScenarioTest, TheCallGoesThroughFiftySecondsAfterTheSetUp) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3));
    StepUntil([this] { return SinceSetUp() >= 40.0; }, 45);
    Press();  // before 45 s: changes nothing
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 15));
    EXPECT_NEAR(SinceSetUp(), 50.0, 0.05);
    EXPECT_TRUE(hand->isConnected);
    EXPECT_EQ(hand->redialCount, 1);
    EXPECT_FALSE(Unlocked("L095_A0"));
}

TEST_F(L095ScenarioTest, ARedialAt49Point9PutsTheCallOffTo54Point9) {
    Load();
    StepUntil([this] { return SinceSetUp() >= 49.9; }, 50);
    ASSERT_TRUE(hand->animator->GetCurrentAnimatorStateInfo(0).IsName(hand->waitInCallIdleState));
    Press();
    EXPECT_EQ(hand->connectTimer, 0.0f);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 10));
    EXPECT_NEAR(SinceSetUp(), 54.9, 0.05);
}

// A redial needs a press (a release never dials) in the wait state; in any other state the press
// neither redials nor counts. The fifth redial unlocks "L095_A0".
TEST_F(L095ScenarioTest, RedialsCountOnlyPressesInTheWaitState) {
    Load();
    hand->PerformInteraction(true);  // still "Idle": the call is not dialled yet
    EXPECT_EQ(hand->redialCount, 0);
    auto waiting = [this] { return hand->animator->GetCurrentAnimatorStateInfo(0).IsName(hand->waitInCallIdleState); };
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(StepUntil(waiting, 5)) << "redial " << i;
        hand->PerformInteraction(false);
        EXPECT_EQ(hand->redialCount, i - 1);
        hand->PerformInteraction(true);
        EXPECT_EQ(hand->redialCount, i);
        StepSeconds(0.1);
        hand->PerformInteraction(true);  // dialling again now: no second count
        EXPECT_EQ(hand->redialCount, i);
    }
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L095_A0"));
    EXPECT_EQ(LinesWith("Achievement: L095_A0 is unlocked!").size(), 1u);
}

// ---- the hole and the fall

TEST_F(L095ScenarioTest, TheFifthEntryFallsOnceAndTheSignalDropsWhenTheShakeEnds) {
    Load();
    auto& handCollider = *hand->collider2D.get();
    auto& other = engine::GameObject::Create("NotTheHand").AddComponent<engine::CircleCollider2D>();
    hole->OnTriggerEnter2D(other);
    EXPECT_EQ(hole->enterCount, 0);
    for (int i = 0; i < 4; ++i) hole->OnTriggerEnter2D(handCollider);
    EXPECT_FALSE(hand->isFalling);
    EXPECT_EQ(LinesWith("Crack Sound!").size(), 4u);
    hole->OnTriggerEnter2D(handCollider);
    EXPECT_EQ(LinesWith("Fall Sound!").size(), 1u);
    EXPECT_TRUE(hand->isFalling);
    EXPECT_FALSE(handCollider.enabled());
    const double fallStart = Now();
    // Input is dropped while falling.
    hand->PerformMove({1, 0});
    EXPECT_EQ(hand->redialCount, 0);
    StepSeconds(1.9);
    EXPECT_EQ(Signal(), 2);
    ASSERT_TRUE(StepUntil([this] { return !hand->isFalling; }, 1.0));
    EXPECT_NEAR(Now() - fallStart, 2.0, 0.05);
    EXPECT_EQ(Signal(), 1);
    EXPECT_TRUE(handCollider.enabled());
    EXPECT_NEAR(hand->transform().localPosition().y, hand->screenYRange.Min, 1e-3f);
    // A sixth entry cracks and calls the fall again; the hand has fallen and ignores it.
    hole->OnTriggerEnter2D(handCollider);
    EXPECT_EQ(LinesWith("Crack Sound!").size(), 6u);
    EXPECT_EQ(LinesWith("Fall Sound!").size(), 2u);
    EXPECT_FALSE(hand->isFalling);
    StepSeconds(2.5);
    EXPECT_EQ(Signal(), 1);
    EXPECT_EQ(LinesWith("Achievement: L095_A2 is unlocked!").size(), 1u);
}

// While Adam falls a move reaches no mover and a press in the wait state neither redials nor
// counts; once the fall has ended both work again.
TEST_F(L095ScenarioTest, InputDuringTheFallIsDroppedAndWorksAgainAfterIt) {
    Load();
    auto waiting = [this] { return hand->animator->GetCurrentAnimatorStateInfo(0).IsName(hand->waitInCallIdleState); };
    ASSERT_TRUE(StepUntil(waiting, 5));
    auto& mover = *hand->moverController.get();
    hand->PerformMove({0, 1});
    EXPECT_EQ(mover.moveVector, engine::Vector2(0, 1));
    hand->Fall();
    EXPECT_EQ(mover.moveVector, engine::Vector2::zero());  // the fall stops the mover first
    hand->PerformMove({1, 0});
    EXPECT_EQ(mover.moveVector, engine::Vector2::zero());
    ASSERT_TRUE(waiting());
    Press();
    EXPECT_EQ(hand->redialCount, 0);
    ASSERT_TRUE(StepUntil([this] { return !hand->isFalling; }, 3.0));
    hand->PerformMove({1, 0});
    EXPECT_EQ(mover.moveVector, engine::Vector2(1, 0));
    ASSERT_TRUE(waiting());
    Press();
    EXPECT_EQ(hand->redialCount, 1);
}

// ---- a second visit

// The model starts at 2; a visit that left it elsewhere hands the next visit a fresh 2.
TEST_F(L095ScenarioTest, ASecondVisitStartsFromSignalTwo) {
    Load();
    EXPECT_EQ(Signal(), 2);
    Send(Command::ChangeSignalLevelCommand(+3));
    EXPECT_EQ(Signal(), 5);
    LoadLevel("L095");
    EXPECT_EQ(Signal(), 2);
}

}  // namespace
