// Level "L048" played headless and seeded: the timer texts, the countdown's finishing frame,
// the machine table (a later row of an id wins, a missing id, no table, a bad row left out) and
// a zone whose machine the table lacks refusing to start, the downward search's ties and its
// hit buffer, the posture input while the split animates, the four ways the level ends, the
// push button's lockout against its toggle, the coin pick-up's trigger by the coins held, and
// the close-up camera's jump during a glide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L048/Container/ViewController/LaundryViewControllers.h"
#include "Codes/Levels/L048/Container/WaitForLaundryContainer.h"
#include "Codes/Levels/L048/Gameplay/LaundryCart.h"
#include "Codes/Levels/L048/L048LevelFlow.h"
#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/animator/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L048;
using namespace Codes::Levels::L048::Container;
using namespace Codes::Levels::L048::Container::ViewController;

class L048ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        LoadLevel("L048", [&] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            if (beforeFirstFrame) beforeFirstFrame();
        });
        flow = &Find<L048LevelFlow>();
        adam = &Find<WaitForLaundryMainActorController>();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    }
    Model::WaitForLaundryModel& M() { return *WaitForLaundryContainer::LiveModel(); }
    template <class C>
    void Send(C&& command) {
        WaitForLaundryContainer::Container()->SendCommand(command);
    }
    template <class T>
    T& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<T>();
    }
    bool SplitAnimating() const { return flow->IsCutsceneInAnimation(); }
    bool ErrorLogged(const std::string& fragment) const {
        for (const auto& e : Errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
    engine::Ref<L048LevelFlow> flow;
    engine::Ref<WaitForLaundryMainActorController> adam;
};

TEST(L048Timer, TextsRoundUpToWholeSeconds) {
    const std::vector<std::pair<float, std::string>> cases{{0.2f, "00:01"}, {60.0f, "01:00"}, {5400.0f, "90:00"}, {59.01f, "01:00"},
                                                           {0.0f, "00:00"}, {9999.0f, "166:39"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(WashingMachine::TimerText(seconds), text) << seconds;
}

TEST_F(L048ScenarioTest, TimerWithoutATimeShowsDashesAndATextShowsAsItIs) {
    Load();
    // The gap's close-up machines show no time; the coin machine's are blank.
    auto& gapLeft = Named<WashingMachine>("GapLeft1");
    EXPECT_EQ(gapLeft.shownText(), "--:--");
    EXPECT_EQ(Named<WashingMachine>("Machine5").shownText(), "");
    gapLeft.UpdateTimer(60.0f);
    EXPECT_EQ(gapLeft.shownText(), "01:00");
    gapLeft.UpdateTimer();
    EXPECT_EQ(gapLeft.shownText(), "--:--");
}

TEST_F(L048ScenarioTest, CountdownFinishesOnlyBelowZeroAndShowsZeroOnThatFrame) {
    Load();
    auto& zone = Named<MachineCrouchZoneController>("Zone2");
    // A time of exactly 0 finishes at the first tick.
    zone.timeRemaining = 0.0f;
    zone.TickTimer(1.0f / 60.0f);
    EXPECT_TRUE(zone.finished);
    EXPECT_EQ(zone.timeRemaining, 0.0f);
    EXPECT_EQ(zone.mainMachine->shownText(), "00:00");
    // A positive time that reaches exactly 0 does not finish; the next tick does.
    auto& other = Named<MachineCrouchZoneController>("Zone4");
    other.timeRemaining = 0.5f;
    other.TickTimer(0.5f);
    EXPECT_FALSE(other.finished);
    other.TickTimer(0.25f);
    EXPECT_TRUE(other.finished);
    EXPECT_EQ(other.mainMachine->shownText(), "00:00");
    // Paused (not running), nothing counts.
    auto& zone1 = Named<AdamMachineCrouchZoneController>("Zone1");
    zone1.running = false;
    const float before = zone1.timeRemaining;
    zone1.TickTimer(1.0f);
    EXPECT_EQ(zone1.timeRemaining, before);
}

TEST_F(L048ScenarioTest, MachineTableTakesTheLaterRowAndTellsMissingIdsAndBadRows) {
    Load();
    MachineDataAccess::Fill({{7, 10.0f, EMachineType::NormalMachine, ELaundryOwner::Fish, true, 0.5f},
                             {7, 20.0f, EMachineType::NormalMachine, ELaundryOwner::Miku, false, 1.0f},
                             {8, -1.0f, EMachineType::NormalMachine, ELaundryOwner::Miku, false, 1.0f},
                             {9, 5.0f, static_cast<EMachineType>(9), ELaundryOwner::Miku, false, 1.0f}});
    EXPECT_EQ(MachineDataAccess::GetInitialTimeRemaining(7), 20.0f);
    EXPECT_EQ(MachineDataAccess::GetLaundryOwner(7), ELaundryOwner::Miku);
    EXPECT_FALSE(MachineDataAccess::HasInitialCoinToLeft(7));
    EXPECT_TRUE(ErrorLogged("Machine data row of id 8 is invalid and left out"));
    EXPECT_TRUE(ErrorLogged("Machine data row of id 9 is invalid and left out"));
    MachineData row;
    EXPECT_FALSE(MachineDataAccess::TryGetRow(8, row));
    EXPECT_EQ(MachineDataAccess::GetInitialTimeRemaining(3), 0.0f);
    EXPECT_TRUE(ErrorLogged("Machine data dict does not contain id 3"));
    MachineDataAccess::Forget();
    EXPECT_FALSE(MachineDataAccess::TryGetRow(7, row));
    EXPECT_EQ(MachineDataAccess::GetInitialTimeRemaining(7), 0.0f);
    EXPECT_TRUE(ErrorLogged("Machine data dict not initialized!"));
}

TEST_F(L048ScenarioTest, AZoneWhoseMachineTheTableLacksRefusesToStartAndNeverEndsTheLevel) {
    Load();
    auto& go = engine::GameObject::Create("StrayZone");
    auto& zone = go.AddComponent<AdamMachineCrouchZoneController>();
    zone.machineId = 42;
    StepSeconds(0.5);
    EXPECT_TRUE(zone.refused);
    EXPECT_FALSE(zone.running);
    EXPECT_FALSE(zone.finished);
    EXPECT_TRUE(ErrorLogged("has no machine 42 in the machine table and does not start"));
    EXPECT_TRUE(flow->IsInState("Interaction"));
}

TEST_F(L048ScenarioTest, DownwardSearchPrefersTheEarlierHitOnTiesAndLooksAtTenHits) {
    Load();
    auto& origin = engine::GameObject::Create("TestRayPoint");
    origin.transform().SetPosition({200, 0, 0});
    adam->raycastPoint = &origin.transform();
    auto slotAt = [](const std::string& name, engine::Vector3 node, engine::Vector2 colliderOffset) -> HamperSlotController& {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(node);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 0.5f});
        box.SetOffset(colliderOffset);
        box.SetIsTrigger(true);
        return go.AddComponent<HamperSlotController>();
    };
    // Two nodes at the same distance; the first one's box lies higher, so the ray hits it first.
    auto& first = slotAt("TieFirst", {201, -10, 0}, {-1, 8});
    auto& second = slotAt("TieSecond", {199, -10, 0}, {1, 4});
    StepSeconds(0.05);
    EXPECT_EQ(adam->FindNearestBelow<HamperSlotController>(), &first);
    engine::Destroy(first.gameObject());
    engine::Destroy(second.gameObject());
    StepSeconds(0.05);
    // Eleven boxes down the ray: the last one hit has its node nearest, but only ten hits count.
    origin.transform().SetPosition({300, 0, 0});
    for (int i = 0; i < 10; ++i) slotAt("Far" + std::to_string(i), {300, -50.0f - i, 0}, {0, 49});
    auto& nearNode = slotAt("NearNode", {300, -0.5f, 0}, {0, -20});
    StepSeconds(0.05);
    auto* found = adam->FindNearestBelow<HamperSlotController>();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, &nearNode);
    adam->hitBufferLength = 11;
    EXPECT_EQ(adam->FindNearestBelow<HamperSlotController>(), &nearNode);
}

