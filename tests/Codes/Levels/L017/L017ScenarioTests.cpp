// Level "L017" played headless and seeded: the facing of the top-down walker, the ducks' line and
// steering, the crank's step and the window, the hand's states, the upper lanes' batches, the
// droppings' wipes, the flow's timeline and the jam's release on every path it can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L017/Container/Interaction/CarInteractables.h"
#include "Codes/Levels/L017/Container/ViewController/CarInteriorControllers.h"
#include "Codes/Levels/L017/Container/ViewController/DownSideCarsController.h"
#include "Codes/Levels/L017/Container/ViewController/DuckControllers.h"
#include "Codes/Levels/L017/Container/ViewController/TrafficControllers.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "Codes/Levels/L017/L017LevelFlow.h"
#include "Codes/Levels/L017/TopDown/TopDownControllers.h"
#include "Codes/Levels/L017/WaitForTrafficMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/frame/FrameRender.h"
#include "support/HiddenPixels.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "scenes/L017/L017Scene.h"

namespace {

using namespace Codes::Levels::L017;
using namespace Codes::Levels::L017::Container;
using namespace Codes::Levels::L017::Container::ViewController;
using engine::Vector2;
using engine::Vector3;

// ---- rules without a scene

TEST(L017Facing, RoundsEachComponentHalfToEvenAndKeepsTheFacingOnZero) {
    const Vector3 current{0, 0, 170};
    const struct {
        Vector2 move;
        float z;
    } rows[] = {
        {{0.5f, 0.5f}, 170},     // both round to 0: the facing stays
        {{0.6f, -0.4f}, 90},     // (1, 0)
        {{0, -1}, 0},           {{1, -1}, 45},   {{1, 1}, 135}, {{0, 1}, 180},
        {{-1, 1}, -135},        {{-1, 0}, -90},  {{-1, -1}, -45},
        {{-0.5f, 0.9f}, 180},    // -0.5 rounds to 0
        {{0, 0}, 170},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.move.x << ", " << row.move.y);
        EXPECT_FLOAT_EQ(TopDown::FacingEulerAngles(row.move, current).z, row.z);
    }
    EXPECT_EQ(TopDown::RoundHalfToEven(1.5f), 2.0f);
    EXPECT_EQ(TopDown::RoundHalfToEven(2.5f), 2.0f);
    EXPECT_EQ(TopDown::RoundHalfToEven(-0.5f), 0.0f);
    EXPECT_EQ(TopDown::RoundHalfToEven(-1.5f), -2.0f);
}

TEST(L017DuckSteer, ChoosesByTheDistancesToAdamAndToTheLeader) {
    const struct {
        float g, f;
        bool head;
        EDuckSteer steer;
    } rows[] = {
        {2.9f, 2.9f, true, EDuckSteer::AwayFromGroup},    // closer than 3 to Adam
        {3.0f, 3.0f, true, EDuckSteer::AwayFromLeader},   // 3 is not closer than 3; below 3.8
        {10, 3.79f, false, EDuckSteer::AwayFromLeader},
        {10, 3.8f, false, EDuckSteer::Stop},              // 3.8 to 4: stop
        {10, 4.0f, false, EDuckSteer::Stop},
        {10, 4.01f, false, EDuckSteer::TowardLeader},
        {6.0f, 6.0f, true, EDuckSteer::Stop},             // the head stops within 6 of Adam
        {6.01f, 6.01f, true, EDuckSteer::TowardGroup},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.g << " / " << row.f);
        EXPECT_EQ(ChooseDuckSteer(row.g, row.f, row.head), row.steer);
    }
}

TEST(L017CrankStep, TurnsByTheDotOfThePushWithTheForwardDirectionAndStopsAtTheEnds) {
    const Vector2 forward{0, -1};
    const struct {
        float dot;
        float ratio;
        EWindowCrankDirection direction;
        float angle;
        bool poop;
    } rows[] = {
        {0.2f, 0.5f, EWindowCrankDirection::Clockwise, -3, false},
        {0.05f, 0.5f, EWindowCrankDirection::Stopped, 0, false},
        {-0.2f, 0.5f, EWindowCrankDirection::CounterClockwise, 3, false},
        {0.2f, 0.995f, EWindowCrankDirection::Stopped, 0, true},   // pushing on against the open end
        {0.05f, 0.995f, EWindowCrankDirection::Stopped, 0, false},
        {-0.2f, 0.995f, EWindowCrankDirection::CounterClockwise, 3, false},
        {0.2f, 0.005f, EWindowCrankDirection::Clockwise, -3, false},
        {0.05f, 0.005f, EWindowCrankDirection::Stopped, 0, false},
        {-0.2f, 0.005f, EWindowCrankDirection::Stopped, 0, false},  // against the closed end
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "dot " << row.dot << " at " << row.ratio);
        // A push of unit length whose dot with (0, -1) is row.dot.
        const Vector2 push{std::sqrt(1 - row.dot * row.dot), -row.dot};
        const auto step = CrankStep(push, forward, row.ratio, false, 3.0f);
        EXPECT_EQ(step.direction, row.direction);
        EXPECT_FLOAT_EQ(step.angle, row.angle);
        EXPECT_EQ(step.spawnBirdPoop, row.poop);
    }
    EXPECT_FALSE(CrankStep({0, -1}, forward, 0.995f, true, 3.0f).spawnBirdPoop) << "once the dropping has fallen";
}

