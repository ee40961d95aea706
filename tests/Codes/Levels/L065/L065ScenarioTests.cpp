// Level "L065" played headless and seeded: the floor labels, forced departures (near, far, never
// while the first order may not be cut short), the full car's first lobby opening that lets
// nobody in, the generated cycle (and a cycle asking more floors than its range holds), the views
// and the force-close timer by standing place, Adam's floor counter and layer zones, the broken
// lift's one fall and its achievement, the lamp going out on the first frame, and a second visit
// starting from fresh models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L065/Container/Interaction/FireEscapeDoorInteractable.h"
#include "Codes/Levels/L065/Container/ViewController/CoworkerSpineController.h"
#include "Codes/Levels/L065/Container/ViewController/LobbyControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Levels/L065/L065LevelFlow.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L065/L065Scene.h"

namespace {

using namespace Codes::Levels::L065;
using namespace Codes::Levels::L065::Container;
using namespace Codes::Levels::L065::Container::ViewController;
using Codes::Levels::L065::Container::Interaction::FireEscapeDoorInteractable;

// Loads the level, then drives it in two ways: by stepping simulated time, or by calling a handler
// or sending a command directly and checking the result before another frame runs. Outcomes are
// read from the live models, the controllers' fields and the log lines, so the wording of those
// log lines is part of what the tests rely on.
class L065ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Must run before anything touches flow, adam or lift, which are unset until then. It may be
    // called again inside one test: the three references are looked up afresh, but pointers a test
    // took from the earlier scene must not be used afterwards.
    void Load() {
        StartAchievements();
        LoadLevel("L065");
        flow = &Find<L065LevelFlow>();
        adam = &Find<WaitForElevatorMainActorController>();
        lift = &Find<ElevatorController>();
    }
    // Takes a forwarding reference so that callers can pass a temporary. Inside, the named
    // parameter is an lvalue, so SendCommand receives an lvalue either way.
    template <class C>
    void Send(C&& command) {
        WaitForElevatorContainer::Container()->SendCommand(command);
    }
    // Both model accessors look the live model up on each call instead of keeping it, so after a
    // second Load they read the new visit's state. The result is dereferenced unchecked: call them
    // only once a level is loaded.
    Model::AdamModel& AdamState() { return *WaitForElevatorContainer::LiveModel<Model::AdamModel>(); }
    Model::ElevatorModel& LiftState() { return *WaitForElevatorContainer::LiveModel<Model::ElevatorModel>(); }
    // The names of the flow's cameras that are active.
    std::vector<std::string> LiveCameras() {
        // Names come out in the order of the list below, not in order of activation, and an unset
        // camera is skipped. Tests compare the whole vector, so a second camera left active fails
        // them just as a wrong one does.
        std::vector<std::string> names;
        for (auto* c : {flow->cameraInteraction.get(), flow->cameraFloorB3.get(), flow->cameraStairsRoom.get(), flow->cameraEnterF1.get(),
                        flow->cameraEnterB3.get()})
            if (c && c->activeSelf()) names.push_back(c->name());
        return names;
    }
    // Counting, unlike Logged, lets a test tell one occurrence from a repeated one, or prove that
    // there was none.
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }

    engine::Ref<L065LevelFlow> flow;
    engine::Ref<WaitForElevatorMainActorController> adam;
    engine::Ref<ElevatorController> lift;
};

TEST(L065Labels, FloorsAboveTheBasementShowTheirNumberAndTheBasementsAB) {
    // Floor numbers run on without a gap through 0, so at 0 and below the label is B followed by 1
    // minus the floor: 0 gives B1 and -2 gives B3. The lobby is 1. The later tests use the same
    // numbering, with -2 for Adam in the basement.
    const std::vector<std::pair<int, std::string>> cases = {{12, "12"}, {1, "1"}, {0, "B1"}, {-1, "B2"}, {-2, "B3"}};
    for (const auto& [floor, label] : cases) EXPECT_EQ(ElevatorView::FormatFloorLabel(floor), label) << floor;
}

