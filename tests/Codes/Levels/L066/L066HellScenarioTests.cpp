// Level "L066" on its story ride (the colleagues and the ghost), played headless: the ghost's clamp,
// the car's drop to hell and its hell rides (bound to the car, and put back on the ride when
// they fail), Adam's hell floors and dives, the demon balls' scale, near circle, saves and goals,
// the demons' kick 3 s after a challenge and the goal camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Levels/L066/Container/ViewController/AdamRootController.h"
#include "Codes/Levels/L066/Container/ViewController/DemonGoalKeep.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Levels/L066/Container/ViewController/GhostController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L066;
using HellModel = Codes::Levels::L066::Container::Model::InTheElevatorModel;
using Codes::Levels::L066::Container::Event::NotifyFinishCurrentDemonChallengeArgs;

class L066HellTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void StartGhostRide() {
        LoadLevel("L066");
        ASSERT_TRUE(StepUntil([this] { return Logged("enter Interaction"); }, 3.0));
        car = &Find<ElevatorController>();
        adam = &Find<AdamRootController>();
        ghost = &Find<GhostController>();
        model = Codes::Levels::L066::Container::InTheElevatorContainer::LiveModel();
        ASSERT_NE(model, nullptr);
    }
    // The doors close on the ghost as it glides in.
    void ClampTheGhost() {
        model->ElevatorState.SetValue(ElevatorState::Closing);
        ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Show);
        ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Enter);
        car->OnDoorTouched(ghost->gameObject().GetComponent<engine::Collider2D>());
    }
    DemonBallController& Ball(int n) {
        for (auto* b : engine::FindObjectsOfType<DemonBallController>(true))
            if (b->gameObject().name() == "DemonBall" + std::to_string(n)) return *b;
        throw std::runtime_error("no such ball");
    }
    // Goalkeeping without the demons' own kicks, so that a test launches the balls itself.
    void GoalKeepingWithoutKicks() {
        engine::Destroy(&Find<DemonGoalKeepGroupController>());
        StepSeconds(0.05);
        model->GameMode.SetValue(EGameMode::GoalKeeper);
    }
    ElevatorController* car = nullptr;
    AdamRootController* adam = nullptr;
    GhostController* ghost = nullptr;
    HellModel* model = nullptr;
};

// The hell route's ride carries the ghost alone: no colleague is in the scene, so the doors
// first open at the ghost's floor, 5, and it is the ghost that comes in.
TEST_F(L066HellTest, TheGhostsOwnRideHasNoColleagueAndFirstStopsAtFive) {
    LoadLevel("L066Hell");
    ASSERT_TRUE(StepUntil([this] { return Logged("enter Interaction"); }, 3.0));
    for (auto* n : engine::FindObjectsOfType<ElevatorNpcController>(true)) EXPECT_EQ(n->npcType, ENpcType::Ghost) << n->gameObject().name();
    car = &Find<ElevatorController>();
    EXPECT_FALSE(car->isWithCoworkers);
    model = Codes::Levels::L066::Container::InTheElevatorContainer::LiveModel();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(StepUntil([this] { return Logged("change to:Opened"); }, 60.0));
    EXPECT_EQ(model->CurrentFloor.Value(), 5);
}

// The ghost is caught only while it enters, and only by a clamp of the ghost; squeezed, it
// stretches to its target and vanishes; shown again it is whole.
TEST_F(L066HellTest, TheGhostIsClampedOnlyWhileEntering) {
    StartGhostRide();
    ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Show);
    auto* clamp = ghost->ghostClamp.get();
    struct Case {
        const char* name;
        ENpcMoveState state;
        bool isGhost;
        bool squeezed;
    };
    for (const Case& c : {Case{"standing, ghost clamp", ENpcMoveState::Standing, true, false},
                          Case{"shown outside, ghost clamp", ENpcMoveState::Show, true, false},
                          Case{"entering, colleague clamp", ENpcMoveState::Enter, false, false},
                          Case{"entering, ghost clamp", ENpcMoveState::Enter, true, true}}) {
        SCOPED_TRACE(c.name);
        ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Show);
        if (c.state != ENpcMoveState::Show) ghost->OnMoveNpc(ENpcType::Ghost, c.state);
        StepSeconds(0.1);
        ghost->OnClamp(c.isGhost);
        EXPECT_EQ(clamp->gameObject().activeSelf(), c.squeezed);
        EXPECT_EQ(ghost->SortingOrder(), c.squeezed ? -1 : 0);
        StepSeconds(0.4);
        EXPECT_EQ(ghost->figure->activeSelf(), !c.squeezed);
        EXPECT_FLOAT_EQ(ghost->ghostClampStretch->amount(), c.squeezed ? ghost->targetStretchOnClamp : 0.0f);
        if (c.squeezed) { EXPECT_NEAR(ghost->transform().localPosition().x, ghost->doorMiddleX, 1e-4f); }
    }
    ghost->OnMoveNpc(ENpcType::Ghost, ENpcMoveState::Show);
    EXPECT_TRUE(ghost->figure->activeSelf());
    EXPECT_FLOAT_EQ(ghost->ghostClampStretch->amount(), 0.0f);
    EXPECT_EQ(ghost->SortingOrder(), 0);
}

