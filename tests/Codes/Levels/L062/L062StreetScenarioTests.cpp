// Level "L062" played headless and seeded: the look-alike kids (when they let go, where they walk
// back to, a walk that fails, the keep-apart timer), the street cars' timetable and the finale's
// fireworks and flares.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L062/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "Codes/Levels/L062/L062LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "L062Fixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L062;
using namespace Codes::Levels::L062::Container;
using namespace Codes::Levels::L062::Container::ViewController;
using engine::Vector3;

class L062StreetTest : public Tests::Levels::L062::L062Fixture {
protected:
    LookalikeKidManagerController& Kids() { return Find<LookalikeKidManagerController>(); }
    LookalikeKidController& AdamKid() { return *Kids().adamLookalike; }
    LookalikeKidController& JessiKid() { return *Kids().jessiLookalike; }
    static void PlaceKid(LookalikeKidController& kid, float x, float y) {
        kid.transform().SetPosition({x, y, 0});
        engine::Physics2D::SyncTransforms();
    }
    FireworkController& Firework(int id) {
        for (auto* f : engine::FindObjectsOfType<FireworkController>())
            if (f->fireworkId == id) return *f;
        throw std::runtime_error("no firework " + std::to_string(id));
    }
    // The times a car's object became shown, stepping frame by frame; `each` runs after every frame.
    std::vector<double> StartTimes(StreetCar& car, double seconds, const std::function<void()>& each) {
        std::vector<double> starts;
        bool was = car.gameObject().activeSelf();
        const double end = Now() + seconds;
        while (Now() < end) {
            StepSeconds(1.0 / 60);
            const bool is = car.gameObject().activeSelf();
            if (is && !was) starts.push_back(Now());
            was = is;
            each();
        }
        return starts;
    }
};

// ---- the look-alike kids ------------------------------------------------------------------------

struct L062SeparationCase {
    const char* name;
    EKidState state;
    int thresholdUlps;  // the threshold's distance in floats from the force measured: 0 equal, 1 just above
    bool separates;
};

