// Level "L086" played headless and seeded: the counter's clock (standing still while the close-up
// or the follow camera is on, one group a frame, "End" at E), the walkway's stripes, Julia's
// touches, the punch at a high frame rate, the teleport's timeline with its one unlock line, and
// a second visit that starts from a fresh model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Codes/Levels/L086/Container/ViewController/GateControllers.h"
#include "Codes/Levels/L086/Container/ViewController/HandOverrideControllers.h"
#include "Codes/Levels/L086/Container/ViewController/VendingHandController.h"
#include "Codes/Levels/L086/Container/ViewController/VendingMachineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "Codes/Levels/L086/Gameplay/ByPassers.h"
#include "Codes/Levels/L086/Gameplay/VendingNoodles.h"
#include "Codes/Levels/L086/Interaction/VendingInteractables.h"
#include "Codes/Levels/L086/Gameplay/PunchEffects.h"
#include "Codes/Levels/L086/Interaction/JuliaInteractable.h"
#include "Codes/Levels/L086/L086LevelFlow.h"
#include "Codes/Levels/L086/WaitPlaneBoardingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L086/L086Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L086;
using namespace Codes::Levels::L086::Container::ViewController;
using Container::WaitPlaneBoardingContainer;
using namespace Container::Command;
using Group = CounterGroupController::EBoardingGroup;

class L086ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L086");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
        // The achievements' catalogue, which the level's load reads anew, loaded (the game reads
        // it long before a player earns anything): an unlock then answers whether it was new.
        auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
        for (int i = 0; i < 5000 && achievements->IsLoadingCatalogue(); ++i) {
            e.step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(achievements->IsLoadingCatalogue());
    }
    static Container::Model::WaitPlaneBoardingModel& Model() { return *WaitPlaneBoardingContainer::LiveModel(); }
    L086LevelFlow& BoardingFlow() { return Find<L086LevelFlow>(); }
    Container::WaitPlaneBoardingContainerUser& User() { return BoardingFlow(); }
    WaitPlaneBoardingMainActorController& Adam() { return Find<WaitPlaneBoardingMainActorController>(); }
    CounterGroupController& Counter() { return Find<CounterGroupController>(); }
    VendingMachineController& Machine() { return Find<VendingMachineController>(); }
    // Types `code` on the machine and confirms it.
    void Buy(const std::string& code) {
        for (char digit : code) Machine().InputNumber(digit - '0');
        Machine().ConfirmPurchase();
    }
};