TEST_F(L048ScenarioTest, PostureInputFollowsTheStateAndWaitsForTheSplit) {
    Load();
    auto* zoneSpot = engine::GameObject::Find("Zone2Spot");
    ASSERT_NE(zoneSpot, nullptr);
    adam->transform().SetPosition(zoneSpot->transform().position());
    StepSeconds(0.1);
    // Walking, down: he crouches at the zone below him.
    adam->PerformMove({0, -1});
    adam->PerformMove({0, 0});
    ASSERT_TRUE(StepUntil([&] { return M().AdamState.Value() == EAdamState::Crouching; }, 2));
    EXPECT_EQ(M().CurrentZone.Value(), EZone::Machine);
    // Crouching, up while the split opens: he stays.
    ASSERT_TRUE(SplitAnimating());
    adam->PerformMove({0, 1});
    adam->PerformMove({0, 0});
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Crouching);
    // ... and once it has opened he stands.
    ASSERT_TRUE(StepUntil([&] { return !SplitAnimating(); }, 2));
    adam->PerformMove({0, 1});
    adam->PerformMove({0, 0});
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(M().CurrentZone.Value(), EZone::Main);
    // Walking, down while the split closes: no crouch.
    ASSERT_TRUE(SplitAnimating());
    adam->PerformMove({0, -1});
    adam->PerformMove({0, 0});
    StepSeconds(0.5);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    // Holding a hamper: interact does nothing; down puts it into the empty place below.
    ASSERT_TRUE(StepUntil([&] { return !SplitAnimating(); }, 2));
    adam->PerformMove({0, 1});
    adam->PerformMove({0, 0});
    ASSERT_TRUE(StepUntil([&] { return M().AdamState.Value() == EAdamState::HoldingHamper; }, 2));
    adam->PerformInteraction();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::HoldingHamper);
    adam->PerformMove({0, -1});
    adam->PerformMove({0, 0});
    StepSeconds(1.0);
    // The place he took it from is empty again, so it takes the hamper back.
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
}

