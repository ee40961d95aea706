// Passengers in the subway-car world scene with the conductor taken out, so the tests announce
// the stations themselves: the held strap and the facing, the seat taken when no strap is
// free, a rider passed by its stop, removal by DestroySelf and by plain destruction, the sways
// and the draw order from height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Fight/Actor/ActorStateDisplay.h"
#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAiDisplay.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategies.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/ConductorController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using namespace Codes::Levels::Common::SubwayCar::ViewController;
namespace Fight = Codes::Levels::Common::Fight;
using Container::EStationBroadcast;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using People::EPeopleState;
using People::PeopleController;

namespace {

using testsupport::FiftyHertz;

// The tests compare this count before and after an action instead of expecting a fixed number, so
// other listeners in the scene do not matter. Take the first count after spawning, so that the
// passengers' own handlers are in it.
size_t BroadcastHandlerCount() {
    return Container::SubwayCarContainer::Container()
        ->RegisterEvent(SimpleEvent<Event::NotifyStationBroadcastArgs>())
        .Handlers()
        .size();
}

// Exposes the waiting-order rule of the strategies' base.
class Probe : public AI::MethodStrategy {
public:
    using MethodStrategy::IsNearestWaiterOf;
    using MethodStrategy::OccupyMapGrid;
    // Both overrides are empty so that a probe does nothing by itself on time or on a station
    // call; a test sees just the inherited rules it calls directly.
    void Tick(float) override {}

protected:
    void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender, const Event::NotifyStationBroadcastArgs&) override {}
};

// SetUp loads the scene and removes its conductor; a test then puts passengers in with Spawn
// (platform) or Rider (car), drives them with Announce and lets time pass with Seconds or the
// engine's own stepping.
struct Passengers : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    // Seconds and the step limits in the tests count on 50 steps a second; another rate would
    // shift every timed expectation below.
    engine::HeadlessEngine e{FiftyHertz()};
    World::WorldController* world = nullptr;
    Car::SubwayCarController* car = nullptr;
    Map::SubwayMapController* carMap = nullptr;

    void SetUp() override {
        Brinvale::Constants::SortingLayerName::ConfigureEngine();
        // A fixed seed makes random choices, such as the toss for getting off, come out alike on
        // each run.
        engine::Random::InitState(11);
        engine::SceneManager::LoadSceneNow("TestSubwayCar");
        // No schedule and no first wave: the tests announce the stations.
        auto* conductor = engine::FindObjectOfType<World::ConductorController>();
        conductor->SetEnabled(false);  // never starts
        engine::Destroy(conductor->gameObject());
        // One step lets the conductor's removal take effect before the lookups and before a test
        // announces anything.
        e.step(1);
        world = engine::FindObjectOfType<World::WorldController>();
        car = engine::FindObjectOfType<Car::SubwayCarController>();
        carMap = engine::FindObjectOfType<Map::SubwayMapController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these three
        // pointers without checking them again.
        ASSERT_TRUE(world && car && carMap);
    }

    // A passenger on the platform at `position`, started.
    PeopleController& Spawn(engine::Vector3 position) {
        const auto& templates = world->peopleSpawnController->peoplePrefabList;
        engine::GameObject& go = engine::Instantiate(*templates.front(), position, engine::Quaternion::identity(),
                                                     &world->peopleSpawnController->transform());
        auto* people = go.GetComponent<PeopleController>();
        // The passenger is made by hand, so it has to be listed by hand too; the tests on waiting,
        // boarding and removal read this list.
        world->waitingPeoples.emplace_back(people);
        // The passenger starts in this step: its strategy and its queue cell are there to be
        // checked as soon as Spawn returns.
        e.step(1);
        return *people;
    }
    // A rider already in the car at `position`, looking for a place.
    PeopleController& Rider(engine::Vector3 position) {
        PeopleController& p = Spawn(position);
        p.isInCar = true;
        // Here this call serves to take the passenger off the platform's list; the object itself
        // lives on and goes into the car's list next, so it is never in both.
        world->DestroyPeople(&p);
        car->AddPeople(&p);
        p.InitializeNavAgent(Map::EMapType::SubwayMap);
        // Runs last, once the passenger is listed in the car and its agent is on the car's map.
        // The strategy chooses its target within this call, so a test can check the choice without
        // stepping.
        p.RunAiStrategy("FindCarLocation", p.GetCurrentStateValue(), {&p});
        return p;
    }
    void Announce(int station, EStationBroadcast b) {
        // The temporary command lives until the end of this statement, so it outlasts the
        // SendCommand call. Listeners react within the call, and the tests check strategies right
        // after it.
        Container::SubwayCarContainer::Container()->SendCommand(*std::make_unique<Command::StationBroadcastCommand>(station, b));
    }
    // Adding a half before the cut to an integer rounds to the nearest step, so a product just
    // under a whole number loses none: 0.3 s gives 15 steps, 1.2 s gives 60.
    void Seconds(float s) { e.step(static_cast<int>(s * 50.0f + 0.5f)); }
    // True for a seat or a strap; a rider heading for the car's end has neither and does not count
    // as placed.
    bool Placed(const PeopleController& p) const { return p.isSit || p.isHandled; }
};

}  // namespace