// Two conditions decide. The first order in the list must be interruptible, whatever the distance;
// then, if the request asks for nearness, the car may be at most two floors from the lobby. Floor
// 4 is 4 - 1 = 3 away and is refused, while floor 3 is 2 away and is obeyed.
TEST_F(L065ScenarioTest, AForcedDepartureIsObeyedWithinTwoFloorsAndNeverWhileTheFirstOrderHolds) {
    Load();
    struct Case {
        int floor;
        bool requireNearby;
        bool firstOrderInterruptible;
        bool obeyed;
    };
    const std::vector<Case> cases = {
        {4, true, true, false},   // three floors away: too far for the distance test
        {3, true, true, true},    // two floors away
        {0, true, true, true},    // B1, one floor below
        {9, false, true, true},   // no distance test: from any floor
        {2, true, false, false},  // near, but heading for floor 12 in a cycle
        {9, false, false, false},
    };
    for (const auto& c : cases) {
        // Order, floor and state are all set again for each case, because an obeyed departure
        // rewrites all three.
        lift->moves = {MoveOrder(7, c.firstOrderInterruptible)};
        lift->currentFloor = c.floor;
        lift->state = EElevatorState::Moving;
        // The handler is called directly and no frame is stepped before the checks, so they see
        // its own effect and not a later move of the car.
        lift->OnForceMoveElevator(Event::NotifyForceMoveElevatorArgs(12, c.requireNearby));
        const std::string what = "floor " + std::to_string(c.floor) + (c.requireNearby ? " tested" : " untested");
        if (c.obeyed) {
            // The car is put at the lobby at once instead of travelling there, with its doors
            // already closing.
            EXPECT_EQ(lift->currentFloor, 1) << what;
            EXPECT_EQ(lift->state, EElevatorState::DoorsClosing) << what;
            // The fatal form stops the test here, since moves[0] below would be out of range on an
            // empty list. Size 1 also shows that the old order to 7 was replaced, not pushed back
            // behind the new one.
            ASSERT_EQ(lift->moves.size(), 1u) << what;
            EXPECT_EQ(lift->moves[0].targetFloor, 12) << what;
            // The forced order cannot itself be cut short, so by the rule tested here another
            // forced departure is refused while this one heads the list.
            EXPECT_FALSE(lift->moves[0].canInterrupt) << what;
        } else {
            EXPECT_EQ(lift->currentFloor, c.floor) << what;
            ASSERT_EQ(lift->moves.size(), 1u) << what;
            EXPECT_EQ(lift->moves[0].targetFloor, 7) << what;
        }
    }
}

// From floor 8 the lobby is seven floors away, well beyond the two that the nearness test allows.
// The refusal shows in three ways: no departure line, the car still on its way down, and its first
// order still aimed at the lobby.
TEST_F(L065ScenarioTest, TheStartsForcedDepartureFindsTheCarAtEightAndChangesNothing) {
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(Count("without Adam"), 0u);
    EXPECT_EQ(lift->currentFloor, 7);  // one floor down on the first frame
    ASSERT_FALSE(lift->moves.empty());
    EXPECT_EQ(lift->moves[0].targetFloor, 1);
}

TEST_F(L065ScenarioTest, TheFullCarsFirstLobbyOpeningLetsNobodyInAndTheNextOneTakesAdam) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Logged("the lift stops at the lobby (Scripted phase)"); }, 25));
    EXPECT_NEAR(LinesWith("the lift stops at the lobby (Scripted phase)")[0].time, 18.0, 0.5);
    // The doors open fully (2 s) and stay open 5 s in all: the full car sets no open flag.
    bool everOpen = false;
    // The predicate returns false on purpose, so the stepping runs the whole 6 s and the flag is
    // sampled along the way. A single check at the end would miss a flag that went up and came
    // down again. The return value is ignored because running out of time is the expected result.
    StepUntil([&] {
        everOpen = everOpen || LiftState().IsElevatorOpen.Value();
        return false;
    }, 6);
    EXPECT_FALSE(everOpen);
    EXPECT_FALSE(flow->adamEnteredElevator);
    // The closing hides the full car; the next lobby stop opens for boarding and Adam walks in.
    ASSERT_TRUE(StepUntil([&] { return lift->elevatorView->hiddenFullSprite; }, 6));
    EXPECT_FALSE(lift->elevatorView->elevatorFullSprite->gameObject().activeSelf());
    // The limit is generous because the car first visits two randomly drawn floors before it
    // returns to the lobby, so the wait varies with the draw.
    ASSERT_TRUE(StepUntil([&] { return flow->adamEnteredElevator; }, 120));
    EXPECT_EQ(Count("the lift stops at the lobby (Random phase)"), 1u);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 10));
}