// The counted time stands still while the close-up or the follow camera is on and goes on from
// where it stood once both are off again.
TEST_F(L086ScenarioTest, TheCounterStandsStillWhileTheCloseUpOrTheFollowCameraIsOn) {
    Load();
    // Adam between the thresholds, where nothing hands the camera over by itself.
    const float between = (Scenes::L086::kTransitDefaultCameraX + Scenes::L086::kTransitFollowCameraX) / 2;
    Adam().actorRigidbody->SetPosition({between, -5.0f});
    Adam().transform().SetPosition({between, -5.0f, 0});
    StepSeconds(0.1);
    struct Case {
        const char* name;
        bool split, follow;
    };
    for (const Case c : {Case{"the close-up", true, false}, Case{"the follow camera", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        User().Send<ChangeSplitScreenCommand>(c.split);
        User().Send<ChangeCameraTransitionCommand>(c.follow);
        const float before = Counter().timer;
        const Group group = Counter().currentBoardingGroup.Value();
        StepSeconds(3.0);
        EXPECT_FLOAT_EQ(Counter().timer, before);
        EXPECT_EQ(Counter().currentBoardingGroup.Value(), group);
        User().Send<ChangeSplitScreenCommand>(false);
        User().Send<ChangeCameraTransitionCommand>(false);
        StepSeconds(1.0);
        EXPECT_NEAR(Counter().timer, before - 1.0f, 0.05f);
    }
}

// A frame longer than the time left calls exactly one group and the next wait is a whole
// timerMax; E sends "End" and the count never runs again, whatever the flags do.
TEST_F(L086ScenarioTest, OneGroupAFrameAndEEndsTheLevelForGood) {
    Load();
    auto& counter = Counter();
    EXPECT_EQ(counter.currentBoardingGroup.Value(), Group::A);
    EXPECT_FLOAT_EQ(counter.timerMax, Scenes::L086::kTimerMax);
    counter.TickBoardingTimer(counter.timer + 3.5f * counter.timerMax);
    EXPECT_EQ(counter.currentBoardingGroup.Value(), Group::B);
    EXPECT_FLOAT_EQ(counter.timer, counter.timerMax);
    for (int i = 0; i < 3; ++i) counter.TickBoardingTimer(counter.timerMax + 0.01f);
    EXPECT_EQ(counter.currentBoardingGroup.Value(), Group::E);
    EXPECT_TRUE(Flow()->IsInState("End"));
    EXPECT_EQ(LinesWith("L086: boarding group E is called").size(), 1u);
    const float left = counter.timer;
    counter.TickBoardingTimer(100.0f);
    EXPECT_EQ(counter.currentBoardingGroup.Value(), Group::E);
    EXPECT_FLOAT_EQ(counter.timer, left);
    // The sign shows E and ends its blink switched on.
    StepSeconds(3.2);
    ASSERT_TRUE(counter.groupLetterRenderer.get());
    EXPECT_TRUE(counter.groupLetterRenderer->enabled());
    EXPECT_EQ(counter.groupLetterRenderer->sprite(), counter.groupSpritePairs[4].boardingGroupSprite);
}

// "End" opens the gate's doors over one second, at an even pace, to their open places.
TEST_F(L086ScenarioTest, TheDoorsOpenOverOneSecondFromTheEnd) {
    Load();
    auto& doors = Find<DoorGroupController>();
    ASSERT_TRUE(doors.leftDoor.get() && doors.rightDoor.get());
    const float left0 = doors.leftDoor->localPosition().x;
    const float right0 = doors.rightDoor->localPosition().x;
    ASSERT_GT(std::fabs(doors.leftDoorTargetX - left0), 0.1f);
    auto& counter = Counter();
    for (int i = 0; i < 4; ++i) counter.TickBoardingTimer(counter.timer + 0.01f);
    ASSERT_TRUE(Flow()->IsInState("End"));
    auto share = [](float from, float to, float now) { return (now - from) / (to - from); };
    StepSeconds(0.5);
    EXPECT_NEAR(share(left0, doors.leftDoorTargetX, doors.leftDoor->localPosition().x), 0.5f, 0.05f);
    EXPECT_NEAR(share(right0, doors.rightDoorTargetX, doors.rightDoor->localPosition().x), 0.5f, 0.05f);
    StepSeconds(0.55);
    EXPECT_NEAR(doors.leftDoor->localPosition().x, doors.leftDoorTargetX, 1e-3f);
    EXPECT_NEAR(doors.rightDoor->localPosition().x, doors.rightDoorTargetX, 1e-3f);
}

// The stripes: the copies evenly spaced from the left end (none at the right end), the template
// hidden; a stripe passing the left end reappears at the right end's local x in the same step.
TEST_F(L086ScenarioTest, TheWalkwayStripesAreSpacedFromTheLeftEndAndWrapToTheRightEnd) {
    Load();
    struct Case {
        int lines;
        float speed;
    };
    for (const Case c : {Case{4, -0.5f}, Case{5, -1.0f}, Case{0, -0.5f}}) {
        SCOPED_TRACE(c.lines);
        auto& root = engine::GameObject::Create("TestWalkWay");
        auto& parent = Scenes::Templates::Place("Lines", &root.transform(), {2, 3, 0});
        auto& way = root.AddComponent<WalkWayController>();
        way.movingLineSource = std::make_shared<engine::Prefab>("TestStripe", [](engine::GameObject&) {});
        way.movingLine = &engine::Instantiate(*way.movingLineSource, &parent.transform(), false);
        way.movingLineLeftMost = &Scenes::Templates::Place("L", &parent.transform(), {0, 0, 0}).transform();
        way.movingLineRightMost = &Scenes::Templates::Place("R", &parent.transform(), {8, 0, 0}).transform();
        way.numberOfLines = c.lines;
        way.movingSpeed = c.speed;
        way.lineParent = &parent.transform();
        way.CreateLines();
        EXPECT_FALSE(way.movingLine->activeSelf());
        ASSERT_EQ(way.movingLines.size(), static_cast<size_t>(c.lines));
        for (int i = 0; i < c.lines; ++i) {
            EXPECT_NEAR(way.movingLines[i]->localPosition().x, 8.0f * static_cast<float>(i) / static_cast<float>(c.lines), 1e-4f) << i;
            EXPECT_NEAR(way.movingLines[i]->position().y, 3.0f, 1e-4f);
        }
        if (c.lines > 0) {
            way.MoveLines();
            EXPECT_NEAR(way.movingLines[0]->localPosition().x, 8.0f, 1e-4f);
            EXPECT_NEAR(way.movingLines[1]->localPosition().x, 8.0f / static_cast<float>(c.lines) + c.speed, 1e-4f);
        }
        engine::Destroy(root);
    }
}

// Julia's touches: with Adam she always steps back; alone she joins unless Adam holds the
// noodle, which he then hands her instead.
TEST_F(L086ScenarioTest, JuliasTouchesFollowWhoIsWithWhomAndWhoHoldsTheNoodle) {
    Load();
    struct Case {
        bool with;
        ENoodleState noodle;
        bool withAfter;
        ENoodleState noodleAfter;
    };
    const Case cases[] = {
        {false, ENoodleState::NoNoodle, true, ENoodleState::NoNoodle},
        {true, ENoodleState::NoNoodle, false, ENoodleState::NoNoodle},
        {false, ENoodleState::AdamHoldNoodle, false, ENoodleState::JuliaHoldNoodle},
        {true, ENoodleState::AdamHoldNoodle, false, ENoodleState::AdamHoldNoodle},
        {false, ENoodleState::JuliaHoldNoodle, true, ENoodleState::JuliaHoldNoodle},
        {true, ENoodleState::JuliaHoldNoodle, false, ENoodleState::JuliaHoldNoodle},
    };
    auto& julia = Find<Interaction::JuliaInteractable>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.with) + " " + std::to_string(static_cast<int>(c.noodle)));
        Model().IsWithJulia.SetValue(c.with);
        Model().NoodleState.SetValue(c.noodle);
        julia.InteractWith({}, Adam().interactableActor.get());
        EXPECT_EQ(Model().IsWithJulia.Value(), c.withAfter);
        EXPECT_EQ(Model().NoodleState.Value(), c.noodleAfter);
        StepSeconds(0.3);
    }
    // Once she has held the noodle her picture keeps the noodle's.
    EXPECT_EQ(julia.juliaSpriteRenderer->sprite(), julia.holdNoodleSprite);
}