TEST_F(L048ScenarioTest, ACrouchInNoZoneOrAPostureOutsideTheListIsLoggedAndSkipped) {
    Load();
    Send(Command::SwitchZoneCommand(static_cast<EZone>(7)));
    Send(Command::SwitchAdamStateCommand(EAdamState::Crouching));
    EXPECT_TRUE(ErrorLogged("L048: Adam crouches in no zone (7); his look stays"));
    Send(Command::SwitchAdamStateCommand(static_cast<EAdamState>(5)));
    EXPECT_TRUE(ErrorLogged("L048: Adam has no posture 5; his look stays"));
    StepSeconds(1.5);
    adam->PerformMove({1, 0});
    adam->PerformInteraction();
    EXPECT_TRUE(ErrorLogged("L048: a move in no posture (5) is dropped"));
    // The level goes on: back on his feet, the next state is heard as before.
    Send(Command::SwitchZoneCommand(EZone::Main));
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    EXPECT_TRUE(Logged("L048: Adam is Walking"));
    EXPECT_TRUE(flow->IsInState("Interaction"));
}

struct EndCase {
    const char* name;
    EAdamState state;
    bool splitOpening;
};

class L048EndTest : public L048ScenarioTest, public ::testing::WithParamInterface<EndCase> {};

// The machine running out ends the level at once while Adam walks, else once he stands and the
// split has closed; from then on he stays locked.
TEST_P(L048EndTest, TheMachineRunningOutEndsTheLevelOnceAdamStandsInTheMainView) {
    const auto c = GetParam();
    Load();
    if (c.state == EAdamState::Crouching) {
        Send(Command::SwitchZoneCommand(EZone::Machine));
        Send(Command::SwitchAdamStateCommand(EAdamState::Crouching));
        if (!c.splitOpening) {
            ASSERT_TRUE(StepUntil([&] { return !SplitAnimating(); }, 2));
        }
    } else if (c.state == EAdamState::HoldingHamper) {
        Send(Command::SwitchAdamStateCommand(EAdamState::HoldingHamper));
        ASSERT_TRUE(StepUntil([&] { return !SplitAnimating(); }, 2));
    }
    Send(Command::FinishAdamMachineTimerCommand());
    EXPECT_TRUE(adam->levelEnding);
    StepSeconds(0.05);
    if (c.state == EAdamState::Walking) {
        EXPECT_TRUE(flow->IsInState("End"));
        return;
    }
    EXPECT_FALSE(flow->IsInState("End"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 4));
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_FALSE(SplitAnimating());
    Send(Command::EndInteractionLockoutCommand());
    EXPECT_TRUE(adam->lockout);
}

