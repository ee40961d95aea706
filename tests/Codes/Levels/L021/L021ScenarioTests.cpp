// Level "L021" played headless and seeded: the headings and turns of the traffic, the side rule
// and the pick of the car that leaves, blocking, the ending's route and drive, the road's tiles,
// the car's driving orders, the chasing driver, the idle and clogging counts of the player's car,
// the police car's corner and the cycle of modes with what each sets off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L021/Gameplay/ParkingGameCar.h"
#include "Codes/Levels/L021/Gameplay/ParkingTraffic.h"
#include "Codes/Levels/L021/Gameplay/RaceControllers.h"
#include "Codes/Levels/L021/Gameplay/RacingRoad.h"
#include "Codes/Levels/L021/L021LevelFlow.h"
#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scenes/L021/L021Scene.h"

namespace {

using namespace Codes::Levels::L021;
using Behavior = ParkingGameAIDrivingBehaviour::BehaviorEnum;
// The tests' smallest step, a sixtieth of a second. It also serves in the arithmetic: 500 degrees
// a second come to about 8.33 degrees in one of these frames.
constexpr double kFrame = 1.0 / 60.0;

// The pointers are null until Load() has run, so every test calls it first. They own nothing: a
// test that runs on until a car or the whole level is destroyed has to hold an engine::Ref as
// well, since a raw pointer would not show that its object has gone.
class L021ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Returns void because the ASSERT macros leave the function with a bare return.
    void Load() {
        LoadLevel("L021");
        flow = &Find<L021LevelFlow>();
        traffic = &Find<ParkingCarsController>();
        road = &Find<RacingGameMapController>();
        driver = &Find<ParkingGameAIDrivingBehaviour>();
        police = engine::FindObjectOfType<ParkingGamePoliceCarController>(true);
        race = &Find<RacingGameController>();
        // Both player cars carry the same controller type and are told apart by mode alone. The
        // conditional yields one of the two pointers itself, which is then assigned; the assertion
        // below fails if either kind was not found.
        for (auto* c : engine::FindObjectsOfType<ParkingGameCarController>()) (c->mode == GameMode::Parking ? parking : racing) = c;
        ASSERT_TRUE(police && parking && racing);
        model = Container::ParkingGameContainer::Instance()->GetModel<Container::Model::ParkingGameModel>();
        ASSERT_TRUE(model);
    }
    // A named parameter is an lvalue, so SendCommand gets an lvalue even when the caller passes a
    // temporary, as Mode() does.
    template <class C>
    static void Send(C&& command) {
        Container::ParkingGameContainer::Container()->SendCommand(command);
    }
    // Changes the mode by the command instead of writing to the model. The tests rely on the
    // effects being there when the call returns: they check views, inputs and the police car's
    // place without stepping a frame in between.
    static void Mode(GameMode m) { Send(Container::Command::GameModeChangeCommand(m)); }
    // Finds a car by the name of its path's object, skipping emptied references and cars without a
    // path. A swap replaces the car that leaves by a new one, so the result holds only until the
    // traffic changes; null means no such car.
    ParkingGameAICarController* CarOn(const std::string& path) {
        for (auto& ref : traffic->aiCars)
            if (ref && ref->Path() && ref->Path()->gameObject().name() == path) return ref.get();
        return nullptr;
    }
    static engine::Vector3 At(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        return go ? go->transform().position() : engine::Vector3(1e9f, 1e9f, 0);
    }

    L021LevelFlow* flow = nullptr;
    ParkingCarsController* traffic = nullptr;
    RacingGameMapController* road = nullptr;
    ParkingGameAIDrivingBehaviour* driver = nullptr;
    ParkingGamePoliceCarController* police = nullptr;
    RacingGameController* race = nullptr;
    // The car driven in the car park. Its controller also keeps the idle and clogging counts and
    // holds the penalty text.
    ParkingGameCarController* parking = nullptr;
    // The car driven on the road. The driving-order tests use its parkingGameCar because they need
    // a car and not a mode.
    ParkingGameCarController* racing = nullptr;
    // Holds the current mode as a value that can be subscribed to, and the road tile the chasing
    // driver reads when it decides on a jump back.
    Container::Model::ParkingGameModel* model = nullptr;
};

// ---------------------------------------------------------------- headings and turns