TEST_F(L065ScenarioTest, TheCoworkersStayThroughTheFullCarsClosingAndGoInWithAdamWhenItOpens) {
    Load();
    std::vector<CoworkerSpineController*> coworkers;
    for (auto* c : engine::FindObjectsOfType<CoworkerSpineController>()) coworkers.push_back(c);
    ASSERT_EQ(coworkers.size(), 2u);
    // The full car's closing comes before anyone went in: it hides nobody.
    ASSERT_TRUE(StepUntil([&] { return lift->elevatorView->hiddenFullSprite; }, 30));
    // Both checks matter: a coworker must neither have started for the lift nor have been hidden
    // along with the full car.
    for (auto* c : coworkers) {
        EXPECT_FALSE(c->triggeredEnd) << c->gameObject().name();
        EXPECT_TRUE(c->gameObject().activeSelf()) << c->gameObject().name();
    }
    // The lift open for boarding: every coworker walks in, through the others.
    ASSERT_TRUE(StepUntil([&] { return LiftState().IsElevatorOpen.Value(); }, 120));
    // Going in turns the capsule into a trigger and switches the spring joint off, so that neither
    // solid contact nor the spring holds a coworker back on the way.
    for (auto* c : coworkers) {
        EXPECT_TRUE(c->triggeredEnd) << c->gameObject().name();
        EXPECT_TRUE(c->capsuleCollider->isTrigger()) << c->gameObject().name();
        EXPECT_FALSE(c->springJoint->enabled()) << c->gameObject().name();
    }
    StepSeconds(0.1);  // Adam starts on the flow's next frame
    EXPECT_EQ(Count("walks into the lift"), 3u);  // the two coworkers and Adam
}

TEST_F(L065ScenarioTest, AForcedDepartureTakesTheCoworkersInAtOnceAndTheClosingHidesThem) {
    Load();
    StepSeconds(0.2);
    // With the list empty there is no first order that could refuse the departure, and the request
    // below skips the nearness test, so the car obeys although it is still far from the lobby.
    lift->moves.clear();
    lift->OnForceMoveElevator(Event::NotifyForceMoveElevatorArgs(12, false));
    std::vector<CoworkerSpineController*> coworkers;
    for (auto* c : engine::FindObjectsOfType<CoworkerSpineController>()) coworkers.push_back(c);
    ASSERT_EQ(coworkers.size(), 2u);
    for (auto* c : coworkers) {
        EXPECT_TRUE(c->triggeredEnd);
        // No frame has run since the departure, so matching the target here means the coworkers
        // were placed in the car and did not walk to it.
        EXPECT_NEAR(c->transform().position().x, c->elevatorTarget->position().x, 1e-3);
    }
    EXPECT_TRUE(lift->elevatorView->hiddenFullSprite);  // the scripted phase shows the car empty
    // Gives the doors time to finish closing. The coworkers are hidden by that closing, not by the
    // departure call itself.
    StepSeconds(2.5);
    for (auto* c : coworkers) EXPECT_FALSE(c->gameObject().activeSelf()) << c->gameObject().name();
}

TEST_F(L065ScenarioTest, FromInsideTheCrowdAdamWalksToTheCrowdsPlaceInTheCarAtOneUnitASecond) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    auto* body = adam->rb2d.get();
    const auto crowd = engine::GameObject::Find("CrowdZone")->transform().position();
    // Body and transform are both moved so that physics and scene agree on where Adam is. The body
    // has no depth, so the transform keeps its own z.
    body->SetPosition({crowd.x, crowd.y});
    adam->transform().SetPosition({crowd.x, crowd.y, adam->transform().position().z});
    StepSeconds(0.2);
    // A precondition for the rest: the distance below is measured to the crowd's own target in the
    // car, which is the right one only if Adam counts as being in the crowd.
    ASSERT_TRUE(adam->isInCrowd);
    // Read after the 0.2 s of settling, because physics may have shifted Adam from the point where
    // he was put.
    const auto from = adam->transform().position();
    const auto to = adam->inCrowdElevatorTarget->position();
    const double started = Now();
    adam->WalksToElevatorEnd();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 10));
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    // The walk has constant speed, so its time is distance over speed: at 1 unit a second, 3 units
    // take 3 s. The 0.1 s of slack covers the frames between arriving and the flow reaching End.
    // The 10 s limit above also bounds how far apart the two points may lie at that speed.
    EXPECT_NEAR(Now() - started, distance / adam->tweenWalkSpeed, 0.1);
    EXPECT_NEAR(adam->transform().position().x, to.x, 1e-3);
}

