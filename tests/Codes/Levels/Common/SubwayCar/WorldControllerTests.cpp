// The world outside the car: the platform list, the far background's speed per phase, the
// station's slides with the platform map kept dirty, and the spawn waves (a restart keeps the
// first wave's passengers; a wave ends when its spawn cells run out).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController;
using Container::ESubwayCarState;
using People::PeopleController;

namespace {

using testsupport::FiftyHertz;

// Builds a small station scene and checks how WorldController moves the station, sets the far
// background's speed and fills the platform with passengers. The station transform is the parent
// of both the map, with its four spawn cells, and the spawner under which waiting passengers are
// placed. The world object is switched on only after its references are set, and one step then
// lets the map build its grid before a test asks for spawns. Tests call the world and read the
// results from the spawner, the map, the scroll and the station's position.
struct WorldFixture : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e{FiftyHertz()};
    World::WorldController* world = nullptr;
    World::PeopleSpawnController* spawner = nullptr;
    Map::StationMapController* map = nullptr;
    Codes::Levels::Common::RepeatScroll* scroll = nullptr;
    engine::Transform* station = nullptr;

    void SetUp() override {
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(3);
        auto& stationObject = engine::GameObject::Create("Station");
        // The rest place is off zero, so a slide measured from the origin instead of from here
        // would miss the positions expected below.
        stationObject.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        station = &stationObject.transform();
        auto& mapObject = engine::GameObject::Create("StationMap", station);
        map = &mapObject.AddComponent<Map::StationMapController>();
        map->mapOrigin = &mapObject.transform();
        map->gridSizeX = 4;
        map->gridSizeY = 1;
        // Cells are named by column and row, "0_0" to "3_0", in line with the grid size of 4 by 1.
        // Their number also limits how many passengers a wave can place.
        for (int x = 0; x < 4; ++x) {
            auto& cell = engine::GameObject::Create(std::to_string(x) + "_0", &mapObject.transform());
            cell.transform().SetLocalPosition({static_cast<float>(x), 0.0f, 0.0f});
            cell.AddComponent<Map::StationSpawnGridLocator>();
        }
        auto& spawnObject = engine::GameObject::Create("Passengers", station);
        spawner = &spawnObject.AddComponent<World::PeopleSpawnController>();
        // Spawned passengers have their controller disabled, so the tests deal only with where
        // they are placed and who lists them.
        spawner->peoplePrefabList = {std::make_shared<engine::Prefab>(
            "Passenger", [](engine::GameObject& go) { go.AddComponent<PeopleController>().SetEnabled(false); })};
        scroll = &engine::GameObject::Create("Far").AddComponent<Codes::Levels::Common::RepeatScroll>();

        // The world wakes once its scene references are set, as in a loaded scene.
        auto& worldObject = engine::GameObject::Create("World");
        worldObject.SetActive(false);
        world = &worldObject.AddComponent<World::WorldController>();
        world->stationMapController = map;
        world->peopleSpawnController = spawner;
        world->backgroundFarScroll = scroll;
        world->stationTransform = station;
        world->farStoppingScrollSpeed = 3.0f;
        worldObject.SetActive(true);
        e.step(1);  // the map builds its grid
    }
    void Seconds(float s) { e.step(static_cast<int>(s * 50.0f + 0.5f)); }
    // Makes a passenger that neither the world nor the spawner knows yet.
    PeopleController& Loose(const std::string& name) {
        auto& p = engine::GameObject::Create(name).AddComponent<PeopleController>();
        p.SetEnabled(false);
        return p;
    }
};

}  // namespace

