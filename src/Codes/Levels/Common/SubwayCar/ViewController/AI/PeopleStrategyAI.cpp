/*
 * Creates strategies by key and gives them their shared base: binding to the passenger and the
 * maps, the broadcast subscription, moves, cell reservations and look-ups. Enter binds and
 * subscribes, and Exit or the destructor unsubscribes. Moves pass through AfterDelay and Guarded,
 * which hold a weak reference to life_, so a callback arriving after the strategy is destroyed
 * does nothing. Work that must outlast a strategy, such as freeing a lane or destroying the
 * passenger, captures references to those objects instead of the strategy.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategyAI.h"

#include <stdexcept>

#include "Codes/Levels/Common/SubwayCar/ViewController/AI/LocatorQueries.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/PeopleStrategies.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/SubwayCarController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using People::PeopleController;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// Each call makes a new object, so flags and retry counts start fresh after every switch. An
// unknown key gives a null pointer; the match is exact and case-sensitive.
std::unique_ptr<IStrategy> PeopleStrategyAiFactory::CreateStrategy(const std::string& key) {
    if (key == "WaitForSubway") return std::make_unique<WaitForSubwayStrategy>();
    if (key == "GetInCar") return std::make_unique<GetInCarStrategy>();
    if (key == "FindCarLocation") return std::make_unique<FindCarLocationStrategy>();
    if (key == "GetOffCar") return std::make_unique<GetOffCarStrategy>();
    return nullptr;
}

// ---- MethodStrategy ----

MethodStrategy::MethodStrategy() : life_(std::make_shared<char>(0)) {}

// The handler captures a raw this, so it must be unregistered before the object goes. After Exit
// this call returns at once.
MethodStrategy::~MethodStrategy() { UnsubscribeStationBroadcast(); }

// The first argument must hold exactly a PeopleController*, as any_cast does not convert from a
// derived pointer. Otherwise the strategy runs without a passenger, and most helpers then do
// nothing.
void MethodStrategy::Enter(int, const StrategyArgs& args) {
    worldController = PeopleController::WorldController;
    stationMapController = PeopleController::StationMapController;
    subwayMapController = PeopleController::SubwayMapController;
    subwayCarController = PeopleController::SubwayCarController;
    peopleController = nullptr;
    peopleTransform = nullptr;
    if (!args.empty()) {
        if (const auto* p = std::any_cast<PeopleController*>(&args.front()); p && *p) {
            peopleController = *p;
            peopleTransform = &(*p)->transform();
        }
    }
    // Subscribing comes last because the handler is created on behalf of the passenger bound
    // above.
    SubscribeStationBroadcast();
}

void MethodStrategy::Exit() { UnsubscribeStationBroadcast(); }

void MethodStrategy::SubscribeStationBroadcast() {
    // A second Enter without an Exit keeps the existing handler instead of registering another,
    // which would deliver each broadcast twice.
    if (subscribed_) return;
    auto act = [this](Sender sender, const Event::NotifyStationBroadcastArgs& args) {
        // A handler taken into a dispatch before it was removed does nothing.
        if (subscribed_) OnStationBroadcast(sender, args);
    };
    // Acts for the passenger: once it is destroyed the handler is dead whatever else happens.
    if (PeopleController* people = peopleController.get()) {
        handler_ = SimpleEvent<Event::NotifyStationBroadcastArgs>::Create(people, std::move(act));
    } else {
        handler_ = SimpleEvent<Event::NotifyStationBroadcastArgs>::Create(std::move(act));
    }
    ModelViewControllerExtension::RegisterEvent(*this, handler_);
    // Remembered so that the handler is later removed only from the container it was registered
    // in.
    subscribedIn_ = Container();
    subscribed_ = true;
}

void MethodStrategy::UnsubscribeStationBroadcast() {
    if (!subscribed_) return;
    // Cleared before unregistering, so that the handler's own check already fails if a dispatch is
    // under way.
    subscribed_ = false;
    // The container is made once and never cleared in a run; one cleared meanwhile (a test)
    // took the handler with it.
    if (Container::SubwayCarContainer::HasInstance() && Container() == subscribedIn_) {
        // HasInstance is asked before Container(), which would otherwise make a new container just
        // to remove a handler from it.
        ModelViewControllerExtension::UnRegisterEvent(*this, handler_);
    }
    subscribedIn_ = nullptr;
}

void MethodStrategy::ChangeStrategy(const std::string& key) {
    PeopleController* people = peopleController.get();
    if (!people) return;
    // Passes the passenger as the first argument, where the next strategy's Enter looks for it,
    // and keeps the current state value. Callers return right after this, since the switch may end
    // the strategy they run in.
    people->RunAiStrategy(key, people->GetCurrentStateValue(), {people});
}

// The cell's own mapType selects the map, so callers need not know which one a cell belongs to. A
// null cell or an unbound map is skipped without a message.
void MethodStrategy::SetMapGrid(Map::MapGridLocator* grid, bool occupied) {
    if (!grid) return;
    switch (grid->mapType) {
        case Map::EMapType::SubwayMap:
            if (subwayMapController) {
                occupied ? subwayMapController->OccupyGrid(grid->X(), grid->Y())
                         : subwayMapController->UnOccupiedGrid(grid->X(), grid->Y());
            }
            return;
        case Map::EMapType::StationMap:
            if (stationMapController) {
                occupied ? stationMapController->OccupyGrid(grid->X(), grid->Y())
                         : stationMapController->UnOccupiedGrid(grid->X(), grid->Y());
            }
            return;
    }
    // Reached only when mapType holds neither of the two values; both cases above return.
    throw std::out_of_range("Specified argument was out of the range of valid values.");
}

void MethodStrategy::OccupyMapGrid(Map::MapGridLocator* grid) { SetMapGrid(grid, true); }
void MethodStrategy::UnoccupyMapGrid(Map::MapGridLocator* grid) { SetMapGrid(grid, false); }

void MethodStrategy::UnoccupyMapGridLater(float delay, Map::MapGridLocator* grid) {
    PeopleController* people = peopleController.get();
    if (!people || !grid) return;
    // Frees the lane after a switch too: it needs the maps and the cell, not this strategy.
    engine::Ref<Map::MapGridLocator> cell(grid);
    engine::Ref<Map::StationMapController> station = stationMapController;
    engine::Ref<Map::SubwayMapController> car = subwayMapController;
    // Map and cell are looked up again when the timer fires, and a cell gone by then is skipped.
    // GetInCar relies on this: its lane is freed after 0.5 s even if it has already switched to
    // FindCarLocation.
    RxTimerExtension::AttachRxTimer(*people, delay, [cell, station, car] {
        Map::MapGridLocator* g = cell.get();
        if (!g) return;
        if (g->mapType == Map::EMapType::SubwayMap && car) car->UnOccupiedGrid(g->X(), g->Y());
        if (g->mapType == Map::EMapType::StationMap && station) station->UnOccupiedGrid(g->X(), g->Y());
    });
}

// A zero delay runs the step before this returns, even without a passenger. Any other delay needs
// a passenger to carry the timer; without one the step is dropped.
void MethodStrategy::AfterDelay(float delay, std::function<void()> step) {
    if (delay == 0.0f) {
        step();
        return;
    }
    PeopleController* people = peopleController.get();
    if (!people) return;
    std::weak_ptr<char> life = life_;
    RxTimerExtension::AttachRxTimer(*people, delay, [life, step = std::move(step)] {
        // The token expires when the strategy is destroyed, not when it exits, so a step that must
        // stop on Exit has to test IsSubscribed itself, as RetryBoard does.
        if (!life.expired()) step();
    });
}

MethodStrategy::MoveCallback MethodStrategy::Guarded(MoveCallback callback) {
    // An empty callback stays empty, so that a later test for one still works; a wrapper around it
    // would look callable and throw when called.
    if (!callback) return {};
    std::weak_ptr<char> life = life_;
    return [life, callback = std::move(callback)](bool arrived) {
        if (!life.expired()) callback(arrived);
    };
}

void MethodStrategy::SetMoveSpeed(float speed) {
    if (peopleController) peopleController->SetAgentMoveSpeed(speed);
}

void MethodStrategy::SetAvoidRadius(float radius) {
    if (peopleController) peopleController->SetAgentMoveAvoidRadius(radius);
}

void MethodStrategy::AgentMoveTo(const engine::Vector3& position, float delay, MoveCallback callback) {
    // The callback is guarded separately from the delay, since the move may end long after the
    // step has started it.
    AfterDelay(delay, [this, position, callback = Guarded(std::move(callback))] {
        if (peopleController) peopleController->AgentMoveToTarget(position, callback);
    });
}

void MethodStrategy::AgentMoveToGrid(Map::MapGridLocator* grid, float delay, MoveCallback callback) {
    // Held as a reference because the cell may disappear during the delay. Its position is read
    // when the move starts, not when it is requested.
    engine::Ref<Map::MapGridLocator> cell(grid);
    AfterDelay(delay, [this, cell, callback = Guarded(std::move(callback))] {
        PeopleController* people = peopleController.get();
        if (!people) return;
        if (!cell) {
            // Nowhere to go: the step ends at once, as a move that cannot reach its target does.
            if (callback) callback(false);
            return;
        }
        people->AgentMoveToTarget(cell->transform().position(), callback);
    });
}

// Moves in world space by tween instead of through the navigation agent.
void MethodStrategy::TweenMoveTo(const engine::Vector3& position, float speed, float delay, MoveCallback callback) {
    AfterDelay(delay, [this, position, speed, callback = Guarded(std::move(callback))] {
        if (peopleController) peopleController->TweenMoveToTarget(position, speed, callback);
    });
}

void MethodStrategy::TweenWalkOffRight(float speed, float delay, MoveCallback callback) {
    if (!peopleTransform) return;
    // The target is fixed before the delay and in the parent's space: from local x 3 the walk ends
    // at 28, at the same height.
    const engine::Vector3 target = peopleTransform->localPosition() + engine::Vector3(25.0f, 0.0f, 0.0f);
    AfterDelay(delay, [this, target, speed, callback = Guarded(std::move(callback))] {
        if (peopleController) peopleController->TweenLocalMoveToTarget(target, speed, callback);
    });
}

void MethodStrategy::BoardSubwayCar() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    // Set first, so that IsNearestWaiterOf skips this passenger from now on, whatever the waiting
    // list still holds.
    people->isInCar = true;
    UseCarSortingLayer();
    // DestroyPeople must leave the passenger itself alive, because the car takes it over on the
    // next line.
    if (worldController) worldController->DestroyPeople(people);
    if (subwayCarController) subwayCarController->AddPeople(people);
}

// Mirrors BoardSubwayCar: the world takes the passenger before the car gives it up, so it is never
// without a holder when both are bound.
void MethodStrategy::LeaveSubwayCar() {
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->isInCar = false;
    UseStationSortingLayer();
    if (worldController) worldController->AddPeople(people);
    if (subwayCarController) subwayCarController->DestroyPeople(people);
}

void MethodStrategy::UseCarSortingLayer() {
    if (peopleController) peopleController->sortingLayerName = "Middle";
}

void MethodStrategy::UseStationSortingLayer() {
    if (peopleController) peopleController->sortingLayerName = "Background";
}

// Unsubscribing first keeps a broadcast from starting another strategy during the countdown, and
// also makes IsSubscribed false for pending steps.
void MethodStrategy::StopAndDestroyLater(float delay) {
    UnsubscribeStationBroadcast();
    PeopleController* people = peopleController.get();
    if (!people) return;
    people->AgentMoveStop();
    // Tied to the passenger, not to this strategy.
    engine::Ref<PeopleController> target(people);
    RxTimerExtension::AttachRxTimer(*people, delay, [target] {
        // The passenger may have been destroyed by other means before the delay ends, hence the
        // test.
        if (target) target->DestroySelf();
    });
}

void MethodStrategy::DestroyPassenger() {
    if (peopleController) peopleController->DestroySelf();
}

engine::Vector3 MethodStrategy::PeoplePosition() const {
    // Without a passenger the zero vector is returned, so a look-up would measure from the world
    // origin.
    return peopleTransform ? peopleTransform->position() : engine::Vector3{};
}

Map::SubwayDoorGridLocator* MethodStrategy::FindNearestCarCentreDoorGrid() const {
    // The AI:: prefix is needed here and in the wrappers below: the member of the same name hides
    // the free function. An unbound map gives null, which callers treat as no cell found.
    return subwayMapController ? AI::FindNearestCarCentreDoorGrid(*subwayMapController, PeoplePosition()) : nullptr;
}

Map::SubwayDoorGridLocator* MethodStrategy::FindNearestCarSideDoorGrid() const {
    return subwayMapController ? AI::FindNearestCarSideDoorGrid(*subwayMapController, PeoplePosition()) : nullptr;
}

Map::MapGridLocator* MethodStrategy::FindStationQueueGrid() const {
    return stationMapController ? AI::FindStationQueueGrid(*stationMapController, PeoplePosition()) : nullptr;
}

Map::SubwayHandleGridLocator* MethodStrategy::FindNearestFreeHandleGrid() const {
    return subwayMapController ? AI::FindNearestFreeHandleGrid(*subwayMapController, PeoplePosition()) : nullptr;
}

Map::SubwaySitGridLocator* MethodStrategy::FindNearestFreeSeatGrid() const {
    return subwayMapController ? AI::FindNearestFreeSeatGrid(*subwayMapController, PeoplePosition()) : nullptr;
}

Map::SubwayEndGridLocator* MethodStrategy::PickRandomEndGrid() const {
    return subwayMapController ? AI::PickRandomEndGrid(*subwayMapController) : nullptr;
}

// Tells whether no other waiter heading for the same cell is strictly nearer to it. At distance
// 1.2, another at 0.9 makes this false, while one at 1.2 leaves it true for both. Without a cell
// or a world there is nobody to compare with, and the answer is true.
bool MethodStrategy::IsNearestWaiterOf(Map::MapGridLocator* grid) const {
    if (!grid || !worldController) return true;
    const engine::Vector3 cell = grid->transform().position();
    const float mine = engine::Vector3::Distance(PeoplePosition(), cell);
    for (const auto& ref : worldController->waitingPeoples) {
        PeopleController* other = ref.get();
        // Skips riders already aboard and waiters of other queue cells. The passenger's own entry
        // does no harm, as its distance is not less than itself.
        if (!other || other->isInCar || other->lookAtGrid.get() != grid) continue;
        if (engine::Vector3::Distance(other->transform().position(), cell) < mine) return false;
    }
    return true;
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