TEST(L021Headings, EachDirectionHasItsHeadingAndTheZeroVectorNinety) {
    // Headings run anticlockwise from up: left is 90, down 180, right 270. Length plays no part,
    // so (-3, 3) gives 45 just as (-1, 1) would. A vector as short as 0.000005 counts as zero and
    // gives 90, although it points right, which would be 270.
    const struct {
        engine::Vector3 d;
        float heading;
    } cases[] = {{{0, 1, 0}, 0.0f}, {{-1, 0, 0}, 90.0f}, {{0, -1, 0}, 180.0f}, {{1, 0, 0}, 270.0f}, {{0, 0, 0}, 90.0f},
                 {{0.000005f, 0, 0}, 90.0f}, {{-3, 3, 0}, 45.0f}, {{2, 2, 0}, 315.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(HeadingAngle(c.d), c.heading, 1e-3f) << c.d.x << "," << c.d.y;
}

// The first number is the goal, the second the heading at the start, the third the progress. A
// difference beyond 180 is replaced by the way round the other side: from 181 to 0 is -181, so the
// turn goes +179, and half of that is 89.5. Results of 360 and more are brought back under 360,
// but negative ones stay negative, so code that compares angles must accept -10 for 350.
TEST(L021Headings, ATurnTakesTheShorterWayAndMayEndNegative) {
    const struct {
        float a, h, t, r;
    } cases[] = {
        {90, 0, 0.5f, 45},      // plain
        {90, 0, 3.0f, 90},      // progress past 1 is arrived
        {350, 10, 1.0f, -10},   // across 0 from below 180: the remainder keeps the minus
        {350, 10, 0.5f, 0},     // half way there
        {10, 350, 1.0f, 10},    // across 360 from above 180: 350 + 20 = 370 -> 10
        {10, 350, 0.5f, 0},     // 360 -> 0
        {270, 90, 1.0f, 270},   // exactly 180 apart: no wrap
        {0, 181, 0.5f, 270.5f},  // the long way is 181: 181 + 89.5
    };
    for (const auto& c : cases) EXPECT_NEAR(TurnAngle(c.a, c.h, c.t), c.r, 1e-3f) << c.a << " from " << c.h << " at " << c.t;
}

// ---------------------------------------------------------------- the car's driving orders

TEST_F(L021ScenarioTest, DrivingOrdersSetPedalsWheelsAndTheSkidAsTheTablesSay) {
    Load();
    auto* car = racing->parkingGameCar.get();
    ASSERT_TRUE(car);
    // Wheels by the axis: straight inside 0.3, 90 -+ 50|x| beyond. The comparison is made in
    // double precision, where the float -0.3 lies just past -0.3.
    const struct {
        // The right is positive and lowers the angle: 0.5 gives 90 - 25 = 65, and -0.3 gives 90 +
        // 15 = 105. Full lock is reported only beyond 0.8: -0.8 turns the wheels to 130 without
        // it, while 0.81 gives 90 - 40.5 = 49.5 with it.
        float axis, wheel;
        bool maxLock;
    } wheels[] = {{0.0f, 90, false}, {0.2f, 90, false}, {0.29f, 90, false}, {-0.3f, 105, false}, {0.5f, 65, false}, {-0.8f, 130, false},
                  {0.81f, 49.5f, true}, {-1.0f, 140, true}, {1.0f, 40, true}};
    for (const auto& w : wheels) {
        // After the steering key and the axis come gas, brake, boost and the flag for a car
        // steered by the AI. With that flag off, the wheels follow the axis and the key may stay
        // empty.
        car->UpdateMovement("", w.axis, false, false, false, false);
        EXPECT_NEAR(car->frontLeftWheel->transform().localEulerAngles().z, w.wheel, 1e-2f) << w.axis;
        EXPECT_NEAR(car->frontRightWheel->transform().localEulerAngles().z, w.wheel, 1e-2f) << w.axis;
        EXPECT_EQ(car->wheelsAtMaxTurnAngle, w.maxLock) << w.axis;
    }
    // Pedals: brake right after gas keeps accelerating (drag friction while pushing back);
    // releasing both clears it; braking from rest pushes back with double drag.
    car->UpdateMovement("", 0, true, false, false, false);
    EXPECT_TRUE(car->isAccelerating);
    // Counts orders with gas, not seconds; the skid test further down depends on this count
    // passing 30.
    EXPECT_EQ(car->accelerationTime, 1);
    EXPECT_TRUE(car->exhaustSmoke->activeSelf());
    // A brake order straight after gas leaves both flags set, and the count stays at 1 because
    // this order brought no gas.
    car->UpdateMovement("", 0, false, true, false, false);
    EXPECT_TRUE(car->isAccelerating && car->isReversing);
    EXPECT_EQ(car->accelerationTime, 1);
    // Called by hand because no frame is stepped in this test. It picks the drag from the flags
    // the last order left: with both set it is the plain friction, with reversing alone twice
    // that.
    car->ApplyDriveForce();
    EXPECT_FLOAT_EQ(car->rigidBody->drag(), car->friction);
    // This order without pedals is needed before the next brake: otherwise isAccelerating would
    // still be set, and the doubled drag checked below would not come about.
    car->UpdateMovement("", 0, false, false, false, false);
    EXPECT_FALSE(car->isAccelerating || car->isReversing);
    EXPECT_EQ(car->accelerationTime, 0);
    EXPECT_FALSE(car->exhaustSmoke->activeSelf());
    car->UpdateMovement("", 0, false, true, false, false);
    car->ApplyDriveForce();
    EXPECT_FLOAT_EQ(car->rigidBody->drag(), car->friction * 2.0f);
    // Boost: power and flames.
    car->UpdateMovement("", 0, false, false, true, false);
    EXPECT_FLOAT_EQ(car->currentPower, car->boostPower);
    EXPECT_TRUE(car->nitroFlameL->activeSelf() && car->nitroFlameR->activeSelf());
    // Boost is not latched: the first order without it brings back the normal power and puts the
    // flames out.
    car->UpdateMovement("", 0, false, false, false, false);
    EXPECT_FLOAT_EQ(car->currentPower, car->power);
    EXPECT_FALSE(car->nitroFlameL->activeSelf());
}

// An order turns the car by the speed share that the order before it worked out, and then works
// out a new one. A test of turning therefore needs one order to load the share and another to use
// it.
TEST_F(L021ScenarioTest, ACarAtRestDoesNotTurnAndTheTurnUsesTheLastOrdersSpeed) {
    Load();
    auto* car = racing->parkingGameCar.get();
    auto& t = car->transform();
    const float before = t.eulerAngles().z;
    // Full left lock, so that only the missing speed can be what keeps the car from turning.
    car->UpdateMovement("", -1.0f, false, false, false, false);
    EXPECT_NEAR(t.eulerAngles().z, before, 1e-4f) << "no speed share yet";
    // maxspeed never caps the body: a faster body makes the share 1 from the next order on.
    car->rigidBody->SetVelocity({0, 12});
    // Loads the share: currentVelocity is cut to maxspeed while the body keeps its 12, which makes
    // the share 1. The axis of 0.1 is too small to turn the car, so the heading taken next is a
    // steady starting point.
    car->UpdateMovement("", 0.1f, false, false, false, false);
    EXPECT_NEAR(car->currentVelocity.magnitude(), car->maxspeed, 1e-4f);
    EXPECT_NEAR(car->rigidBody->velocity().magnitude(), 12.0f, 1e-3f);
    const float z0 = t.eulerAngles().z;
    car->UpdateMovement("", 0.1f, false, false, false, false);
    EXPECT_NEAR(t.eulerAngles().z, z0, 1e-4f) << "inside 0.2 the car does not turn";
    car->UpdateMovement("", -0.25f, false, false, false, false);
    // Adding 360 before the remainder keeps the difference right across the zero mark: from 359 to
    // 0.5 is -358.5, which becomes 1.5. That is also the turn expected here, 1 x (1 + 2 x 0.25).
    EXPECT_NEAR(std::fmod(t.eulerAngles().z - z0 + 360.0f, 360.0f), 1.0f + 2.0f * 0.25f, 1e-3f) << "left: +share x (1 + |2 x axis|)";
}

// With the AI flag set the key steers and the axis is ignored. The stops are 125 on the left and
// 40 on the right, whereas the player's axis reaches 140 on the left.
TEST_F(L021ScenarioTest, AISteeringStepsTheWheelsByFiveUpToTheirStops) {
    Load();
    auto* car = racing->parkingGameCar.get();
    auto& wheel = car->frontLeftWheel->transform();
    // Set by hand so that a single step of 5 lands exactly on the stop. Arriving there does not
    // yet report full lock; the next order, which finds the wheel already at the stop, does.
    wheel.SetLocalRotation(engine::Quaternion::Euler(0, 0, 120));
    car->UpdateMovement("left", 0, false, false, false, true);
    EXPECT_NEAR(wheel.localEulerAngles().z, 125, 1e-3f);
    EXPECT_FALSE(car->wheelsAtMaxTurnAngle);
    car->UpdateMovement("left", 0, false, false, false, true);
    EXPECT_NEAR(wheel.localEulerAngles().z, 125, 1e-3f);
    EXPECT_TRUE(car->wheelsAtMaxTurnAngle);
    // The same from the other side: 45 - 5 = 40, then no further movement and the flag.
    wheel.SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    car->UpdateMovement("right", 0, false, false, false, true);
    EXPECT_NEAR(wheel.localEulerAngles().z, 40, 1e-3f);
    car->UpdateMovement("right", 0, false, false, false, true);
    EXPECT_NEAR(wheel.localEulerAngles().z, 40, 1e-3f);
    EXPECT_TRUE(car->wheelsAtMaxTurnAngle);
    // No key: back toward straight by at most 500 degrees a second.
    car->UpdateMovement("", 0, false, false, false, true);
    EXPECT_TRUE(car->wheelsAtMaxTurnAngle) << "kept";
    // One order covers one frame's share of the 500 degrees a second, so 40 becomes about 48.33
    // and not 90 at once.
    EXPECT_NEAR(wheel.localEulerAngles().z, 40 + 500.0f * kFrame, 0.05f);
}

TEST_F(L021ScenarioTest, ASkidNeedsSpeedFullLockAndThirtyGasOrdersAndBurnsOutPastFifty) {
    Load();
    auto* car = racing->parkingGameCar.get();
    // The body is taken out of the simulation and its speed is put back to 5 after each order, so
    // that the number of orders alone decides when the skid and the burn-out begin.
    car->rigidBody->SetSimulated(false);
    car->rigidBody->SetVelocity({0, 5});
    int firstSkid = -1, firstBurnOut = -1;
    for (int order = 1; order <= 90; ++order) {
        // An axis of 1.0 is full lock and gas is held: two of the skid's conditions are met from
        // the first order, and only the count of gas orders is still missing.
        car->UpdateMovement("", 1.0f, true, false, false, false);
        car->rigidBody->SetVelocity({0, 5});
        // Only the first order of each kind is recorded; the -1 stands for not seen yet and makes
        // the comparisons below fail if the event never comes.
        if (firstSkid < 0 && car->skidTime > 0) firstSkid = order;
        if (firstBurnOut < 0 && car->isDoingBurnOut) firstBurnOut = order;
    }
    EXPECT_EQ(firstSkid, 31) << "more than 30 gas orders";
    // The burn-out shows at order 82, inside the 90 orders of the loop, so the marks and the turn
    // power checked next are those of a burn-out still going on.
    EXPECT_EQ(firstBurnOut, 31 + 51) << "the skid lasted more than 50 orders";
    EXPECT_TRUE(car->leftWheelTyreMarks->emitting() && car->rightWheelTyreMarks->emitting());
    EXPECT_FLOAT_EQ(car->currentTurnPower, car->burnOutTurnPower);
    // Half lock with the gas still held: losing full lock is enough to end the skid, and its count
    // goes straight back to 0 instead of running down.
    car->UpdateMovement("", 0.5f, true, false, false, false);
    EXPECT_EQ(car->skidTime, 0);
    EXPECT_FALSE(car->isDoingBurnOut || car->leftWheelTyreMarks->emitting());
}

// ---------------------------------------------------------------- the player's car

TEST_F(L021ScenarioTest, LeftAndRightReleasesCountOnlyForTheHeldKey) {
    // The later key wins while both are held. A release is obeyed only if it belongs to the key
    // that steers now; otherwise letting go of left would straighten the car while right is still
    // down.
    Load();
    parking->OnStartPerformLeft(true);
    parking->OnStartPerformRight(true);
    EXPECT_EQ(parking->steerKey, "right");
    EXPECT_EQ(parking->steerValue, 1.0f);
    parking->OnStartPerformLeft(false);
    EXPECT_EQ(parking->steerKey, "right") << "releasing left while right is held";
    parking->OnStartPerformRight(false);
    EXPECT_EQ(parking->steerKey, "");
    EXPECT_EQ(parking->steerValue, 0.0f);
}

TEST_F(L021ScenarioTest, TheIdleCountEndsTheParkingOnceTwentySecondsAfterTheCarsStartAndBackwardIsNoActivity) {
    Load();
    // Held for the whole test: if backward counted as activity, the idle count would keep
    // restarting and the ending would not come within the 25 seconds allowed below.
    parking->isDownPressed = true;
    int endings = 0;
    // Adds 1 for a notification of the ending and 0 for other modes, so a second ending shows as 2
    // even though the mode's value would look the same.
    model->CurrentGameMode.Subscribe(*parking, [&](GameMode m) { endings += m == GameMode::Ending; });
    ASSERT_TRUE(StepUntil([&] { return model->CurrentGameMode.Value() == GameMode::Ending; }, 25));
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(SinceLoad(Now()), 20.0, 0.05) << "counted from the car's first frame";
    // One more second after the ending, in which a count still running would show in idleTimer and
    // a repeated command in endings.
    StepSeconds(1);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(parking->idleTimer, 0.0f);
}

TEST_F(L021ScenarioTest, ForwardOrASteeringKeyRestartsTheIdleCountAndBlockingFreezesIt) {
    Load();
    // Lets the idle count grow first, so that the zero checked below is a restart and not a count
    // that never began.
    StepSeconds(5);
    parking->isUpPressed = true;
    StepSeconds(kFrame * 2);
    EXPECT_EQ(parking->idleTimer, 0.0f);
    parking->isUpPressed = false;
    // Forward was held for two frames and may have moved the car; it goes back to its start so
    // that the next seconds run from a known place.
    parking->transform().SetPosition(Scenes::L021::kPlayerStart);
    StepSeconds(3);
    const float idle = parking->idleTimer;
    EXPECT_NEAR(idle, 3.0f, 0.05f);
    // Set by hand in place of a traffic car's trigger. Eleven seconds take the clogging count past
    // the 10 at which the text is logged.
    parking->IsClogging = true;
    StepSeconds(11);
    // Compared for exact equality: a frozen count must not change by even one frame's share.
    EXPECT_EQ(parking->idleTimer, idle) << "neither grows nor resets while blocking";
    EXPECT_GE(parking->cloggingTimer, 10.0f);
    EXPECT_EQ(LinesWith(ParkingGameCarController::kCloggingText).size(), 1u) << "logged once, not every frame";
    // However long the blocking lasts here, it only logs and does not end the parking.
    EXPECT_EQ(model->CurrentGameMode.Value(), GameMode::Parking);
    // From the next frame the clogging count is back at 0, while the idle count goes on from the
    // roughly 3 seconds it was frozen at and does not start anew.
    parking->IsClogging = false;
    StepSeconds(kFrame);
    EXPECT_EQ(parking->cloggingTimer, 0.0f);
    EXPECT_GT(parking->idleTimer, idle);
    // A controller for the race counts nothing, nor does the parking one during a race.
    EXPECT_EQ(racing->idleTimer, 0.0f);
}

TEST_F(L021ScenarioTest, TheCaughtPlayerSeesThePenaltyHalfASecondLaterAndTheEscapedOneDoesNot) {
    Load();
    auto* text = parking->penalty.get();
    ASSERT_TRUE(text);
    // The flag tells whether the player escaped: true leaves the text unseen, false brings it up
    // after the delay.
    Send(Container::Command::RacingGameEndCommand(true));
    StepSeconds(1.0);
    EXPECT_EQ(text->color().a, 0.0f);
    Send(Container::Command::RacingGameEndCommand(false));
    // 0.45 s is still inside the half second of delay. The next step brings the total to 0.85 s,
    // with the text well visible and risen, and the last one to 2.85 s, when it has faded and is
    // back at height 0, ready to be shown again.
    StepSeconds(0.45);
    EXPECT_EQ(text->color().a, 0.0f);
    StepSeconds(0.4);
    EXPECT_GT(text->color().a, 0.5f);
    EXPECT_GT(text->transform().localPosition().y, 0.5f);
    StepSeconds(2.0);
    EXPECT_NEAR(text->color().a, 0.0f, 1e-3f);
    EXPECT_NEAR(text->transform().localPosition().y, 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- the traffic

TEST_F(L021ScenarioTest, TheSideTurnsAtFiveAndTheLongestParkedTimedOutCarOfThatSideLeaves) {
    Load();
    // The side chosen lies across from the player: beyond 5 to the right the left spaces are used,
    // beyond 5 to the left the right ones. Exactly 5 either way still counts as the centre.
    const struct {
        float x;
        ParkingSpaceDirection side;
    } sides[] = {{5.0f, ParkingSpaceDirection::Center}, {-5.0f, ParkingSpaceDirection::Center}, {5.01f, ParkingSpaceDirection::Left},
                 {-5.01f, ParkingSpaceDirection::Right}, {0.0f, ParkingSpaceDirection::Center}};
    for (const auto& s : sides) {
        parking->transform().SetLocalPosition({s.x, -1, 0});
        EXPECT_EQ(traffic->PlayerSide(), s.side) << s.x;
    }
    // All parked times start from 0, and no frame is stepped afterwards, so each pick below
    // depends only on the times written here.
    for (auto& car : traffic->aiCars) car->timer = 0.0f;
    // x = 6 lies beyond 5, so only cars on the left side can be picked from here on.
    parking->transform().SetLocalPosition({6, -1, 0});
    EXPECT_EQ(traffic->PickCarToLeave(), nullptr) << "none timed out";
    auto* bottom = CarOn("LeftBottomPath");
    auto* top = CarOn("LeftTopPath");
    ASSERT_TRUE(bottom && top);
    top->timer = 9.99f;
    EXPECT_EQ(traffic->PickCarToLeave(), nullptr) << "below dockingTime";
    top->timer = 12.0f;
    bottom->timer = 11.0f;
    EXPECT_EQ(traffic->PickCarToLeave(), top);
    bottom->timer = 12.0f;
    // Looks up which of the two cars comes first in the list instead of assuming it, so the tie
    // check survives a change in the order the level adds them.
    auto earlier = std::find_if(traffic->aiCars.begin(), traffic->aiCars.end(), [&](auto& r) { return r.get() == bottom || r.get() == top; });
    auto* first = earlier->get();
    EXPECT_EQ(traffic->PickCarToLeave(), first) << "a tie goes to the earlier car of the list";
    // The longest time of all, but on the right side: the side is a filter and the time only ranks
    // the cars within it.
    CarOn("RightTopPath")->timer = 50.0f;
    EXPECT_EQ(traffic->PickCarToLeave(), first) << "another side's car never";
}

TEST_F(L021ScenarioTest, ACarBlocksOnlyByThePlayerInItsWayAndOnlyAMovingOneMarksTheClogging) {
    Load();
    auto* car = CarOn("CenterTopPath");
    auto* collider = parking->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(car && collider);
    const engine::Vector3 at = car->transform().position();
    // Puts the car into a state and on a leg of its path, clears both flags, places the player dy
    // above the car and calls the trigger handler directly, so no physics step is involved. This
    // car faces up, so a positive dy is in front of it and a negative one behind.
    auto touch = [&](ParkCarState state, int index, float dy) {
        car->state = state;
        car->currentIndex = index;
        car->isBlocked = false;
        parking->IsClogging = false;
        parking->transform().SetPosition(at + engine::Vector3(0, dy, 0));
        car->OnTriggerEnter2D(*collider);
    };
    touch(ParkCarState::Parking, 0, 1.0f);  // parked, the player in front
    EXPECT_TRUE(car->isBlocked);
    EXPECT_FALSE(parking->IsClogging);
    touch(ParkCarState::Leave, 0, -1.0f);  // backing out, the player behind
    EXPECT_TRUE(car->isBlocked && parking->IsClogging);
    // The two flags are separate: a player in front does not stop a car that is backing out, but
    // is still marked as clogging because that car is on the move.
    touch(ParkCarState::Leave, 0, 1.0f);  // backing out, the player in front
    EXPECT_FALSE(car->isBlocked);
    EXPECT_TRUE(parking->IsClogging);
    touch(ParkCarState::Leave, 1, 1.0f);  // a later leg, in front
    EXPECT_TRUE(car->isBlocked && parking->IsClogging);
    touch(ParkCarState::Enter, 0, -1.0f);  // entering, behind
    EXPECT_FALSE(car->isBlocked);
    // The car is still in the Enter state from the touch before, so this exit counts as leaving a
    // moving car.
    car->OnTriggerExit2D(*collider);
    EXPECT_FALSE(parking->IsClogging) << "leaving a moving car's area clears it";
    car->state = ParkCarState::Parking;
    parking->IsClogging = true;
    car->isBlocked = true;
    car->OnTriggerExit2D(*collider);
    EXPECT_FALSE(car->isBlocked);
    EXPECT_TRUE(parking->IsClogging) << "leaving a parked car's area leaves it";
    // A blocked car counts no parked time.
    car->isBlocked = true;
    const float parked = car->timer;
    // A whole second passed in by hand: without the block, a parked car would count it.
    car->UpdateCar(1.0f);
    EXPECT_EQ(car->timer, parked);
}

TEST_F(L021ScenarioTest, TheEndingRouteTakesTheCornersAsThePlayersPlaceAsks) {
    Load();
    using Scenes::L021::kLeftSpace;
    using Scenes::L021::kRightSpace;
    const auto lt = Scenes::L021::kLeftTop, lb = Scenes::L021::kLeftBottom, rt = Scenes::L021::kRightTop, rb = Scenes::L021::kRightBottom;
    // The goal is a space in the other half: every player on the right ends at kLeftSpace and
    // every one at x = 0 or less at kRightSpace. A corner is left out when the player is already
    // level with it and on its inner side, so the route has between one and three points.
    const struct {
        engine::Vector3 player;
        std::vector<engine::Vector3> route;
    } cases[] = {
        {{6, 0, 0}, {rb, kLeftSpace}},                           // right half, below the top corner
        {{6, -1, 0}, {kLeftSpace}},                              // left of the bottom corner, within 1 of it
        {{10, -1, 0}, {rb, kLeftSpace}},                         // right of it
        {{6, 5, 0}, {rt, rb, kLeftSpace}},                       // above the top corner
        {{0, -1, 0}, {lt, kRightSpace}},                         // x = 0 is the left half
        {{-5, 1, 0}, {kRightSpace}},                             // right of the top corner, within 1
        {{-13, 1, 0}, {lt, kRightSpace}},                        // left of it
        {{-6, -5, 0}, {lb, lt, kRightSpace}},                    // below the bottom corner
    };
    for (const auto& c : cases) {
        parking->transform().SetPosition(c.player);
        traffic->BuildEndingRoute();
        // The sizes must match before the loop below, which indexes both lists by the expected
        // length.
        ASSERT_EQ(traffic->endingRoute.size(), c.route.size()) << c.player.x << "," << c.player.y;
        for (size_t i = 0; i < c.route.size(); ++i)
            EXPECT_LT((traffic->endingRoute[i]->position() - c.route[i]).magnitude(), 1e-4f) << c.player.x << "," << c.player.y << " #" << i;
        EXPECT_TRUE(traffic->isEndingDrive);
        // Building the route also starts the drive. The flag is cleared by hand so that the check
        // in the next case shows that case's own build and not what this one left behind.
        traffic->isEndingDrive = false;
    }
}

TEST_F(L021ScenarioTest, TheIdleEndingSendsTheFarCarAwayParksThePlayerAndEndsASecondLater) {
    Load();
    // The player starts in the left half, so the ending drives to the right space; this is the car
    // that has to make room for it.
    auto* sentAway = CarOn("RightTopPath");
    ASSERT_TRUE(sentAway);
    // Becomes empty when the car is destroyed, which is what the end of the test waits for;
    // sentAway itself would only dangle.
    engine::Ref<ParkingGameAICarController> watched(sentAway);
    ASSERT_TRUE(StepUntil([&] { return model->CurrentGameMode.Value() == GameMode::Ending; }, 25));
    ASSERT_TRUE(StepUntil([&] { return traffic->isEndingDrive; }, 10)) << "after any running swap";
    EXPECT_EQ(sentAway->State(), ParkCarState::Leave);
    ASSERT_TRUE(StepUntil([&] { return !traffic->isEndingDrive; }, 15));
    const double parked = Now();
    // A strict tolerance: the drive ends on the point itself, not merely somewhere near it.
    EXPECT_LT((parking->transform().position() - Scenes::L021::kRightSpace).magnitude(), 1e-4f) << "exactly on the last point";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    EXPECT_NEAR(Now() - parked, 1.0, 0.05);
    // The page turns to the next level soon after "Exit": look at the traffic only while it lives.
    engine::Ref<ParkingCarsController> alive(traffic);
    // Stops on whichever comes first, the car's removal or the end of the level's own objects, so
    // that the traffic is not read after it has been destroyed.
    ASSERT_TRUE(StepUntil([&] { return !watched || !alive; }, 8));
    ASSERT_TRUE(alive) << "the car sent away left while the level still ran";
    EXPECT_FALSE(watched) << "the car sent away left and was destroyed";
    // Gives the traffic frames in which to clear the destroyed car's reference out of its list
    // before the list is checked.
    StepSeconds(kFrame * 2);
    ASSERT_TRUE(alive);
    for (auto& car : traffic->aiCars) EXPECT_TRUE(car) << "destroyed cars drop out of the list";
}

TEST_F(L021ScenarioTest, AnEndingDuringASwapBuildsItsRouteOnlyOnceTheNewCarHasParked) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return traffic->isSwapping; }, 12));
    // Taken while the swap is on, because leavingCar belongs to this swap only and the test must
    // later tell that this very car has gone.
    engine::Ref<ParkingGameAICarController> leaving(traffic->leavingCar.get());
    // The mode changes at once, but the drive waits: two frames later there is no route yet, and
    // it comes only when the old car has left and the new one stands.
    Mode(GameMode::Ending);
    StepSeconds(kFrame * 2);
    EXPECT_FALSE(traffic->isEndingDrive);
    ASSERT_TRUE(StepUntil([&] { return traffic->isEndingDrive; }, 20));
    EXPECT_FALSE(leaving) << "the leaving car is gone";
    EXPECT_FALSE(traffic->isSwapping);
    for (auto& car : traffic->aiCars)
        if (car->Path() && car->Path()->gameObject().name() != "RightTopPath") {
            EXPECT_NE(car->State(), ParkCarState::Enter);
        }
}

