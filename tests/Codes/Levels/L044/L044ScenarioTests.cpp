// Level "L044" played headless and seeded, in its authored scene: the ride's stops at their
// times from the first frame of "Interaction" (none in "Introduction", one per frame, "End" 3 s
// after the ride and "Exit" 4 s later), the sit/stand table, the train's pushes and sway, the
// doors re-targeted mid-way, the route display scripts, the camera gain timeline, the crowd's
// spawn table, the figures' walks and removal, the gangway and standing places, and the bag,
// the busker and the seat.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L044/Gameplay/SubwayCars.h"
#include "Codes/Levels/L044/Gameplay/SubwayCrowd.h"
#include "Codes/Levels/L044/Gameplay/SubwayRide.h"
#include "Codes/Levels/L044/Interaction/SubwayInteractables.h"
#include "Codes/Levels/L044/L044LevelFlow.h"
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "scenes/L044/L044Scene.h"

namespace {

using namespace Codes::Levels::L044;
using namespace Codes::Levels::L044::Container;
using namespace Codes::Levels::L044::Gameplay;
using namespace Codes::Levels::L044::Interaction;
namespace Cmd = Codes::Levels::L044::Container::Command;
using engine::Vector2;

// Hears the level's events in the level's container.
class L044EventProbe : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(L044EventProbe)
    std::vector<Vector2> forces;
    int shrugs = 0;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyAddSubwayForceArgs>(
            *this, [this](const Event::NotifyAddSubwayForceArgs& a) { forces.push_back(a.force); });
        MorvLib::MVCContainer::Listen<Event::NotifyShrugArgs>(*this, [this] { ++shrugs; });
    }
};

class L044ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // `quiet`: the scene's own ride stands still, so that only the case moves the subway state.
    void Load(bool quiet = false) {
        LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L044LevelFlow>();
        if (quiet) flow->subwayActionSequence.SetPaused(true);
        adam = &Find<WaitInSubwayMainActorController>();
        probe = &engine::GameObject::Create("L044Probe").AddComponent<L044EventProbe>();
        StepSeconds(0.05);
    }
    template <class C>
    void Send(C&& command) {
        WaitInSubwayContainer::Container()->SendCommand(command);
    }
    WaitInSubwayModel& Model() { return *WaitInSubwayContainer::LiveModel(); }
    void State(ESubwayState s) { Send(Cmd::SwitchSubwayStateCommand(s)); }
    template <class T>
    std::vector<T*> All() {
        return engine::FindObjectsOfType<T>();
    }
    template <class T>
    T& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go || !go->GetComponent<T>()) throw std::runtime_error("no " + name);
        return *go->GetComponent<T>();
    }
    CrowdSpawnerController& Spawner(EActiveCar car) {
        for (auto* s : All<CrowdSpawnerController>())
            if (s->car == car) return *s;
        throw std::runtime_error("no spawner");
    }
    static int Figures(CrowdSpawnerController& s) {
        int n = 0;
        for (auto* t : s.figureContainer->children())
            if (t->gameObject().GetComponent<FigureController>()) ++n;
        return n;
    }
    int ErrorsWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : Errors()) n += e.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    Codes::Modules::InteractableSystem::Actors::InteractableActor* Actor() { return adam->interactableActor.get(); }

    engine::Ref<L044LevelFlow> flow;
    engine::Ref<WaitInSubwayMainActorController> adam;
    engine::Ref<L044EventProbe> probe;
};

// ---------------------------------------------------------------- the ride in the scene

