// The subway-car world run as a whole: a seeded 180 s ride whose trace (announcements, doors,
// every passenger's strategy history, reservations) is written to a file and checked frame by
// frame, and a reload of the scene that leaves no handler to a passenger of the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategies.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategyAI.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/ConductorController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"
#include "support/FiftyHertz.h"

namespace test_subway_car_tests {

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using People::PeopleController;

namespace {

using testsupport::FiftyHertz;

// The handlers of the station announcements registered with the world's container.
size_t BroadcastHandlerCount() {
    auto& own = Container::SubwayCarContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyStationBroadcastArgs>());
    return own.Handlers().size();
}

// Watches the world every frame: writes the trace and collects every broken rule.
class WorldWatch {
public:
    WorldWatch() : start_(engine::Time::time()) {
        broadcast_ = SimpleEvent<Event::NotifyStationBroadcastArgs>::Create(
            [this](Sender, const Event::NotifyStationBroadcastArgs& a) {
                Line("broadcast " + std::to_string(a.StationIndex) + " " + engine::EnumNames<Container::EStationBroadcast>::Name(a.Broadcast));
                ++broadcasts;
            });
        doors_ = SimpleEvent<Event::NotifySubwayCarDoorChangeArgs>::Create(
            [this](Sender, const Event::NotifySubwayCarDoorChangeArgs& a) {
                Line(std::string("doors ") + (a.IsOpen ? "open" : "close"));
            });
        Container::SubwayCarContainer::Container()->RegisterEvent(broadcast_);
        Container::SubwayCarContainer::Container()->RegisterEvent(doors_);
        ++Live;
    }
    ~WorldWatch() {
        --Live;
        Container::SubwayCarContainer::Container()->UnRegisterEvent(broadcast_);
        Container::SubwayCarContainer::Container()->UnRegisterEvent(doors_);
    }