TEST_F(Passengers, AStrapRiderHoldsItsStrapWithItsHandAndFreesItWhenGettingOff) {
    // With each seat marked as taken, a strap is the only place left to find.
    for (auto& seat : carMap->subwaySitGrids) carMap->OccupyGrid(seat->X(), seat->Y());
    PeopleController& p = Rider({-6.0f, -7.0f, 0.0f});
    ASSERT_TRUE(e.stepUntil([&] { return p.isHandled; }, 500));
    // The strap's cell on the map and the strap in the car are separate objects, joined by the
    // cell's handleIndex. Both carry their own isOccupy, and both must be freed later.
    auto* cell = dynamic_cast<Map::SubwayHandleGridLocator*>(p.lookAtGrid.get());
    ASSERT_NE(cell, nullptr);
    Car::StandHandleController* strap = car->standHandles[static_cast<size_t>(cell->handleIndex)].get();
    EXPECT_EQ(p.GetCurrentState(), EPeopleState::TakeCar);
    EXPECT_TRUE(strap->isOccupy);
    EXPECT_EQ(p.RidingState()->heldHandle.get(), strap);
    EXPECT_EQ(p.faceDirection, People::SpineDirection::Left) << "the riding state's turn is stored";
    // The hand is checked after two more frames, as it is moved to the strap's handle point by the
    // running frames.
    e.step(2);
    EXPECT_TRUE(p.rightHandIK->gameObject().activeSelf());
    EXPECT_LT(engine::Vector3::Distance(p.rightHandIK->position(), strap->GetHandlePoint()->position()), 1e-3f);

    // Gets off at the next station: the strap and its cell are free once the rider walks.
    p.RunAiStrategy("GetOffCar", p.GetCurrentStateValue(), {&p});
    // No step lies between the strategy call and these checks: the change to Move and the release
    // of strap, cell and hand must all happen inside that call.
    EXPECT_EQ(p.GetCurrentState(), EPeopleState::Move);
    EXPECT_FALSE(strap->isOccupy);
    EXPECT_FALSE(cell->isOccupy);
    EXPECT_EQ(p.RidingState()->heldHandle.get(), nullptr);
    EXPECT_FALSE(p.rightHandIK->gameObject().activeSelf());
}