TEST_F(L044ScenarioTest, TheRideRunsFromInteractionAndTheGraphEndsItThreeSecondsAfterItsLastStop) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Introduction"); }, 5));
    // "Introduction" lasts 1 s: a stop due then waits for "Interaction".
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    const double interaction = Now();
    EXPECT_FALSE(Logged("Sequence switching subway state to:"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 60));
    const double end = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 6));
    const double exit = Now();
    const auto stops = LinesWith("Sequence switching subway state to: ");
    const std::vector<std::pair<std::string, double>> expected = {{"Start", 3},  {"Stop", 15},       {"OpenDoors", 19.5},
                                                                  {"CloseDoors", 24.5}, {"Start", 26.5}, {"Stop", 38.5},
                                                                  {"OpenDoors", 43},  {"CloseDoors", 48}, {"Start", 50}};
    ASSERT_EQ(stops.size(), expected.size());
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(stops[i].text.find(expected[i].first), std::string::npos) << stops[i].text;
        // Each stop drops the part of a frame by which its wait ran over: a frame each at most.
        EXPECT_NEAR(stops[i].time - interaction, expected[i].second, 0.02 * static_cast<double>(i + 2));
    }
    EXPECT_TRUE(flow->subwayActionSequence.IsCompleted());
    EXPECT_NEAR(end - stops.back().time, 3.0, 0.05);
    EXPECT_NEAR(exit - end, 4.0, 0.05);
    EXPECT_EQ(Model().SubwayState.Value(), ESubwayState::Start);
    // The route display: stations 0 to 2 lit, pieces 0 and 1 green, piece 2 flashing.
    auto& display = Find<SubwayDisplayController>();
    EXPECT_EQ(display.stationIndex, 3);
    EXPECT_EQ(display.connectionIndex, 3);
    EXPECT_NE(display.stationRenderers[3]->color(), display.stationColorArrived);
    EXPECT_EQ(display.connectionRenderers[1]->color(), display.connectionColorArrived);
    EXPECT_TRUE(engine::tween::IsTweening(*display.connectionRenderers[2]));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L044ScenarioTest, OneStopIsReachedPerFrameAndAWaitOfZeroComesTheFrameAfter) {
    SubwayActionSequence sequence;
    for (int i = 0; i < 3; ++i) sequence.nodes.push_back(std::make_shared<SubwayStop>(0.0f, i == 1 ? ESubwayState::Stop : ESubwayState::Start));
    sequence.startDelay = 0.05f;
    int steps = 0;
    sequence.OnStepAction = [&](SubwayStop&) { ++steps; };
    bool completed = false;
    sequence.OnCompleteAction = [&] { completed = true; };
    Load();
    sequence.StartSequence(nullptr);
    const float dt = 1.0f / 60;
    for (int frame = 1; frame <= 3; ++frame) sequence.UpdateSequence(dt);  // the delay runs out, adding nothing
    EXPECT_EQ(steps, 0);
    const std::vector<int> afterFrame = {1, 2, 3, 3};
    for (size_t i = 0; i < afterFrame.size(); ++i) {
        sequence.UpdateSequence(dt);
        EXPECT_EQ(steps, afterFrame[i]) << i;
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(sequence.IsCompleted());
    const auto lines = LinesWith("Sequence switching subway state to: ");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].text.find("Stop"), std::string::npos);
}

// ---------------------------------------------------------------- Adam sits and stands

TEST_F(L044ScenarioTest, TheSitStandTable) {
    Load(true);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    auto* seated = adam->sitRenderer.get();
    auto* capsule = adam->capsuleCollider.get();
    auto* mover = adam->moverController.get();
    ASSERT_TRUE(seated && capsule && mover);
    struct Row {
        EAdamState state;
        bool seatedShown, capsuleOn, moves;
    };
    for (const Row& r : {Row{EAdamState::Sitting, true, false, false}, Row{EAdamState::Roaming, false, true, true},
                         Row{EAdamState::SweptAway, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(r.state));
        Send(Cmd::SwitchAdamStateCommand(r.state));
        EXPECT_EQ(seated->gameObject().activeSelf(), r.seatedShown);
        EXPECT_EQ(capsule->enabled(), r.capsuleOn);
        const engine::Vector3 before = adam->transform().position();
        adam->PerformMove({1, 0});
        StepSeconds(0.5);
        adam->PerformMove({0, 0});
        StepSeconds(0.3);
        EXPECT_EQ(adam->transform().position().x > before.x + 0.3f, r.moves);
    }
    // Seated, the press stands Adam up and reaches nothing: the busker's box beside him stays shut.
    Send(Cmd::SwitchNumCoinsCommand(0));
    adam->transform().SetPosition(Scenes::L044::kBusker);
    StepSeconds(0.3);
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Sitting));
    probe->shrugs = 0;
    adam->PerformInteraction();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Roaming);
    EXPECT_EQ(probe->shrugs, 0);
    StepSeconds(0.3);
    adam->PerformInteraction();
    EXPECT_EQ(probe->shrugs, 1);
}