TEST_F(L065ScenarioTest, ACoinGoesWhenAdamTouchesItAndStaysForAnythingElse) {
    Load();
    auto* coin = engine::GameObject::Find("Coin1");
    ASSERT_NE(coin, nullptr);
    auto& controller = *coin->GetComponent<CoinController>();
    auto& stranger = engine::GameObject::Create("Stranger").AddComponent<engine::CircleCollider2D>();
    // The trigger callback is called by hand, so the result depends only on which collider is
    // passed and not on a real overlap.
    controller.OnTriggerEnter2D(stranger);
    EXPECT_TRUE(coin->activeSelf());
    controller.OnTriggerEnter2D(*adam->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(Logged("Coin collected."));
}

TEST_F(L065ScenarioTest, AGeneratedCycleIsTwoDifferentFloorsAmongThreeToElevenThenTheLobbyThenTwelve) {
    Load();
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // Seeding before each draw makes a failure repeatable, and the seed printed with the drawn
        // floors' checks tells which draw it was. Several seeds are tried because one lucky draw
        // could differ and stay in range by chance.
        engine::Random::InitState(seed);
        // Drops the scripted orders, so that the four counted below belong to this cycle alone.
        lift->moves.clear();
        lift->QueueRandomPhase();
        ASSERT_EQ(lift->moves.size(), 4u) << seed;
        EXPECT_NE(lift->moves[0].targetFloor, lift->moves[1].targetFloor) << seed;
        for (int i : {0, 1}) {
            EXPECT_GE(lift->moves[i].targetFloor, 3) << seed;
            EXPECT_LE(lift->moves[i].targetFloor, 11) << seed;
            EXPECT_TRUE(lift->moves[i].canInterrupt) << seed;
        }
        EXPECT_EQ(lift->moves[2].targetFloor, 1);
        // The lobby order can be cut short, while the trip to 12 cannot. That last order is what
        // makes the car refuse a forced departure even when it is near the lobby.
        EXPECT_TRUE(lift->moves[2].canInterrupt);
        EXPECT_EQ(lift->moves[3].targetFloor, 12);
        EXPECT_FALSE(lift->moves[3].canInterrupt);
        EXPECT_EQ(lift->phaseMode, EElevatorPhaseMode::Random);
    }
}

TEST_F(L065ScenarioTest, ACycleAskingMoreFloorsThanItsRangeHoldsDrawsTheRangeAndSaysSo) {
    Load();
    lift->numRandomFloors = 12;  // the range 3..11 holds 9
    lift->moves.clear();
    lift->QueueRandomPhase();
    // Twelve floors are asked for but 3 to 11 holds only nine, so the cycle is 9 drawn floors,
    // then the lobby, then 12: eleven orders. The draw has to stop when the range is used up, as a
    // search for a tenth different floor could never succeed.
    ASSERT_EQ(lift->moves.size(), 11u);
    // A set drops duplicates, so nine inserted floors that equal the full range prove both that
    // none was repeated and that none was left out.
    std::set<int> drawn;
    for (size_t i = 0; i < 9; ++i) drawn.insert(lift->moves[i].targetFloor);
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const bool said = std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) {
        return e.find("asks 12 different floors but its range holds 9") != std::string::npos;
    });
    EXPECT_TRUE(said);
}

