// The subway car: force applications and their end timers (a later application is never cut
// short by an earlier timer), the stopped force, the physics-step push of the straps and the
// sway phase, and the doors with their change events.
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using ViewController::Car::DoorController;
using ViewController::Car::StandHandleController;
using ViewController::Car::SubwayCarController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {

using testsupport::FiftyHertz;

// Each test drives one SubwayCarController in a headless engine, calling a setter, stepping time
// with Seconds and reading the controller's fields back. SetUp also hooks two handlers to the
// shared container, which append every force and door event to vectors in order of arrival.
// Comparing a whole vector therefore catches an extra or repeated event as well as a missing one.
// The handlers write into the fixture through a captured pointer, so TearDown has to take them off
// the container before the fixture ends.
struct Car : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e{FiftyHertz()};
    SubwayCarController* car = nullptr;
    std::vector<float> forces;
    std::vector<bool> doorChanges;
    SimpleEvent<Event::NotifySubwayCarAddForceArgs> forceHandler;
    SimpleEvent<Event::NotifySubwayCarDoorChangeArgs> doorHandler;

    void SetUp() override {
        car = &engine::GameObject::Create("Car").AddComponent<SubwayCarController>();
        // Kept in a member, because TearDown needs the same handler again to unregister it.
        forceHandler = SimpleEvent<Event::NotifySubwayCarAddForceArgs>::Create(
            car, [this](Sender, const Event::NotifySubwayCarAddForceArgs& a) { forces.push_back(a.Force); });
        doorHandler = SimpleEvent<Event::NotifySubwayCarDoorChangeArgs>::Create(
            car, [this](Sender, const Event::NotifySubwayCarDoorChangeArgs& a) { doorChanges.push_back(a.IsOpen); });
        Container::SubwayCarContainer::Container()->RegisterEvent(forceHandler);
        Container::SubwayCarContainer::Container()->RegisterEvent(doorHandler);
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the handlers leave the
        // container while the vectors they write to still exist.
        Container::SubwayCarContainer::Container()->UnRegisterEvent(forceHandler);
        Container::SubwayCarContainer::Container()->UnRegisterEvent(doorHandler);
    }
    // Adding 0.5 before the cast rounds to the nearest step: 1.6 s gives 80 steps even if the
    // float product falls a little under 80.
    void Seconds(float s) { e.step(static_cast<int>(s * 50.0f + 0.5f)); }

    // Builds a strap whose handle point has its own body, and appends it to the car's list. The
    // child and its body are made before the controller is added, so they are there whenever it
    // looks for them.
    StandHandleController& Strap(float frequency) {
        auto& go = engine::GameObject::Create("Strap");
        auto& point = engine::GameObject::Create("HandlePoint", &go.transform());
        auto& body = point.AddComponent<engine::Rigidbody2D>();
        // Without gravity, a velocity seen on the handle can be put down to the car's push.
        body.SetGravityScale(0.0f);
        auto& strap = go.AddComponent<StandHandleController>();
        strap.rotateFrequency = frequency;
        car->standHandles.push_back(&strap);
        return strap;
    }
};

}  // namespace

TEST_F(Car, AnEarlierEndTimerNeverCutsALaterForceShort) {
    car->SetStartingForce(10.0f, 2.0f);
    // This arms a clear of the value at t = 3, separate from the application's own end at t = 2.
    // Both fall inside the cruising force set at t = 1, which lasts until t = 4.
    car->SetEndStartingForceTimer(3.0f);
    EXPECT_TRUE(car->isApplyForce);
    EXPECT_EQ(car->forceDir, engine::Vector2(1.0f, 0.0f));
    Seconds(1.0f);
    car->SetMovingForce(25.0f, 3.0f);
    Seconds(1.5f);  // t = 2.5: the start application's own end (t = 2) has passed
    EXPECT_TRUE(car->isApplyForce);
    EXPECT_FLOAT_EQ(car->currentForce, 25.0f);
    // The start's clear, due at t = 3, has passed by now too. The value of 25 below shows that it
    // did not touch the later force.
    Seconds(1.6f);  // t = 4.1: the cruising application's own end
    EXPECT_FALSE(car->isApplyForce);
    EXPECT_FLOAT_EQ(car->currentForce, 25.0f);  // an end leaves the value; only a clear zeroes it
}