    void Frame() {
        auto* world = engine::FindObjectOfType<World::WorldController>();
        auto* car = engine::FindObjectOfType<Car::SubwayCarController>();
        auto* station = engine::FindObjectOfType<Map::StationMapController>();
        auto* carMap = engine::FindObjectOfType<Map::SubwayMapController>();
        if (!world || !car || !station || !carMap) return;

        // Who is gone (checked by liveness, as a later passenger may take the same address).
        for (auto it = tracked_.begin(); it != tracked_.end();) {
            if (!it->second.ref) {
                Line(it->second.id + " destroyed");
                ++destroyed;
                riders_.erase(it->first);
                lanes_.erase(it->first);
                it = tracked_.erase(it);
            } else {
                ++it;
            }
        }
        // Every passenger's strategy history.
        std::set<PeopleController*> live;
        for (PeopleController* p : engine::FindObjectsOfType<PeopleController>()) {
            live.insert(p);
            auto [it, added] = tracked_.try_emplace(p);
            if (added) {
                it->second.ref = p;
                it->second.id = "P" + std::to_string(++nextId_);
            }
            ids_[p] = it->second.id;
            const std::string name = p->strategyAI.GetCurrentStrategyName();
            // A passenger made this frame starts (and takes its first strategy) in the next.
            if (!name.empty() && it->second.strategy != name) {
                it->second.strategy = name;
                history_[it->second.id].push_back(name);
                Line(it->second.id + " " + (name.empty() ? std::string("(none)") : name));
            }
        }
        // No passenger on the platform and in the car at once.
        for (const auto& w : world->waitingPeoples) {
            for (const auto& r : car->peoples) {
                if (w && w.get() == r.get()) Fail("in both lists: " + ids_[w.get()]);
            }
        }
        // Every rider came in past the floor line.
        for (const auto& r : car->peoples) {
            PeopleController* p = r.get();
            if (!p || riders_.count(p)) continue;
            riders_.insert(p);
            ++boarded;
            const float y = p->transform().position().y;
            Line(ids_[p] + " boarded at y " + engine::Format("{0:F2}", y));
            if (y > -6.22f) Fail(ids_[p] + " boarded above the floor line at y " + std::to_string(y));
        }
        // No seat or strap is the place of two riders; each place is reserved.
        std::map<Map::MapGridLocator*, PeopleController*> places;
        for (PeopleController* p : live) {
            if (p->strategyAI.GetCurrentStrategyName() != "FindCarLocation") continue;
            Map::MapGridLocator* cell = p->lookAtGrid.get();
            if (!dynamic_cast<Map::SubwaySitGridLocator*>(cell) && !dynamic_cast<Map::SubwayHandleGridLocator*>(cell)) continue;
            if (!places.emplace(cell, p).second) Fail("cell " + cell->gameObject().name() + " reserved twice");
            if (!cell->isOccupy) Fail("place " + cell->gameObject().name() + " of " + ids_[p] + " is not reserved");
        }
        // A door lane serves one boarding passenger at a time: reserved for 0.5 s from its start.
        for (PeopleController* p : live) {
            auto* boarding = dynamic_cast<AI::GetInCarStrategy*>(p->strategyAI.CurrentStrategy());
            Map::MapGridLocator* lane = boarding ? boarding->targetDoorGrid.get() : nullptr;
            if (!lane || lanes_[p] == lane) continue;
            lanes_[p] = lane;
            const float now = engine::Time::time();
            auto last = laneTaken_.find(lane);
            if (last != laneTaken_.end() && now - last->second < 0.5f - 1e-3f) {
                Fail("lane " + lane->gameObject().name() + " reserved twice");
            }
            laneTaken_[lane] = now;
        }
        // Reservations as they change.
        Reservations("station", *station);
        Reservations("car", *carMap);

        // One announcement handler per listening strategy, and the watch's own.
        size_t listening = 0;
        for (PeopleController* p : live) {
            auto* s = dynamic_cast<AI::MethodStrategy*>(p->strategyAI.CurrentStrategy());
            if (s && s->IsSubscribed()) ++listening;
        }
        if (BroadcastHandlerCount() != listening + static_cast<size_t>(Live)) {
            Fail("handlers " + std::to_string(BroadcastHandlerCount()) + " for " + std::to_string(listening) +
                 " listening passengers");
        }
        peak = std::max(peak, live.size());
    }

    void Write(const std::filesystem::path& file) const {
        std::ofstream out(file);
        for (const auto& line : trace) out << line << "\n";
        out << "-- strategy histories\n";
        for (const auto& [id, names] : history_) {
            out << id << ":";
            for (const auto& n : names) out << " " << (n.empty() ? "(none)" : n);
            out << "\n";
        }
    }

    const std::map<std::string, std::vector<std::string>>& histories() const { return history_; }

    // Watches alive (each keeps one announcement handler).
    inline static int Live = 0;
    std::vector<std::string> trace;
    std::vector<std::string> failures;
    int broadcasts = 0;
    int boarded = 0;
    int destroyed = 0;
    size_t peak = 0;

private:
    // Seconds since the watch began.
    std::string Now() const { return engine::Format("{0:F2}", engine::Time::time() - start_); }
    void Line(const std::string& text) { trace.push_back(Now() + " " + text); }
    void Fail(const std::string& text) {
        if (failures.size() < 20) failures.push_back(Now() + " " + text);
    }
    void Reservations(const std::string& map, const Map::MapControllerBase& m) {
        auto& last = reserved_[map];
        if (last.size() != m.occupiedMap.size()) last.assign(m.occupiedMap.size(), std::vector<bool>());
        for (size_t x = 0; x < m.occupiedMap.size(); ++x) {
            if (last[x].size() != m.occupiedMap[x].size()) last[x].assign(m.occupiedMap[x].size(), false);
            for (size_t y = 0; y < m.occupiedMap[x].size(); ++y) {
                if (last[x][y] == m.occupiedMap[x][y]) continue;
                last[x][y] = m.occupiedMap[x][y];
                Line((last[x][y] ? "reserve " : "free ") + map + " " + std::to_string(x) + "_" + std::to_string(y));
            }
        }
    }