TEST_F(L021ScenarioTest, AnEmptyPathOrRouteIsLoggedAndSkipped) {
    Load();
    auto* car = CarOn("LeftTopPath");
    // Emptied before StartLeave, so that the car finds no point to drive to when it begins.
    car->path->leavePath.clear();
    engine::Ref<ParkingGameAICarController> watched(car);
    car->StartLeave();
    StepSeconds(kFrame * 3);
    EXPECT_FALSE(watched) << "a car with no way out leaves where it stands";
    // No way in: the new car parks where it stands and counts its parked time from there.
    auto* entering = CarOn("LeftBottomPath");
    ASSERT_TRUE(entering);
    entering->path->enterPath.clear();
    const engine::Vector3 standing = entering->transform().position();
    // Errors may already have been logged by the car that left above, so the entering car is held
    // to exactly one more than this count.
    const size_t errorsBefore = Errors().size();
    entering->StartEnter();
    ASSERT_EQ(entering->State(), ParkCarState::Enter);
    StepSeconds(kFrame * 3);
    EXPECT_EQ(entering->State(), ParkCarState::Parking);
    EXPECT_LT((entering->transform().position() - standing).magnitude(), 1e-4f);
    ASSERT_EQ(Errors().size(), errorsBefore + 1) << "logged once, then parked";
    EXPECT_NE(Errors().back().find("no enter path"), std::string::npos) << Errors().back();
    // The parked time has begun although no path was driven, so such a car can later be picked to
    // leave like any other.
    EXPECT_GT(entering->timer, 0.0f);
    // With the parking points of both sides and the left corners gone, a player at x = -1, in the
    // left half, has nothing left to drive along. The build must then log and leave the drive off,
    // or the ending would follow an empty route.
    traffic->leftParkingPoints.clear();
    traffic->rightParkingPoints.clear();
    traffic->leftTop = nullptr;
    traffic->leftBottom = nullptr;
    parking->transform().SetPosition({-1, -1, 0});
    traffic->BuildEndingRoute();
    EXPECT_FALSE(traffic->isEndingDrive);
    EXPECT_FALSE(Errors().empty());
}