TEST_F(Passengers, ARiderTakesAFreeSeatWhenNoStrapIsFree) {
    // The reverse of the strap test: all straps are taken, so seats are the first choice left.
    for (auto& strap : carMap->subwayHandleGrids) carMap->OccupyGrid(strap->X(), strap->Y());
    std::vector<PeopleController*> riders;
    // Six riders start at x -10, -7, -4, -1, 2 and 5. Their number matters, because they must fill
    // the seats for the seventh rider to find none.
    for (int i = 0; i < 6; ++i) riders.push_back(&Rider({-10.0f + 3.0f * i, -7.0f, 0.0f}));
    for (PeopleController* p : riders) {
        auto* strategy = dynamic_cast<AI::FindCarLocationStrategy*>(p->strategyAI.CurrentStrategy());
        ASSERT_NE(strategy, nullptr);
        EXPECT_FALSE(strategy->isGoingToEnd) << "a free seat is taken rather than the car end";
        EXPECT_NE(dynamic_cast<Map::SubwaySitGridLocator*>(p->lookAtGrid.get()), nullptr);
    }
    // The seats are full now: the next rider has nowhere to go but an end, where it vanishes.
    PeopleController& last = Rider({0.0f, -7.0f, 0.0f});
    auto* strategy = dynamic_cast<AI::FindCarLocationStrategy*>(last.strategyAI.CurrentStrategy());
    EXPECT_TRUE(strategy->isGoingToEnd);
    // The Ref turns empty once the passenger is destroyed, so the wait can poll it without
    // touching a dead object. The limit is 1000 steps, or 20 seconds.
    engine::Ref<PeopleController> gone(&last);
    ASSERT_TRUE(e.stepUntil([&] { return !gone; }, 50 * 20));
    EXPECT_EQ(car->peoples.size(), 6u) << "it left the car's list";
}

TEST_F(Passengers, ARiderPassedByItsStopLooksForAPlaceAgain) {
    PeopleController& p = Rider({-6.0f, -7.0f, 0.0f});
    ASSERT_TRUE(e.stepUntil([&] { return Placed(p); }, 500));
    // The coin toss at each approach: announce until it decides to get off.
    for (int i = 0; i < 20 && p.strategyAI.GetCurrentStrategyName() != "GetOffCar"; ++i) {
        // Each announcement is a new chance to decide; the loop ends at the first change to
        // GetOffCar, and the assertion after it catches 20 tries without one.
        Announce(1, EStationBroadcast::ReadyArrive);
        e.step(1);
    }
    ASSERT_EQ(p.strategyAI.GetCurrentStrategyName(), "GetOffCar");
    // The seat or strap is given up on the decision to get off, before any door opens, so the
    // rider has to find a place anew afterwards.
    EXPECT_FALSE(Placed(p));
    Seconds(2.0f);
    Announce(1, EStationBroadcast::Leaving);  // the doors never opened for it
    EXPECT_EQ(p.strategyAI.GetCurrentStrategyName(), "FindCarLocation");
    ASSERT_TRUE(e.stepUntil([&] { return Placed(p); }, 500));
    EXPECT_TRUE(p.lookAtGrid->isOccupy);
    EXPECT_TRUE(p.isInCar);
}