// At a frame rate far above the physics rate a fist's event still shows its collider for a
// physics step, so the screen sees the punch: "L086_A0" once, however often she punches.
TEST_F(L086ScenarioTest, APunchAtAHighFrameRateStillReachesTheScreenAndUnlocksOnce) {
    Load();
    engine::Application::SetTargetFrameRate(300);
    auto& screen = Find<Gameplay::PunchedScreen>();
    User().Send<ChangeWithJuliaCommand>(true);
    StepSeconds(0.5);
    // Adam faces the kiosk with the fist at the screen's height.
    auto* body = Adam().actorRigidbody.get();
    ASSERT_TRUE(body);
    const engine::Vector3 spot{Scenes::L086::kScreenAt.x - 1.3f, -4.2f, 0};
    body->SetPosition({spot.x, spot.y});
    Adam().transform().SetPosition(spot);
    Adam().GetAdamSpineController()->SetFaceDirection(Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    StepSeconds(0.1);
    Adam().OnJuliaSpineEvent("PunchFist_Right");
    StepSeconds(0.3);
    EXPECT_TRUE(screen.isPunched);
    EXPECT_FALSE(Adam().rightPunchCollider->gameObject().activeSelf());
    Adam().OnJuliaSpineEvent("PunchFist_Left");
    StepSeconds(0.6);
    EXPECT_EQ(LinesWith("Achievement: L086_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L086_A0"));
    ASSERT_TRUE(screen.displayContent->material());
    EXPECT_NEAR(screen.displayContent->material()->GetFloat("_Intensity"), Gameplay::PunchedScreen::kPunchedIntensity, 1e-4f);
    engine::Application::SetTargetFrameRate(60);
}

// Whatever frame of a physics step a fist's event falls on, at 1000 frames a second, its
// collider is still shown when the next physics step runs.
TEST_F(L086ScenarioTest, AFistsColliderLivesThroughAPhysicsStepAtAnyFrameRate) {
    Load();
    engine::Application::SetTargetFrameRate(1000);
    User().Send<ChangeWithJuliaCommand>(true);
    StepSeconds(0.3);
    auto* fist = Adam().rightPunchCollider.get();
    ASSERT_TRUE(fist);
    for (int offset = 0; offset < 24; ++offset) {
        SCOPED_TRACE(offset);
        e.step(1);
        Adam().OnJuliaSpineEvent("PunchFist_Right");
        ASSERT_TRUE(fist->gameObject().activeSelf());
        bool steppedWhileShown = false;
        for (int frame = 0; frame < 400 && fist->gameObject().activeSelf(); ++frame) {
            const float before = engine::Time::fixedTime();
            e.step(1);
            if (engine::Time::fixedTime() > before && fist->gameObject().activeSelf()) steppedWhileShown = true;
        }
        EXPECT_TRUE(steppedWhileShown);
        EXPECT_FALSE(fist->gameObject().activeSelf());
    }
    engine::Application::SetTargetFrameRate(60);
}

// The same for Julia's noodle push: at 1000 frames a second its hit zone's 3 frames stretch until
// a physics step has run with it on, wherever the push falls within a step.
TEST_F(L086ScenarioTest, TheNoodleHitZoneLivesThroughAPhysicsStepAtAnyFrameRate) {
    Load();
    engine::Application::SetTargetFrameRate(1000);
    auto& julia = Find<WithJuliaHandOverrideController>();
    auto* hit = julia.noodleHitCollider.get();
    ASSERT_TRUE(hit);
    for (int offset = 0; offset < 24; ++offset) {
        SCOPED_TRACE(offset);
        e.step(1 + offset);
        ASSERT_TRUE(julia.canNoodlePunch);
        julia.DoNoodlePunch();
        ASSERT_TRUE(StepUntil([&] { return hit->enabled(); }, 0.3));
        bool steppedWhileOn = false;
        for (int frame = 0; frame < 400 && hit->enabled(); ++frame) {
            // A frame's physics steps run before its updates: on when the frame begins is on
            // for them.
            const float before = engine::Time::fixedTime();
            e.step(1);
            if (engine::Time::fixedTime() > before) steppedWhileOn = true;
        }
        EXPECT_TRUE(steppedWhileOn);
        EXPECT_FALSE(hit->enabled());
        ASSERT_TRUE(StepUntil([&] { return julia.canNoodlePunch; }, 1.0));
    }
    engine::Application::SetTargetFrameRate(60);
}

// The teleport: 1.5 s after the zone's walk ends Adam is placed at the point and walks 10 right
// and 10 up; "L086_A2" at the walk's end, its line only for the first teleport.
TEST_F(L086ScenarioTest, TheTeleportPlacesAdamLaterWalksHimInAndLogsItsUnlockOnce) {
    Load();
    auto& zone = Find<TeleportAdamController>();
    const engine::Vector3 point = zone.teleportPoint->position();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const engine::Vector3 start = Adam().transform().position();
        const double sent = Now();
        zone.OnAutoMoveComplete();
        StepSeconds(1.4);
        EXPECT_NEAR(Adam().transform().position().x, start.x, 0.2f);
        ASSERT_TRUE(StepUntil([&] { return std::fabs(Adam().transform().position().y - start.y) > 1.0f; }, 0.3));
        EXPECT_NEAR(Now() - sent, 1.5, 0.05);
        EXPECT_FALSE(Adam().IsInputOn());
        const engine::Vector3 target = point + engine::Vector3{10, 10, 0};
        ASSERT_TRUE(StepUntil([&] { return Adam().IsInputOn(); }, 6.0));
        EXPECT_NEAR(Adam().transform().position().x, target.x, 0.05f);
        EXPECT_NEAR(Adam().transform().position().y, target.y, 0.05f);
        EXPECT_EQ(LinesWith("Achievement: L086_A2 is unlocked!").size(), 1u);
    }
    EXPECT_TRUE(Unlocked("L086_A2"));
}