INSTANTIATE_TEST_SUITE_P(EndPaths, L048EndTest,
                         ::testing::Values(EndCase{"walking", EAdamState::Walking, false}, EndCase{"crouched", EAdamState::Crouching, false},
                                           EndCase{"splitOpening", EAdamState::Crouching, true},
                                           EndCase{"holdingHamper", EAdamState::HoldingHamper, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(L048ScenarioTest, ButtonLocksForTwoAndAHalfSecondsAndTogglesAfterOneAndAQuarter) {
    Load();
    auto& zone = Named<MachineCrouchZoneController>("Zone2");
    zone.ActivateZone();
    ASSERT_TRUE(zone.running);
    Send(Command::CrouchInteractCommand(EZone::Machine));
    EXPECT_TRUE(zone.lockout);
    StepSeconds(1.2);
    EXPECT_TRUE(zone.running);
    StepSeconds(0.1);
    EXPECT_FALSE(zone.running);
    EXPECT_TRUE(zone.IsPaused());
    // A press inside the lockout is ignored.
    StepSeconds(0.6);
    Send(Command::CrouchInteractCommand(EZone::Machine));
    StepSeconds(1.5);
    EXPECT_FALSE(zone.running);
    EXPECT_FALSE(zone.lockout);
    // A press after it toggles again 1.25 s later.
    Send(Command::CrouchInteractCommand(EZone::Machine));
    StepSeconds(1.3);
    EXPECT_TRUE(zone.running);
}

TEST_F(L048ScenarioTest, CoinPickUpTriggerFollowsTheCoinsHeld) {
    Load();
    const std::vector<std::pair<int, const char*>> cases{{0, "PickedFirst"}, {1, "PickedSecond"}, {2, "PickedThird"}, {5, "PickedFourth"}};
    int gap = 1;
    for (const auto& [held, state] : cases) {
        SCOPED_TRACE(state);
        Send(Command::SwitchNumCoinsCommand(held - M().NumCoins.Value()));
        auto& zone = Named<GapCrouchZoneController>("Gap" + std::to_string(gap++));
        ASSERT_TRUE(zone.hasCoin);
        zone.ActivateZone();
        Send(Command::CrouchInteractCommand(EZone::Gap));
        StepSeconds(0.1);
        EXPECT_TRUE(zone.pickUpCoinAnimator->GetCurrentAnimatorStateInfo(0).IsName(state));
        StepSeconds(2.3);
        EXPECT_FALSE(zone.hasCoin);
        EXPECT_EQ(M().NumCoins.Value(), held + 1);
        // No coin any more: nothing happens.
        Send(Command::CrouchInteractCommand(EZone::Gap));
        EXPECT_FALSE(zone.lockout);
        zone.DeactivateZone();
    }
}

TEST_F(L048ScenarioTest, CloseUpCameraJumpsDuringAGlideAndKeepsItsDepth) {
    Load();
    auto& cam = Find<RenderTextureCamController>();
    const float z = cam.transform().position().z;
    Send(Command::MoveRenderTextureCamCommand(engine::Vector3{50, -290, 7}, 1.0f));
    StepSeconds(0.3);
    const auto mid = cam.transform().position();
    EXPECT_GT(std::abs(mid.x - 50), 0.5f);
    Send(Command::MoveRenderTextureCamCommand(engine::Vector3{10, -305, 3}, -1.0f));
    auto p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, -305);
    EXPECT_FLOAT_EQ(p.z, z);
    StepSeconds(1.0);
    p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, -305);
}

}  // namespace

TEST_F(L048ScenarioTest, ABrokenMachineWithAOneEntryTableBurstsAtTheFirstSlap) {
    Load([&] { Named<BrokenMachineCrouchZoneController>("Zone3").scaleMultipliers = {1.3f}; });
    auto& zone = Named<BrokenMachineCrouchZoneController>("Zone3");
    EXPECT_EQ(zone.numSlapsToBreak, 1);
    // Another machine's slap leaves it whole.
    Send(Command::SlapCommand(2));
    EXPECT_EQ(zone.numSlaps, 0);
    EXPECT_FALSE(zone.broken);
    Send(Command::SlapCommand(3));
    EXPECT_TRUE(zone.broken);
    EXPECT_TRUE(zone.lockout);
    StepSeconds(0.3);
    EXPECT_TRUE(zone.finished);
    // The explosion is made under the zone.
    auto* burst = zone.transform().Find("L048Explosion(Clone)");
    ASSERT_NE(burst, nullptr);
    auto* particles = burst->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->particleCount(), 0);
    // Its time has run out: the log says so rather than that it runs again.
    EXPECT_TRUE(Logged("L048: machine 3 has run out"));
    EXPECT_FALSE(Logged("L048: machine 3 runs"));
    EXPECT_FALSE(Logged("Achievement: L048_A3 is unlocked!"));
    StepSeconds(2.1);
    EXPECT_TRUE(Logged("Achievement: L048_A3 is unlocked!"));
    // Broken for good: a later slap counts nothing more.
    Send(Command::SlapCommand(3));
    EXPECT_EQ(zone.numSlaps, 1);
}