// ---------------------------------------------------------------- pushes and sway

TEST_F(L044ScenarioTest, ThePushesAndTheSway) {
    Load(true);
    auto& subway = Find<SubwayController>();
    auto step = [&] {
        probe->forces.clear();
        subway.OnPhysicsStep();
        return probe->forces;
    };
    using F = std::vector<Vector2>;
    EXPECT_EQ(step(), F{});
    // The first Start gives no push, only the sway: 3 sin(2 pi t) along x.
    State(ESubwayState::Start);
    EXPECT_TRUE(subway.skippedForceStartForce);
    EXPECT_FALSE(subway.applyForce);
    for (auto [t, s] : {std::pair{0.0f, 0.0f}, {0.25f, 3.0f}, {0.5f, 0.0f}, {0.75f, -3.0f}}) {
        subway.idleForceTimer = t;
        const F f = step();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NEAR(f[0].x, s, 1e-4f) << t;
        EXPECT_EQ(f[0].y, 0.0f);
    }
    // The sway time wraps by one period once it is above it, and stands still while the train stands.
    subway.idleForceTimer = 0.95f;
    subway.AdvanceIdleForceTimer(0.1f);
    EXPECT_NEAR(subway.idleForceTimer, 0.05f, 1e-5f);
    // Every Stop pushes (45, 0), with no sway.
    State(ESubwayState::Stop);
    subway.AdvanceIdleForceTimer(0.3f);
    EXPECT_NEAR(subway.idleForceTimer, 0.05f, 1e-5f);
    EXPECT_EQ(step(), (F{{45, 0}}));
    StepSeconds(2.1);
    EXPECT_FALSE(subway.applyForce);
    EXPECT_EQ(step(), F{});
    // A later Start pushes (20, 0) for 2 s, in the same step as the sway and before it.
    State(ESubwayState::Start);
    subway.idleForceTimer = 0.25f;
    EXPECT_EQ(step(), (F{{20, 0}, {3, 0}}));
    StepSeconds(2.1);
    subway.idleForceTimer = 0.25f;
    EXPECT_EQ(step(), (F{{3, 0}}));
}

TEST_F(L044ScenarioTest, AHandleTakesThePushTimesItsFactor) {
    Load(true);
    std::vector<engine::Rigidbody2D*> bodies;
    for (float mult : {1.0f, 2.0f}) {
        auto& go = engine::GameObject::Create("TestHandle");
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        auto& handle = go.AddComponent<HandleController>();
        handle.handleRigidbody = &body;
        handle.forceMult = mult;
        bodies.push_back(&body);
    }
    StepSeconds(0.05);
    Send(Cmd::AddSubwayForceCommand(Vector2(10, 0)));
    StepSeconds(0.05);
    ASSERT_GT(bodies[0]->velocity().x, 0.0f);
    EXPECT_NEAR(bodies[1]->velocity().x, 2.0f * bodies[0]->velocity().x, 1e-4f);
    EXPECT_EQ(bodies[1]->velocity().y, 0.0f);
}

// ---------------------------------------------------------------- doors, display, camera