// ---- the level

class L017ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L017");
        flow = &Find<L017LevelFlow>();
        adam = &Find<WaitForTrafficMainActorController>();
        jam = &Find<DownSideCarsController>();
        hand = &Find<InCarHandController>();
        crank = &Find<WindowCrankController>();
        window = &Find<CarWindowMovement>();
        finder = &Find<DuckFinder>();
        model = WaitForTrafficContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        WaitForTrafficContainer::Container()->SendCommand(command);
    }
    double EnteredAt(const std::string& state) const {
        auto lines = LinesWith(" [State Machine Log] - enter " + state + " ");
        return lines.empty() ? -1 : lines.front().time;
    }
    void ToInteraction() {
        ASSERT_TRUE(StepUntil([this] { return flow->IsInState("Interaction"); }, 12));
    }
    std::vector<DuckBehaviorController*> Ducks() const {
        auto ducks = engine::FindObjectsOfType<DuckBehaviorController>();
        std::sort(ducks.begin(), ducks.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
        return ducks;
    }
    L017LevelFlow* flow = nullptr;
    WaitForTrafficMainActorController* adam = nullptr;
    DownSideCarsController* jam = nullptr;
    InCarHandController* hand = nullptr;
    WindowCrankController* crank = nullptr;
    CarWindowMovement* window = nullptr;
    DuckFinder* finder = nullptr;
    Model::WaitForTrafficModel* model = nullptr;
};

TEST_F(L017ScenarioTest, TheIntroductionTakesNineSecondsAndTheIdleJamEndsThreeSecondsAfterItsDeparture) {
    Load();
    ToInteraction();
    const double interaction = EnteredAt("Interaction");
    EXPECT_NEAR(interaction, 9.0, 1.5 / 60);
    EXPECT_TRUE(flow->IsListeningToLevel());
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, Scenes::L017::kTrafficWaitTime + 4));
    EXPECT_NEAR(EnteredAt("End") - interaction, Scenes::L017::kTrafficWaitTime + 3.0, 2.0 / 60);
    EXPECT_FALSE(Logged("Achievement:"));
    // The sounds of the road, in order: the music at "Entry", the opening's tip at t0 + 1, the
    // family car rolling in at t0 + 2.5; the window's stop sound once, as it starts up.
    const auto music = SoundTimes(SoundEvent::L017_Music_TrafficJam), tip = SoundTimes(SoundEvent::L017_Opening_Tip),
               car = SoundTimes(SoundEvent::L017_FamilyCar_Arrive);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_EQ(tip.size(), 1u);
    ASSERT_EQ(car.size(), 1u);
    EXPECT_LT(music[0], tip[0]);
    EXPECT_NEAR(tip[0], 1.0, 2.0 / 60);
    EXPECT_NEAR(car[0], 2.5, 2.0 / 60);
    EXPECT_EQ(SoundTimes(SoundEvent::L017_Window_Stop).size(), 1u);
    EXPECT_TRUE(SoundTimes(SoundEvent::L017_Frame_ToStreet).empty());
}

TEST_F(L017ScenarioTest, AnEndingOrAnInCarChangeBeforeInteractionIsNotHeard) {
    Load();
    StepSeconds(3);
    Send(Command::ReachEndingCommand());
    Send(Command::ChangeIsInCarPropCommand(false));
    StepSeconds(0.5);
    EXPECT_FALSE(flow->IsInState("End"));
    EXPECT_TRUE(SoundTimes(SoundEvent::L017_Frame_ToStreet).empty()) << "the flow does not turn the frame yet";
}