// ---------------------------------------------------------------- the road

TEST_F(L021ScenarioTest, TheRoadIsTheStartTileAndThreeMoreAndMovesOnFromTheSecondEnteredTile) {
    Load();
    // Time for the set-up to finish, including the second reset of the road; before that the list
    // of tiles may still be replaced. The other road and chase tests wait for the same reason.
    StepSeconds(1.2);
    EXPECT_EQ(LinesWith(RacingGameMapController::kResetMapText).size(), 2u) << "reset twice at set-up";
    auto* start = road->startMap.get();
    ASSERT_EQ(road->activeMaps.size(), 4u);
    EXPECT_EQ(road->activeMaps[0].get(), start);
    // Each tile lies one tile length on from its predecessor, on the side that one leaves by.
    auto placedAfter = [](const InfiniteMap& tile, const InfiniteMap& before) {
        const float L = Scenes::L021::kTileLength;
        const engine::Vector3 step = before.ExitForward() == HighwayForward::Left    ? engine::Vector3(-L, 0, 0)
                                     : before.ExitForward() == HighwayForward::Right ? engine::Vector3(L, 0, 0)
                                                                                     : engine::Vector3(0, L, 0);
        return (tile.transform().localPosition() - before.transform().localPosition() - step).magnitude() < 1e-4f;
    };
    EXPECT_LT(start->transform().localPosition().magnitude(), 1e-4f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(road->activeMaps[i]->gameObject().activeSelf());
        if (i > 0) {
            EXPECT_TRUE(placedAfter(*road->activeMaps[i], *road->activeMaps[i - 1])) << i;
            // The way in must equal the way out of the tile before, or the road would be broken at
            // the seam even with the tiles placed side by side.
            EXPECT_EQ(road->activeMaps[i]->EntranceForward(), road->activeMaps[i - 1]->ExitForward()) << i;
        }
    }
    // Called by hand as if the car had driven onto the tile. The first tile entered only raises
    // the count; the road does not move on yet and keeps its four tiles.
    road->OnLoadMap(start);
    EXPECT_EQ(road->enteredMapCount, 1);
    EXPECT_EQ(road->activeMaps.size(), 4u);
    road->OnLoadMap(start);
    EXPECT_EQ(road->enteredMapCount, 1) << "the current tile again";
    auto* second = road->activeMaps[1].get();
    // The second tile entered moves the road on: the start tile drops off the front and is hidden,
    // a new tile is added at the end, and the number stays at four.
    road->OnLoadMap(second);
    ASSERT_EQ(road->activeMaps.size(), 4u);
    EXPECT_EQ(road->activeMaps[0].get(), second);
    EXPECT_FALSE(start->gameObject().activeSelf());
    for (auto& tile : road->mapPool[HighwayForward::Up]) EXPECT_NE(tile.get(), start) << "the start tile is never pooled";
    EXPECT_TRUE(placedAfter(*road->activeMaps[3], *road->activeMaps[2]));
    // With the pool empty for the needed side the road stops growing.
    auto* last = road->lastMap.get();
    const HighwayForward needed = last->ExitForward();
    // Takes away both sources of a next tile: the pool for the side the road now leaves by, and
    // with a chance of 0 the exit tile as well.
    road->mapPool[needed].clear();
    road->probabilityOfShowExitMap = 0.0f;
    // The failed append must change nothing: the same four tiles, the same last one, and an error
    // that names the side.
    road->AppendNextMap();
    EXPECT_EQ(road->activeMaps.size(), 4u);
    EXPECT_EQ(road->lastMap.get(), last);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find(std::string("The list of ") + EngineEnumName(needed) + " is null or clear"), std::string::npos) << Errors().back();
}