// Objects destroyed in the middle of their effects (the screen's shake and dimming, Julia's
// fade and rise, the sign's blink) take nothing with them: the rest of the level plays on
// without an error line.
TEST_F(L086ScenarioTest, EffectsOfDestroyedObjectsAreDroppedWithThem) {
    Load();
    auto& screen = Find<Gameplay::PunchedScreen>();
    auto& fist = engine::GameObject::Create("TestFist");
    fist.AddComponent<Gameplay::JuliaPunchDetector>();
    auto& collider = Scenes::Templates::Trigger(fist, {0.5f, 0.5f});
    screen.OnPunchEnter(collider);
    Find<CounterGroupController>().BlinkGroupLetter();
    User().Send<ChangeWithJuliaCommand>(true);
    e.step(2);
    engine::Destroy(screen.gameObject());
    engine::Destroy(Find<Interaction::JuliaInteractable>().gameObject());
    engine::Destroy(Find<CounterGroupController>().gameObject());
    StepSeconds(3.5);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? std::string() : Errors().front());
    EXPECT_TRUE(Flow()->IsInState("Interaction"));
}

// A second visit of the level starts from a fresh model, not from the one the first left.
TEST_F(L086ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    User().Send<ChangeWithJuliaCommand>(true);
    User().Send<ChangeNoodleStateCommand>(ENoodleState::AdamHoldNoodle);
    User().Send<ChangeVendingStateCommand>(EVendingState::VendingLower);
    LoadLevel("L086");
    EXPECT_FALSE(Model().IsWithJulia.Value());
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::NoNoodle);
    EXPECT_EQ(Model().VendingState.Value(), EVendingState::Input);
    EXPECT_FALSE(Adam().withJuliaSpine->enabled());
}

}  // namespace

