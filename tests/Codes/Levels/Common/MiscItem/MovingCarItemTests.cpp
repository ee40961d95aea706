/*
 * Drives a car item through moves, resets and stops, and follows it by the local position of its
 * locator, the state of its animator and the turn of its wheel. MoveTo starts a linear drive, sets
 * the "Start" trigger and turns the wheels; arrival sets "Stop" and ends the drive. The fixture
 * builds a bus and normally runs one frame so that the car has started. That order matters,
 * because a MoveTo before the start treats its wheel speed differently from a later one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace moving_car_item_tests {

using Codes::Levels::Common::MiscItem::MovingCarItem;
using engine::Vector3;

namespace {

// Eight frames make a drive of one second, and the value is exact in binary, so arrival falls on a
// whole frame.
constexpr double kFrame = 0.125;

// Parked -> Driving on "Start", Driving -> Parked on "Stop"; a second "Start" while driving
// leads to Restarted.
std::shared_ptr<engine::AnimatorController> CarController() {
    auto controller = std::make_shared<engine::AnimatorController>("Bus");
    controller->AddParameter("Start", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Stop", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& parked = layer.AddState("Parked", std::make_shared<engine::AnimationClip>("Parked", 1.0f, true));
    auto& driving = layer.AddState("Driving", std::make_shared<engine::AnimationClip>("Driving", 1.0f, true));
    // Makes a repeated "Start" visible: without this state the animator would stay in Driving
    // whether or not the trigger was set again.
    auto& restarted = layer.AddState("Restarted", std::make_shared<engine::AnimationClip>("Restarted", 1.0f, true));
    parked.AddTransition("Driving").If("Start");
    driving.AddTransition("Parked").If("Stop");
    driving.AddTransition("Restarted").If("Start");
    restarted.AddTransition("Parked").If("Stop");
    return controller;
}

struct CarItem : ::testing::Test {
    engine::HeadlessEngine e;
    engine::GameObject* root = nullptr;
    MovingCarItem* car = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* wheel = nullptr;

    // A bus whose body (the locator) and animator sit on a child, with one wheel.
    void Make(bool withAnimator = true, bool start = true) {
        root = &engine::GameObject::Create("Bus");
        auto& body = engine::GameObject::Create("Body", &root->transform());
        // The offset gives the car a start position that differs from the origin, so a reset to
        // the start can't be confused with a reset to zero.
        body.transform().SetLocalPosition({1, 0, 0});
        if (withAnimator) {
            animator = &body.AddComponent<engine::Animator>();
            animator->SetController(CarController());
        }
        wheel = &engine::GameObject::Create("Wheel", &body.transform()).transform();
        car = &root->AddComponent<MovingCarItem>();
        car->carLocator = &body.transform();
        car->wheels.emplace_back(wheel);
        // With start = false the car has not run its start yet, and the caller can still change
        // fields or call MoveTo ahead of it.
        if (start) step();
    }
    void step(int n = 1) { e.step(n, kFrame); }
    Vector3 at() const { return car->carLocator->localPosition(); }
    bool in(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    bool driving() const { return in("Driving"); }
    // The wheel's turn over one frame, degrees in -180..180.
    float WheelTurnOverAFrame() {
        // The angle read back can wrap within the frame: from 350 to 27.5 the difference is
        // -322.5, and adding 360 gives the true 37.5. This works while a frame turns the wheel by
        // less than 180 degrees.
        const float before = wheel->localEulerAngles().z;
        step();
        float d = wheel->localEulerAngles().z - before;
        while (d > 180.0f) d -= 360.0f;
        while (d < -180.0f) d += 360.0f;
        return d;
    }
};

}  // namespace

TEST_F(CarItem, ASecondMoveToWhileDrivingIsDropped) {
    Make();
    EXPECT_EQ(car->startLocalPosition(), Vector3(1, 0, 0));
    car->MoveTo(Vector3(5, 0, 0), 1.0f, 300.0f);
    car->MoveTo(Vector3(-5, 0, 0), 1.0f, 300.0f);
    EXPECT_TRUE(car->IsMoving());
    step(4);
    // Four frames are 0.5 s, so x = 1 + 4 x 0.5 = 3; the dropped call would have taken the car
    // towards -5.
    EXPECT_NEAR(at().x, 3.0f, 1e-4f) << "linear: half way after half the time";
    EXPECT_TRUE(driving());
    step(4);
    EXPECT_EQ(at(), Vector3(5, 0, 0));
    EXPECT_FALSE(car->IsMoving());
    // One more frame lets the animator act on the trigger set at arrival.
    step();
    EXPECT_FALSE(driving()) << "\"Stop\" on arrival";
}

TEST_F(CarItem, AResetDuringADriveNeitherStopsItNorLetsANewTargetIn) {
    Make();
    car->MoveTo(Vector3(5, 0, 0), 1.0f, 300.0f);
    step(4);
    // Puts the body back at its start position but leaves the drive running. The drive works from
    // its own start, target and elapsed time, not from where the body stands.
    car->ResetCar();
    EXPECT_EQ(at(), Vector3(1, 0, 0));
    EXPECT_TRUE(car->IsMoving());
    car->MoveTo(Vector3(-5, 0, 0), 1.0f, 300.0f);
    step();
    // Five frames are 0.625 s: 1 + 4 x 0.625 = 3.5, as if there had been no reset.
    EXPECT_NEAR(at().x, 3.5f, 1e-4f) << "the running drive puts it back on its path";
    step(3);
    EXPECT_EQ(at(), Vector3(5, 0, 0));
    EXPECT_FALSE(car->IsMoving());
}

TEST_F(CarItem, StopHaltsWhereTheCarIsWithoutTheStopTriggerAndTheNextDriveStartsThere) {
    Make();
    car->MoveTo(Vector3(5, 0, 0), 1.0f, 300.0f);
    // A quarter of the drive is done, so the car halts at x = 2.
    step(2);
    car->Stop();
    const Vector3 halted = at();
    EXPECT_FALSE(car->IsMoving());
    step(4);
    EXPECT_EQ(at(), halted);
    EXPECT_TRUE(driving()) << "the animator stays in its driving state";
    EXPECT_EQ(WheelTurnOverAFrame(), 0.0f) << "the wheels stand";

    // Runs from 2 to 1 in four frames; the first one brings it to about 1.75, between the two
    // limits checked below.
    car->MoveTo(Vector3(1, 0, 0), 0.5f, 300.0f);
    step();
    EXPECT_TRUE(in("Restarted")) << "\"Start\" again without a \"Stop\" between";
    EXPECT_LT(at().x, halted.x) << "from where it stopped";
    EXPECT_GT(at().x, 1.0f);
    step(4);
    EXPECT_EQ(at(), Vector3(1, 0, 0));
    // The second drive arrives normally, so its "Stop" leads from Restarted back to Parked.
    EXPECT_TRUE(in("Parked"));
}

TEST_F(CarItem, TheWheelSpeedIsFixedWhenTheCarStarts) {
    struct Case {
        const char* name;
        bool reverse;
        bool moveBeforeStart;
        float argument;
        float perFrame;
    };
    // A MoveTo before the start sets the speed the wheels turn at, here 80 x 0.125 = 10 degrees a
    // frame. After the start the wheels keep the 300 they began with, although wheelSpeed then
    // holds the 90 that was passed.
    const Case cases[] = {
        {"after start the argument is only stored", false, false, 90.0f, 300.0f * 0.125f},
        {"reversed", true, false, 300.0f, -300.0f * 0.125f},
        {"before start the argument counts", false, true, 80.0f, 80.0f * 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(true, false);
        car->reverseWheels = c.reverse;
        // Ten seconds for the drive keeps the car moving through the few frames in which the wheel
        // is measured.
        if (c.moveBeforeStart) car->MoveTo(Vector3(50, 0, 0), 10.0f, c.argument);
        step();
        if (!c.moveBeforeStart) car->MoveTo(Vector3(50, 0, 0), 10.0f, c.argument);
        step();
        EXPECT_EQ(car->wheelSpeed, c.argument);
        EXPECT_NEAR(WheelTurnOverAFrame(), c.perFrame, 1e-3f);
        // Removes this bus, and the frame after it completes the removal before the next case
        // builds its own.
        engine::Destroy(*root);
        step();
    }
}

TEST_F(CarItem, MoveToATargetTakesItsLocalPositionAndNoAnimatorIsNamedOnce) {
    // Has to exist before Make, since the missing animator is reported during the first frame.
    engine::LogCapture log;
    Make(false);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Car animator is null"));
    auto& stop = engine::GameObject::Create("Stop");
    // Sets the two readings of the target far apart: its world position is (102, 3, 0), its local
    // one (2, 3, 0).
    stop.transform().SetPosition({100, 0, 0});
    auto& mark = engine::GameObject::Create("Mark", &stop.transform());
    mark.transform().SetLocalPosition({2, 3, 0});
    car->MoveTo(mark.transform(), 0.5f, 300.0f);
    step(4);
    EXPECT_EQ(at(), Vector3(2, 3, 0)) << "the target's local position, not its world position";
    EXPECT_FALSE(car->IsMoving());
    car->ResetCar();
    EXPECT_EQ(at(), Vector3(1, 0, 0));
    // The drive and the reset above added no further error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace moving_car_item_tests