TEST_F(L021ScenarioTest, TheRoadTurnsLeftAndRightAndEachBendLeadsBackUp) {
    Load();
    StepSeconds(1.2);
    // With a chance of 0 the exit tile cannot be drawn in place of the tiles this test lines up.
    road->probabilityOfShowExitMap = 0.0f;
    road->mapNum = 1;
    road->RebuildRoad();  // the start tile alone: every other tile is in the pool
    // The pool has tiles for every way in; the bends away from Up are among the Up ones.
    auto find = [&](HighwayForward in, HighwayForward out) -> InfiniteMap* {
        for (auto& tile : road->mapPool[in])
            if (tile->ExitForward() == out) return tile.get();
        return nullptr;
    };
    auto* upLeft = find(HighwayForward::Up, HighwayForward::Left);
    auto* upRight = find(HighwayForward::Up, HighwayForward::Right);
    ASSERT_TRUE(upLeft && upRight);
    EXPECT_EQ(road->mapPool[HighwayForward::Left].size(), 2u);
    EXPECT_EQ(road->mapPool[HighwayForward::Right].size(), 2u);
    // Up into the left bend, left into a way back up, up into the right bend, right into a way
    // back up: each tile placed on the side its predecessor leaves by.
    road->mapPool[HighwayForward::Up] = {upLeft};
    auto* from = road->lastMap.get();
    ASSERT_TRUE(from);
    const float L = Scenes::L021::kTileLength;
    // Each step follows from the tile before and not from the tile placed. From the start at (0,
    // 0) the four go to (0, L), (-L, L), (-L, 2L) and (0, 2L).
    const struct {
        HighwayForward in, out;
        engine::Vector3 step;
    } legs[] = {{HighwayForward::Up, HighwayForward::Left, {0, L, 0}},
                {HighwayForward::Left, HighwayForward::Up, {-L, 0, 0}},
                {HighwayForward::Up, HighwayForward::Right, {0, L, 0}},
                {HighwayForward::Right, HighwayForward::Up, {L, 0, 0}}};
    for (const auto& leg : legs) {
        // The left bend is on the road by now, so the Up pool is filled again, this time with the
        // right bend alone, before the third leg draws from it.
        if (leg.out == HighwayForward::Right) road->mapPool[HighwayForward::Up] = {upRight};
        const engine::Vector3 at = from->transform().localPosition() + leg.step;
        road->AppendNextMap();
        StepSeconds(kFrame);  // a tile first shown collects its waypoints as it starts
        auto* placed = road->lastMap.get();
        // An unchanged last tile means that nothing was appended; stopping here keeps the checks
        // below from judging the old tile.
        ASSERT_NE(placed, from) << EngineEnumName(leg.in) << " to " << EngineEnumName(leg.out) << " was not placed";
        EXPECT_EQ(placed->EntranceForward(), leg.in);
        EXPECT_EQ(placed->ExitForward(), leg.out);
        EXPECT_TRUE(placed->gameObject().activeSelf());
        EXPECT_LT((placed->transform().localPosition() - at).magnitude(), 1e-4f) << EngineEnumName(leg.in) << " to " << EngineEnumName(leg.out);
        // Its waypoints run from its way in to past its way out, into the next tile's place.
        const auto& path = placed->MapPath();
        ASSERT_EQ(path.size(), 3u);
        const engine::Vector3 centre = placed->transform().position();
        // Taken relative to the tile's centre, so the same checks hold wherever the tile was
        // placed.
        const engine::Vector3 first = path.front()->position() - centre, last = path.back()->position() - centre;
        const engine::Vector3 inDir = leg.in == HighwayForward::Up ? engine::Vector3(0, 1, 0) : (leg.in == HighwayForward::Left ? engine::Vector3(-1, 0, 0) : engine::Vector3(1, 0, 0));
        const engine::Vector3 outDir = leg.out == HighwayForward::Up ? engine::Vector3(0, 1, 0) : (leg.out == HighwayForward::Left ? engine::Vector3(-1, 0, 0) : engine::Vector3(1, 0, 0));
        // A tile entered going up has its first point below the centre, so the product with the
        // direction of travel is negative.
        EXPECT_LT(engine::Vector3::Dot(first, inDir), 0.0f) << "the first point lies on the way in";
        // The edge lies half a tile from the centre; a product beyond that puts the point inside
        // the next tile, so a driver heading for it has already crossed the seam.
        EXPECT_GT(engine::Vector3::Dot(last, outDir), L / 2.0f) << "the last lies past the way out";
        from = placed;
    }
    // The start tile and the four legs. Appending alone takes nothing off the front; that happens
    // only when tiles are entered.
    EXPECT_EQ(road->activeMaps.size(), 5u);
    for (const auto& err : Errors()) ADD_FAILURE() << err;
}