TEST_F(Passengers, AWaiterLeftBehindWalksAwayAndIsRemoved) {
    PeopleController& p = Spawn({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(p.strategyAI.GetCurrentStrategyName(), "WaitForSubway");
    ASSERT_NE(p.lookAtGrid.get(), nullptr) << "its queue cell";
    const size_t before = BroadcastHandlerCount();
    // Leaving comes with no Arrive before it, so the passenger never had a chance to board.
    Announce(0, EStationBroadcast::Leaving);
    EXPECT_TRUE(p.isLeavingStation);
    engine::Ref<PeopleController> alive(&p);
    Seconds(10.0f);
    EXPECT_TRUE(alive) << "walks on while leaving";
    // The handler goes well before the object does, so later announcements cannot call the
    // passenger back while it walks off.
    EXPECT_EQ(BroadcastHandlerCount(), before - 1) << "stopped listening when it turned away";
    // Together with the ten seconds before, 22 seconds have passed: removal must fall between the
    // two checks.
    Seconds(12.0f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(world->waitingPeoples.empty());
}

TEST_F(Passengers, APassengerRemovedByAnyMeansLeavesNoHandlerAndNoListEntry) {
    PeopleController& a = Spawn({0.0f, -1.0f, 0.0f});
    PeopleController& b = Spawn({3.0f, -1.0f, 0.0f});
    const size_t before = BroadcastHandlerCount();
    ASSERT_GE(before, 2u);
    // In both lists at once (a scene fault): DestroySelf takes it out of both.
    car->AddPeople(&a);
    // The counts are checked without a step, so DestroySelf must drop the handler and both list
    // entries at once, not when the object is finally destroyed.
    a.DestroySelf();
    EXPECT_EQ(BroadcastHandlerCount(), before - 1);
    EXPECT_EQ(world->waitingPeoples.size(), 1u);
    EXPECT_TRUE(car->peoples.empty());
    // Destroyed without DestroySelf (a level unloading, say).
    engine::Destroy(b.gameObject());
    // Plain destruction is checked a step later, unlike DestroySelf above; the clean-up must then
    // come from the object's own end.
    e.step(1);
    EXPECT_EQ(BroadcastHandlerCount(), before - 2);
    EXPECT_TRUE(world->waitingPeoples.empty());
    Announce(0, EStationBroadcast::Arrive);  // reaches nobody
    e.step(1);
}

TEST_F(Passengers, SeatedAndStandingRidersSwayByTheirOwnAngles) {
    PeopleController& sitting = Spawn({-6.0f, -8.0f, 0.0f});
    PeopleController& standing = Spawn({6.0f, -8.0f, 0.0f});
    // Set by hand to pick the seated angle; neither passenger needs to be in the car, since the
    // sway is called directly.
    sitting.isSit = true;
    sitting.SubwayStoppingRotate(2.0f);  // to the angle in exactly t / 2, then 0.5 s held
    standing.SubwayStoppingRotate(2.0f);
    // For a time of 2 s the angle is reached at 1.0 s and held until 1.5 s, so 1.2 s falls inside
    // the hold.
    Seconds(1.2f);
    auto z = [](const PeopleController& p) {
        // Euler angles are read back from 0 to 360, while the expected ones are signed: 358
        // becomes -2.
        float a = p.renderer->transform().localEulerAngles().z;
        return a > 180.0f ? a - 360.0f : a;
    };
    EXPECT_NEAR(z(sitting), sitting.inCarSitStoppingRotate, 1e-3f);
    EXPECT_NEAR(z(standing), standing.inCarStandStoppingRotate, 1e-3f);
    Seconds(4.0f);
    EXPECT_NEAR(z(sitting), 0.0f, 1e-2f);
}

TEST_F(Passengers, TheDrawOrderFollowsTheHeightWhileStandingAndWalking) {
    PeopleController& p = Spawn({0.0f, -1.0f, 0.0f});
    struct Case {
        float above;
        int standing;
        int walking;
    };
    // The halves show that ties go to the even number: 2.5 above gives -2, 3.5 gives -4. Below the
    // starting height the two states part: -3 gives 3 when standing but -3 when walking.
    for (const Case& c : {Case{2.5f, -2, -2}, Case{-3.0f, 3, -3}, Case{3.5f, -4, -4}}) {
        SCOPED_TRACE(c.above);
        p.transform().SetPosition({0.0f, p.startSortingYPosition + c.above, 0.0f});
        p.SwitchState(EPeopleState::Idle);
        p.SwitchState(EPeopleState::Move);  // Idle was current: entered anew
        // Leaving for Move and coming back makes Idle compute its order at the new height;
        // switching to the state already current would not.
        p.SwitchState(EPeopleState::Idle);
        EXPECT_EQ(p.orderInLayer, c.standing);
        p.SwitchState(EPeopleState::Move);
        e.step(1);
        EXPECT_EQ(p.orderInLayer, c.walking);
        EXPECT_EQ(p.sortingGroup->sortingOrder(), c.standing) << "the sorting group follows a frame later";
        e.step(1);
        EXPECT_EQ(p.sortingGroup->sortingOrder(), c.walking);
        p.SwitchState(EPeopleState::Idle);
    }
}

TEST_F(Passengers, OfTwoWaitersAtOneQueueCellTheNearerBoardsFirstAndTheOtherOnARetry) {
    // Both queue at the cell above the left lane of the left door (x -7, y -4).
    PeopleController& near = Spawn({-7.0f, -3.0f, 0.0f});
    // About 3.04 units from the queue cell at (-7, -4), against 1 unit for the other, so the order
    // of boarding is clear.
    PeopleController& far = Spawn({-7.5f, -1.0f, 0.0f});
    ASSERT_EQ(near.lookAtGrid.get(), far.lookAtGrid.get());
    Announce(0, EStationBroadcast::Arrive);
    auto boarding = [](const PeopleController& p) {
        auto* s = dynamic_cast<AI::GetInCarStrategy*>(p.strategyAI.CurrentStrategy());
        // Having the boarding strategy is not enough: a passenger refused the lane may already be
        // in it, but without a reserved door cell.
        return s && s->targetDoorGrid;
    };
    EXPECT_TRUE(boarding(near));
    EXPECT_FALSE(boarding(far));
    Seconds(0.3f);
    EXPECT_FALSE(boarding(far)) << "the lane is still reserved";
    // Refused at 15 steps and boarding by 30, so the retry falls between 0.3 and 0.6 seconds after
    // the arrival.
    Seconds(0.3f);
    EXPECT_TRUE(boarding(far)) << "boarded on its first retry";
    ASSERT_TRUE(e.stepUntil([&] { return near.isInCar && far.isInCar; }, 200));
    EXPECT_EQ(car->peoples.size(), 2u);
    EXPECT_TRUE(world->waitingPeoples.empty());
    // Being in the car's list goes with standing at or below the floor line, y -6.22.
    for (auto& r : car->peoples) EXPECT_LE(r->transform().position().y, -6.22f);
}

TEST_F(Passengers, ABoardingPassengerStoppedAboveTheFloorLineIsNoRider) {
    // The lanes of the left door moved up two units: the boarding tween ends at y -4.5.
    for (auto& lane : carMap->subwayDoorGrids) {
        // Negative x picks the left door's lanes. Two units up turns an end at y -6.5 into -4.5,
        // which is above the floor line at -6.22.
        if (lane->transform().position().x < 0.0f) lane->transform().Translate({0.0f, 2.0f, 0.0f});
    }
    PeopleController& p = Spawn({-7.0f, -2.0f, 0.0f});
    Announce(0, EStationBroadcast::Arrive);
    Seconds(2.0f);
    // The tween is over, yet the passenger stays in the boarding strategy and joins no list, since
    // its height decides whether it counts as a rider.
    EXPECT_EQ(p.strategyAI.GetCurrentStrategyName(), "GetInCar");
    EXPECT_FALSE(p.isInCar);
    EXPECT_TRUE(car->peoples.empty());
    EXPECT_NEAR(p.transform().position().y, -4.5f, 1e-3f);
}

TEST_F(Passengers, AWaiterCountsAsNearestUnlessAnotherIsStrictlyNearer) {
    PeopleController& a = Spawn({-7.5f, -2.0f, 0.0f});
    PeopleController& b = Spawn({-6.5f, -2.0f, 0.0f});  // as far from the queue cell at (-7, -4)
    ASSERT_EQ(a.lookAtGrid.get(), b.lookAtGrid.get());
    Map::MapGridLocator* queue = a.lookAtGrid.get();
    // One probe per passenger: Enter ties each to its owner, and the rule then compares that owner
    // with the other waiters.
    Probe probeA, probeB;
    probeA.Enter(0, {&a});
    probeB.Enter(0, {&b});
    // Both stand about 2.06 units from the cell. A tie counts as nearest for both, so equal
    // waiters cannot block each other forever.
    EXPECT_TRUE(probeA.IsNearestWaiterOf(queue));
    EXPECT_TRUE(probeB.IsNearestWaiterOf(queue));
    PeopleController& c = Spawn({-7.0f, -3.0f, 0.0f});
    ASSERT_EQ(c.lookAtGrid.get(), queue);
    // The newcomer is 1 unit away and heads for the same cell, so it is strictly nearer. The next
    // lines take away one of its conditions at a time, and each alone is enough to drop it from
    // the comparison.
    EXPECT_FALSE(probeA.IsNearestWaiterOf(queue));
    c.isInCar = true;  // riders do not queue
    EXPECT_TRUE(probeA.IsNearestWaiterOf(queue));
    c.isInCar = false;
    c.lookAtGrid = nullptr;  // nor do those heading elsewhere
    EXPECT_TRUE(probeA.IsNearestWaiterOf(queue));
    probeA.Exit();
    probeB.Exit();
}

TEST_F(Passengers, APassengerStartsIdleOnThePlatformWithItsDebugDisplaysSwitchedOff) {
    PeopleController& p = Spawn({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(p.GetCurrentState(), EPeopleState::Idle);
    EXPECT_EQ(p.navAgent->map(), engine::FindObjectOfType<Map::StationMapController>()->navMap.get());
    // The agent already has the station's map but stays switched off while the passenger stands
    // idle.
    EXPECT_FALSE(p.navAgent->enabled());
    engine::Transform* state = p.transform().Find("_[StateDebugObject]");
    engine::Transform* ai = p.transform().Find("_[AiDebugObject]");
    ASSERT_TRUE(state && ai);
    ASSERT_NE(state->gameObject().GetComponent<Fight::Actor::ActorStateDisplay>(), nullptr);
    EXPECT_FALSE(state->gameObject().GetComponent<Fight::Actor::ActorStateDisplay>()->enabled());
    ASSERT_NE(ai->gameObject().GetComponent<AI::StrategyAiDisplay>(), nullptr);
    EXPECT_FALSE(ai->gameObject().GetComponent<AI::StrategyAiDisplay>()->enabled());
    EXPECT_EQ(p.sortingGroup->sortingLayerName(), "Background");
    // A value outside the known map types must throw rather than fall back to some map, and the
    // failed call must leave the agent switched off.
    EXPECT_THROW(p.InitializeNavAgent(static_cast<Map::EMapType>(5)), std::out_of_range);
    EXPECT_FALSE(p.navAgent->enabled());
    Probe probe;
    probe.Enter(0, {&p});
    auto& odd = engine::GameObject::Create("0_0").AddComponent<Map::MapGridLocator>();
    odd.mapType = static_cast<Map::EMapType>(3);
    // The map to mark is chosen by the cell's own mapType, so an unknown type throws here as well.
    EXPECT_THROW(probe.OccupyMapGrid(&odd), std::out_of_range);
    probe.OccupyMapGrid(nullptr);  // nothing for none
    probe.Exit();
}

TEST_F(Passengers, AStrapRiderWithoutItsStrapTakesNoneAndShowsNoHand) {
    for (auto& seat : carMap->subwaySitGrids) carMap->OccupyGrid(seat->X(), seat->Y());
    // The entries become null but the list keeps its length, so a cell's handleIndex still points
    // inside it and finds no strap there.
    for (auto& strap : car->standHandles) strap = nullptr;  // the car's list has no entries left
    PeopleController& p = Rider({-6.0f, -7.0f, 0.0f});
    // The rider still counts as placed, as it reached the strap's cell; only the held strap and
    // the hand depend on the strap object.
    ASSERT_TRUE(e.stepUntil([&] { return p.isHandled; }, 500));
    EXPECT_EQ(p.GetCurrentState(), EPeopleState::TakeCar);
    EXPECT_EQ(p.RidingState()->heldHandle.get(), nullptr);
    EXPECT_FALSE(p.rightHandIK->gameObject().activeSelf());
}