TEST_F(L017ScenarioTest, TheCameraFollowsTheModelUntilEnd) {
    Load();
    ToInteraction();
    auto active = [](engine::Ref<engine::VirtualCamera>& c) { return c->gameObject().activeSelf(); };
    EXPECT_TRUE(active(flow->cameraDown));
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Up));
    EXPECT_TRUE(active(flow->cameraUp));
    EXPECT_FALSE(active(flow->cameraDown));
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Car));
    EXPECT_TRUE(active(flow->cameraCar));
    EXPECT_TRUE(active(flow->cameraUp)) << "Car leaves the live street camera on";
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Down));
    flow->TriggerState("End");
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Up));
    EXPECT_TRUE(active(flow->cameraDown)) << "once in End the cameras stay";
    EXPECT_FALSE(active(flow->cameraUp));
}

// The jam's release on each path: when Adam gets out and back in (seconds into "Interaction";
// negative: never), the time "End" comes (from "Interaction") and whether "L017_A3" is given.
struct ReleasePath {
    const char* name;
    double outAt;
    double inAt;
    double endAfter;
    bool leftBehind;
};
class L017ReleaseTest : public L017ScenarioTest, public ::testing::WithParamInterface<ReleasePath> {};

TEST_P(L017ReleaseTest, TheColumnLeavesOnceAndTheLevelEndsThreeSecondsLater) {
    const auto& path = GetParam();
    Load();
    ToInteraction();
    const double start = Now();
    const double wait = Scenes::L017::kTrafficWaitTime, hold = Scenes::L017::kWaitAdamTime;
    if (path.outAt >= 0) {
        StepSeconds(path.outAt);
        Send(Command::ChangeIsInCarPropCommand(false));
    }
    if (path.inAt >= 0) {
        StepSeconds(path.inAt - (Now() - start));
        Send(Command::ChangeIsInCarPropCommand(true));
    }
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, wait + hold + 12));
    const double end = EnteredAt("End") - EnteredAt("Interaction");
    EXPECT_NEAR(end, path.endAfter, 3.0 / 60);
    StepSeconds(1);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
    EXPECT_EQ(Logged("Achievement: L017_A3 is unlocked!"), path.leftBehind);
    EXPECT_EQ(Unlocked("L017_A3"), path.leftBehind);
}

constexpr double kW = Scenes::L017::kTrafficWaitTime, kH = Scenes::L017::kWaitAdamTime;
INSTANTIATE_TEST_SUITE_P(
    Paths, L017ReleaseTest,
    ::testing::Values(
        // In the car all along: the column leaves at once.
        ReleasePath{"InTheCar", -1, -1, kW + 3, false},
        // Out and back in before the departure: the path with Adam.
        ReleasePath{"BackBeforeTheDeparture", 2, 5, kW + 3, false},
        // Out, back in during the hold: the column leaves 4 s after his return.
        ReleasePath{"BackDuringTheHold", 2, kW + 3, kW + 3 + 4 + 3, false},
        // Back in during the last 4 s of the hold: the end of the hold does nothing more.
        ReleasePath{"BackLateInTheHold", 2, kW + 1.5 + kH - 1, kW + 1.5 + kH - 1 + 4 + 3, false},
        // Back in during the 1.5 s before the hold: nothing schedules a departure but the hold's
        // end, which drives off all the same.
        ReleasePath{"BackBeforeTheHold", 2, kW + 0.5, kW + 1.5 + kH + 3, false},
        // Left behind: the column leaves at the hold's end without him.
        ReleasePath{"LeftBehind", 2, -1, kW + 1.5 + kH + 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Out, carried off by a car, three ducks to the pond, left behind: the walk out takes 3 s (1 s,
// then the 2 s walk), "L017_A2" comes 4 s after the respawn zone's contact, and the level's
// sounds come first in the order the path meets them.
TEST_F(L017ScenarioTest, LeftBehindAfterTheCarAndThePondTheSoundsComeInThePathsOrder) {
    Load();
    ToInteraction();
    const Vector3 inCar = adam->GetInCarPoint();
    const double out = Now();
    Send(Command::ChangeIsInCarPropCommand(false));
    StepSeconds(2.9);
    EXPECT_FALSE(adam->bodyCollider->enabled()) << "still walking out";
    EXPECT_LT(adam->transform().localPosition().y, inCar.y + 12.0f - 0.01f);
    ASSERT_TRUE(StepUntil([this] { return adam->bodyCollider->enabled(); }, 0.3));
    EXPECT_NEAR(Now() - out, 3.0, 2.0 / 60);
    EXPECT_NEAR(adam->transform().localPosition().y, inCar.y + 12.0f, 1e-3);

    // Stand in front of the newest car of the upper lanes: its front carries him off.
    UpSideCarMovement* car = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (auto* c : engine::FindObjectsOfType<UpSideCarMovement>())
            if (!c->hasArrived && c->transform().localPosition().x > 20 && (!car || c->transform().localPosition().x > car->transform().localPosition().x)) car = c;
        return car != nullptr;
    }, 8));
    auto* lanes = car->transform().parent();
    const Vector3 carAt = car->transform().localPosition();
    adam->transform().SetPosition(lanes->TransformPoint({carAt.x - 14.0f, carAt.y, 0}));
    ASSERT_TRUE(StepUntil([this] { return adam->IsBeingHit(); }, 5)) << "no car front reached him";
    EXPECT_NE(adam->transform().parent(), adam->HomeParent());
    ASSERT_TRUE(StepUntil([this] { return adam->transform().parent() == adam->HomeParent(); }, 10)) << "never reached the respawn zone";
    const double zone = Now();
    EXPECT_TRUE(adam->IsBeingHit());
    ASSERT_TRUE(StepUntil([] { return Unlocked("L017_A2"); }, 5));
    EXPECT_NEAR(Now() - zone, 4.0, 2.0 / 60);
    EXPECT_FALSE(adam->IsBeingHit());

    auto ducks = Ducks();
    for (auto* d : ducks) finder->TryPickUp(*d);
    StepSeconds(0.5);
    for (auto* d : ducks) d->FlyToPond();
    ASSERT_TRUE(StepUntil([] { return Unlocked("L017_A1"); }, 20));

    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, kW + 1.5 + kH + 5));
    EXPECT_TRUE(Unlocked("L017_A3"));
    const struct {
        int id;
        const char* what;
    } order[] = {{SoundEvent::L017_Music_TrafficJam, "music"},
                 {SoundEvent::L017_Opening_Tip, "opening tips"},
                 {SoundEvent::L017_FamilyCar_Arrive, "family car"},
                 {SoundEvent::L017_Frame_ToStreet, "to the street"},
                 {SoundEvent::L017_Car_Hit, "car hits Adam"},
                 {SoundEvent::L017_Duck_Follow, "duck follows"},
                 {SoundEvent::L017_Duck_Fly, "duck flies"},
                 {SoundEvent::L017_Duck_Pond, "duck in the pond"}};
    double previous = -1e9;
    for (const auto& sound : order) {
        SCOPED_TRACE(sound.what);
        const auto times = SoundTimes(sound.id);
        ASSERT_FALSE(times.empty());
        EXPECT_LT(previous, times.front());
        previous = times.front();
    }
}