// Two timers run on one application here: the clear at 1 s zeroes the value, and the end at 2 s
// drops the flag. At 1.1 s only the first has fired, at 2.1 s both have.
TEST_F(Car, AClearArmedWithItsForceZeroesTheValueButKeepsTheFlag) {
    car->SetStoppingForce(-45.0f, 2.0f);
    car->SetEndStoppingForceTimer(1.0f);
    EXPECT_FLOAT_EQ(car->SwayFactor(), 0.0f);
    EXPECT_EQ(car->forceDir, engine::Vector2(-1.0f, 0.0f));
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(car->currentForce, 0.0f);
    EXPECT_TRUE(car->isApplyForce);
    Seconds(1.0f);
    EXPECT_FALSE(car->isApplyForce);
}

TEST_F(Car, TheStoppedForceActsAtOnce) {
    car->SetMovingForce(25.0f, 3.0f);
    car->SetStoppedForce();
    EXPECT_FALSE(car->isApplyForce);
    EXPECT_FLOAT_EQ(car->currentForce, 0.0f);
    EXPECT_FLOAT_EQ(car->SwayFactor(), 0.0f);
    EXPECT_EQ(car->forceDir, engine::Vector2(-1.0f, 0.0f));
    // Drops whatever was recorded so far, so that the check below covers only the time after the
    // stop. Four seconds also outlast the cancelled cruise of 3 s, so its end timer cannot bring
    // anything back unnoticed.
    forces.clear();
    Seconds(4.0f);
    EXPECT_TRUE(forces.empty());
}

TEST_F(Car, ThePhysicsStepPushesEveryStrapAndAdvancesThePhaseStrapByStrap) {
    // Different frequencies tell the sum apart from a single strap's share: one step of 0.02 s
    // adds 0.2 for this strap and 0.4 for the next, 0.6 together.
    auto& a = Strap(10.0f);
    auto& b = Strap(20.0f);
    Seconds(0.5f);
    EXPECT_TRUE(forces.empty());  // no force applies: nothing sent, the phase stays
    EXPECT_FLOAT_EQ(car->SwayPhase(), 0.0f);

    car->SetMovingForce(25.0f, 10.0f);
    e.step(1);
    // One event goes out per physics step, not one per strap: two straps hang here, yet a single
    // 25 arrives.
    EXPECT_EQ(forces, (std::vector<float>{25.0f}));
    EXPECT_NEAR(car->SwayPhase(), (10.0f + 20.0f) * 0.02f, 1e-5f);
    EXPECT_GT(a.GetHandlePointRigidbody()->velocity().x, 0.0f);
    EXPECT_GT(b.GetHandlePointRigidbody()->velocity().x, 0.0f);
}

// The second argument of AddHandleForce scales the sway. At 0 the result must stay within 0.75 to
// 1.1 times the force, whatever the phase.
TEST_F(Car, ABrakingPushCarriesNoSwayTerm) {
    auto& strap = Strap(10.0f);
    strap.rotateIntensity = 1000.0f;  // would dominate if the sway term were there
    // The sine of these phases is zero, positive and negative, so a stray sway term would break
    // one bound or the other.
    for (float phase : {0.0f, 1.0f, 2.0f, 4.0f, 5.0f}) {
        const float x = strap.AddHandleForce(-45.0f, 0.0f, phase);
        // The force is negative, so the larger factor gives the lower bound: -49.5 here and -33.75
        // below.
        EXPECT_GE(x, -45.0f * 1.1f - 1e-3f);
        EXPECT_LE(x, -45.0f * 0.75f + 1e-3f);
    }
    // With the sway the push follows sin(phase).
    const float swayed = strap.AddHandleForce(0.0f, 1.0f, 3.14159265f / 2.0f);
    // With no force and sin(phase) = 1, only the intensity of 1000 is left, scaled by the same
    // 0.75 to 1.1.
    EXPECT_GE(swayed, 750.0f - 1e-2f);
    EXPECT_LE(swayed, 1100.0f + 1e-2f);
}