TEST_F(L021ScenarioTest, TheExitTileComesOnlyWhenHiddenAndDrawnAndItsEndEscapes) {
    Load();
    StepSeconds(1.2);
    auto* exit = road->exitMap.get();
    // A certain draw, so whenever the exit tile is not picked below it is a rule that kept it out
    // and not chance.
    road->probabilityOfShowExitMap = 1.0f;
    auto* sideTile = road->PickMap(HighwayForward::Left);
    ASSERT_TRUE(sideTile);
    EXPECT_NE(sideTile, exit) << "its entrance must fit";
    EXPECT_EQ(sideTile->EntranceForward(), HighwayForward::Left);
    EXPECT_EQ(road->PickMap(HighwayForward::Up), exit);
    // Showing the tile is all that changes between the two picks for Up, so being on the road
    // already is what rules it out.
    exit->Show();
    EXPECT_NE(road->PickMap(HighwayForward::Up), exit) << "never while shown";
    Mode(GameMode::Racing);
    StepSeconds(kFrame);
    exit->OnEscaped();
    EXPECT_EQ(model->CurrentGameMode.Value(), GameMode::Parking);
    EXPECT_TRUE(Logged(ExitMap::kEscapedText));
    // The trigger is off after the escape, so driving on through it does not send a second end.
    EXPECT_FALSE(exit->endTrigger->enabled());
    // Twice the half second after which a caught player would see the penalty.
    StepSeconds(1.0);
    EXPECT_EQ(parking->penalty->color().a, 0.0f) << "no penalty for an escape";
}

// ---------------------------------------------------------------- the chasing driver

TEST_F(L021ScenarioTest, TheChaserCatchesWithinThreeRespawnsFromTwentyFourAndReachesWaypointsBelowThree) {
    Load();
    StepSeconds(1.2);
    auto* target = &racing->transform();
    driver->ChasePlayer(target, nullptr);
    EXPECT_EQ(driver->behavior, Behavior::FollowPath) << "chasing starts on the road";
    ASSERT_FALSE(road->startMap->MapPath().empty());
    // Hands the driver this tile's waypoints; the tests of single points below work on its first
    // point.
    driver->OnLoadPath(road->startMap.get());
    auto& me = driver->transform();
    const engine::Vector3 base = target->position();
    // Exactly 3 from the player: chase and boost.
    me.SetPosition(base + engine::Vector3(3, 0, 0));
    driver->UpdateDriving();
    EXPECT_EQ(driver->behavior, Behavior::ChasePlayer);
    EXPECT_TRUE(driver->isNearPlayer);
    // Moving off to 5 takes away only the near flag that goes with the boost; the driver does not
    // go back to following the road.
    me.SetPosition(base + engine::Vector3(5, 0, 0));
    driver->UpdateDriving();
    EXPECT_EQ(driver->behavior, Behavior::ChasePlayer) << "for good";
    EXPECT_FALSE(driver->isNearPlayer);
    // A waypoint exactly 3 away is not reached; closer it is.
    driver->behavior = Behavior::FollowPath;
    driver->hasTarget = false;
    driver->OnLoadPath(road->startMap.get());
    auto* first = driver->currentWaypoint.get();
    me.SetPosition(first->position() + engine::Vector3(3, 0, 0));
    // The player stands 10 above the point while the driver is 3 beside it, about 10.4 apart, so
    // the driver does not switch to the chase and leaves the waypoint rule to be tested.
    target->SetPosition(first->position() + engine::Vector3(0, 10, 0));
    driver->UpdateDriving();
    EXPECT_EQ(driver->currentIndex, 0);
    me.SetPosition(first->position() + engine::Vector3(2.9f, 0, 0));
    driver->hasTarget = false;
    driver->UpdateDriving();
    EXPECT_EQ(driver->currentIndex, 1);
    // 24 behind: a jump back only when the player is within 10 of the tile path's end.
    model->CurrentMap = road->startMap.get();
    const engine::Vector3 end = road->startMap->MapPath().back()->position();
    // Exactly 24 behind the player in both halves of this check; only the player's distance to the
    // path's end differs, 11 here and 10 further down, where the limit itself counts as near
    // enough.
    target->SetPosition(end + engine::Vector3(0, -11, 0));
    me.SetPosition(target->position() + engine::Vector3(0, -24, 0));
    const auto stay = me.position();
    driver->UpdateDriving();
    EXPECT_LT((me.position() - stay).magnitude(), 1e-4f) << "11 from the end: no jump";
    target->SetPosition(end + engine::Vector3(0, -10, 0));
    me.SetPosition(target->position() + engine::Vector3(0, -24, 0));
    driver->UpdateDriving();
    // The jump lands on the first point of the tile's path and the waypoint index starts again at
    // 0, so the driver follows the tile from its beginning.
    EXPECT_LT((me.position() - road->startMap->MapPath().front()->position()).magnitude(), 1e-4f);
    EXPECT_EQ(driver->currentIndex, 0);
}

