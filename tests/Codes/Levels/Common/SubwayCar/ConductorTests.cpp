// The conductor under the engine's stepped clock: what each phase switch sets going and when
// (a table of the observable effects per phase), the schedule's frame timing and completion,
// the high-speed burst that outlives its phase, the first station, and a bad schedule state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/ConductorController.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController;
using Container::ESubwayCarState;
using Container::EStationBroadcast;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {

using testsupport::FiftyHertz;

struct Happening {
    float at;
    std::string what;
};

struct Conductor : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e{FiftyHertz()};
    Car::SubwayCarController* car = nullptr;
    World::WorldController* world = nullptr;
    World::ConductorController* conductor = nullptr;
    engine::MultiChannelNoise* noise = nullptr;
    Codes::Levels::Common::RepeatScroll* scroll = nullptr;
    std::vector<Happening> log;
    SimpleEvent<Event::NotifyStationBroadcastArgs> broadcasts;
    SimpleEvent<Event::NotifySubwayCarDoorChangeArgs> doors;
    float t0 = 0.0f;
    // Last seen values.
    bool applying = false;
    float force = 0.0f;
    size_t waiting = 0;

    void SetUp() override {
        engine::Random::InitState(7);
        auto& root = engine::GameObject::Create("World");
        // The platform: one spawn cell, a wave of one passenger with no pause.
        auto& stationObject = engine::GameObject::Create("Station", &root.transform());
        auto& mapObject = engine::GameObject::Create("StationMap", &stationObject.transform());
        auto& map = mapObject.AddComponent<Map::StationMapController>();
        map.mapOrigin = &mapObject.transform();
        map.gridSizeX = map.gridSizeY = 1;
        engine::GameObject::Create("0_0", &mapObject.transform()).AddComponent<Map::StationSpawnGridLocator>();
        auto& spawnObject = engine::GameObject::Create("Passengers", &stationObject.transform());
        auto& spawner = spawnObject.AddComponent<World::PeopleSpawnController>();
        spawner.peoplePrefabList = {std::make_shared<engine::Prefab>(
            "Passenger", [](engine::GameObject& go) { go.AddComponent<People::PeopleController>(); })};
        spawner.spawnCountPerWave = 1.0f;
        spawner.minSpawnInterval = spawner.maxSpawnInterval = 0.0f;

        auto& far = engine::GameObject::Create("Far", &root.transform());
        scroll = &far.AddComponent<Codes::Levels::Common::RepeatScroll>();
        scroll->scrollSpeed = 27.0f;
        world = &root.AddComponent<World::WorldController>();
        world->stationMapController = &map;
        world->peopleSpawnController = &spawner;
        world->backgroundFarScroll = scroll;
        world->stationTransform = &stationObject.transform();

        auto& carObject = engine::GameObject::Create("Car");
        car = &carObject.AddComponent<Car::SubwayCarController>();

        auto& cam = engine::GameObject::Create("VCam");
        auto& camera = cam.AddComponent<engine::VirtualCamera>();
        noise = &camera.AddPipelineComponent<engine::MultiChannelNoise>();
        auto& shake = cam.AddComponent<World::VirtualCameraController>();
        shake.vCamInteraction = &camera;

        conductor = &engine::GameObject::Create("Conductor").AddComponent<World::ConductorController>();
        conductor->world = world;
        conductor->subwayCar = car;
        conductor->virtualCamera = &shake;

        broadcasts = SimpleEvent<Event::NotifyStationBroadcastArgs>::Create(
            car, [this](Sender, const Event::NotifyStationBroadcastArgs& a) {
                Note(std::string("broadcast ") + std::to_string(a.StationIndex) + " " +
                     engine::EnumNames<EStationBroadcast>::Name(a.Broadcast));
            });
        doors = SimpleEvent<Event::NotifySubwayCarDoorChangeArgs>::Create(
            car, [this](Sender, const Event::NotifySubwayCarDoorChangeArgs& a) {
                Note(a.IsOpen ? "doors open" : "doors close");
            });
        Container::SubwayCarContainer::Container()->RegisterEvent(broadcasts);
        Container::SubwayCarContainer::Container()->RegisterEvent(doors);
    }
    void TearDown() override {
        Container::SubwayCarContainer::Container()->UnRegisterEvent(broadcasts);
        Container::SubwayCarContainer::Container()->UnRegisterEvent(doors);
    }

    float Now() const { return engine::Time::time() - t0; }
    void Note(const std::string& what) { log.push_back({Now(), what}); }
    void Watch() {
        if (car->isApplyForce != applying || car->currentForce != force) {
            if (car->isApplyForce != applying) Note(car->isApplyForce ? "push on" : "push off");
            if (car->currentForce != force) Note("force " + engine::Format("{0}", car->currentForce));
            applying = car->isApplyForce;
            force = car->currentForce;
        }
        if (world->waitingPeoples.size() != waiting) {
            if (world->waitingPeoples.size() > waiting) Note("spawn");
            waiting = world->waitingPeoples.size();
        }
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) {
            e.step(1);
            Watch();
        }
    }
    // Starts the conductor and lets the first station's announcement pass.
    void Begin() {
        e.step(1);
        Watch();
        Seconds(1.0f);
        log.clear();
    }
    void Switch(int station, ESubwayCarState state) {
        t0 = engine::Time::time();
        log.clear();
        Container::SubwayCarContainer::Container()->SendCommand(
            *std::make_unique<Command::ScheduleSwitchCommand>(station, state));
        Watch();
    }
    // The time of the first happening named `what`, or -1.
    float When(const std::string& what, float after = -1.0f) const {
        for (const auto& h : log)
            if (h.what == what && h.at > after) return h.at;
        return -1.0f;
    }
    float StationX() const { return world->stationTransform->localPosition().x; }
};

}  // namespace