TEST_F(L044ScenarioTest, TheDoorsAreRetargetedFromWhereTheyAre) {
    Load(true);
    auto& doors = *All<DoorController>().front();
    auto& left = *doors.leftDoorTransform;
    auto& right = *doors.rightDoorTransform;
    const float l0 = doors.leftDoorClosedX, r0 = doors.rightDoorClosedX;
    State(ESubwayState::OpenDoors);
    StepSeconds(1.3);
    EXPECT_NEAR(left.localPosition().x, l0 - 4.7f, 1e-3f);
    EXPECT_NEAR(right.localPosition().x, r0 + 4.7f, 1e-3f);
    // Opened again: the same places, no further.
    doors.OpenDoors();
    StepSeconds(1.3);
    EXPECT_NEAR(left.localPosition().x, l0 - 4.7f, 1e-3f);
    // Closing stopped half-way: the leaves go back out from there, in the full 1.2 s.
    State(ESubwayState::CloseDoors);
    StepSeconds(0.6);
    const float mid = left.localPosition().x;
    EXPECT_GT(mid, l0 - 4.7f + 0.5f);
    EXPECT_LT(mid, l0 - 0.5f);
    State(ESubwayState::OpenDoors);
    StepSeconds(0.6);
    EXPECT_LT(left.localPosition().x, mid);
    EXPECT_GT(left.localPosition().x, l0 - 4.7f + 1e-3f);
    StepSeconds(0.7);
    EXPECT_NEAR(left.localPosition().x, l0 - 4.7f, 1e-3f);
    // Start and Stop move no door.
    State(ESubwayState::Start);
    State(ESubwayState::Stop);
    StepSeconds(0.5);
    EXPECT_NEAR(left.localPosition().x, l0 - 4.7f, 1e-3f);
}

TEST_F(L044ScenarioTest, TheRouteDisplayScripts) {
    Load(true);
    struct Script {
        int stations, pieces;
        std::vector<bool> litAfter;      // each station mark lit at the end
        std::vector<bool> greenAfter;    // each piece settled green
        std::vector<bool> flashingAfter; // each piece still flashing
    };
    const Script scripts[] = {{4, 4, {true, true, true, true}, {true, true, true, false}, {false, false, false, false}},
                              {3, 2, {true, true, false}, {true, false}, {false, true}}};
    int n = 0;
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.stations);
        State(ESubwayState::None);
        auto& go = engine::GameObject::Create("TestDisplay" + std::to_string(n++));
        std::vector<engine::Ref<engine::SpriteRenderer>> stations, pieces;
        for (int i = 0; i < s.stations; ++i) stations.emplace_back(&engine::GameObject::Create("S", &go.transform()).AddComponent<engine::SpriteRenderer>());
        for (int i = 0; i < s.pieces; ++i) pieces.emplace_back(&engine::GameObject::Create("P", &go.transform()).AddComponent<engine::SpriteRenderer>());
        auto& display = go.AddComponent<SubwayDisplayController>();
        display.stationRenderers = stations;
        display.connectionRenderers = pieces;
        StepSeconds(0.05);
        EXPECT_EQ(stations[0]->color(), display.stationColorArrived);  // lit at its start
        for (ESubwayState st : {ESubwayState::Start, ESubwayState::Stop, ESubwayState::OpenDoors, ESubwayState::Start, ESubwayState::Stop,
                                ESubwayState::Start, ESubwayState::Stop}) {
            State(st);
            StepSeconds(1.2);
        }
        for (int i = 0; i < s.stations; ++i) EXPECT_EQ(stations[i]->color() == display.stationColorArrived, s.litAfter[i]) << "station " << i;
        for (int i = 0; i < s.pieces; ++i) {
            EXPECT_EQ(engine::tween::IsTweening(*pieces[i]), s.flashingAfter[i]) << "piece " << i;
            if (s.greenAfter[i]) {
                EXPECT_EQ(pieces[i]->color(), display.connectionColorArrived) << "piece " << i;
            }
        }
        engine::Destroy(&go);
    }
    // A map without a station mark says so once and stays off.
    auto& empty = engine::GameObject::Create("EmptyDisplay").AddComponent<SubwayDisplayController>();
    StepSeconds(0.05);
    EXPECT_FALSE(empty.enabled());
    EXPECT_EQ(ErrorsWith("the route display has no station mark"), 1);
}