TEST_F(L021ScenarioTest, ABrakingNodeBrakesOnceInARowAndNoTargetIsLoggedAndSkipped) {
    Load();
    StepSeconds(1.2);
    auto& me = driver->transform();
    auto* car = driver->carController.get();
    // The frames stepped below are there only to let brake times run out; the driver's own updates
    // in them would use up waypoints between the checks.
    driver->SetEnabled(false);  // driven by hand below
    car->IsAIControlled = true;
    car->isParked = false;
    driver->UpdateDriving();
    EXPECT_EQ(Errors().size(), 1u) << "no chase target";
    driver->UpdateDriving();
    EXPECT_EQ(Errors().size(), 1u) << "logged once";
    // A path whose two points brake.
    auto& a = engine::GameObject::Create("BrakeA");
    a.AddComponent<WaypointNode>().slowDown = true;
    a.GetComponent<WaypointNode>()->brakeDuration = 0.5f;
    // Both nodes lie at the same place and the driver is set 1 above them, within the 3 that
    // counts as reached, so each update takes exactly the next waypoint in the list.
    a.transform().SetPosition({300, 0, 0});
    auto& b = engine::GameObject::Create("BrakeB");
    b.transform().SetPosition({300, 0, 0});
    b.AddComponent<WaypointNode>().slowDown = true;
    b.GetComponent<WaypointNode>()->brakeDuration = 0.5f;
    driver->ChasePlayer(&racing->transform(), nullptr);
    // 19 away from the driver: too far to start the chase at 3 and too near for the jump back at
    // 24.
    racing->transform().SetPosition({300, 20, 0});
    // The order A, A, B, A covers the three cases: a node repeated in a row, a different node, and
    // the first one again after another has braked.
    driver->waypoints = {&a.transform(), &a.transform(), &b.transform(), &a.transform()};
    // The count is kept apart from the list and has to be set along with it.
    driver->waypointCount = 4;
    driver->currentIndex = 0;
    driver->currentWaypoint = &a.transform();
    driver->hasTarget = false;
    me.SetPosition({300, 1, 0});
    driver->UpdateDriving();
    EXPECT_TRUE(driver->isBraking);
    EXPECT_FALSE(driver->isGasPressed);
    EXPECT_EQ(driver->currentIndex, 1);
    // Longer than the node's 0.5 s. The release comes although the driver is disabled.
    StepSeconds(0.6);
    EXPECT_FALSE(driver->isBraking) << "released after the node's duration";
    driver->hasTarget = false;
    // The frames stepped before may have moved the car, so it is put back within reach of the
    // waypoint before each update.
    me.SetPosition({300, 1, 0});
    driver->UpdateDriving();
    // The repeated node is still passed, as the index shows, but sets off no second braking, which
    // would otherwise hold the car at one point of the road.
    EXPECT_FALSE(driver->isBraking) << "the same node again in a row does not brake";
    EXPECT_EQ(driver->currentIndex, 2);
    // Another braking node brakes, and after it the first node brakes again.
    driver->hasTarget = false;
    me.SetPosition({300, 1, 0});
    driver->UpdateDriving();
    EXPECT_TRUE(driver->isBraking) << "the next braking node";
    EXPECT_EQ(driver->currentBrakeNode.get(), &b.transform());
    EXPECT_EQ(driver->currentIndex, 3);
    StepSeconds(0.6);
    ASSERT_FALSE(driver->isBraking);
    driver->hasTarget = false;
    me.SetPosition({300, 1, 0});
    driver->UpdateDriving();
    EXPECT_TRUE(driver->isBraking) << "the first node reached again after another braking node";
    EXPECT_EQ(driver->currentBrakeNode.get(), &a.transform());
    EXPECT_FALSE(driver->isGasPressed);
}

// ---------------------------------------------------------------- the race and the modes

TEST_F(L021ScenarioTest, TheModeCycleSwitchesViewsInputsAndCarsAsTheTableSays) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    EXPECT_TRUE(flow->cam1->activeSelf());
    EXPECT_FALSE(flow->cam2->activeSelf());
    // Missing actions count as switched off, so the check does not fail on a null before the input
    // has been set up.
    auto inputOn = [](ParkingGameCarController* c) {
        auto* actions = c->inputController->PlayerInputActions();
        return actions && actions->enabled();
    };
    EXPECT_TRUE(inputOn(parking));
    EXPECT_FALSE(inputOn(racing));
    // Up and to the right of the centre, which sends the police car to the right bottom corner.
    parking->transform().SetPosition({3, 3, 0});
    Mode(GameMode::RacingTransition);
    const double leadInStart = Now();
    EXPECT_FALSE(inputOn(parking));
    EXPECT_TRUE(police->gameObject().activeSelf());
    EXPECT_LT((police->transform().position() - Scenes::L021::kPoliceRightBottom).magnitude(), 1e-4f) << "player above 0 and right";
    EXPECT_EQ(police->followCamera->follow(), &police->transform());
    ASSERT_TRUE(StepUntil([&] { return model->CurrentGameMode.Value() == GameMode::Racing; }, 2));
    // At most one frame late, so the race is set off by the end of the drive and not by a timer of
    // its own.
    EXPECT_NEAR(Now() - leadInStart, ParkingGamePoliceCarController::kLeadInSeconds, kFrame + 1e-6) << "the race starts as the drive ends";
    EXPECT_NEAR(police->transform().position().y, Scenes::L021::kPoliceRightBottom.y + 10.0f, 1e-3f);
    // The view is handed back from the police car to the player's car as soon as the race begins.
    EXPECT_EQ(police->followCamera->follow(), &parking->transform());
    EXPECT_TRUE(flow->cam2->activeSelf());
    EXPECT_FALSE(flow->cam1->activeSelf());
    EXPECT_TRUE(inputOn(racing));
    StepSeconds(1.1);
    EXPECT_TRUE(driver->carController->IsAIControlled) << "the chase starts 1 s into the race";
    // 1.1 s have passed since the race began. Half a second more makes 1.6 s, just past the 1.5 s
    // after which the police car is hidden.
    StepSeconds(0.5);
    EXPECT_FALSE(police->gameObject().activeSelf()) << "hidden 1.5 s after its drive";
    // Stands for the collision that ends the race with the player caught. The mode, the chaser and
    // the parked car change at once, while the race cars go back to their places only a second
    // later.
    driver->OnHitPlayerCar();
    EXPECT_EQ(model->CurrentGameMode.Value(), GameMode::Parking);
    EXPECT_FALSE(driver->carController->IsAIControlled) << "parked at once";
    EXPECT_LT((parking->transform().position() - Scenes::L021::kPlayerStart).magnitude(), 1e-4f) << "back at its start";
    EXPECT_TRUE(inputOn(parking));
    // Moved well away, so that its return to the start is visible and cannot be mistaken for a car
    // that never left.
    racing->transform().SetPosition({210, 30, 0});
    StepSeconds(1.1);
    EXPECT_LT((racing->transform().position() - Scenes::L021::kRacingCarStart).magnitude(), 1e-3f);
    EXPECT_LT((driver->transform().position() - Scenes::L021::kChaserStart).magnitude(), 1e-3f);
    EXPECT_TRUE(flow->cam1->activeSelf());
    // An equal write notifies nobody: nothing is reset.
    parking->transform().SetPosition({1, 1, 0});
    Mode(GameMode::Parking);
    // A reset would have put the car back on kPlayerStart; it stays at (1, 1) because the mode was
    // Parking already.
    EXPECT_LT((parking->transform().position() - engine::Vector3(1, 1, 0)).magnitude(), 1e-4f);
}