// A carried Adam whose car ends its run without meeting a respawn zone is set down in the street
// before the car goes, not destroyed with it.
TEST_F(L017ScenarioTest, ACarThatEndsItsRunWithAdamAboardSetsHimDownFirst) {
    Load();
    ToInteraction();
    Send(Command::ChangeIsInCarPropCommand(false));
    StepSeconds(3.2);
    engine::FindObjectOfType<GamePlay::RespawnZoneDetector>()->gameObject().SetActive(false);
    UpSideCarMovement* car = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (auto* c : engine::FindObjectsOfType<UpSideCarMovement>())
            if (!c->hasArrived) car = c;
        return car != nullptr;
    }, 8));
    adam->SetBeingHit(true);
    adam->transform().SetParent(&car->transform(), true);
    engine::Ref<engine::GameObject> carAlive(&car->gameObject());
    engine::Ref<engine::GameObject> adamAlive(&adam->gameObject());
    engine::tween::Kill(car->transform());
    car->Launch(400.0f);
    ASSERT_TRUE(StepUntil([&] { return !carAlive; }, 7)) << "the car never went";
    ASSERT_TRUE(adamAlive) << "Adam went with his car";
    EXPECT_EQ(adam->transform().parent(), adam->HomeParent());
    EXPECT_FALSE(adam->IsBeingHit());
}

// A negative trafficWaitTime would never count down to the departure: it is warned of and taken
// as 0, so the jam leaves as "Interaction" begins and the level ends 3 s later.
TEST_F(L017ScenarioTest, ANegativeTrafficWaitTimeIsWarnedOfAndTheJamLeavesAtOnce) {
    Load();
    jam->trafficWaitTime = 1e6f;  // the scene's own jam stays out of it
    engine::LogCapture log;
    auto& holder = engine::GameObject::Create("NegativeJam");
    auto& negative = holder.AddComponent<DownSideCarsController>();
    negative.trafficWaitTime = -2.0f;
    StepSeconds(0.05);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "trafficWaitTime -2 is negative")) << testing::PrintToString(log.Texts());
    EXPECT_EQ(negative.trafficWaitTime, 0.0f);
    ToInteraction();
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 4));
    EXPECT_NEAR(EnteredAt("End") - EnteredAt("Interaction"), 3.0, 2.0 / 60);
    EXPECT_FALSE(Unlocked("L017_A3"));
}