// The drop: Transiting at once with the arrow flipped; the display counts from the floor down to
// -666 in 5 s, one value at a time, while the model keeps its floor; GoalKeeper comes only once
// Adam stands at the goal, and the doors open onto hell.
TEST_F(L066HellTest, TheDropCountsDownToMinus666AndWaitsForAdam) {
    StartGhostRide();
    model->CurrentFloor.SetValue(5);
    ClampTheGhost();
    EXPECT_EQ(model->ElevatorState.Value(), ElevatorState::DroppingToHell);
    EXPECT_EQ(model->GameMode.Value(), EGameMode::Transiting);
    EXPECT_FLOAT_EQ(car->directionArrow->localScale().y, -1.0f);
    std::vector<int> shown;
    double firstCount = -1, reached = -1;
    ASSERT_TRUE(StepUntil([&] {
        const int d = car->DisplayedFloor();
        if (shown.empty() || shown.back() != d) {
            shown.push_back(d);
            if (shown.size() == 2) firstCount = Now();
            if (d == -666 && reached < 0) reached = Now();
        }
        return d == -666;
    }, 10.0));
    // The display read 1 before the drop; the count starts at the car's floor and goes down by
    // about two floors a frame (671 floors in 300 frames), so its first value in a frame is 5 or
    // a little less.
    ASSERT_GE(shown.size(), 100u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_LE(shown[1], 5);
    EXPECT_GE(shown[1], 2);
    for (size_t i = 2; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
    EXPECT_NEAR(reached - firstCount, 5.0, 0.1);
    EXPECT_EQ(model->CurrentFloor.Value(), 5);
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(car->directionArrow->localScale().y, 1.0f);
    EXPECT_EQ(model->GameMode.Value(), EGameMode::Transiting);
    ASSERT_TRUE(StepUntil([this] { return model->GameMode.Value() == EGameMode::GoalKeeper; }, 4.0));
    const auto at = adam->transform().position(), goal = adam->fightPosition->position();
    EXPECT_NEAR(at.x, goal.x, 1e-3f);
    EXPECT_NEAR(at.y, goal.y, 1e-3f);
    EXPECT_TRUE(adam->IsGoalKeeperShown());
    EXPECT_EQ(model->DemonGoalKeep.Value(), EDemonGoalKeep::GoalKeep1);
    EXPECT_TRUE(StepUntil([this] { return std::fabs(car->rightDoor->localPosition().x - car->doorOffsetX) < 1e-3f; }, 4.0));
}

// The drop is bound to the car: a car destroyed mid-drop sends nobody on.
TEST_F(L066HellTest, TheDropEndsWithTheCar) {
    StartGhostRide();
    ClampTheGhost();
    ASSERT_TRUE(StepUntil([this] { return Logged("strength: 5"); }, 10.0));
    engine::Destroy(&car->gameObject());
    StepSeconds(5.0);
    EXPECT_EQ(model->GameMode.Value(), EGameMode::Transiting);
    EXPECT_NE(adam->transform().position().y, adam->fightPosition->position().y);
    EXPECT_TRUE(Errors().empty());
}

// A drop that fails (here: no goalkeeper to send to the goal) says so and puts the car back on
// its ride at floor 1 with its doors opening, instead of leaving every input off.
TEST_F(L066HellTest, AFailedDropPutsTheCarBackOnItsRide) {
    StartGhostRide();
    model->CurrentFloor.SetValue(5);
    car->adamRootController = nullptr;
    ClampTheGhost();
    ASSERT_TRUE(StepUntil([this] { return !Errors().empty(); }, 10.0));
    EXPECT_NE(Errors().front().find("the ride through hell failed"), std::string::npos);
    EXPECT_EQ(model->GameMode.Value(), EGameMode::ElevatorDefault);
    EXPECT_EQ(model->CurrentFloor.Value(), 1);
    EXPECT_EQ(model->ElevatorState.Value(), ElevatorState::Opening);
    EXPECT_FLOAT_EQ(car->directionArrow->localScale().y, 1.0f);
}

// A hell ride closes the doors, counts in 2 s and runs its callback before "next floor"; only
// with isOpendoor does it open them again and tell doorOpened.
TEST_F(L066HellTest, AHellRideOpensItsDoorsOnlyWhenAsked) {
    StartGhostRide();
    model->GameMode.SetValue(EGameMode::Transiting);
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "opening" : "shut");
        int before = 0, opened = 0;
        const size_t floors = LinesWith("next floor").size(), doors = LinesWith("open door").size();
        car->NextHellFloor(-66, open ? -444 : 1, [&] { ++before; }, open, [&] { ++opened; });
        StepSeconds(9.0);
        EXPECT_EQ(before, 1);
        EXPECT_EQ(opened, open ? 1 : 0);
        EXPECT_EQ(car->DisplayedFloor(), open ? -444 : 1);
        EXPECT_EQ(LinesWith("next floor").size(), floors + 1);
        EXPECT_EQ(LinesWith("open door").size(), doors + (open ? 1 : 0));
        EXPECT_NEAR(car->rightDoor->localPosition().x, open ? car->doorOffsetX : 0.0f, 1e-3f);
    }
}