TEST_F(L048ScenarioTest, AMachineWhoseTimeRanOutNeverCountsAsStopped) {
    Load();
    auto& check = Find<MachineCheckController>();
    auto& broken = Named<BrokenMachineCrouchZoneController>("Zone3");
    Send(Command::ToggleMachineCommand(2, false));
    Send(Command::ToggleMachineCommand(4, false));
    broken.FinishTimer();
    ASSERT_TRUE(broken.finished);
    // The finished machine's toggle flips its running flag; it still does not stand.
    Send(Command::ToggleMachineCommand(3, false));
    EXPECT_FALSE(broken.IsPaused());
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("Achievement: L048_A0 is unlocked!"));
    // Without it in the list the same machines pass: the finished one was what failed the check.
    check.machines = {&Named<MachineCrouchZoneController>("Zone2"), &Named<MachineCrouchZoneController>("Zone4")};
    Send(Command::ToggleMachineCommand(5, false));
    StepSeconds(1.1);
    EXPECT_TRUE(Logged("Achievement: L048_A0 is unlocked!"));
}

TEST_F(L048ScenarioTest, CartWheelsTurnWithItsVelocityAndItsDrawOrderFollowsAdam) {
    Load();
    auto& cart = Find<Codes::Levels::L048::Gameplay::LaundryCart>();
    auto* body = cart.cartRigidbody.get();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(cart.wheels.size(), 2u);
    auto angle = [&](size_t i) {
        float z = cart.wheels[i]->eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    // At rest the wheels stay; rolling right turns them one way, rolling left the other.
    const float rest = angle(0);
    StepSeconds(0.3);
    EXPECT_NEAR(angle(0), rest, 1e-3f);
    const std::vector<std::pair<float, float>> rolls{{1.0f, -1.0f}, {-1.0f, 1.0f}};
    for (const auto& [vx, sign] : rolls) {
        const float before0 = angle(0), before1 = angle(1);
        body->SetVelocity({vx, 0});
        StepSeconds(1.0 / 60);
        EXPECT_GT((angle(0) - before0) * sign, 0.0f) << vx;
        EXPECT_NEAR(angle(0) - before0, angle(1) - before1, 1e-3f) << vx;
        body->SetVelocity({0, 0});
        StepSeconds(1.0 / 60);
    }
    // Its front group is off until Adam stands at it; another object in the area changes nothing.
    auto* front = cart.alternateSortingPoint.get();
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->enabled());
    auto& stranger = engine::GameObject::Create("Stranger");
    stranger.transform().SetPosition(cart.transform().position() + engine::Vector3(-1.4f, 0, 0));
    stranger.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    stranger.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    StepSeconds(0.1);
    EXPECT_FALSE(front->enabled());
    const auto home = adam->transform().position();
    adam->transform().SetPosition(cart.transform().position() + engine::Vector3(1.4f, -0.9f, 0));
    StepSeconds(0.1);
    EXPECT_TRUE(front->enabled());
    adam->transform().SetPosition(home);
    StepSeconds(0.1);
    EXPECT_FALSE(front->enabled());
}

TEST_F(L048ScenarioTest, LaundryShowsOnlyItsChosenLookAndAnIndexPastTheListHidesAll) {
    Load();
    auto& laundry = Named<Laundry>("Machine2Clothes");
    const int count = static_cast<int>(laundry.laundryLooks.size());
    ASSERT_EQ(count, kLaundryOwnerCount);
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < count; ++i)
            if (laundry.laundryLooks[i]->gameObject().activeSelf()) on.push_back(i);
        return on;
    };
    for (int index : {static_cast<int>(ELaundryOwner::Fish), 0, count - 1}) {
        laundry.SetLook(index);
        EXPECT_EQ(shown(), std::vector<int>{index}) << index;
        EXPECT_EQ(laundry.lookIndex, index);
    }
    laundry.SetLook(count);
    EXPECT_TRUE(shown().empty());
    // A machine drawing without laundry takes a look change and shows nothing new.
    auto& machine = Named<WashingMachine>("Machine2");
    machine.laundry = nullptr;
    machine.ChangeLaundryLook(0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(L048ScenarioTest, ACartWithoutDynamicSortingLeavesItsGroupAsTheSceneSetIt) {
    Load();
    auto& cart = Find<Codes::Levels::L048::Gameplay::LaundryCart>();
    auto& other = engine::GameObject::Create("StillCart");
    other.transform().SetPosition(adam->transform().position() + engine::Vector3(0, 30.0f, 0));
    auto& group = other.AddComponent<engine::SortingGroup>();
    auto& area = other.AddComponent<engine::BoxCollider2D>();
    area.SetSize({3.0f, 2.0f});
    area.SetIsTrigger(true);
    auto& still = other.AddComponent<Codes::Levels::L048::Gameplay::LaundryCart>();
    still.cartRigidbody = cart.cartRigidbody.get();
    still.alternateSortingPoint = &group;
    still.altSortingTrigger = &area;
    still.enableDynamicSorting = false;
    // Started, with nobody at it: the group stays on as set.
    StepSeconds(0.2);
    EXPECT_TRUE(group.enabled());
}