TEST_F(L065ScenarioTest, EachPlaceShowsItsViewAndTheEstablishingViewsLastATenthOfASecond) {
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamInteraction"}));
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::StairsRoom));
    // No time is stepped after the command, so the camera changes within the sending itself. The
    // stairwell has no establishing view, unlike the basement and the lobby.
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamStairsRoom"}));
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::B3));
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamEnterB3"}));
    // Just longer than the tenth of a second an establishing view lasts, so the place's lasting
    // view must have taken over.
    StepSeconds(0.15);
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamFloorB3"}));
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::L1));
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamEnterF1"}));
    StepSeconds(0.15);
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamInteraction"}));
    // The fall from the lobby shows the basement at once.
    Send(Command::FallingDownCommand(EStandingPlace::B3, nullptr, 0.0f));
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamFloorB3"}));
    EXPECT_TRUE(Logged("change standing place to B3"));
}

// The timer counts down from 60 s. Ten seconds in the stairwell leave 50, time spent in B3 leaves
// it at 50, and coming back to the stairwell sets it to 60 again instead of going on from 50.
TEST_F(L065ScenarioTest, TheForceCloseTimerRunsOnlyInTheStairwellAndRestartsOnEachEntry) {
    Load();
    StepSeconds(3);
    EXPECT_FLOAT_EQ(flow->forceCloseTimer, 60.0f);  // in the lobby it does not run
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::StairsRoom));
    StepSeconds(10);
    EXPECT_NEAR(flow->forceCloseTimer, 50.0f, 0.1f);
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::B3));
    StepSeconds(5);
    EXPECT_NEAR(flow->forceCloseTimer, 50.0f, 0.1f);
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::StairsRoom));
    EXPECT_FLOAT_EQ(flow->forceCloseTimer, 60.0f);
    // One second more than the full timer, so that it has surely run out before Adam returns to
    // the lobby.
    StepSeconds(61);
    EXPECT_LE(flow->forceCloseTimer, 0.0f);
    // Back in the lobby after a full minute: the car leaves whatever its floor.
    lift->moves = {MoveOrder(9, true)};
    // Floor 9 is eight floors from the lobby, where a departure with the nearness test would be
    // refused. The order set above is interruptible, so the car obeying shows that the expired
    // timer asks for no nearness.
    lift->currentFloor = 9;
    lift->state = EElevatorState::Moving;
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::L1));
    EXPECT_EQ(lift->currentFloor, 1);
    EXPECT_EQ(Count("without Adam"), 1u);
}

TEST_F(L065ScenarioTest, AfterTheFallTheBasementsNeighbourFloorsUnlockNothingAndAFarOneDoes) {
    Load();
    struct Case {
        int floor;
        bool unlocks;
    };
    // What counts is the distance from Adam's last floor, which must be more than one. From -2,
    // floors -1 and -3 are 1 away and -2 is 0 away, while 0 is 2 away and unlocks. The unlocking
    // case stands last, so its log line cannot be counted in another case.
    for (const auto& c : std::vector<Case>{{-1, false}, {-3, false}, {-2, false}, {0, true}}) {
        Load();
        adam->curFloorNum = -2;  // as the fall leaves it
        adam->ChangeCurFloor(c.floor);
        StepSeconds(0.1);
        EXPECT_EQ(Count("Achievement: L065_A0 is unlocked!"), c.unlocks ? 1u : 0u) << c.floor;
    }
}

TEST_F(L065ScenarioTest, OnlyACrossingMoreThanOneFloorFromTheLastUnlocksTheStairwellAchievement) {
    Load();
    EXPECT_EQ(adam->curFloorNum, 0);
    // Each crossing is compared with the one before and not with the start: 0 to 1 to 2 to 3 moves
    // one floor at a time and unlocks nothing, though 3 is three floors from the start. The step
    // from 3 to 1 below is a jump of two.
    for (int floor : {1, 2, 3}) adam->ChangeCurFloor(floor);
    StepSeconds(0.1);
    EXPECT_EQ(Count("Achievement: L065_A0 is unlocked!"), 0u);
    adam->ChangeCurFloor(1);
    StepSeconds(0.1);
    EXPECT_EQ(Count("Achievement: L065_A0 is unlocked!"), 1u);
    // The counter follows a jump too, so the next crossing is measured from the new floor.
    EXPECT_EQ(adam->curFloorNum, 1);
}