TEST_F(Conductor, EachPhaseSetsItsOrdersGoingOnTime) {
    Begin();
    struct Expect {
        const char* what;
        float at;
    };
    // Starting: Leaving at once, doors after 1 s, the departure force at 4 s for 2 s, its value
    // cleared at 8 s.
    Switch(0, ESubwayCarState::Starting);
    EXPECT_EQ(car->subwayCarState, ESubwayCarState::Starting);
    Seconds(10.0f);
    for (const Expect& x : {Expect{"broadcast 0 Leaving", 0.0f}, Expect{"doors close", 1.0f}, Expect{"push on", 4.0f},
                            Expect{"force 10", 4.0f}, Expect{"push off", 6.0f}, Expect{"force 0", 8.0f}}) {
        EXPECT_NEAR(When(x.what), x.at, 0.021f) << "Starting: " << x.what;
    }
    // The station left over 5 s from 4 s on, to its rest x + 90.
    EXPECT_NEAR(StationX(), 90.0f, 1e-3f);
    EXPECT_NEAR(scroll->scrollSpeed, 8.0f, 1e-3f);
    EXPECT_NEAR(noise->frequencyGain(), 15.0f, 1e-3f);

    // Moving: cruising force at once for 3 s, passengers gather from 5 s, the burst at r in
    // [8, 12] for 2 s, back to cruising 8 s after the burst began.
    Switch(1, ESubwayCarState::Moving);
    Seconds(5.1f);
    EXPECT_NEAR(scroll->scrollSpeed, 27.0f, 1e-3f);
    Seconds(19.0f);
    EXPECT_NEAR(When("force 25"), 0.0f, 0.021f);
    EXPECT_NEAR(When("push off"), 3.0f, 0.021f);
    EXPECT_NEAR(When("spawn"), 5.0f, 0.021f);
    const float r = When("force 45");
    EXPECT_GE(r, 8.0f - 0.021f);
    EXPECT_LE(r, 12.0f + 0.021f);
    EXPECT_NEAR(When("push off", r), r + 2.0f, 0.021f);
    EXPECT_NEAR(When("force 25", r), r + 8.0f, 0.021f);
    EXPECT_NEAR(When("push off", r + 8.0f), r + 11.0f, 0.021f);

    // Stopping: braking force at once for 2 s, its value cleared at 2.5 s, ReadyArrive at 3 s;
    // the station snapped to rest x - 90 and came in over 3 s.
    Switch(1, ESubwayCarState::Stopping);
    EXPECT_NEAR(StationX(), -90.0f, 1e-3f);
    Seconds(4.0f);
    for (const Expect& x : {Expect{"force -45", 0.0f}, Expect{"push off", 2.0f}, Expect{"force 0", 2.5f},
                            Expect{"broadcast 1 ReadyArrive", 3.0f}}) {
        EXPECT_NEAR(When(x.what), x.at, 0.021f) << "Stopping: " << x.what;
    }
    EXPECT_NEAR(StationX(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->scrollSpeed, 0.0f, 1e-3f);

    // Stopped: force off, doors open at once and count as open after 1.5 s, Arrive at 1.6 s.
    Switch(1, ESubwayCarState::Stopped);
    EXPECT_FALSE(car->isApplyForce);
    EXPECT_EQ(When("doors open"), 0.0f);
    Seconds(1.4f);
    EXPECT_FALSE(car->isDoorOpen);
    Seconds(0.3f);
    EXPECT_TRUE(car->isDoorOpen);
    EXPECT_NEAR(When("broadcast 1 Arrive"), 1.6f, 0.021f);

    auto* model = Container::SubwayCarContainer::Container()->GetModel<Container::SubwayCarModel>();
    EXPECT_EQ(model->CurrentStationIndex.Value(), 1);
    EXPECT_EQ(model->CarState.Value(), ESubwayCarState::Stopped);
}

TEST_F(Conductor, TheFirstStationIsAnnouncedHalfASecondAfterTheFirstPassengersAppear) {
    e.step(1);  // the conductor starts
    Watch();
    EXPECT_EQ(world->waitingPeoples.size(), 1u) << "the first wave appears at once";
    t0 = engine::Time::time();
    Seconds(1.0f);
    EXPECT_NEAR(When("broadcast 0 ReadyArrive"), 0.5f, 0.021f);
}

TEST_F(Conductor, TheBurstOfAShortCruiseStillComesInTheNextPhase) {
    Begin();
    Switch(0, ESubwayCarState::Moving);
    Seconds(1.0f);
    Switch(0, ESubwayCarState::Stopping);  // well before the burst
    Seconds(3.5f);
    Switch(0, ESubwayCarState::Stopped);
    Seconds(15.0f);
    // Kept as tuned: a later switch cancels nothing, so the burst pushes the standing car.
    EXPECT_GE(When("force 45"), 0.0f);
    EXPECT_EQ(car->subwayCarState, ESubwayCarState::Stopped);
}

TEST_F(Conductor, TheScheduleRunsOneItemAFrameAndCompletesAFrameAfterTheLast) {
    auto& s = conductor->subwayScheduleSequence;
    s.startDelay = 0.1f;
    s.nodes = {std::make_shared<World::SubwayScheduleItem>(0.0f, 0, ESubwayCarState::Stopped),
               std::make_shared<World::SubwayScheduleItem>(-1.0f, 0, ESubwayCarState::Starting),
               std::make_shared<World::SubwayScheduleItem>(0.5f, 1, ESubwayCarState::Moving)};
    engine::LogCapture capture;
    auto* model = Container::SubwayCarContainer::Container()->GetModel<Container::SubwayCarModel>();
    std::vector<std::pair<int, ESubwayCarState>> frames;
    int completedAt = -1;
    for (int i = 0; i < 40; ++i) {
        e.step(1);
        frames.emplace_back(static_cast<int>(capture.Count(engine::LogType::Info)), model->CarState.Value());
        if (completedAt < 0 && model->IsScheduleCompleted.Value()) completedAt = i;
    }
    auto firstFrameWith = [&](size_t switches) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].first >= static_cast<int>(switches)) return static_cast<int>(i);
        return -1;
    };
    // Frames 0-4 count the 0.1 s start delay down (the frame that ends it does nothing more),
    // then one item per frame: frames 5 and 6 for the items of no wait (never two in one frame),
    // the third once 0.5 s were counted from frame 7 on, that frame's time included.
    EXPECT_EQ(firstFrameWith(1), 5);
    EXPECT_EQ(firstFrameWith(2), 6);
    EXPECT_EQ(firstFrameWith(3), 6 + 25);
    EXPECT_EQ(frames[5].second, ESubwayCarState::Stopped);
    EXPECT_EQ(frames[6].second, ESubwayCarState::Starting);
    EXPECT_EQ(capture.Count(engine::LogType::Info), 3u);  // "schedule switch" once per item
    EXPECT_TRUE(capture.Contains("schedule switch"));
    EXPECT_EQ(completedAt, firstFrameWith(3) + 1) << "completed one frame after the last item ran";
}

TEST_F(Conductor, AStateOutsideThePhasesIsRefusedByName) {
    Begin();
    try {
        Container::SubwayCarContainer::Container()->SendCommand(
            *std::make_unique<Command::ScheduleSwitchCommand>(0, static_cast<ESubwayCarState>(7)));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("scheduleState"), std::string::npos);
    }
}

TEST_F(Conductor, RemovingTheConductorStopsItsOrdersAndItsSchedule) {
    conductor->subwayScheduleSequence.nodes = {
        std::make_shared<World::SubwayScheduleItem>(2.0f, 0, ESubwayCarState::Starting)};
    Begin();
    Switch(0, ESubwayCarState::Starting);
    engine::Destroy(conductor->gameObject());
    Seconds(10.0f);
    EXPECT_EQ(When("doors close"), -1.0f);
    EXPECT_EQ(When("push on"), -1.0f);
    // The schedule's item would have run at 2 s.
    Container::SubwayCarContainer::Container()->SendCommand(
        *std::make_unique<Command::ScheduleSwitchCommand>(0, ESubwayCarState::Stopped));
    EXPECT_EQ(When("doors open"), -1.0f) << "its handler left with it";
}