// Each finished challenge, saved or not, leads to the next hell floor and demon; after the
// fifth the car counts up to 1, the mode goes Transiting, Adam walks back and the ride resumes.
TEST_F(L066HellTest, TheHellFloorsFollowTheirTableWhateverTheOutcome) {
    StartGhostRide();
    GoalKeepingWithoutKicks();
    EXPECT_EQ(adam->CurrentHellFloor(), -666);
    EXPECT_EQ(model->DemonGoalKeep.Value(), EDemonGoalKeep::GoalKeep1);
    struct Row {
        bool saved;
        int floor;
        EDemonGoalKeep demon;
    };
    const Row rows[] = {{true, -444, EDemonGoalKeep::GoalKeep2},
                        {false, -333, EDemonGoalKeep::GoalKeep3},
                        {true, -111, EDemonGoalKeep::GoalKeep4},
                        {false, -66, EDemonGoalKeep::GoalKeep5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.floor);
        const size_t floors = LinesWith("next floor").size();
        adam->Send<Codes::Levels::L066::Container::Command::FinishCurrentDemonChallengeCommand>(r.saved);
        ASSERT_TRUE(StepUntil([&] { return LinesWith("next floor").size() > floors; }, 8.0));
        EXPECT_EQ(adam->CurrentHellFloor(), r.floor);
        EXPECT_EQ(model->DemonGoalKeep.Value(), r.demon);
        EXPECT_EQ(car->DisplayedFloor(), r.floor);
        StepSeconds(4.0);
    }
    const size_t floors = LinesWith("next floor").size();
    adam->Send<Codes::Levels::L066::Container::Command::FinishCurrentDemonChallengeCommand>(true);
    ASSERT_TRUE(StepUntil([&] { return LinesWith("next floor").size() > floors; }, 8.0));
    EXPECT_EQ(car->DisplayedFloor(), 1);
    EXPECT_EQ(model->DemonGoalKeep.Value(), EDemonGoalKeep::None);
    EXPECT_EQ(model->GameMode.Value(), EGameMode::Transiting);
    EXPECT_FALSE(adam->IsGoalKeeperShown());
    EXPECT_EQ(adam->CurrentHellFloor(), -66);
    ASSERT_TRUE(StepUntil([this] { return model->GameMode.Value() == EGameMode::ElevatorDefault; }, 1.5));
    EXPECT_EQ(adam->AdultAnimation(), "Idle_Back_ElevatorHand");
    EXPECT_EQ(model->CurrentFloor.Value(), 1);
    EXPECT_EQ(model->ElevatorState.Value(), ElevatorState::Opening);
}