// The pair lets go in a physics step only while holding hands and only at a spring force of the
// threshold or more; the force is measured on the kid's own spring, displaced from its anchor.
TEST_F(L062StreetTest, AKidLetsGoOnlyWhileHoldingHandsAndAtTheThresholdOrMore) {
    const std::vector<L062SeparationCase> cases = {
        {"holding hands, the force equals the threshold", EKidState::HoldingHands, 0, true},
        {"holding hands, the force just below the threshold", EKidState::HoldingHands, 1, false},
        {"seeking, the force at the threshold", EKidState::Seeking, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto earlier = LinesWith("Separation triggered").size();  // the lines of the cases before
        Load();
        StepSeconds(1.5);
        auto& kid = AdamKid();
        ASSERT_EQ(M().KidState.Value(), EKidState::HoldingHands) << "the pair holds hands from the start";
        ASSERT_TRUE(kid.kidSpring->enabled());
        EXPECT_EQ(LinesWith("Separation triggered").size(), earlier) << "nothing happens until a push";
        kid.startPushForce = std::numeric_limits<float>::max();
        JessiKid().startPushForce = std::numeric_limits<float>::max();
        if (c.state != EKidState::HoldingHands) Send(Command::SwitchKidStateCommand(c.state));
        // Pull the kid off its anchor and let the spring work a step.
        kid.kidSpring->SetEnabled(true);
        const auto p = kid.transform().position();
        PlaceKid(kid, p.x + 0.5f, p.y);
        StepSeconds(1.0 / 60);
        const float m = kid.kidSpring->GetReactionForce(engine::Time::fixedDeltaTime()).magnitude();
        ASSERT_GT(m, 0.0f);
        float threshold = m;
        for (int i = 0; i < c.thresholdUlps; ++i) threshold = std::nextafter(threshold, std::numeric_limits<float>::max());
        kid.startPushForce = threshold;
        const auto before = LinesWith("Separation triggered").size();
        kid.OnPhysicsStep();
        EXPECT_EQ(LinesWith("Separation triggered").size() - before, c.separates ? 1u : 0u);
        if (c.separates) EXPECT_EQ(M().KidState.Value(), EKidState::Separated);
        else EXPECT_EQ(M().KidState.Value(), c.state);
    }
}

// A push lets go, the walk back starts 1.5 s later, and a pair still apart 5 s after that has
// the keep-apart achievement; both kids walk back facing each other.
TEST_F(L062StreetTest, APushLetsGoSeeksLaterAndAPairKeptApartUnlocksTheAchievement) {
    Load();
    StepSeconds(1.5);
    auto& kid = AdamKid();
    const auto p = kid.transform().position();
    PlaceKid(kid, p.x - 2.0f, p.y);  // a hard pull: far more than the threshold
    ASSERT_TRUE(StepUntil([&] { return Logged("Separation triggered with reaction force mag: "); }, 1.0));
    const double apart = LinesWith("Kid state became: Separated").front().time;
    EXPECT_FALSE(kid.kidSpring->enabled());
    EXPECT_FALSE(JessiKid().kidSpring->enabled());
    StepSeconds(2.0);
    const auto seeking = LinesWith("Kid state became: Seeking");
    ASSERT_EQ(seeking.size(), 1u);
    EXPECT_NEAR(seeking[0].time - apart, 1.5, 0.05);
    // Keep them apart: hold the Jessi look-alike where she stands.
    JessiKid().polyNavAgent->Stop();
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L062_A0 is unlocked!"); }, 6.0));
    EXPECT_NEAR(LinesWith("Achievement: L062_A0 is unlocked!").front().time - seeking[0].time, 5.0, 0.05);
    EXPECT_TRUE(Unlocked("L062_A0"));
}

struct L062LeftKidCase {
    const char* name;
    float adamX, jessiX;
    bool adamLeft;
};

// The walk targets lie targetSpacing / 2 either side of the midpoint; Adam's look-alike takes
// the left one only when strictly left of Jessi's.
TEST_F(L062StreetTest, TheLeftKidByXTakesTheLeftTarget) {
    const std::vector<L062LeftKidCase> cases = {
        {"Adam's look-alike left", -4.0f, -1.0f, true},
        {"the same x: Jessi's look-alike left", -2.0f, -2.0f, false},
        {"Adam's look-alike right", 0.0f, -3.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        StepSeconds(0.5);
        Send(Command::SwitchKidStateCommand(EKidState::Separated));
        PlaceKid(AdamKid(), c.adamX, -4.0f);
        PlaceKid(JessiKid(), c.jessiX, -5.0f);
        Send(Command::SwitchKidStateCommand(EKidState::Seeking));
        const float mid = (c.adamX + c.jessiX) / 2;
        const float adamTarget = Kids().adamWalkTarget->position().x;
        const float jessiTarget = Kids().jessiWalkTarget->position().x;
        EXPECT_FLOAT_EQ(adamTarget, c.adamLeft ? mid - 3 : mid + 3);
        EXPECT_FLOAT_EQ(jessiTarget, c.adamLeft ? mid + 3 : mid - 3);
        EXPECT_FLOAT_EQ(Kids().adamWalkTarget->position().y, -4.5f) << "the midpoint's y";
    }
}

// A walk that cannot reach its target lets go again, and seekDelay later the pair walks back
// from where it stands; with both targets reachable the second walk back ends holding hands.
TEST_F(L062StreetTest, AFailedWalkLetsGoAgainAndSeeksAnew) {
    Load();
    StepSeconds(0.5);
    Send(Command::SwitchKidStateCommand(EKidState::Separated));
    // Near the street's left end: the left target lies off the map, and no nearer point will do.
    PlaceKid(AdamKid(), -12.5f, -4.0f);
    PlaceKid(JessiKid(), -11.5f, -4.0f);
    AdamKid().polyNavAgent->SetCloserPointOnInvalid(false);
    const double start = Now();
    Send(Command::SwitchKidStateCommand(EKidState::Seeking));
    EXPECT_EQ(M().KidState.Value(), EKidState::Separated) << "the walk failed at once";
    // Back within the map; the next walk back can succeed.
    PlaceKid(AdamKid(), -6.0f, -4.0f);
    PlaceKid(JessiKid(), -5.0f, -4.0f);
    ASSERT_TRUE(StepUntil([&] { return LinesWith("Kid state became: Seeking").size() == 2; }, 2.0));
    EXPECT_NEAR(LinesWith("Kid state became: Seeking")[1].time - start, 1.5, 0.05);
    ASSERT_TRUE(StepUntil([&] { return M().KidState.Value() == EKidState::HoldingHands; }, 20.0));
    EXPECT_NEAR(std::abs(AdamKid().transform().position().x - JessiKid().transform().position().x), 6.0f, 0.5f);
    EXPECT_TRUE(AdamKid().kidSpring->enabled());
    EXPECT_TRUE(JessiKid().kidSpring->enabled());
}

// A walk back that is given up and begun again is timed from its new start: a pair that takes
// hands within the time of the second walk back is not granted the achievement by the first
// walk back's timer.
TEST_F(L062StreetTest, AnEarlierWalkBacksTimerDoesNotUnlockForAPairThatReunitedInTime) {
    Load();
    StepSeconds(0.5);
    Send(Command::SwitchKidStateCommand(EKidState::Separated));
    Send(Command::SwitchKidStateCommand(EKidState::Seeking));  // the first walk back's timer
    StepSeconds(1.0);
    Send(Command::SwitchKidStateCommand(EKidState::Separated));
    Send(Command::SwitchKidStateCommand(EKidState::Seeking));  // the second one's
    StepSeconds(1.0);
    Send(Command::SwitchKidStateCommand(EKidState::HoldingHands));
    StepSeconds(7.0);
    EXPECT_FALSE(Logged("L062_A0")) << "the pair took hands 2 s after the first walk back began";
    EXPECT_FALSE(Unlocked("L062_A0"));
}

// Kids already standing at their walk targets take hands inside the walk back's start; no
// keep-apart timer is left running for a pair that is together again.
TEST_F(L062StreetTest, KidsAlreadyAtTheirTargetsTakeHandsAtOnceAndAreNotTimed) {
    Load();
    StepSeconds(0.5);
    Send(Command::SwitchKidStateCommand(EKidState::Separated));
    PlaceKid(AdamKid(), -6.0f, -4.0f);
    PlaceKid(JessiKid(), 0.0f, -4.0f);
    Send(Command::SwitchKidStateCommand(EKidState::Seeking));
    EXPECT_EQ(M().KidState.Value(), EKidState::HoldingHands);
    EXPECT_EQ(Kids().waitingKids, 2);
    StepSeconds(6.0);
    EXPECT_FALSE(Logged("L062_A0"));
}

// ---- the street cars ----------------------------------------------------------------------------

// Each interval counts from the previous start; with more intervals than cars the pool is used
// again from its first car; a parked car's start shows it at its start, and past endX it parks.
TEST_F(L062StreetTest, CarsStartAtTheSumsOfTheirIntervalsAndThePoolIsReusedInOrder) {
    Load();
    auto& manager = Find<CarManagerController>();
    ASSERT_EQ(manager.cars.size(), 2u);
    ASSERT_EQ(manager.activationIntervals, (std::vector<float>{5, 10, 5}));
    auto& red = *manager.cars[0];
    auto& yellow = *manager.cars[1];
    EXPECT_FALSE(red.gameObject().activeSelf()) << "parked hidden before its first start";
    std::vector<double> yellowStarts;
    bool yellowWas = false;
    const auto redStarts = StartTimes(red, 26.0, [&] {
        const bool is = yellow.gameObject().activeSelf();
        if (is && !yellowWas) yellowStarts.push_back(Now());
        yellowWas = is;
    });
    ASSERT_EQ(redStarts.size(), 2u);
    ASSERT_EQ(yellowStarts.size(), 1u);
    EXPECT_NEAR(redStarts[0], 5.0, 0.05);
    EXPECT_NEAR(yellowStarts[0], 15.0, 0.05);
    EXPECT_NEAR(redStarts[1], 20.0, 0.05) << "the third interval starts the first car again";
    EXPECT_FALSE(red.gameObject().activeSelf()) << "80 units at 20 a second: parked again 4 s after its start";
    EXPECT_FLOAT_EQ(red.transform().localPosition().x, -40.0f);
    for (auto& w : red.wheels) EXPECT_EQ(w->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(manager.activationIndex, 3);
}

// A car whose turn comes while it still drives keeps its drive, and the timetable moves on.
TEST_F(L062StreetTest, ACarStillDrivingIgnoresItsNextTurn) {
    Load([] { engine::FindObjectOfType<CarManagerController>()->activationIntervals = {1, 0.5f, 0.5f}; });
    auto& manager = Find<CarManagerController>();
    auto& red = *manager.cars[0];
    ASSERT_TRUE(StepUntil([&] { return red.activated; }, 2.0));
    float lastX = red.transform().localPosition().x;
    bool steady = true;
    while (Now() < 3.0) {
        StepSeconds(1.0 / 60);
        const float x = red.transform().localPosition().x;
        if (x < lastX) steady = false;
        lastX = x;
    }
    EXPECT_TRUE(steady) << "its second turn (2 s in) did not send it back to its start";
    EXPECT_EQ(manager.activationIndex, 3);
    EXPECT_EQ(manager.carIndex, 1);
    EXPECT_NEAR(red.transform().localPosition().x, -40.0f + 20.0f * 2.0f, 0.5f);
}

// "End" stops the starts still due; a car on the road finishes its drive.
TEST_F(L062StreetTest, EndStopsFurtherStartsButLetsADrivingCarFinish) {
    Load([] {
        engine::FindObjectOfType<L062LevelFlow>()->initialTimeUntilFireworks = 1.0f;
        engine::FindObjectOfType<CarManagerController>()->activationIntervals = {1.5f, 1.0f, 1.0f};
    });
    auto& manager = Find<CarManagerController>();
    auto& red = *manager.cars[0];
    auto& yellow = *manager.cars[1];
    ASSERT_TRUE(StepUntil([&] { return Logged("enter End"); }, 3.0));
    ASSERT_TRUE(red.activated) << "started 1.5 s in, before End (2 s in)";
    StepSeconds(2.0);
    EXPECT_TRUE(red.activated) << "still on its 4 s drive";
    EXPECT_FALSE(yellow.gameObject().activeSelf()) << "its start, due 2.5 s in, was after End";
    EXPECT_EQ(manager.activationIndex, 1);
    StepSeconds(2.0);
    EXPECT_FALSE(red.gameObject().activeSelf()) << "parked at the end of its drive";
}

struct L062EmptyTimetableCase {
    const char* name;
    bool emptyPool;
    std::vector<float> intervals;
    size_t warnings;
};

// Nothing to time or nothing to start: no car is shown. A timetable with no pool says so once
// and ends there, rather than reading a car that is not there at each of its intervals.
TEST_F(L062StreetTest, AnEmptyTimetableOrPoolStartsNoCar) {
    const std::vector<L062EmptyTimetableCase> cases = {
        {"no intervals", false, {}, 0},
        {"intervals but no car", true, {1, 1, 1}, 1},
    };
    size_t warned = 0;
    const auto sink = engine::Log::AddSink([&warned](const engine::LogLine& line) {
        if (line.type == engine::LogType::Warning && line.text.find("has a timetable but no car") != std::string::npos) ++warned;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warned = 0;
        Load([&c] {
            auto* manager = engine::FindObjectOfType<CarManagerController>();
            manager->activationIntervals = c.intervals;
            if (c.emptyPool) manager->cars.clear();
        });
        StepSeconds(5.0);
        for (auto* car : engine::FindObjectsOfType<StreetCar>(true)) {
            EXPECT_FALSE(car->gameObject().activeSelf());
            EXPECT_FALSE(car->activated);
        }
        EXPECT_EQ(warned, c.warnings);
        EXPECT_EQ(Find<CarManagerController>().activationIndex, 0);
    }
    engine::Log::RemoveSink(sink);
}

// ---- the fireworks and their flares -------------------------------------------------------------

// A launch flies x linearly and y out-cubic over flightTime and bursts into one flare at each
// point; another id's launch is ignored; a flightTime of 0 bursts at the target at once.
TEST_F(L062StreetTest, AFireworkFliesOnItsCurveAndBurstsIntoItsFlares) {
    Load();
    StepSeconds(0.5);
    auto& one = Firework(1);
    auto& two = Firework(2);
    const Vector3 from = one.transform().position();
    const Vector3 to{3, 6, from.z};
    Send(Command::LaunchFireworkCommand(1, to));
    StepSeconds(0.5);
    const Vector3 half = one.transform().position();
    EXPECT_NEAR(half.x, from.x + (to.x - from.x) * 0.5f, 0.1f) << "x linear";
    EXPECT_NEAR(half.y, from.y + (to.y - from.y) * 0.875f, 0.15f) << "y out-cubic";
    EXPECT_EQ(two.transform().position().y, -11.0f) << "a launch of another id";
    StepSeconds(0.6);
    EXPECT_NEAR((one.transform().position() - to).magnitude(), 0.0f, 1e-3f);
    ASSERT_EQ(one.flares.size(), one.flarePoints.size());
    for (size_t i = 0; i < one.flares.size(); ++i) {
        ASSERT_TRUE(one.flares[i]);
        EXPECT_NEAR((one.flares[i]->transform().position() - one.flarePoints[i]->position()).magnitude(), 0.0f, 0.2f);
        EXPECT_EQ(&one.flares[i]->transform().parent()->gameObject(), &one.flareContainer->gameObject());
    }
    // Instant flight: at the target in the frame of the launch's tween, burst with it.
    two.flightTime = 0;
    Send(Command::LaunchFireworkCommand(2, Vector3{-3, 4, 0}));
    StepSeconds(1.0 / 60);
    EXPECT_NEAR(two.transform().position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(two.transform().position().y, 4.0f, 1e-4f);
    EXPECT_EQ(two.flares.size(), two.flarePoints.size());
}

// The script's target is read when the launch is sent, not when "End" begins.
TEST_F(L062StreetTest, ALaunchFliesToWhereItsTargetIsAtLaunchTime) {
    Load([] { engine::FindObjectOfType<L062LevelFlow>()->initialTimeUntilFireworks = 1.0f; });
    ASSERT_TRUE(StepUntil([&] { return Logged("enter End"); }, 3.0));
    auto& flow = Find<L062LevelFlow>();
    flow.launchOrders[0].target->SetPosition({-7, 2, 0});
    ASSERT_TRUE(StepUntil([&] { return Logged("the launch of firework 1 is sent"); }, 2.0));
    StepSeconds(1.1);
    EXPECT_NEAR(Firework(1).transform().position().x, -7.0f, 1e-3f);
    EXPECT_NEAR(Firework(1).transform().position().y, 2.0f, 1e-3f);
}

// A flare's dimming ends exactly when its fade-out starts (lifetime - fadeOutTime), at the
// authored alpha less decayAmount; two flares draw their own lifetimes; once faded out a flare
// leaves the scene with its body.
TEST_F(L062StreetTest, AFlareDimsUntilItsFadeOutAndIsGoneAfterIt) {
    Load();
    StepSeconds(0.5);
    engine::Random::InitState(3);
    auto& one = Firework(1);
    one.flightTime = 0;
    Send(Command::LaunchFireworkCommand(1, Vector3{0, 4, 0}));
    StepSeconds(1.0 / 60);
    ASSERT_GE(one.flares.size(), 2u);
    StepSeconds(1.0 / 60);  // the flares start in the frame after the burst
    const double started = Now();
    auto& flare = *one.flares[0];
    EXPECT_NE(one.flares[0]->lifetime, one.flares[1]->lifetime);
    EXPECT_GE(flare.lifetime, 4.5f);
    EXPECT_LE(flare.lifetime, 5.5f);
    const float peak = flare.coreAlpha;
    StepSeconds(0.4);
    EXPECT_NEAR(flare.coreRenderer->color().a, peak, 0.01f) << "full brightness after the fade-in";
    const double fadeOutAt = started + flare.lifetime - flare.fadeOutTime;
    ASSERT_TRUE(StepUntil([&] { return Now() >= fadeOutAt - 1.5 / 60; }, 6.0));
    EXPECT_FALSE(flare.fadingOut);
    EXPECT_NEAR(flare.coreRenderer->color().a, peak - flare.decayAmount, 0.005f) << "dimmed all the way just before the fade-out";
    ASSERT_TRUE(StepUntil([&] { return flare.fadingOut; }, 0.2));
    EXPECT_NEAR(Now(), fadeOutAt, 1.5 / 60);
    engine::Ref<FireworkFlare> gone(&flare);
    StepSeconds(flare.fadeOutTime + 0.1);
    EXPECT_FALSE(gone) << "faded and shrunk out, the flare is removed";
}

}  // namespace