namespace {

// Every confirmed code: the state it leads to, the display cleared at once, and the machine back
// at "Input" with an empty display once the icon's 1.6 s are over.
TEST_F(L086ScenarioTest, AConfirmedCodeShowsItsIconOrVendsAndClearsTheDisplay) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    struct Case {
        const char* code;
        EVendingState state;
    };
    for (const Case c : {Case{"", EVendingState::Invalid}, Case{"12", EVendingState::Invalid}, Case{"012", EVendingState::Invalid},
                         Case{"350", EVendingState::Invalid}, Case{"100", EVendingState::Invalid}, Case{"101", EVendingState::Empty},
                         Case{"304", EVendingState::Empty}, Case{"105", EVendingState::Empty}, Case{"306", EVendingState::Invalid},
                         Case{"405", EVendingState::Invalid}}) {
        SCOPED_TRACE(c.code);
        Buy(c.code);
        EXPECT_EQ(Model().VendingState.Value(), c.state);
        EXPECT_EQ(Machine().inputCode.Value(), "");
        EXPECT_EQ(Machine().numberText->text(), "");
        // Keys do nothing while the icon shows.
        Machine().InputNumber(1);
        Machine().CancelPurchase();
        EXPECT_EQ(Machine().inputCode.Value(), "");
        EXPECT_TRUE(Model().IsSplitScreen.Value());
        StepSeconds(1.5);
        EXPECT_NE(Model().VendingState.Value(), EVendingState::Input);
        StepSeconds(0.2);
        EXPECT_EQ(Model().VendingState.Value(), EVendingState::Input);
        EXPECT_TRUE(Machine().numberText->gameObject().activeSelf());
        EXPECT_FALSE(Machine().invalidIcon->gameObject().activeSelf());
        EXPECT_FALSE(Machine().emptyIcon->gameObject().activeSelf());
    }
    EXPECT_TRUE(Machine().vendedStates.empty());
}

// Only three digits are kept; Backspace on an empty display changes nothing; Cancel clears the
// code and closes the close-up.
TEST_F(L086ScenarioTest, TheDisplayKeepsThreeDigitsAndCancelClearsIt) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    Machine().BackspaceNumber();
    EXPECT_EQ(Machine().inputCode.Value(), "");
    for (int digit : {3, 0, 5, 4}) Machine().InputNumber(digit);
    EXPECT_EQ(Machine().numberText->text(), "305");
    Machine().BackspaceNumber();
    EXPECT_EQ(Machine().numberText->text(), "30");
    Machine().CancelPurchase();
    EXPECT_EQ(Machine().numberText->text(), "");
    EXPECT_FALSE(Model().IsSplitScreen.Value());
}