TEST_F(L044ScenarioTest, TheCameraGainTimeline) {
    Load(true);
    auto& shake = Find<ShakeCameraController>();
    auto* noise = shake.vCam->GetPipelineComponent<engine::MultiChannelNoise>();
    ASSERT_NE(noise, nullptr);
    noise->SetFrequencyGain(15.0f);
    shake.ShakeStopping();
    const double t0 = Now();
    auto at = [&](double t) {
        StepSeconds(t - (Now() - t0));
        return noise->frequencyGain();
    };
    // The tweening library's default ease (out-quad): half-way, three quarters of the way.
    EXPECT_NEAR(at(0.25), 15.0f + 35.0f * 0.75f, 1.5f);
    EXPECT_NEAR(at(0.55), 50.0f, 1e-3f);
    EXPECT_NEAR(at(2.45), 50.0f, 1e-3f);
    EXPECT_NEAR(at(4.55), 0.4f, 1e-3f);
    EXPECT_NEAR(noise->amplitudeGain(), 0.1f, 1e-5f);
    // A Start during a stopping shake: its 4 s tween starts at once; the stopping sequence goes on
    // (its last leg writes the gain again) and the later-ending start has the last word.
    shake.ShakeStopping();
    const double t1 = Now();
    StepSeconds(1.0);
    shake.ShakeRunning();
    StepSeconds(0.5);
    // The stop holds without writing: the start's tween has the gain on its way down.
    EXPECT_LT(noise->frequencyGain(), 49.0f);
    EXPECT_GT(noise->frequencyGain(), 15.0f);
    StepSeconds(5.0 - (Now() - t1) + 0.1);
    EXPECT_NEAR(noise->frequencyGain(), 15.0f, 1e-3f);
}

// ---------------------------------------------------------------- the crowd