// On foot Adam stays inside the street's edges: walking at the lower or the right edge he stops
// at it (street units; his home is the street).
TEST_F(L017ScenarioTest, WalkingAdamStopsAtTheStreetsEdges) {
    Load();
    ToInteraction();
    Send(Command::ChangeIsInCarPropCommand(false));
    StepSeconds(3.2);
    ASSERT_EQ(adam->HomeParent()->name(), "Street");
    const struct {
        const char* edge;
        Vector3 from;
        Vector2 move;
        bool alongX;
        float limit;
    } rows[] = {{"lower", {20, -31, 0}, {0, -1}, false, -35}, {"right", {56, -24, 0}, {1, 0}, true, 62}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edge);
        adam->transform().SetLocalPosition(row.from);
        StepSeconds(0.1);
        adam->PerformMove(row.move);
        StepSeconds(2.5);
        const Vector3 at = adam->transform().localPosition();
        const float reached = row.alongX ? at.x : at.y;
        EXPECT_GT(std::abs(reached - (row.alongX ? row.from.x : row.from.y)), 1.0f) << "he walked";
        EXPECT_LT(std::abs(reached), std::abs(row.limit)) << "inside the edge";
        EXPECT_GT(std::abs(reached), std::abs(row.limit) - 3.0f) << "up against it";
        adam->PerformMove({0, 0});
        StepSeconds(0.1);
    }
}

TEST_F(L017ScenarioTest, TheCrankWindsTheWindowOpenAndPushingOnDropsTheDroppingsOnce) {
    Load();
    ToInteraction();
    Send(Command::MoveHandToCrankCommand(true));
    EXPECT_EQ(hand->State(), InCarHandController::EState::ToCrank);
    StepSeconds(0.6);
    EXPECT_EQ(hand->State(), InCarHandController::EState::OnCrank);
    crank->OnPerformMove({0, -1});
    const double openStart = Now();
    ASSERT_TRUE(StepUntil([this] { return window->GetMovementRatio() > 0.99f; }, 6)) << "ratio " << window->GetMovementRatio();
    EXPECT_NEAR(Now() - openStart, (Scenes::L017::kWindowTop.y - Scenes::L017::kWindowBottom.y) / Scenes::L017::kWindowSpeed, 0.2);
    // Pushing on against the open end drops the droppings (once: the flag stays).
    ASSERT_TRUE(StepUntil([this] { return model->IsBirdPoopSpawned.Value(); }, 0.2));
    const double spawned = Now();
    // The last step may pass the end by one frame's step, no further.
    StepSeconds(0.5);
    EXPECT_GE(window->GetMovementRatio(), 0.99f);
    EXPECT_LE(window->GetMovementRatio(), 1.0f + Scenes::L017::kWindowSpeed / 60 / (Scenes::L017::kWindowTop.y - Scenes::L017::kWindowBottom.y) + 1e-4f);
    ASSERT_TRUE(StepUntil([] { return Unlocked("L017_A0"); }, 3));
    EXPECT_NEAR(Now() - spawned, 1.65, 2.0 / 60);
    EXPECT_EQ(SoundTimes(SoundEvent::L017_Droppings_Land).size(), 1u);
    EXPECT_EQ(SoundTimes(SoundEvent::L017_Window_Start).size(), 1u);
    // Letting go: the hand moves off the grip and is free 0.2 s later.
    crank->OnStartPerformInteraction(true);
    EXPECT_EQ(hand->State(), InCarHandController::EState::FromCrank);
    StepSeconds(0.3);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Free);
    EXPECT_EQ(LinesWith("Achievement: L017_A0 is unlocked!").size(), 1u);
}

TEST_F(L017ScenarioTest, TheHandParksWhileAdamIsOutAndGlidesHomeWhenHeIsBack) {
    Load();
    ToInteraction();
    const Vector3 home = hand->transform().localPosition();
    hand->PerformInteraction(false);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Free) << "a release does nothing";
    hand->PerformInteraction(true);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Poking) << "nothing under the hand: it pokes";
    StepSeconds(0.3);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Free);
    EXPECT_NEAR(hand->interactableActor->transform().localPosition().x, 0, 1e-4);
    Send(Command::ChangeIsInCarPropCommand(false));
    EXPECT_EQ(hand->State(), InCarHandController::EState::Parked);
    Send(Command::ChangeIsInCarPropCommand(true));
    EXPECT_EQ(hand->State(), InCarHandController::EState::Returning);
    StepSeconds(3.9);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Returning);
    StepSeconds(0.2);
    EXPECT_EQ(hand->State(), InCarHandController::EState::Free);
    EXPECT_NEAR(hand->transform().localPosition().x, home.x, 1e-3);
    EXPECT_NEAR(hand->transform().localPosition().y, home.y, 1e-3);
}