// "205" first: the lower cup sticks, "305" knocks it down; the close-up closes only after the
// second, Adam holds the noodle, "L086_A1" follows 2 s later, once; both codes are then sold out.
TEST_F(L086ScenarioTest, TheFirstCupSticksAndTheSecondKnocksItDown) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    auto& machine = Machine();
    auto& upper = machine.upperNoodle->transform();
    auto& lower = machine.lowerNoodle->transform();
    Buy("205");
    EXPECT_EQ(Model().VendingState.Value(), EVendingState::VendingLower);
    // Keys do nothing while it vends.
    Buy("305");
    EXPECT_EQ(Model().VendingState.Value(), EVendingState::VendingLower);
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 6.0));
    EXPECT_NEAR(lower.localPosition().y, machine.noodleStuckY, 1e-3);
    EXPECT_FALSE(machine.lowerNoodle->normalNoodle->gameObject().activeSelf());
    EXPECT_TRUE(machine.lowerNoodle->inclinedNoodle->gameObject().activeSelf());
    EXPECT_TRUE(Model().IsSplitScreen.Value());
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::NoNoodle);
    auto& hall = Find<Interaction::VendingMachineInteractable>();
    EXPECT_FALSE(hall.lowerNoodle->gameObject().activeSelf());
    EXPECT_TRUE(hall.upperNoodle->gameObject().activeSelf());
    EXPECT_TRUE(hall.droppedNoodle->gameObject().activeSelf());

    Buy("205");
    EXPECT_EQ(Model().VendingState.Value(), EVendingState::Empty);
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 3.0));
    Buy("305");
    EXPECT_EQ(Model().VendingState.Value(), EVendingState::VendingUpper);
    ASSERT_TRUE(StepUntil([&] { return !Model().IsSplitScreen.Value(); }, 8.0));
    EXPECT_NEAR(upper.localPosition().y, machine.noodleHitY, 1e-3);
    EXPECT_NEAR(lower.localPosition().y, machine.noodleFallY, 1e-3);
    EXPECT_EQ(machine.upperNoodle->sortingGroup->sortingOrder(), 2);
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::AdamHoldNoodle);
    EXPECT_FALSE(hall.upperNoodle->gameObject().activeSelf());
    EXPECT_EQ(machine.vendedStates, (std::vector<EVendingState>{EVendingState::VendingLower, EVendingState::VendingUpper}));
    StepSeconds(1.9);
    EXPECT_TRUE(LinesWith("Achievement: L086_A1 is unlocked!").empty());
    StepSeconds(0.2);
    EXPECT_EQ(LinesWith("Achievement: L086_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L086_A1"));
    // Reopened: both codes are sold out and nothing more follows.
    User().Send<ChangeSplitScreenCommand>(true);
    for (const char* code : {"305", "205"}) {
        Buy(code);
        EXPECT_EQ(Model().VendingState.Value(), EVendingState::Empty);
        ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 3.0));
    }
    StepSeconds(3.0);
    EXPECT_EQ(LinesWith("Achievement: L086_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? std::string() : Errors().front());
}

// The punch and the noodles when "L086_A0" and "L086_A1" are already held (an earlier visit
// earned them): the effects play, and the log claims no new unlock.
TEST_F(L086ScenarioTest, AchievementsAlreadyHeldLogNoNewUnlock) {
    Load();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    ASSERT_TRUE(achievements->Unlock("L086_A0"));
    ASSERT_TRUE(achievements->Unlock("L086_A1"));
    auto& screen = Find<Gameplay::PunchedScreen>();
    auto& fist = engine::GameObject::Create("TestFist");
    fist.AddComponent<Gameplay::JuliaPunchDetector>();
    screen.OnPunchEnter(Scenes::Templates::Trigger(fist, {0.5f, 0.5f}));
    StepSeconds(0.5);
    EXPECT_TRUE(screen.isPunched);
    EXPECT_TRUE(LinesWith("Achievement: L086_A0 is unlocked!").empty());
    User().Send<ChangeSplitScreenCommand>(true);
    Buy("305");
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 6.0));
    Buy("205");
    ASSERT_TRUE(StepUntil([&] { return !Model().IsSplitScreen.Value(); }, 8.0));
    StepSeconds(3.0);
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::AdamHoldNoodle);
    EXPECT_TRUE(LinesWith("Achievement: L086_A1 is unlocked!").empty());
    EXPECT_TRUE(Unlocked("L086_A1"));
}

// With Julia on his arm at the second vend, she holds the noodle.
TEST_F(L086ScenarioTest, WithJuliaTheSecondCupGoesToHer) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    Buy("305");
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 6.0));
    EXPECT_NEAR(Machine().upperNoodle->transform().localPosition().y, Machine().noodleStuckY, 1e-3);
    User().Send<ChangeWithJuliaCommand>(true);
    Buy("205");
    ASSERT_TRUE(StepUntil([&] { return !Model().IsSplitScreen.Value(); }, 8.0));
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::JuliaHoldNoodle);
}

// The vend's cups, pushers, bubble and the machine itself destroyed in the middle of a vend take
// their tweens, callbacks and timers with them.
TEST_F(L086ScenarioTest, AVendWhoseObjectsAreDestroyedStopsWithThem) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    Buy("305");
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 6.0));
    Buy("205");
    StepSeconds(0.42);
    // The machine alone: the cups it moves live on (taken out from under it, where the scene has
    // them), its own steps go with it.
    auto& machine = Machine();
    for (engine::Component* part : std::initializer_list<engine::Component*>{machine.upperNoodle.get(), machine.lowerNoodle.get(), machine.upperPush.get(), machine.lowerPush.get(), machine.slapBubble.get()}) {
        ASSERT_TRUE(part);
        part->transform().SetParent(nullptr);
    }
    engine::Destroy(machine.gameObject());
    StepSeconds(6.0);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? std::string() : Errors().front());
    EXPECT_TRUE(LinesWith("Achievement: L086_A1 is unlocked!").empty());
    EXPECT_TRUE(Model().IsSplitScreen.Value());
    EXPECT_EQ(Model().NoodleState.Value(), ENoodleState::NoNoodle);
}

// A cup and the bubble destroyed in the middle of the fall take the vend with them.
TEST_F(L086ScenarioTest, AVendWhoseCupIsDestroyedStopsWithIt) {
    Load();
    User().Send<ChangeSplitScreenCommand>(true);
    Buy("305");
    ASSERT_TRUE(StepUntil([&] { return Model().VendingState.Value() == EVendingState::Input; }, 6.0));
    Buy("205");
    StepSeconds(0.42);
    engine::Destroy(Machine().upperNoodle->gameObject());
    engine::Destroy(Machine().slapBubble->gameObject());
    StepSeconds(6.0);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? std::string() : Errors().front());
    EXPECT_TRUE(LinesWith("Achievement: L086_A1 is unlocked!").empty());
    EXPECT_TRUE(Model().IsSplitScreen.Value());
}