TEST_F(L021ScenarioTest, RacingSplitsTheFrameToZeroInOneFrameAndParkingBackToOneInTwo) {
    Load();
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_TRUE(frame);
    // A stand-in for the first cutscene view shows which layout each split slides to.
    auto& view = engine::GameObject::Create("SplitProbe");
    view.transform().SetLocalPosition({5, 0, 0});
    // Lent to the level only for this test and set back to null at its end.
    flow->cutsceneControl.cutscene1 = &view.transform();
    StepSeconds(1.2);  // the split to 1 at set-up is over
    ASSERT_FALSE(flow->cutsceneControl.IsInSplittingAnimation());
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-4f);
    // In the race the frame closes to 0 and the view goes to its end position; in the car park the
    // frame opens to 1 and the view goes to its split position.
    const struct {
        GameMode mode;
        float clip;
        float viewX;
    } cases[] = {{GameMode::Racing, 0.0f, flow->cutsceneControl.cutscene1EndX},
                 {GameMode::Parking, 1.0f, flow->cutsceneControl.cutscene1SplitX}};
    for (const auto& c : cases) {
        const float from = frame->ClipValue();
        Mode(c.mode);
        EXPECT_TRUE(flow->cutsceneControl.IsInSplittingAnimation()) << EngineEnumName(c.mode);
        // About half of a split that takes roughly a second: the value must have left its old end
        // and not yet reached the new one, which a jump at either end would fail. After the 0.6 s
        // below the split is over.
        StepSeconds(0.5);
        EXPECT_GT(std::fabs(frame->ClipValue() - from), 0.1f) << EngineEnumName(c.mode) << ": on its way";
        EXPECT_GT(std::fabs(frame->ClipValue() - c.clip), 0.1f) << EngineEnumName(c.mode) << ": not there yet";
        StepSeconds(0.6);
        EXPECT_FALSE(flow->cutsceneControl.IsInSplittingAnimation()) << EngineEnumName(c.mode);
        EXPECT_NEAR(frame->ClipValue(), c.clip, 1e-4f) << EngineEnumName(c.mode);
        EXPECT_NEAR(view.transform().localPosition().x, c.viewX, 1e-4f) << EngineEnumName(c.mode);
    }
    // A second change while a split runs switches the views but leaves the running split alone.
    Mode(GameMode::Racing);
    // Caught 0.3 s into the split to 0. The 0.8 s after the change back bring it to 1.1 s, by
    // which time it has reached 0 although the mode, now Parking, belongs to 1.
    StepSeconds(0.3);
    const float midway = frame->ClipValue();
    Mode(GameMode::Parking);
    EXPECT_TRUE(flow->cam1->activeSelf());
    EXPECT_FALSE(flow->cam2->activeSelf());
    StepSeconds(0.8);
    EXPECT_LT(frame->ClipValue(), midway) << "still on its way to 0";
    EXPECT_NEAR(frame->ClipValue(), 0.0f, 1e-4f);
    // The ending starts no split.
    Mode(GameMode::Ending);
    EXPECT_FALSE(flow->cutsceneControl.IsInSplittingAnimation());
    StepSeconds(0.5);
    EXPECT_NEAR(frame->ClipValue(), 0.0f, 1e-4f);
    flow->cutsceneControl.cutscene1 = nullptr;
}

TEST_F(L021ScenarioTest, AChaseOrAResetWhoseModeHasGoneByWhenItsSecondEndsDoesNothing) {
    Load();
    StepSeconds(1.2);
    // Counted from this change, Parking follows at 0.5 s and the chase would fall due at 1.0 s.
    // The check comes at 1.3 s, when the delayed call has come up and found its mode gone.
    Mode(GameMode::Racing);
    StepSeconds(0.5);
    Mode(GameMode::Parking);
    StepSeconds(0.8);
    EXPECT_FALSE(driver->carController->IsAIControlled) << "a race over within its first second lets no chaser loose";
    // At 1.3 s, before the reset from the change to Parking falls due at 1.5 s. The check at 1.8 s
    // is after that reset and still before this race lets its own chaser go at 2.3 s.
    Mode(GameMode::Racing);
    racing->transform().SetPosition({205, 20, 0});
    StepSeconds(0.5);
    EXPECT_LT((racing->transform().position() - engine::Vector3(205, 20, 0)).magnitude(), 1.0f) << "the stale reset moved nothing";
}

TEST_F(L021ScenarioTest, ThePoliceCarStartsAtATopCornerForHeightZeroAndOnTheLeftForXZero) {
    Load();
    // The police car starts at the height away from the player: above 0 it comes from the bottom
    // facing up, at 0 or below from the top turned by 180. The zero cases show which side each
    // limit belongs to.
    const struct {
        engine::Vector3 player;
        engine::Vector3 corner;
        float rotation;
    } cases[] = {{{0, 0, 0}, Scenes::L021::kPoliceLeftTop, 180}, {{1, 0, 0}, Scenes::L021::kPoliceRightTop, 180},
                 {{0, 1, 0}, Scenes::L021::kPoliceLeftBottom, 0}, {{-1, -1, 0}, Scenes::L021::kPoliceLeftTop, 180},
                 {{2, 3, 0}, Scenes::L021::kPoliceRightBottom, 0}};
    for (const auto& c : cases) {
        parking->transform().SetPosition(c.player);
        police->PlaceAtStart();
        EXPECT_LT((police->transform().position() - c.corner).magnitude(), 1e-4f) << c.player.x << "," << c.player.y;
        EXPECT_NEAR(police->transform().eulerAngles().z, c.rotation, 1e-3f);
    }
}

// Held each way for 10 s in the car park, the player's car stays inside the lot's frame, and the
// view stays on the lot (no bare page past it).
TEST_F(L021ScenarioTest, HeldEachWayTheCarStaysInTheLotAndTheViewOnIt) {
    // Up comes last and is the one way that may end early, by driving into the race zone.
    const engine::Key keys[] = {engine::Key::S, engine::Key::A, engine::Key::D, engine::Key::W};
    for (const engine::Key key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        // A fresh level for each key, so the pointers are fetched anew and no car starts where the
        // key before left it.
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        // Out of the race zone's way: the car park only.
        engine::InputSystem::Current().QueueKey(key, true);
        int steps = 0;
        // A hundred steps of 0.1 s, with the place checked after each, so a car that leaves the
        // lot and comes back is caught as well. The loop stops once the mode is no longer Parking.
        for (int i = 0; i < 100 && model->CurrentGameMode.Value() == GameMode::Parking; ++i, ++steps) {
            StepSeconds(0.1);
            const engine::Vector3 at = parking->transform().position();
            ASSERT_LT(std::fabs(at.x), Scenes::L021::kLotHalfWidth) << "the car left the lot at " << i * 0.1 << " s";
            ASSERT_LT(std::fabs(at.y), Scenes::L021::kLotHalfHeight) << "the car left the lot at " << i * 0.1 << " s";
            const engine::Vector3 view = engine::Camera::main()->transform().position();
            ASSERT_NEAR(view.x, 0.0f, 1e-3f);
            ASSERT_NEAR(view.y, 0.0f, 1e-3f);
        }
        // The key must be released before the next level loads, or it would still be held along
        // with the next one.
        engine::InputSystem::Current().QueueKey(key, false);
        // Up drives into the race zone; the other ways are held in the car park the whole time.
        if (key != engine::Key::W) {
            EXPECT_EQ(steps, 100);
        }
    }
}

// In the race, W held for 10 s drives the racing car into the first bend's verge, not off the
// road; the view round it shows the countryside, not bare page.
TEST_F(L021ScenarioTest, HeldOnTheRaceTheCarStaysOnTheRoad) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Mode(GameMode::Racing);
    // The mode has changed, and the racing car's input with it, before the key is pressed.
    StepSeconds(0.2);
    engine::InputSystem::Current().QueueKey(engine::Key::W, true);
    int steps = 0;
    // The race may end before the 10 seconds are up, for example when the chaser catches the car;
    // the count of steps then shows how long the road was really checked.
    for (int i = 0; i < 100 && model->CurrentGameMode.Value() == GameMode::Racing; ++i, ++steps) {
        StepSeconds(0.1);
        // On a tile of the road: some shown tile's square holds the car.
        const engine::Vector3 at = racing->transform().position();
        bool onRoad = false;
        for (auto* tile : engine::FindObjectsOfType<InfiniteMap>())
            onRoad = onRoad || (std::fabs(at.x - tile->transform().position().x) <= Scenes::L021::kTileLength / 2 &&
                                std::fabs(at.y - tile->transform().position().y) <= Scenes::L021::kTileLength / 2);
        ASSERT_TRUE(onRoad) << "the racing car left the road at " << i * 0.1 << " s, at " << at.x << ", " << at.y;
    }
    engine::InputSystem::Current().QueueKey(engine::Key::W, false);
    // At least 3 seconds of driving, without which the loop could have passed with hardly a check.
    EXPECT_GE(steps, 30) << "the race ended at once";
    auto* fields = engine::GameObject::Find("l021_countryside_fields_green");
    ASSERT_TRUE(fields) << "nothing under the road";
    // As a child of the camera the fields keep their place in the view however far the road runs,
    // so they need no tiles of their own.
    EXPECT_EQ(fields->transform().parent(), &engine::Camera::main()->transform()) << "the fields go where the view goes";
}

}  // namespace