TEST_F(Car, DoorsOpenAndCloseWithTheirChangeEvents) {
    auto& doorObject = engine::GameObject::Create("Door");
    auto& door = doorObject.AddComponent<DoorController>();
    auto& left = engine::GameObject::Create("Left", &doorObject.transform());
    auto& right = engine::GameObject::Create("Right", &doorObject.transform());
    // Each leaf carries a child of this name, which the car switches off as soon as opening begins
    // and on again as soon as closing begins.
    auto& leftItem = engine::GameObject::Create("CollisionItem", &left.transform());
    auto& rightItem = engine::GameObject::Create("CollisionItem", &right.transform());
    door.doorLeft = &left.transform();
    door.doorRight = &right.transform();
    car->doors.push_back(&door);

    car->SetOpenAllDoors(1.5f);
    EXPECT_EQ(doorChanges, (std::vector<bool>{true}));  // at once, leaves still moving
    EXPECT_FALSE(leftItem.activeSelf());
    EXPECT_FALSE(rightItem.activeSelf());
    // The flag is not symmetric: it turns true only when the leaves have finished opening, but
    // false in the very call that starts closing.
    EXPECT_FALSE(car->isDoorOpen);
    Seconds(1.6f);
    EXPECT_TRUE(car->isDoorOpen);
    EXPECT_NEAR(left.transform().localPosition().x, -7.3f, 1e-4f);
    EXPECT_NEAR(right.transform().localPosition().x, 7.3f, 1e-4f);

    car->SetCloseAllDoors(1.5f);
    EXPECT_FALSE(car->isDoorOpen);
    EXPECT_EQ(doorChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(leftItem.activeSelf());
    // A third of the 1.5 s closing has run, so the leaves are between their two ends when the next
    // opening takes over.
    Seconds(0.5f);
    car->SetOpenAllDoors(1.0f);  // stops the closing midway, no jump to its end
    // Read before any step, so a jump made inside the call itself would show here.
    const float midway = right.transform().localPosition().x;
    EXPECT_GT(midway, 2.6f);
    EXPECT_LT(midway, 7.3f);
    Seconds(1.1f);
    EXPECT_NEAR(right.transform().localPosition().x, 7.3f, 1e-4f);
}

TEST_F(Car, TheRiderListHoldsEachPassengerOnceAndReparentsItEveryTime) {
    auto& riders = engine::GameObject::Create("Riders");
    car->carPeoplesTransform = &riders.transform();
    auto& p = engine::GameObject::Create("P").AddComponent<ViewController::People::PeopleController>();
    p.SetEnabled(false);
    p.transform().SetPosition({2.0f, -7.0f, 0.0f});
    car->AddPeople(&p);
    // Detached but still listed: the second AddPeople must restore the parent without adding a
    // second entry.
    p.transform().SetParent(nullptr);
    car->AddPeople(&p);
    EXPECT_EQ(car->peoples.size(), 1u);
    EXPECT_EQ(p.transform().parent(), &riders.transform());
    EXPECT_EQ(p.transform().position(), engine::Vector3(2.0f, -7.0f, 0.0f));
    // Null is accepted and leaves the list as it was.
    car->DestroyPeople(nullptr);
    EXPECT_EQ(car->peoples.size(), 1u);
    car->DestroyPeople(&p);
    EXPECT_TRUE(car->peoples.empty());
}