TEST_F(L065ScenarioTest, UndoingTheRearLayerWaitsForAdamsBodyToTakePartInTheSimulation) {
    Load();
    auto& group = *adam->adamSortingGroup;
    adam->ChangeLayer();
    EXPECT_EQ(group.sortingLayerName(), "Background");
    // While the body is not simulated the undo does nothing: the layer stays and no line is
    // logged. The test therefore asks again once the body is back.
    adam->rb2d->SetSimulated(false);
    adam->UndoChangeLayer();
    EXPECT_EQ(group.sortingLayerName(), "Background");
    EXPECT_EQ(Count("Undo Change Adam Layer"), 0u);
    adam->rb2d->SetSimulated(true);
    adam->UndoChangeLayer();
    EXPECT_EQ(group.sortingLayerName(), "Middle");
    EXPECT_EQ(Count("Undo Change Adam Layer"), 1u);
}

TEST_F(L065ScenarioTest, TheBrokenLiftFallsOnceAndUnlocksItsAchievementOnLanding) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    auto& broken = Find<BrokenElevatorController>();
    // Anything but Adam in the car's trigger does nothing.
    auto& other = engine::GameObject::Create("Stranger").AddComponent<engine::CircleCollider2D>();
    // A refused collider must not use up the single fall, which is why fallOnce is checked before
    // Adam steps in.
    broken.StartFall(other);
    EXPECT_FALSE(broken.fallOnce);
    EXPECT_EQ(AdamState().StandingPlace.Value(), EStandingPlace::L1);
    // Adam steps in: the fall, B3, and the achievement 2.15 s later.
    auto& adamCollider = *adam->gameObject().GetComponent<engine::Collider2D>();
    broken.StartFall(adamCollider);
    const double fellAt = Now();
    EXPECT_TRUE(broken.fallOnce);
    // Place and floor counter change in the call itself, before the car has landed. Only the
    // achievement and the car's normal sorting order wait for the landing.
    EXPECT_EQ(AdamState().StandingPlace.Value(), EStandingPlace::B3);
    EXPECT_EQ(adam->curFloorNum, -2);
    EXPECT_EQ(broken.elevatorBodySortingGroup->sortingOrder(), -2000);  // behind the floors while it drops
    // From the start of the fall the lobby's edge is blocked while the basement's is not.
    EXPECT_TRUE(broken.f1BlockEdge->gameObject().activeSelf());
    EXPECT_FALSE(broken.b3BlockEdge->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L065_A2 is unlocked!"); }, 3));
    EXPECT_NEAR(LinesWith("Achievement: L065_A2 is unlocked!")[0].time - fellAt, BrokenElevatorController::FallDuration, 0.05);
    EXPECT_EQ(broken.elevatorBodySortingGroup->sortingOrder(), -1);
    // A second entry neither drops Adam again nor logs another standing-place change.
    const size_t changes = Count("change standing place to B3");
    broken.StartFall(adamCollider);
    // Longer than the 2.15 s of a fall, so a second one would have landed and logged its
    // achievement by now.
    StepSeconds(3);
    EXPECT_EQ(Count("change standing place to B3"), changes);
    EXPECT_EQ(Count("Achievement: L065_A2 is unlocked!"), 1u);
    EXPECT_EQ(adam->transform().parent(), nullptr);  // back on his own after the ride
}

// Finds the fire-escape door on the object of that name.
FireEscapeDoorInteractable& DoorNamed(const std::string& name) {
    auto* go = engine::GameObject::Find(name);
    // The function returns a reference and so cannot report a missing door as null. The exception
    // fails the test and names the door.
    if (!go || !go->GetComponent<FireEscapeDoorInteractable>()) throw std::runtime_error("no door " + name);
    return *go->GetComponent<FireEscapeDoorInteractable>();
}