    float start_;
    SimpleEvent<Event::NotifyStationBroadcastArgs> broadcast_;
    SimpleEvent<Event::NotifySubwayCarDoorChangeArgs> doors_;
    struct Tracked {
        engine::Ref<PeopleController> ref;
        std::string id;
        std::string strategy;
    };
    int nextId_ = 0;
    std::map<PeopleController*, Tracked> tracked_;
    std::map<PeopleController*, std::string> ids_;
    std::map<std::string, std::vector<std::string>> history_;
    std::set<PeopleController*> riders_;
    std::map<PeopleController*, Map::MapGridLocator*> lanes_;
    std::map<Map::MapGridLocator*, float> laneTaken_;
    std::map<std::string, std::vector<std::vector<bool>>> reserved_;
};

struct SubwayWorld : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e{FiftyHertz()};
    void SetUp() override {
        Brinvale::Constants::SortingLayerName::ConfigureEngine();
        engine::Random::InitState(48);
    }
    void Run(WorldWatch& watch, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 50.0f); ++frame) {
            e.step(1);
            watch.Frame();
        }
    }
};

}  // namespace

TEST_F(SubwayWorld, ASeededRideOfThreeMinutesKeepsItsRules) {
    WorldWatch watch;
    engine::SceneManager::LoadSceneNow("TestSubwayCar");
    Run(watch, 180.0f);
    const auto file = std::filesystem::path(::testing::TempDir()) / "subway_world_trace.txt";
    watch.Write(file);
    for (const auto& f : watch.failures) ADD_FAILURE() << f;
    // The ride went through its stations and passengers made whole trips.
    EXPECT_EQ(watch.broadcasts, 18) << "see " << file;
    EXPECT_GT(watch.boarded, 30);
    EXPECT_GT(watch.destroyed, 20);
    int wholeTrips = 0;
    for (const auto& [id, names] : watch.histories()) {
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "WaitForSubway") << id;
        if (names == std::vector<std::string>{"WaitForSubway", "GetInCar", "FindCarLocation", "GetOffCar"}) ++wholeTrips;
    }
    EXPECT_GT(wholeTrips, 10);
    EXPECT_TRUE(std::find(watch.trace.begin(), watch.trace.end(), "0.52 broadcast 0 ReadyArrive") != watch.trace.end());
}

TEST_F(SubwayWorld, AReloadLeavesNoHandlerToAPassengerOfTheOldSceneAndReplaysTheSameRide) {
    auto first = std::make_unique<WorldWatch>();
    engine::SceneManager::LoadSceneNow("TestSubwayCar");
    Run(*first, 40.0f);  // riders placed, waiters on the platform, timers pending
    ASSERT_GT(engine::FindObjectsOfType<PeopleController>().size(), 5u);
    ASSERT_GT(BroadcastHandlerCount(), 5u);
    const std::vector<std::string> firstTrace = first->trace;
    for (const auto& f : first->failures) ADD_FAILURE() << "first: " << f;
    first.reset();

    engine::Random::InitState(48);
    engine::SceneManager::LoadSceneNow("TestSubwayCar");
    // The old passengers are gone and took their handlers along; the new ones have not started.
    EXPECT_EQ(BroadcastHandlerCount(), 0u);
    auto* model = Container::SubwayCarContainer::Container()->GetModel<Container::SubwayCarModel>();
    EXPECT_EQ(model->CurrentStationIndex.Value(), 0);
    EXPECT_EQ(model->CarState.Value(), Container::ESubwayCarState::Moving);

    WorldWatch second;
    Run(second, 40.0f);
    for (const auto& f : second.failures) ADD_FAILURE() << "second: " << f;
    // Same seed, same ride: nothing of the old scene reached into the new one.
    EXPECT_TRUE(firstTrace == second.trace) << "the replay differs: see " << second.trace.size() << " lines against "
                                            << firstTrace.size();
}

}  // namespace test_subway_car_tests