// The hand: over key (1, 1) at the opening with its input on only 2 s later (also after a quick
// reopening), one key a press (releases and the grid's edge change nothing), no tap while it
// glides, and the withdraw on closing only from key (2, 0).
TEST_F(L086ScenarioTest, TheHandMovesKeyByKeyWithinTheGridAndWithdrawsOnlyFromTwoZero) {
    Load();
    auto& hand = Find<VendingHandController>();
    auto* input = hand.GetInputController();
    ASSERT_TRUE(input);
    User().Send<ChangeSplitScreenCommand>(true);
    StepSeconds(1.0);
    User().Send<ChangeSplitScreenCommand>(false);
    User().Send<ChangeSplitScreenCommand>(true);
    StepSeconds(1.9);
    EXPECT_FALSE(input->IsInGameInputEnabled());
    StepSeconds(0.2);
    EXPECT_TRUE(input->IsInGameInputEnabled());
    EXPECT_EQ(hand.keyCoordinate.Value(), (engine::Vector2{1, 1}));
    struct Case {
        const char* name;
        void (VendingHandController::*press)(bool);
        bool pressed;
        engine::Vector2 from, to;
    };
    using H = VendingHandController;
    for (const Case c : {Case{"left", &H::OnStartPerformLeft, true, {1, 1}, {0, 1}}, Case{"left at 0", &H::OnStartPerformLeft, true, {0, 1}, {0, 1}},
                         Case{"right", &H::OnStartPerformRight, true, {1, 1}, {2, 1}}, Case{"right at 2", &H::OnStartPerformRight, true, {2, 1}, {2, 1}},
                         Case{"up at 2", &H::OnStartPerformUp, true, {1, 2}, {1, 2}}, Case{"down at 0", &H::OnStartPerformDown, true, {1, 0}, {1, 0}},
                         Case{"down released", &H::OnStartPerformDown, false, {1, 1}, {1, 1}}, Case{"up", &H::OnStartPerformUp, true, {1, 1}, {1, 2}}}) {
        SCOPED_TRACE(c.name);
        hand.keyCoordinate.SetValue(c.from);
        StepSeconds(0.5);
        (hand.*c.press)(c.pressed);
        EXPECT_EQ(hand.keyCoordinate.Value(), c.to);
    }
    // A tap while gliding does nothing; once it rests it types.
    hand.keyCoordinate.SetValue({1, 1});
    StepSeconds(0.5);
    hand.OnStartPerformUp(true);
    hand.OnStartPerformInteraction(true);
    StepSeconds(0.5);
    EXPECT_EQ(Machine().inputCode.Value(), "");
    hand.OnStartPerformInteraction(false);
    StepSeconds(0.5);
    EXPECT_EQ(Machine().inputCode.Value(), "");
    hand.OnStartPerformInteraction(true);
    StepSeconds(0.5);
    EXPECT_EQ(Machine().inputCode.Value(), "2");
    // Closed over key (1, 2): the hand stays.
    const float restY = hand.transform().localPosition().y;
    User().Send<ChangeSplitScreenCommand>(false);
    EXPECT_FALSE(input->IsInGameInputEnabled());
    StepSeconds(1.0);
    EXPECT_NEAR(hand.transform().localPosition().y, restY, 1e-4);
    // Closed over key (2, 0): it sinks by 40 over 2 s, then glides back over (1, 1).
    User().Send<ChangeSplitScreenCommand>(true);
    StepSeconds(2.1);
    hand.keyCoordinate.SetValue({2, 0});
    StepSeconds(0.5);
    const float keyY = hand.transform().localPosition().y;
    User().Send<ChangeSplitScreenCommand>(false);
    StepSeconds(2.0);
    EXPECT_NEAR(hand.transform().localPosition().y, keyY - VendingHandController::kWithdrawDepth, 0.05f);
    EXPECT_EQ(hand.keyCoordinate.Value(), (engine::Vector2{1, 1}));
}