TEST_F(L044ScenarioTest, TheCrowdSpawnTable) {
    Load(true);
    auto& third = Spawner(EActiveCar::Third);
    auto& second = Spawner(EActiveCar::Second);
    third.spawnChance = 2.0f;
    second.spawnChance = 0.0f;
    // Nothing spawns before a car is named.
    EXPECT_EQ(Figures(third), 0);
    Send(Cmd::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::Right));
    EXPECT_EQ(Figures(third), 0);
    // spawnChance 0 spawns nothing.
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Second));
    EXPECT_EQ(Figures(second), 0);
    // Entering the car: a full crowd once, with the extra spawn spent.
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Third));
    EXPECT_EQ(Figures(third), 6);
    EXPECT_FALSE(second.active);
    struct Row {
        ESubwayState before;  // None: no state change first
        EAdamStandingPlace place;
        int added;
        float sideOfCar;  // the new figures' side (local x sign), 0 for none
    };
    const Row rows[] = {{ESubwayState::None, EAdamStandingPlace::Left, 0, 0},
                        {ESubwayState::OpenDoors, EAdamStandingPlace::Right, 2, -1},
                        {ESubwayState::None, EAdamStandingPlace::Left, 0, 0},
                        {ESubwayState::CloseDoors, EAdamStandingPlace::Right, 0, 0},
                        {ESubwayState::OpenDoors, EAdamStandingPlace::Left, 2, 1},
                        {ESubwayState::Start, EAdamStandingPlace::Center, 0, 0},
                        {ESubwayState::OpenDoors, EAdamStandingPlace::Center, 0, 0},
                        {ESubwayState::None, EAdamStandingPlace::Right, 0, 0}};
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        if (r.before != ESubwayState::None) State(r.before);
        const auto before = third.figureContainer->children();
        Send(Cmd::SwitchAdamStandingPlaceCommand(r.place));
        const auto after = third.figureContainer->children();
        ASSERT_EQ(static_cast<int>(after.size() - before.size()), r.added);
        for (size_t k = before.size(); k < after.size(); ++k) {
            auto* figure = after[k]->gameObject().GetComponent<FigureController>();
            ASSERT_NE(figure, nullptr);
            const float x = after[k]->position().x - third.figureContainer->position().x;
            EXPECT_GT(x * r.sideOfCar, 1.0f);
            // A figure at the left end walks right, unflipped; at the right end it walks left, flipped.
            EXPECT_EQ(figure->walkDir, r.sideOfCar < 0 ? EDir::Right : EDir::Left);
            ASSERT_TRUE(figure->rendererTransform);
            EXPECT_EQ(figure->rendererTransform->localScale().x, r.sideOfCar < 0 ? 1.0f : -1.0f);
            EXPECT_FALSE(figure->rendererTransform->gameObject().GetComponentInChildren<engine::CapsuleCollider2D>(true)->enabled());
        }
        Send(Cmd::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::None));
    }
    // Switching to the car already active changes nothing; back from another car, a full crowd again.
    const int now = Figures(third);
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Third));
    EXPECT_EQ(Figures(third), now);
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::First));
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Third));
    EXPECT_EQ(Figures(third), now + 6);
    // Looks drawn by their chance: strangeFigureChance 0 never picks the strange look.
    third.strangeFigureChance = 0.0f;
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::First));
    const auto before = third.figureContainer->children();
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Third));
    const auto after = third.figureContainer->children();
    for (size_t k = before.size(); k < after.size(); ++k) {
        auto* look = after[k]->gameObject().GetComponent<FigureController>()->rendererTransform.get();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->gameObject().name().find("strange"), std::string::npos) << look->gameObject().name();
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L044ScenarioTest, FiguresWalkAtTheStationsAndTheDepartedAreLeftBehind) {
    Load(true);
    auto& spawner = Spawner(EActiveCar::Second);
    spawner.spawnChance = 2.0f;
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Second));
    StepSeconds(0.1);
    std::vector<engine::Ref<FigureController>> figures;
    for (auto* t : spawner.figureContainer->children())
        if (auto* f = t->gameObject().GetComponent<FigureController>()) figures.emplace_back(f);
    ASSERT_EQ(figures.size(), 6u);
    std::vector<float> x0;
    for (auto& f : figures) x0.push_back(f->transform().localPosition().x);
    // Nothing walks until the doors open; then each sets off walkDelay later (those standing in
    // the door area are led out at once, as the area opens around them).
    StepSeconds(1.0);
    for (size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(figures[i]->transform().localPosition().x, x0[i]);
    State(ESubwayState::OpenDoors);
    StepSeconds(0.45);
    auto inDoorArea = [&](size_t i) { return std::fabs(x0[i]) < 1.5f; };
    for (size_t i = 0; i < figures.size(); ++i)
        if (!inDoorArea(i)) {
            EXPECT_EQ(figures[i]->transform().localPosition().x, x0[i]) << i;
        }
    StepSeconds(0.3);
    for (size_t i = 0; i < figures.size(); ++i) {
        if (inDoorArea(i)) continue;
        const float moved = figures[i]->transform().localPosition().x - x0[i];
        EXPECT_EQ(moved > 0, figures[i]->walkDir == EDir::Right) << i;
        EXPECT_TRUE(figures[i]->springJoint->enabled());
    }
    // The door area leads the centre figures out: let them all reach the platform or stay.
    StepSeconds(6.0);
    int departed = 0;
    for (auto& f : figures) departed += f->finishedExit ? 1 : 0;
    EXPECT_GT(departed, 0);
    State(ESubwayState::CloseDoors);
    State(ESubwayState::Start);
    StepSeconds(0.1);
    auto& disposal = *Find<BackgroundController>().figureDisposalContainer;
    for (auto& f : figures) {
        ASSERT_TRUE(f);
        EXPECT_EQ(&f->transform().parent()->gameObject() == &disposal.gameObject(), f->finishedExit);
    }
    // The stayers stopped where they were; the departed go 3 s after the start.
    std::vector<float> stay;
    for (auto& f : figures) stay.push_back(f->transform().localPosition().x);
    StepSeconds(3.1);
    int alive = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!figures[i]) continue;
        ++alive;
        EXPECT_FALSE(figures[i]->finishedExit);
        EXPECT_EQ(figures[i]->transform().localPosition().x, stay[i]);
    }
    EXPECT_EQ(alive, 6 - departed);
    // A figure made while the doors stand open walks walkDelay after its own start.
    State(ESubwayState::Stop);
    State(ESubwayState::OpenDoors);
    auto& late = Spawner(EActiveCar::Third);
    late.spawnChance = 2.0f;
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Third));
    StepSeconds(0.02);
    auto* fresh = late.figureContainer->children().front()->gameObject().GetComponent<FigureController>();
    const float fx = fresh->transform().localPosition().x;
    StepSeconds(0.4);
    EXPECT_EQ(fresh->transform().localPosition().x, fx);
    StepSeconds(0.3);
    EXPECT_NE(fresh->transform().localPosition().x, fx);
}