// Dives: a press while free dives and holds 0.5 s; a new dive only once the spring back to the
// centre has ended (0.7 s after the dive began); a release or a second key in the same frame
// does nothing; outside goalkeeper mode the input is off. Each direction's look and facing.
TEST_F(L066HellTest, DivesHoldHalfASecondAndComeBackAfterSevenTenths) {
    StartGhostRide();
    auto* input = adam->gameInput.get();
    EXPECT_FALSE(input->IsInGameInputEnabled());
    GoalKeepingWithoutKicks();
    EXPECT_TRUE(input->IsInGameInputEnabled());
    StepSeconds(0.3);
    adam->TryDive(false, EGoalKeepDirection::Up);
    EXPECT_EQ(model->GoalKeepDirection.Value(), EGoalKeepDirection::Center);
    adam->OnStartPerformLeft(true);
    adam->OnStartPerformRight(true);
    EXPECT_EQ(model->GoalKeepDirection.Value(), EGoalKeepDirection::Left);
    const double dived = Now();
    StepSeconds(0.3);
    adam->OnStartPerformUp(true);
    EXPECT_EQ(model->GoalKeepDirection.Value(), EGoalKeepDirection::Left);
    ASSERT_TRUE(StepUntil([this] { return model->GoalKeepDirection.Value() == EGoalKeepDirection::Center; }, 1.0));
    EXPECT_NEAR(Now() - dived, 0.5, 0.04);
    adam->OnStartPerformUp(true);
    EXPECT_EQ(model->GoalKeepDirection.Value(), EGoalKeepDirection::Center);
    ASSERT_TRUE(StepUntil([this] { return adam->CanDive(); }, 1.0));
    EXPECT_NEAR(Now() - dived, 0.7, 0.04);

    struct Look {
        EGoalKeepDirection direction;
        const char* skin;
        const char* animation;
        bool right;
    };
    for (const Look& l : {Look{EGoalKeepDirection::Up, "Adam_Goalkeeper_Up", "Idle_Up", false},
                          Look{EGoalKeepDirection::Down, "Adam_Goalkeeper_Down", "Idle_Down", false},
                          Look{EGoalKeepDirection::Left, "Adam_Goalkeeper_Left", "Idle_Side", false},
                          Look{EGoalKeepDirection::Right, "Adam_Goalkeeper_Right", "Idle_Side", true},
                          Look{EGoalKeepDirection::Center, "Adam_Goalkeeper_Center", "Idle_Center", false}}) {
        SCOPED_TRACE(l.skin);
        adam->OnGoalKeepDirectionChanged(l.direction);
        EXPECT_EQ(adam->GoalKeeperSkin(), l.skin);
        EXPECT_EQ(adam->GoalKeeperAnimation(), l.animation);
        EXPECT_EQ(adam->GoalKeeperFacesRight(), l.right);
        // What the goalkeeper's skeleton shows: the pose's skin, its clip, mirrored to the right.
        auto& keeper = *adam->goalKeeperSpineController->skeletonAnimation;
        EXPECT_EQ(keeper.skeleton().skinName(), l.skin);
        ASSERT_TRUE(keeper.state().GetCurrent(0));
        EXPECT_EQ(keeper.state().GetCurrent(0)->animationName(), l.animation);
        EXPECT_EQ(keeper.skeleton().scaleX < 0, l.right);
    }
    model->GameMode.SetValue(EGameMode::Transiting);
    EXPECT_FALSE(input->IsInGameInputEnabled());
}