TEST_F(L017ScenarioTest, TheDuckLineRelinksWhenADuckLeavesIt) {
    Load();
    ToInteraction();
    auto ducks = Ducks();
    ASSERT_EQ(ducks.size(), 3u);
    auto leaderOf = [](DuckBehaviorController* d) { return d->Follow()->selfLeader.get(); };
    auto fill = [&] {
        for (auto* d : ducks) finder->TryPickUp(*d);
    };
    const struct {
        const char* which;
        size_t removed;
    } rows[] = {{"head", 0}, {"middle", 1}, {"last", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.which);
        // Back to three idle ducks in a line.
        for (auto* d : ducks) d->duckState.SetValue(EDuckState::Idle);
        finder->duckList.clear();
        fill();
        ASSERT_EQ(finder->Count(), 3);
        EXPECT_EQ(leaderOf(ducks[0]), &adam->transform());
        EXPECT_EQ(leaderOf(ducks[1]), &ducks[0]->transform());
        finder->RemoveDuckFromList(*ducks[row.removed]);
        EXPECT_EQ(leaderOf(ducks[row.removed]), nullptr);
        std::vector<DuckBehaviorController*> rest;
        for (size_t i = 0; i < 3; ++i)
            if (i != row.removed) rest.push_back(ducks[i]);
        EXPECT_EQ(leaderOf(rest[0]), &adam->transform());
        EXPECT_EQ(leaderOf(rest[1]), &rest[0]->transform());
    }
    // A duck not idle is not picked up.
    for (auto* d : ducks) d->duckState.SetValue(EDuckState::InPond);
    finder->duckList.clear();
    finder->TryPickUp(*ducks[0]);
    EXPECT_EQ(finder->Count(), 0);
}

TEST_F(L017ScenarioTest, FreeingTheLineFliesEveryDuckHomeInOrderAndTheThirdInThePondUnlocksOnce) {
    Load();
    ToInteraction();
    auto ducks = Ducks();
    for (auto* d : ducks) finder->TryPickUp(*d);
    ASSERT_EQ(SoundTimes(SoundEvent::L017_Duck_Follow).size(), 3u);
    finder->FreeAllDucks();
    EXPECT_EQ(finder->Count(), 0);
    for (auto* d : ducks) EXPECT_EQ(d->DuckState(), EDuckState::Flying);
    EXPECT_EQ(SoundTimes(SoundEvent::L017_Duck_Fly).size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return ducks[2]->DuckState() == EDuckState::Idle; }, 10));
    // Now to the pond, one after the other: the third to land gives "L017_A1".
    for (auto* d : ducks) {
        finder->TryPickUp(*d);
        d->FlyToPond();
    }
    ASSERT_TRUE(StepUntil([&] { return std::all_of(ducks.begin(), ducks.end(), [](auto* d) { return d->DuckState() == EDuckState::InPond; }); }, 20));
    EXPECT_EQ(model->DucksInPondCount, 3);
    EXPECT_EQ(SoundTimes(SoundEvent::L017_Duck_Pond).size(), 3u);
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("Achievement: L017_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L017_A1"));
}

TEST_F(L017ScenarioTest, ASeededBatchTakesEachStartPointOnceAndAFrozenCarResumesAtItsOwnSpeedOr25) {
    Load();
    auto* generator = engine::FindObjectOfType<UpSideCarsGenerator>();
    ASSERT_TRUE(generator);
    for (int batch = 0; batch < 8; ++batch) {
        generator->spawnCarTimer = 0.0f;
        generator->Step(0.01f);
        const auto& points = generator->LastBatchStartPoints();
        EXPECT_EQ(std::set<int>(points.begin(), points.end()).size(), points.size()) << "batch " << batch;
        EXPECT_LE(points.size(), generator->startPoints.size());
        EXPECT_GE(generator->spawnCarTimer, generator->spawnCarTimerRange.Min);
        EXPECT_LE(generator->spawnCarTimer, generator->spawnCarTimerRange.Max);
    }
    // A batch asked larger than the start points is cut to fit instead of redrawing for ever.
    generator->carNumberRangeEverySpawn = {5, 6};
    generator->spawnCarTimer = 0.0f;
    generator->Step(0.01f);
    EXPECT_EQ(generator->LastBatchStartPoints().size(), generator->startPoints.size());
    StepSeconds(0.1);
    auto cars = engine::FindObjectsOfType<UpSideCarMovement>();
    ASSERT_FALSE(cars.empty());
    // The Car camera freezes the countdown and every car; leaving it resumes them.
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Car));
    const float timer = generator->spawnCarTimer;
    const float x = cars[0]->transform().localPosition().x;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(generator->spawnCarTimer, timer);
    EXPECT_FLOAT_EQ(cars[0]->transform().localPosition().x, x);
    const float speed = cars[0]->speed;
    cars[1 % cars.size()]->speed = 0.0f;
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Down));
    EXPECT_FLOAT_EQ(cars[0]->speed, speed);
    if (cars.size() > 1) {
        EXPECT_FLOAT_EQ(cars[1]->speed, 25.0f);
    }
    StepSeconds(0.2);
    EXPECT_LT(cars[0]->transform().localPosition().x, x);
}

