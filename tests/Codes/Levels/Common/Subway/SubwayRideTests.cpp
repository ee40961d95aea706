/*
 * Runs a subway ride frame by frame and checks what each state sets going: the push on riders and
 * straps, the camera noise, the background's speed, the leaning passengers and the doors. A state
 * is sent as a command through the ride; the controller reacts to the model's change, and its
 * effects then play out over simulated seconds. Pushes travel as events through the ride's
 * container, and a log line marks the beginning of each push, which the tests count to tell one
 * run from two. The last tests drive the ride through a sequence of stop items, whose waits are
 * fed by hand while the engine's clock runs apart from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "Codes/Levels/Common/Subway/SubwayController.h"
#include "Codes/Levels/Common/Subway/SubwayStop.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace Codes::Levels::Common::Subway;
using engine::Vector2;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {

constexpr double kFrame = 0.02;  // one physics step per frame
constexpr char kSent[] = "Subway force is sent";

// A rider of the level listening for the car's push the way the level's riders do: registered
// with the ride's container, dropped when it is destroyed.
template <class Base>
class Rider : public Base {
public:
    ENGINE_TYPE_NAME(Rider)
    std::vector<std::pair<float, Vector2>> pushes;
    // Base decides which container the registration goes to, so the same listener can stand in the
    // ride or in the level. The handler captures this and must not outlive the rider, hence the
    // clearing on destroy. Pushes are stamped with physics time, the clock they are sent on.
    void Awake() override {
        ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *this, SimpleEvent<NotifyAddSubwayForceArgs>::Create(this, [this](Sender, const NotifyAddSubwayForceArgs& a) {
                pushes.emplace_back(engine::Time::fixedTime(), a.force);
            }));
    }
};
using RideRider = Rider<SubwayViewController>;
using LevelRider = Rider<Codes::Levels::L038::Container::WaitInSubwayViewController>;

struct Ride : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
    engine::LogCapture log;
    engine::GameObject* car = nullptr;
    SubwayController* ride = nullptr;
    Codes::Levels::Common::RepeatScroll* far = nullptr;
    engine::MultiChannelNoise* noise = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
    engine::Transform* person = nullptr;

    void SetUp() override { Build(); }
    // Can be called again after the car is destroyed, to ride a second time in the same engine and
    // with the same containers.
    void Build() {
        car = &engine::GameObject::Create("SubwayCar");
        // Inactive while it is put together, so the controller wakes with its scroll, camera,
        // passengers and straps already in place.
        car->SetActive(false);
        far = &engine::GameObject::Create("Far", &car->transform()).AddComponent<Codes::Levels::Common::RepeatScroll>();
        far->scrollSpeed = 0.0f;
        auto& cam = engine::GameObject::Create("VCam", &car->transform()).AddComponent<engine::VirtualCamera>();
        noise = &cam.AddPipelineComponent<engine::MultiChannelNoise>();
        noise->SetFrequencyGain(0.4f);
        noise->SetAmplitudeGain(0.1f);
        person = &engine::GameObject::Create("Passenger", &car->transform()).transform();
        ride = &car->AddComponent<SubwayController>();
        ride->backgroundFarScroll = far;
        ride->vCamInteraction = &cam;
        ride->people.emplace_back(person);
        // A second Build would otherwise leave pointers to the destroyed car's straps in the list.
        bodies.clear();
        for (int i = 0; i < 3; ++i) {
            auto& strap = engine::GameObject::Create("Strap" + std::to_string(i), &car->transform());
            auto& body = strap.AddComponent<engine::Rigidbody2D>();
            // Without gravity, the ride's force is what moves a strap.
            body.SetGravityScale(0.0f);
            bodies.push_back(&body);
            ride->seizeList.emplace_back(&body);
        }
        car->SetActive(true);
    }
    void step(int n = 1) { e.step(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame: should 4.1 / 0.02 come out just under 205, the cast
    // alone would drop a frame.
    void seconds(double s) { step(static_cast<int>(s / kFrame + 0.5)); }
    void Send(ESubwayState s) { ModelViewControllerExtension::SendCommand(*ride, SwitchSubwayStateCommand(s)); }
    ESubwayState State() { return SubwayContainer::Instance()->GetModel<SubwayModel>()->subwayState.Value(); }
    size_t SentLines() const {
        size_t n = 0;
        // Compares the whole text, so other Info lines do not count.
        for (const auto& t : log.Texts(engine::LogType::Info)) n += t == kSent;
        return n;
    }
};

}  // namespace

TEST_F(Ride, StartsRunningWithTheModelsFirstState) {
    step();
    EXPECT_EQ(State(), ESubwayState::Start);
    EXPECT_TRUE(ride->applyForce);
    EXPECT_EQ(ride->forceDir, Vector2(1.0f, 0.0f));
    EXPECT_EQ(ride->baseForce, 20.0f);
    EXPECT_EQ(ride->seizeMultiply, 1.0f);
    EXPECT_FLOAT_EQ(far->scrollSpeed, 20.0f) << "the background runs at full speed at once";
    // Together with the first frame this is 4.12 s, enough for the frequency tween to have ended.
    seconds(4.1);
    EXPECT_NEAR(noise->frequencyGain(), 15.0f, 1e-5f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.1f);
    EXPECT_EQ(ride->baseForce, 0.0f) << "the start push ends with the frequency tween";
    EXPECT_FALSE(ride->applyForce);
    EXPECT_EQ(SentLines(), 1u) << "one line per push, not one per physics step";
}

TEST_F(Ride, StopTwiceStopsOnceAndOpenChangesNothing) {
    // The start push is over by now, so what follows comes from the stop alone.
    seconds(5.0);
    Send(ESubwayState::Stop);
    // The state already is Stop, so nothing new begins: one background tween below, and two log
    // lines at the end instead of three.
    Send(ESubwayState::Stop);
    EXPECT_EQ(ride->forceDir, Vector2(-1.0f, 0.0f));
    EXPECT_EQ(ride->baseForce, -45.0f);
    EXPECT_EQ(ride->seizeMultiply, 0.0f);
    const size_t speedTweens = engine::tween::TweensOf(*far).size();
    EXPECT_EQ(speedTweens, 1u) << "one stop's background tween";
    seconds(0.6);
    EXPECT_NEAR(noise->frequencyGain(), 50.0f, 1e-4f);
    seconds(2.0);
    EXPECT_EQ(ride->baseForce, 0.0f) << "the brake push ends after 0.5 + 2 s";
    // 0.6 + 2 + 2.5 = 5.1 s after the stop the noise is back at the 0.4 that Build gave it, and
    // the background stands still.
    seconds(2.5);
    EXPECT_NEAR(noise->frequencyGain(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(far->scrollSpeed, 0.0f);
    EXPECT_EQ(SentLines(), 2u) << "the start and one stop";

    // Open changes the model's state but starts no push; the direction remains the one left by the
    // stop.
    Send(ESubwayState::Open);
    seconds(1.0);
    EXPECT_EQ(State(), ESubwayState::Open);
    EXPECT_FALSE(ride->applyForce);
    EXPECT_EQ(ride->forceDir, Vector2(-1.0f, 0.0f));
    EXPECT_EQ(SentLines(), 2u);
}

TEST_F(Ride, ThePushReachesRidersOfTheRidesContainerForTwoSecondsAfterAStop) {
    auto& riderObject = engine::GameObject::Create("Adam");
    auto& rider = riderObject.AddComponent<RideRider>();
    // Both riders sit on one object, so the container is the one thing that sets them apart.
    auto& elsewhere = riderObject.AddComponent<LevelRider>();
    seconds(5.0);
    ASSERT_FALSE(rider.pushes.empty()) << "the start push reached the rider";
    // Drops the pushes of the start, which point the other way.
    rider.pushes.clear();
    const float stoppedAt = engine::Time::fixedTime();
    Send(ESubwayState::Stop);
    seconds(3.0);
    ASSERT_FALSE(rider.pushes.empty());
    for (const auto& [t, f] : rider.pushes) EXPECT_EQ(f, Vector2(-1.0f, 0.0f));
    // Riders are pushed for 2 s, shorter than the 2.5 s for which baseForce holds its value after
    // a stop. The margin of 1.5 frames is 0.03 s.
    EXPECT_NEAR(rider.pushes.back().first - stoppedAt, 2.0f, 1.5 * kFrame);
    // One push per physics step: 2 / 0.02 = 100, give or take one at the ends.
    EXPECT_NEAR(static_cast<double>(rider.pushes.size()), 2.0 / kFrame, 1.0);
    EXPECT_TRUE(elsewhere.pushes.empty()) << "the level's own container never hears the ride";

    engine::Destroy(riderObject);
    step();
    // Leaving Stop starts a new push, which would call into the dead rider if its registration
    // were still there.
    Send(ESubwayState::Start);
    seconds(0.5);  // a destroyed rider is not called
}

TEST_F(Ride, EachBodyTakesTheNextPhaseOfTheSway) {
    step();
    const float before = ride->seizePhase;
    step();
    // Each strap moves the phase on by 10 * 0.02 = 0.2, so three straps make 0.6 in a step, and no
    // two of them get the same phase within it.
    EXPECT_NEAR(ride->seizePhase - before, 3 * 10.0f * kFrame, 1e-5f);
    seconds(0.5);
    for (auto* b : bodies) EXPECT_GT(b->velocity().x, 0.0f) << "pushed to the right by the start";
}

TEST_F(Ride, PassengersLeanAgainstTheStartAndSwingBack) {
    seconds(1.6);
    float z = person->eulerAngles().z;
    // Euler angles are read from 0 to 360, so a lean of -2 can arrive as 358; 358 - 360 brings it
    // back.
    z = z > 180.0f ? z - 360.0f : z;
    EXPECT_NEAR(z, -2.0f, 0.3f);
    seconds(5.0);
    z = person->eulerAngles().z;
    z = z > 180.0f ? z - 360.0f : z;
    EXPECT_NEAR(z, 0.0f, 1e-3f);
}

TEST_F(Ride, AReplayedRideStartsInMotion) {
    seconds(5.0);
    Send(ESubwayState::Stop);
    seconds(0.2);
    EXPECT_EQ(State(), ESubwayState::Stop);
    // Left mid-brake: its timer, tweens and physics subscription end with it.
    engine::Destroy(*car);
    // Time for anything left of the first ride to act, well past the 2.5 s its brake push would
    // have lasted.
    seconds(5.0);

    // Only the second ride's lines are to count from here.
    log.Clear();
    Build();
    step();
    // The containers were not renewed and last held Stop, so the new ride itself must bring the
    // state back to Start.
    EXPECT_EQ(State(), ESubwayState::Start);
    EXPECT_TRUE(ride->applyForce);
    EXPECT_EQ(ride->forceDir, Vector2(1.0f, 0.0f));
    step();
    EXPECT_EQ(SentLines(), 1u);
}

TEST_F(Ride, AStateOutsideTheEnumerationIsRefused) {
    step();
    // The error comes out of the send itself, so the command is carried out at once and not in a
    // later frame.
    EXPECT_THROW(Send(static_cast<ESubwayState>(7)), std::out_of_range);
}

TEST_F(Ride, DoorsSlideOpenAndShut) {
    auto& doorObject = engine::GameObject::Create("Door", &car->transform());
    auto* leaf0 = &engine::GameObject::Create("L", &doorObject.transform()).transform();
    auto* leaf1 = &engine::GameObject::Create("R", &doorObject.transform()).transform();
    auto& door = doorObject.AddComponent<SubwayDoorController>();
    door.door0 = leaf0;
    door.door1 = leaf1;
    ride->doors.emplace_back(&door);
    // The leaves begin at x 0, which is neither end. Open (7.3) and shut (2.6) are fixed local
    // positions on either side, not distances from where a leaf happens to be.
    ride->OpenAllDoors();
    seconds(1.1);
    EXPECT_FLOAT_EQ(leaf0->localPosition().x, -7.3f);
    EXPECT_FLOAT_EQ(leaf1->localPosition().x, 7.3f);
    ride->CloseAllDoors();
    seconds(0.5);
    ride->CloseAllDoors();  // the running move is stopped and started again
    // The wait counts from the second call, since the restarted move needs its full time again.
    seconds(1.1);
    EXPECT_FLOAT_EQ(leaf0->localPosition().x, -2.6f);
    EXPECT_FLOAT_EQ(leaf1->localPosition().x, 2.6f);
}

// ---------------------------------------------------------------- stop items

namespace {

struct Route : Ride {
    engine::SpriteRenderer* line = nullptr;
    engine::SpriteRenderer* light = nullptr;
    SubwayActionSequence seq;
    void SetUp() override {
        Ride::SetUp();
        line = &engine::GameObject::Create("Line").AddComponent<engine::SpriteRenderer>();
        light = &engine::GameObject::Create("Light").AddComponent<engine::SpriteRenderer>();
        // Lets the start push run out, so each test begins with a moving ride and one log line.
        seconds(5.0);
    }
    // All items share one line and one light, so a later item repaints what an earlier one
    // coloured.
    std::shared_ptr<SubwayStop> Item(SubwayStop::EPhase phase, int index, float wait = 0.0f) {
        auto s = std::make_shared<SubwayStop>();
        s->phase = phase;
        s->stopIndex = index;
        s->stopLine = line;
        s->stopLight = light;
        s->WaitDuration = wait;
        return s;
    }
};

}  // namespace

TEST_F(Route, InertItemsChangeNothing) {
    // Wait does nothing even with a valid index; the other two phases do nothing when the index is
    // -1.
    Item(SubwayStop::EPhase::Wait, 2)->TryExecute(nullptr);
    Item(SubwayStop::EPhase::Arrived, -1)->TryExecute(nullptr);
    Item(SubwayStop::EPhase::To, -1)->TryExecute(nullptr);
    seconds(1.0);
    EXPECT_EQ(State(), ESubwayState::Start);
    EXPECT_EQ(line->color(), engine::Color::white());
    EXPECT_EQ(light->color(), engine::Color::white());
    EXPECT_EQ(SentLines(), 1u);
}

TEST_F(Route, TheSequenceArrivesAndLeavesThroughTheRideState) {
    seq.nodes = {Item(SubwayStop::EPhase::To, 0), Item(SubwayStop::EPhase::Arrived, 1, 1.0f),
                 Item(SubwayStop::EPhase::To, 1, 1.0f)};
    seq.StartSequence(nullptr);
    // The first item has no wait, so a single small update runs it. Updates move only the sequence
    // on; tweens and the ride need seconds().
    seq.UpdateSequence(0.02f);
    // A way to the next station while already running: the marks change, no new run starts.
    EXPECT_EQ(light->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(SentLines(), 1u);
    seconds(0.75);
    EXPECT_NE(line->color(), engine::Color::white()) << "the line blinks towards yellow after half a second";

    // Feeds the whole wait of the second item in one call. Arriving puts the ride in Stop and
    // paints the line green, which a blink still running would paint over.
    seq.UpdateSequence(1.0f);
    EXPECT_EQ(State(), ESubwayState::Stop);
    EXPECT_EQ(line->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(engine::tween::IsTweening(*line)) << "the blinking stopped";
    seconds(1.0);
    EXPECT_EQ(SentLines(), 2u);

    seq.UpdateSequence(1.0f);
    EXPECT_EQ(State(), ESubwayState::Start);
    // The state changes at once, but the push and its log line come with a physics step, so a few
    // frames must pass before counting.
    seconds(0.1);
    EXPECT_EQ(SentLines(), 3u);
    EXPECT_EQ(ride->forceDir, Vector2(1.0f, 0.0f));
}