// The ball: its approach scale (the ratio divides the progress but never raises it), the near
// circle of 2.5 units, a wrong dive then the right one, a save finishing 2.5 s later, a goal
// finishing in the frame its route ends, and a relaunch reusing the one flight step.
TEST_F(L066HellTest, TheBallIsSavedOnlyNearAndInItsDirection) {
    StartGhostRide();
    GoalKeepingWithoutKicks();
    auto& ball = Ball(1);
    ball.gameObject().transform().parent()->gameObject().SetActive(true);
    std::vector<std::pair<bool, double>> finishes;
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        ball, MorvLib::Module::SimpleEvent::SimpleEvent<NotifyFinishCurrentDemonChallengeArgs>::Create(
                  &ball, [&](MorvLib::Module::SimpleEvent::Sender, const NotifyFinishCurrentDemonChallengeArgs& e) {
                      finishes.emplace_back(e.isSaved, Now());
                  }));
    const float min = ball.transformScaleRange.Min, max = ball.transformScaleRange.Max;
    for (float ratio : {0.5f, 2.0f}) {
        SCOPED_TRACE(ratio);
        ball.targetApproxRouteRatio = ratio;
        ball.ResetToIdle();
        ball.Launch();
        StepUntil([&] { return ball.TotalRouteProgress() >= 0.5f; }, 2.0);
        const float p = ball.TotalRouteProgress();
        const float s = ratio < 1.0f ? p : p / ratio;
        EXPECT_NEAR(ball.transform().localScale().x, min + (max - min) * s, 0.02f);
        ASSERT_TRUE(StepUntil([&] { return ball.CurrentRouteIndex() == 1; }, 2.0));
        StepSeconds(0.05);
    }
    ball.targetApproxRouteRatio = 1.0f;

    // A goal: no dive; the finish comes with false in the frame the route ends.
    finishes.clear();
    ball.ResetToIdle();
    ball.Launch();
    ASSERT_TRUE(StepUntil([&] { return !finishes.empty(); }, 3.0));
    EXPECT_FALSE(finishes[0].first);
    EXPECT_EQ(ball.CurrentRouteIndex(), 1);
    EXPECT_FALSE(ball.IsSaved());

    // Near, a wrong dive then the right one: saved, the finish with true 2.5 s later.
    finishes.clear();
    ball.ResetToIdle();
    ball.Launch();
    ASSERT_TRUE(StepUntil([&] { return ball.TotalRouteProgress() > 0.1f && ball.isNearHittingPoint; }, 3.0));
    model->GoalKeepDirection.SetValue(EGoalKeepDirection::Up);
    StepSeconds(0.05);
    EXPECT_FALSE(ball.IsSaved());
    model->GoalKeepDirection.SetValue(ball.targetGoalKeepDirection);
    ASSERT_TRUE(StepUntil([&] { return ball.IsSaved(); }, 0.2));
    const double saved = Now();
    EXPECT_FALSE(ball.IsFlightStepOn());
    ASSERT_TRUE(StepUntil([&] { return !finishes.empty(); }, 3.0));
    EXPECT_TRUE(finishes[0].first);
    EXPECT_NEAR(finishes[0].second - saved, 2.5, 0.04);
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(ball.FlightStepsMade(), 1);
    model->GoalKeepDirection.SetValue(EGoalKeepDirection::Center);

    // Away from the hitting point the right dive saves nothing.
    finishes.clear();
    ball.ResetToIdle();
    ball.Launch();
    model->GoalKeepDirection.SetValue(ball.targetGoalKeepDirection);
    StepSeconds(0.1);
    EXPECT_FALSE(ball.isNearHittingPoint);
    EXPECT_FALSE(ball.IsSaved());
}

// The demons: a challenge shows its demon only, at rest, kicking 3 s later; None hides them all
// and kicks nothing; the same value twice does nothing more. The goal camera takes the view
// only in goalkeeper mode and punches its z on a save.
TEST_F(L066HellTest, TheDemonKicksThreeSecondsAfterItsChallenge) {
    StartGhostRide();
    auto& group = Find<DemonGoalKeepGroupController>();
    auto demon = [&](int n) -> DemonGoalKeepBehavior& { return *Ball(n).gameObject().transform().parent()->gameObject().GetComponent<DemonGoalKeepBehavior>(); };
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(demon(n).gameObject().activeSelf());
    model->DemonGoalKeep.SetValue(EDemonGoalKeep::GoalKeep2);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(demon(n).gameObject().activeSelf(), n == 2);
    StepSeconds(2.9);
    EXPECT_FALSE(demon(2).IsKicking());
    StepSeconds(0.15);
    EXPECT_TRUE(demon(2).IsKicking());
    EXPECT_TRUE(Ball(2).IsFlightStepOn());
    model->DemonGoalKeep.SetValue(EDemonGoalKeep::GoalKeep2);
    EXPECT_TRUE(demon(2).IsKicking());
    model->DemonGoalKeep.SetValue(EDemonGoalKeep::None);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(demon(n).gameObject().activeSelf());
    StepSeconds(3.5);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(demon(n).gameObject().activeSelf());
    (void)group;

    auto& camera = Find<GoalKeepCameraController>();
    auto* rig = camera.gameObject().GetComponent<engine::VirtualCamera>();
    EXPECT_EQ(rig->priority(), 0);
    model->GameMode.SetValue(EGameMode::GoalKeeper);
    EXPECT_EQ(rig->priority(), 20);
    camera.OnZoomGoalKeepCamera();
    StepSeconds(0.2);
    EXPECT_NEAR(camera.transform().localPosition().z, camera.BaseLocalZ() + 10.0f, 0.3f);
    StepSeconds(0.25);
    EXPECT_NEAR(camera.transform().localPosition().z, camera.BaseLocalZ(), 1e-3f);
    model->GameMode.SetValue(EGameMode::Transiting);
    EXPECT_EQ(rig->priority(), 0);
}

}  // namespace