// The draws of one batch come in this order: the interval, the size, then each window car's
// template, lane (redrawn while used) and speed, then each upper-lane car's start point (redrawn
// while used), template and speed. Replayed from the same seed, they must give the same batch.
TEST_F(L017ScenarioTest, ASeededBatchDrawsInItsOrder) {
    Load();
    ToInteraction();
    auto* generator = engine::FindObjectOfType<UpSideCarsGenerator>();
    ASSERT_TRUE(generator);
    auto* view = generator->windowViewCarsGenerator.get();
    ASSERT_TRUE(view && view->isReady);
    generator->carNumberRangeEverySpawn = {2, 4};
    using engine::Random;
    for (int seed : {3, 11, 29, 101}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random::InitState(seed);
        const float interval = Random::Range(generator->spawnCarTimerRange.Min, generator->spawnCarTimerRange.Max);
        const int n = std::min(Random::Range(generator->carNumberRangeEverySpawn.Min, generator->carNumberRangeEverySpawn.Max),
                               static_cast<int>(generator->startPoints.size()));
        std::vector<int> lanes;
        for (int i = 0; i < n; ++i) {
            Random::Range(0, static_cast<int>(view->carTemplates.size()));
            int lane = Random::Range(0, 3);
            while (std::find(lanes.begin(), lanes.end(), lane) != lanes.end()) lane = Random::Range(0, 3);
            lanes.push_back(lane);
            Random::Range(view->carSpeedRange.Min, view->carSpeedRange.Max);
        }
        std::vector<int> points, templates;
        std::vector<float> speeds;
        for (int i = 0; i < n; ++i) {
            int point = Random::Range(0, static_cast<int>(generator->startPoints.size()));
            while (std::find(points.begin(), points.end(), point) != points.end()) point = Random::Range(0, static_cast<int>(generator->startPoints.size()));
            points.push_back(point);
            templates.push_back(Random::Range(0, static_cast<int>(generator->carTemplates.size())));
            speeds.push_back(Random::Range(generator->carSpeedRange.Min, generator->carSpeedRange.Max));
        }
        const auto before = engine::FindObjectsOfType<UpSideCarMovement>();
        Random::InitState(seed);
        generator->spawnCarTimer = 0.0f;
        generator->Step(0.01f);
        EXPECT_FLOAT_EQ(generator->spawnCarTimer, interval);
        ASSERT_EQ(generator->LastBatchStartPoints(), points);
        int matched = 0;
        for (auto* c : engine::FindObjectsOfType<UpSideCarMovement>()) {
            if (std::find(before.begin(), before.end(), c) != before.end()) continue;
            for (int i = 0; i < n; ++i) {
                const Vector3 at = generator->startPoints[points[i]]->position();
                if (std::abs(c->transform().position().x - at.x) > 1e-3f || std::abs(c->transform().position().y - at.y) > 1e-3f) continue;
                ++matched;
                EXPECT_FLOAT_EQ(c->speed, speeds[i]) << "car " << i;
                EXPECT_EQ(c->gameObject().name(), generator->carTemplates[templates[i]]->objectName() + "(Clone)") << "car " << i;
            }
        }
        EXPECT_EQ(matched, n);
    }
}