TEST_F(L044ScenarioTest, AFigureWithoutALookOrADoorWithoutTargetsIsReportedAndPlayGoesOn) {
    Load(true);
    auto& spawner = Spawner(EActiveCar::Second);
    spawner.spawnChance = 2.0f;
    spawner.strangeFigureChance = 2.0f;  // every figure asks for the strange look
    auto* prefabFigure = spawner.figurePrefab.get();
    ASSERT_NE(prefabFigure, nullptr);
    // The scene's figures keep their looks; an empty strange list is this case's own.
    auto& probeFigure = engine::Instantiate(*spawner.figurePrefab, nullptr, false);
    auto* f = probeFigure.GetComponent<FigureController>();
    f->strangeFigureRenderers.clear();
    EXPECT_THROW(f->InitFigure(EFigureType::Strange, EDir::Left, nullptr), std::out_of_range);
    EXPECT_FALSE(f->rendererTransform);
    f->FlipRenderer(true);  // no look: nothing to flip
    engine::Destroy(&probeFigure);
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Second));
    EXPECT_EQ(Figures(spawner), 6);
    auto& door = engine::GameObject::Create("BareDoorArea");
    door.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& walk = door.AddComponent<FigureWalkTriggerController>();
    walk.trigger = door.GetComponent<engine::BoxCollider2D>();
    StepSeconds(0.05);
    EXPECT_EQ(ErrorsWith("BareDoorArea has no platform target"), 1);
}

// ---------------------------------------------------------------- gangways and standing places

TEST_F(L044ScenarioTest, AGangwayIgnoresAdamWhileHeWalksThroughAndNeverLocksForGood) {
    Load(true);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    auto& gangway = Named<CarSwitchTriggerController>("Gangway_1_2");
    auto* body = adam->gameObject().GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(body, nullptr);
    gangway.OnMainActorEntered(body);
    EXPECT_EQ(Model().ActiveCar.Value(), EActiveCar::Second);
    EXPECT_TRUE(gangway.inSwitch);
    // A second contact during the walk is dropped.
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::First));
    gangway.OnMainActorEntered(body);
    EXPECT_EQ(Model().ActiveCar.Value(), EActiveCar::First);
    ASSERT_TRUE(StepUntil([&] { return !gangway.inSwitch; }, 6));
    EXPECT_NEAR(adam->transform().position().x, gangway.path->transform().position().x, 0.05f);
    // Arrived: the next contact walks him again, to the car already active (no new crowd).
    Send(Cmd::SwitchActiveCarCommand(EActiveCar::Second));
    const int crowd = Figures(Spawner(EActiveCar::Second));
    gangway.OnMainActorEntered(body);
    EXPECT_TRUE(gangway.inSwitch);
    EXPECT_EQ(Figures(Spawner(EActiveCar::Second)), crowd);
    // A walk cut short (its tween killed) still ends the switch.
    gangway.path->moveTween.Kill();
    EXPECT_FALSE(gangway.inSwitch);
    StepSeconds(0.5);
    gangway.OnMainActorEntered(body);
    EXPECT_TRUE(gangway.inSwitch);
}