// Who holds the noodle: Adam's bowl shows only while he holds it alone; Julia's hands pose for
// good once she holds it and her bowl shows only while she walks with him. Her push keeps its
// hit zone on for exactly 3 frames and ignores a second push while it runs.
TEST_F(L086ScenarioTest, TheNoodleShowsInTheHandsThatHoldItAndThePushHitsForThreeFrames) {
    Load();
    auto& adamHand = Find<DefaultLeftHandOverrideController>();
    auto& julia = Find<WithJuliaHandOverrideController>();
    EXPECT_EQ(Adam().withJuliaHandOverride.get(), &julia);
    auto shown = [](engine::Transform* bowl) { return bowl->gameObject().activeSelf(); };
    User().Send<ChangeNoodleStateCommand>(ENoodleState::AdamHoldNoodle);
    EXPECT_TRUE(shown(adamHand.noodleBowl.get()));
    EXPECT_EQ(adamHand.leftHandUtilityBone->mode(), engine::SkeletonBoneLinkMode::Override);
    User().Send<ChangeNoodleStateCommand>(ENoodleState::JuliaHoldNoodle);
    EXPECT_FALSE(shown(adamHand.noodleBowl.get()));
    EXPECT_EQ(adamHand.leftHandUtilityBone->mode(), engine::SkeletonBoneLinkMode::Follow);
    EXPECT_EQ(julia.juliaLeftHandUtilityBone->mode(), engine::SkeletonBoneLinkMode::Override);
    EXPECT_FALSE(shown(julia.noodleBowl.get()));
    User().Send<ChangeWithJuliaCommand>(true);
    EXPECT_TRUE(shown(julia.noodleBowl.get()));
    StepSeconds(0.3);

    int onFrames = 0;
    Adam().PerformInteraction();
    for (int i = 0; i < 30; ++i) {
        e.step(1);
        if (julia.noodleHitCollider->enabled()) ++onFrames;
        // A second push in the middle of the first changes nothing.
        if (i == 10) julia.DoNoodlePunch();
    }
    EXPECT_EQ(onFrames, 3);
    EXPECT_FALSE(Adam().isJuliaPunching.Value());
    StepSeconds(0.5);
    EXPECT_TRUE(julia.canNoodlePunch);
    onFrames = 0;
    julia.DoNoodlePunch();
    for (int i = 0; i < 60; ++i) {
        e.step(1);
        if (julia.noodleHitCollider->enabled()) ++onFrames;
    }
    EXPECT_EQ(onFrames, 3);
    User().Send<ChangeWithJuliaCommand>(false);
    EXPECT_FALSE(shown(julia.noodleBowl.get()));
    EXPECT_EQ(julia.juliaRightHandUtilityBone->mode(), engine::SkeletonBoneLinkMode::Override);
    EXPECT_TRUE(LinesWith("[Warning]").empty());
}

// A traveller's look: "Female" up to r = 0.5, "Male" above it, one of three each.
TEST(L086ByPasser, TheLookIsFemaleUpToOneHalfAndMaleAbove) {
    using Gameplay::ByPasserMovement;
    EXPECT_EQ(ByPasserMovement::SkinFor(0.5f, 0), "Bypasser_Female_Normal0");
    EXPECT_EQ(ByPasserMovement::SkinFor(0.0f, 1), "Bypasser_Female_Normal1");
    EXPECT_EQ(ByPasserMovement::SkinFor(0.51f, 2), "Bypasser_Male_Normal2");
}

// A traveller walks in with its collider off, stands on the walkway and walks on after it, turns
// down at its x and is gone below the end height.
TEST_F(L086ScenarioTest, ATravellerStandsOnTheWalkwayAndLeavesDownwards) {
    Load();
    using State = Gameplay::ByPasserMovement::EByPasserState;
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<Gameplay::ByPasserMovement>() != nullptr; }, 12.0));
    StepSeconds(0.1);
    auto* walker = engine::FindObjectOfType<Gameplay::ByPasserMovement>();
    ASSERT_TRUE(walker && walker->bodyCollider.get());
    EXPECT_EQ(walker->moveState.Value(), State::Walk);
    auto& way = *Find<WalkWayController>().gameObject().GetComponent<engine::Collider2D>();
    walker->OnWalkWayEnter(way);
    EXPECT_EQ(walker->moveState.Value(), State::OnBelt);
    EXPECT_EQ(walker->currentSpeed, walker->onBeltSpeed);
    walker->OnWalkWayExit(way);
    EXPECT_EQ(walker->moveState.Value(), State::Walk);
    engine::Ref<Gameplay::ByPasserMovement> ref(walker);
    walker->transform().SetLocalPosition({walker->endPosition.x - 0.1f, walker->disableColliderPosition.y + 1.0f, 0});
    e.step(1);
    EXPECT_EQ(walker->moveState.Value(), State::WalkDown);
    EXPECT_TRUE(walker->bodyCollider->enabled());
    walker->transform().SetLocalPosition({walker->endPosition.x - 0.1f, walker->endPosition.y - 0.1f, 0});
    e.step(2);
    EXPECT_FALSE(ref.get());
}

}  // namespace