TEST_F(L017ScenarioTest, ADroppingIsWipedInFourStepsEachArmedByTheLowerBoundary) {
    Load();
    auto prefab = engine::Prefab::Find("L017/BirdPoopDropping");
    ASSERT_TRUE(prefab);
    auto& copy = engine::Instantiate(*prefab);
    auto* poop = copy.GetComponent<BirdPoop>();
    ASSERT_TRUE(poop);
    StepSeconds(0.05);
    auto* renderer = poop->spriteRenderer.get();
    ASSERT_TRUE(renderer);
    poop->OnUpBoundaryEnter();
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f) << "not armed: no wipe";
    for (float alpha : {0.75f, 0.5f, 0.25f}) {
        poop->OnLowBoundaryCrossed();
        poop->OnUpBoundaryEnter();
        poop->OnUpBoundaryEnter();  // a second wipe without passing the lower boundary: nothing
        EXPECT_FLOAT_EQ(renderer->color().a, alpha);
        EXPECT_FLOAT_EQ(renderer->color().r, 1.0f);
    }
    engine::Ref<engine::GameObject> alive(&copy);
    poop->OnLowBoundaryCrossed();
    poop->OnUpBoundaryEnter();
    StepSeconds(0.05);
    EXPECT_FALSE(alive) << "the fourth wipe removes it";
}

TEST_F(L017ScenarioTest, AReplayStartsFromANewModel) {
    Load();
    model->DucksInPondCount = 2;
    Send(Command::SpawnBirdPoopCommand());
    Send(Command::ChangeCameraPositionPropCommand(ECameraPosition::Car));
    Load();
    EXPECT_EQ(model->DucksInPondCount, 0);
    EXPECT_FALSE(model->IsBirdPoopSpawned.Value());
    EXPECT_EQ(model->CameraPosition.Value(), ECameraPosition::Down);
}

}  // namespace


namespace {

// What is seen through the side window (the passing cars, the ducks' twins) is drawn only inside
// the window: each of its pictures clips to a world box that is the window's (the sky behind the
// glass, give or take the frame's edge), also after the camera and the panel have moved.
TEST_F(L017ScenarioTest, TheWindowsViewIsClippedToTheWindow) {
    Load();
    auto* sky = engine::GameObject::Find("l017_window_sky_light_blue");
    ASSERT_NE(sky, nullptr);
    auto* street = engine::GameObject::Find("WindowStreetView");
    ASSERT_NE(street, nullptr);
    for (double wait : {0.0, 6.0}) {
        if (wait == 0.0) ToInteraction();
        else StepSeconds(wait);
        ASSERT_TRUE(StepUntil([&] { return !street->GetComponentsInChildren<engine::SpriteRenderer>().empty(); }, 10)) << "a car passes";
        std::vector<engine::SpriteRenderer*> view = street->GetComponentsInChildren<engine::SpriteRenderer>();
        for (int i = 1; i <= 3; ++i)
            if (auto* twin = engine::GameObject::Find("WindowDuck" + std::to_string(i)))
                for (auto* r : twin->GetComponentsInChildren<engine::SpriteRenderer>()) view.push_back(r);
        const engine::Bounds window = sky->GetComponent<engine::SpriteRenderer>()->bounds();
        for (auto* r : view) {
            SCOPED_TRACE(r->gameObject().name() + " after " + std::to_string(wait) + " s");
            ASSERT_TRUE(r->sharedMaterial());
            const engine::Vector4 box = r->sharedMaterial()->GetVector("_ClipRange");
            EXPECT_NEAR(box.x, window.min().x, 0.25f);
            EXPECT_NEAR(box.y, window.max().x, 0.25f);
            EXPECT_NEAR(box.z, window.min().y, 0.25f);
            EXPECT_NEAR(box.w, window.max().y, 0.25f);
        }
    }
}

}  // namespace

namespace {

// The pixels a game object's pictures give the drawn frame (1280 x 720): drawn with and without.
int WindowViewPixelsOf(engine::GameObject& go) { return testing_support::PixelsShownBy(go); }

// Drawn, a picture of the window's view shows inside the window and nowhere beside it: a duck's
// twin moved past the window's left edge (onto the door's upholstery) draws nothing there.
TEST_F(L017ScenarioTest, TheWindowsViewIsDrawnOnlyInsideTheWindow) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ToInteraction();
    StepSeconds(3);
    auto* twin = engine::GameObject::Find("WindowDuck1");
    ASSERT_NE(twin, nullptr);
    const engine::Vector3 home = twin->transform().localPosition();
    EXPECT_GT(WindowViewPixelsOf(*twin), 50) << "in the window it shows";
    twin->transform().SetLocalPosition({-11.5f, home.y, home.z});  // the opening ends at x -10
    e.step(1);
    EXPECT_EQ(WindowViewPixelsOf(*twin), 0) << "beside the window nothing of it shows";
    twin->transform().SetLocalPosition(home);
}

}  // namespace