TEST_F(L065ScenarioTest, TheLockedDoorTurnsAdamAroundHoldsHisInputHalfASecondAndBouncesShutWithinASecond) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    StepSeconds(0.2);
    auto& door = DoorNamed("LockedDoor");
    auto* input = adam->inputController.get();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->IsInGameInputEnabled());
    const double pressed = Now();
    door.InteractWith({}, adam->interactableActor.get());
    // Input is switched off within the interaction call, with no frame in between, so Adam cannot
    // be steered away as the door starts to move.
    EXPECT_FALSE(input->IsInGameInputEnabled());
    ASSERT_TRUE(StepUntil([&] { return input->IsInGameInputEnabled(); }, 1));
    // Two durations are measured from the same press: input returns after openDuration, and the
    // door is shut after openDuration plus closeDuration.
    EXPECT_NEAR(Now() - pressed, door.openDuration, 0.05);
    EXPECT_FALSE(Logged("LockedDoor bounces shut"));  // the input is back while the door still closes
    ASSERT_TRUE(StepUntil([&] { return Logged("LockedDoor bounces shut"); }, 1));
    EXPECT_NEAR(LinesWith("LockedDoor bounces shut")[0].time - pressed, door.openDuration + door.closeDuration, 0.05);
    EXPECT_EQ(AdamState().StandingPlace.Value(), EStandingPlace::L1);  // a locked door goes nowhere
    // Every rattle tries the achievement again; the manager keeps one unlock.
    door.InteractWith({}, adam->interactableActor.get());
    // Long enough for the second rattle to open and close fully. The count of two includes the
    // first rattle's line.
    StepSeconds(1.5);
    EXPECT_EQ(Count("bounces shut"), 2u);
}

TEST_F(L065ScenarioTest, AnUnlockedDoorChangesThePlaceOnlyOnceItHasShutAndPutsAdamAtTheArrivalPoint) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    StepSeconds(0.2);
    auto& door = DoorNamed("DoorL1ToStairs");
    door.InteractWith({}, adam->interactableActor.get());
    StepSeconds(0.3);
    EXPECT_EQ(AdamState().StandingPlace.Value(), EStandingPlace::L1);  // still walking to it
    // The force-close timer still stands at its full value, since it depends on the standing place
    // and that has not changed yet.
    EXPECT_FLOAT_EQ(flow->forceCloseTimer, 60.0f);
    ASSERT_TRUE(StepUntil([&] { return AdamState().StandingPlace.Value() == EStandingPlace::StairsRoom; }, 10));
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamStairsRoom"}));
    // Checked without another step, so the place, the camera and Adam's position must all have
    // changed by the same frame. Only x and y are compared.
    const auto at = door.afterSceneChangeTarget->position();
    EXPECT_NEAR(adam->transform().position().x, at.x, 1e-3);
    EXPECT_NEAR(adam->transform().position().y, at.y, 1e-3);
    EXPECT_TRUE(adam->inShadow);
}

TEST_F(L065ScenarioTest, TheLampGoesOutOnTheFirstFrameForATwentiethToATenthOfASecond) {
    Load();
    auto& lamp = Find<DarknessController>();
    // Puts the lamp in a known state with its toggle already due, so that the first Tick must
    // switch it off, whatever loading did.
    lamp.isLightOn = true;
    lamp.nextToggleTime = 0.0f;
    lamp.Tick(0.016f);
    EXPECT_FALSE(lamp.isLightOn);
    EXPECT_FALSE(lamp.light->gameObject().activeSelf());
    EXPECT_TRUE(lamp.shadowCover->gameObject().activeSelf());
    // Tick takes the current time, not a frame's length, and the next toggle is set from it: 0.016
    // plus 0.05 to 0.1 gives 0.066 to 0.116. The small margin allows for float rounding.
    EXPECT_GE(lamp.nextToggleTime, 0.016f + 0.05f - 1e-4f);
    EXPECT_LE(lamp.nextToggleTime, 0.016f + 0.1f + 1e-4f);
    // Passes a time just after the drawn toggle, so this one call must light the lamp again
    // wherever in the range the draw fell.
    lamp.Tick(lamp.nextToggleTime + 0.001f);
    EXPECT_TRUE(lamp.isLightOn);
    EXPECT_TRUE(lamp.light->gameObject().activeSelf());
}

TEST_F(L065ScenarioTest, ASecondVisitStartsInTheLobbyWithTheLiftClosed) {
    Load();
    // Both models are moved off their starting values first. Without that, the checks after the
    // second Load would pass even if the old models were carried over.
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::StairsRoom));
    Send(Command::ChangeElevatorOpenCommand(true));
    Load();
    EXPECT_EQ(AdamState().StandingPlace.Value(), EStandingPlace::L1);
    EXPECT_FALSE(LiftState().IsElevatorOpen.Value());
    StepSeconds(0.1);
    EXPECT_EQ(LiveCameras(), (std::vector<std::string>{"VcamInteraction"}));
}

}  // namespace