TEST_F(WorldFixture, ThePlatformListHoldsEachPassengerOnceAndReparentsItEveryTime) {
    PeopleController& p = Loose("P");
    p.transform().SetPosition({1.0f, 2.0f, 0.0f});
    world->AddPeople(&p);
    // Takes the listed passenger off its parent, so the second AddPeople has something to restore
    // while the list must stay at one.
    p.transform().SetParent(nullptr);
    world->AddPeople(&p);
    EXPECT_EQ(world->waitingPeoples.size(), 1u);
    EXPECT_EQ(p.transform().parent(), &spawner->transform()) << "re-parented although listed";
    EXPECT_EQ(p.transform().position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    // Removing a passenger who was never listed must not disturb the one who is.
    PeopleController& stranger = Loose("Q");
    world->DestroyPeople(&stranger);
    EXPECT_EQ(world->waitingPeoples.size(), 1u);
    world->DestroyPeople(&p);
    EXPECT_TRUE(world->waitingPeoples.empty());
}

TEST_F(WorldFixture, TheFarBackgroundTakesThePhaseSpeedPlusTheExtra) {
    struct Case {
        ESubwayCarState state;
        float add;
        float expected;
    };
    // The expected speed is the phase's base plus the extra: Moving is 27, so an extra of 20 gives
    // 47. The 3 for Stopping is the value set in SetUp. A state outside the enum has a base of 0,
    // which leaves just the extra of 1.
    for (const Case& c : {Case{ESubwayCarState::Starting, 0.0f, 8.0f}, Case{ESubwayCarState::Moving, 20.0f, 47.0f},
                          Case{ESubwayCarState::Moving, 0.0f, 27.0f}, Case{ESubwayCarState::Stopping, 0.0f, 3.0f},
                          Case{ESubwayCarState::Stopped, 0.0f, 0.0f}, Case{static_cast<ESubwayCarState>(9), 1.0f, 1.0f}}) {
        world->SetFarBgSpeedUp(c.state, c.add, 0.5f, engine::Ease::InCubic);
        // Outlasts the 0.5 s tween, so each case is read at its target and the next one starts
        // from there.
        Seconds(0.6f);
        EXPECT_NEAR(scroll->scrollSpeed, c.expected, 1e-3f) << static_cast<int>(c.state) << " + " << c.add;
    }
}

TEST_F(WorldFixture, TheStationSlidesFromItsRestPlaceAndKeepsItsMapDirtyMeanwhile) {
    // Leaving carries the station 90 units from its rest place, from x = 5 to 95 over 2 s. The
    // checks after 1 s ask only for a place strictly between, since the easing decides where
    // exactly.
    world->SetStationLeaving(2.0f);
    EXPECT_TRUE(map->isDirty);
    Seconds(1.0f);
    const float midway = station->localPosition().x;
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, 95.0f);
    // Coming in while still leaving: snapped to x0 - D at once, then in to x0.
    world->SetStationComeInto(1.0f);
    EXPECT_FLOAT_EQ(station->localPosition().x, 5.0f - 90.0f);
    // The slide in ended at 1.0 s and the map stays dirty until 1.5 s, so it is still dirty now,
    // at 1.1 s, and no longer at 2.1 s.
    Seconds(1.1f);
    EXPECT_NEAR(station->localPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(map->isDirty) << "the last slide's half second after it";
    Seconds(1.0f);
    EXPECT_FALSE(map->isDirty);
    world->SetStationLeaving(1.0f);
    Seconds(0.5f);
    // Arriving stops the slide at its halfway point and puts the station back at rest. The second
    // that follows would have carried a surviving tween on to 95.
    world->SetStationArrive();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(station->localPosition().x, 5.0f) << "the leaving tween was stopped";
}

TEST_F(WorldFixture, ARestartedWaveCountsAgainAndTheFirstWavesPassengersStay) {
    // The count per wave is a float, as is the spawner's running count.
    spawner->spawnCountPerWave = 2.0f;
    world->StartSpawnPeoples(true);
    EXPECT_EQ(world->waitingPeoples.size(), 2u) << "an immediate wave spawns in the call";
    EXPECT_FLOAT_EQ(spawner->spawnedCount, 2.0f);
    // Equal limits leave no spread in the interval, so spawns fall due every 0.5 s exactly.
    spawner->minSpawnInterval = spawner->maxSpawnInterval = 0.5f;
    world->StartSpawnPeoples(false);
    // A restart resets only the wave's own count; the two passengers already waiting stay in the
    // list.
    EXPECT_FLOAT_EQ(spawner->spawnedCount, 0.0f);
    world->StartSpawnPeoples(false);  // replaces the wave just started
    // 26 steps, just past the first interval. Two waves running side by side would have added two
    // passengers by now and made four instead of three.
    Seconds(0.52f);
    EXPECT_EQ(world->waitingPeoples.size(), 3u);
    Seconds(0.5f);
    EXPECT_EQ(world->waitingPeoples.size(), 4u);
    Seconds(2.0f);
    EXPECT_EQ(world->waitingPeoples.size(), 4u) << "one wave of two, not two";
    for (auto& p : world->waitingPeoples) EXPECT_EQ(p->transform().parent(), &spawner->transform());
    // Stopping resets the wave's count as well.
    world->StopSpawnPeoples();
    EXPECT_FLOAT_EQ(spawner->spawnedCount, 0.0f);
}

TEST_F(WorldFixture, AWaveEndsWhenItsSpawnCellsRunOut) {
    // Six passengers are asked for with four cells to hold them, so the wave has to give up early.
    spawner->spawnCountPerWave = 6.0f;
    // The capture must exist before the wave starts, because an immediate wave spawns, and warns,
    // inside the call.
    engine::LogCapture log;
    world->StartSpawnPeoples(true);
    EXPECT_EQ(world->waitingPeoples.size(), 4u) << "one passenger per cell of the four";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no spawn cell left after 4 of 6 passengers"));
    std::vector<engine::Vector3> places;
    for (auto& p : world->waitingPeoples) {
        // Compares each passenger with all those before it, which covers every pair: six
        // comparisons for four passengers.
        for (const auto& q : places) EXPECT_NE(p->transform().position(), q) << "two passengers on one cell";
        places.push_back(p->transform().position());
    }
}