TEST_F(L044ScenarioTest, StandingPlacesAndTheStationPlatform) {
    Load(true);
    auto& right = Named<StandingPlaceTriggerController>("StandingPlace_Right");
    int changes = 0;
    Model().AdamStandingPlace.Subscribe(*probe, [&](EAdamStandingPlace) { ++changes; });
    changes = 0;
    right.OnMainActorEntered();
    right.OnMainActorEntered();
    EXPECT_EQ(Model().AdamStandingPlace.Value(), EAdamStandingPlace::Right);
    EXPECT_EQ(changes, 1);
    // A Start with no Stop before: the platform slides from where it stands and the departed are told.
    auto& background = Find<BackgroundController>();
    auto& station = *background.stationTransform;
    State(ESubwayState::Start);
    StepSeconds(4.1);
    EXPECT_NEAR(station.localPosition().x, -78.0f, 1e-3f);
    State(ESubwayState::Stop);
    StepSeconds(0.02);
    EXPECT_GT(station.localPosition().x, 40.0f);
    StepSeconds(4.1);
    EXPECT_NEAR(station.localPosition().x, -18.0f, 1e-3f);
    EXPECT_NEAR(background.cityScroll->scrollSpeed, 0.0f, 1e-3f);
}

// ---------------------------------------------------------------- bag, busker and seat

TEST_F(L044ScenarioTest, TheBagTheBuskerAndTheSeat) {
    Load(true);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    engine::RaycastHit2D hit{};
    auto& bag = Named<MoneyBagInteractable>("MoneyBag");
    auto& busker = Named<BuskerBoxInteractable>("BuskerBox");
    auto& seat = Named<SeatInteractable>("Seat");
    // Coins are set, not added.
    Send(Cmd::SwitchNumCoinsCommand(3));
    bag.InteractWith(hit, Actor());
    EXPECT_EQ(Model().NumCoins.Value(), 5);
    EXPECT_FALSE(bag.gameObject().activeSelf());
    // The busker takes all at once; with none, a shrug on every use.
    probe->shrugs = 0;
    busker.InteractWith(hit, Actor());
    EXPECT_EQ(Model().NumCoins.Value(), 0);
    EXPECT_EQ(probe->shrugs, 0);
    busker.InteractWith(hit, Actor());
    busker.InteractWith(hit, Actor());
    EXPECT_EQ(probe->shrugs, 2);
    EXPECT_EQ(Model().NumCoins.Value(), 0);
    // The seat: nothing while Adam sits or is swept away, or without an actor.
    int sitSends = 0;
    Model().AdamState.Subscribe(*probe, [&](EAdamState s) { sitSends += s == EAdamState::Sitting ? 1 : 0; });
    for (EAdamState s : {EAdamState::Sitting, EAdamState::SweptAway}) {
        Send(Cmd::SwitchAdamStateCommand(s));
        sitSends = 0;
        seat.InteractWith(hit, Actor());
        EXPECT_FALSE(seat.interactableMoveTarget->IsWalking());
    }
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Roaming));
    seat.InteractWith(hit, nullptr);
    EXPECT_FALSE(seat.interactableMoveTarget->IsWalking());
    // Two uses while roaming: one walk, one listener, one Sitting.
    seat.InteractWith(hit, Actor());
    seat.InteractWith(hit, Actor());
    sitSends = 0;
    ASSERT_TRUE(StepUntil([&] { return Model().AdamState.Value() == EAdamState::Sitting; }, 10));
    StepSeconds(1.0);
    EXPECT_EQ(sitSends, 1);
    EXPECT_TRUE(adam->sitRenderer->gameObject().activeSelf());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
