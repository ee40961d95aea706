#pragma once
// The passengers' strategy runner and the base of their strategies.
//
// PeopleStrategyAI builds the four passenger strategies by key ("WaitForSubway", "GetInCar",
// "FindCarLocation", "GetOffCar") and runs one at a time for its passenger.
//
// MethodStrategy is what every passenger strategy shares: the world, the two floor maps and the
// car of the scene (taken from the passenger's shared references on Enter), the driven
// passenger, the station announcements while the strategy is current, and the steps the
// strategies are written in (moves, reservations, boarding and leaving, the map look-ups).
//
// Lifetimes. The announcement handler acts for the passenger: it is removed on Exit, on
// StopAndDestroyLater, when the passenger removes itself or is destroyed, and when the strategy
// dies, so the world's container never keeps a handler to a strategy or passenger that is gone.
// Move callbacks and delayed steps that act on the strategy run only while it lives; delayed
// steps that act on the world alone (freeing a door lane, removing the passenger) keep running
// after a switch, tied to the passenger's object.
#include <functional>
#include <memory>
#include <string>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAI.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {
class WorldController;
}
namespace Codes::Levels::Common::SubwayCar::ViewController::Car {
class SubwayCarController;
}
namespace Codes::Levels::Common::SubwayCar::ViewController::People {
class PeopleController;
}

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

class PeopleStrategyAiFactory : public StrategyAiFactory {
protected:
    std::unique_ptr<IStrategy> CreateStrategy(const std::string& key) override;
};

class PeopleStrategyAI : public StrategyAI {
public:
    PeopleStrategyAI() : StrategyAI(std::make_unique<PeopleStrategyAiFactory>()) {}
    void StartStrategy(const std::string& key, const StrategyArgs& args) { RunStrategy(key, 0, args); }
    void UpdateStrategy(float deltaTime) { TickStrategy(deltaTime); }
    void StopStrategy() { ClearStrategy(); }
};

class MethodStrategy : public StrategyBase, public MorvLib::MVCContainer::IViewController {
public:
    using MoveCallback = std::function<void(bool)>;

    MethodStrategy();
    ~MethodStrategy() override;

    MorvLib::MVCContainer::IFrameworkContainer* Container() final { return Container::SubwayCarContainer::Container(); }

    // Binds the world references and the passenger (args[0]), then listens to the announcements.
    void Enter(int stateValue, const StrategyArgs& args) override;
    void Exit() override;

    // Stops listening (nothing when not listening).
    void UnsubscribeStationBroadcast();
    bool IsSubscribed() const { return subscribed_; }
    People::PeopleController* Passenger() const { return peopleController.get(); }

protected:
    virtual void OnStationBroadcast(MorvLib::Module::SimpleEvent::Sender sender,
                                    const Event::NotifyStationBroadcastArgs& args) = 0;

    void SubscribeStationBroadcast();
    void ChangeStrategy(const std::string& key);
    // Throws std::out_of_range for a map type that is neither map; nothing for none.
    void OccupyMapGrid(Map::MapGridLocator* grid);
    void UnoccupyMapGrid(Map::MapGridLocator* grid);
    void UnoccupyMapGridLater(float delay, Map::MapGridLocator* grid);
    void SetMoveSpeed(float speed);
    void SetAvoidRadius(float radius);
    void AgentMoveTo(const engine::Vector3& position, float delay, MoveCallback callback);
    // The grid's world position is read when the move starts.
    void AgentMoveToGrid(Map::MapGridLocator* grid, float delay, MoveCallback callback);
    void TweenMoveTo(const engine::Vector3& position, float speed, float delay, MoveCallback callback);
    void TweenWalkOffRight(float speed, float delay, MoveCallback callback);
    void BoardSubwayCar();
    void LeaveSubwayCar();
    void UseCarSortingLayer();
    void UseStationSortingLayer();
    void StopAndDestroyLater(float delay);
    void DestroyPassenger();

    Map::SubwayDoorGridLocator* FindNearestCarCentreDoorGrid() const;
    Map::SubwayDoorGridLocator* FindNearestCarSideDoorGrid() const;
    Map::MapGridLocator* FindStationQueueGrid() const;
    Map::SubwayHandleGridLocator* FindNearestFreeHandleGrid() const;
    Map::SubwaySitGridLocator* FindNearestFreeSeatGrid() const;
    Map::SubwayEndGridLocator* PickRandomEndGrid() const;
    bool IsNearestWaiterOf(Map::MapGridLocator* grid) const;

    // The passenger's world position (zero without one).
    engine::Vector3 PeoplePosition() const;
    // Runs `step` now for a delay of 0, else once after `delay` seconds on the passenger's
    // object, and only while this strategy lives.
    void AfterDelay(float delay, std::function<void()> step);
    // A callback that reaches this strategy only while it lives.
    MoveCallback Guarded(MoveCallback callback);

    engine::Ref<World::WorldController> worldController;
    engine::Ref<Map::StationMapController> stationMapController;
    engine::Ref<Map::SubwayMapController> subwayMapController;
    engine::Ref<Car::SubwayCarController> subwayCarController;
    engine::Ref<People::PeopleController> peopleController;
    engine::Ref<engine::Transform> peopleTransform;

private:
    void SetMapGrid(Map::MapGridLocator* grid, bool occupied);

    // Expires with the strategy: delayed steps and callbacks check it.
    std::shared_ptr<char> life_;
    bool subscribed_ = false;
    MorvLib::Module::SimpleEvent::SimpleEvent<Event::NotifyStationBroadcastArgs> handler_;
    // The container the handler was registered with.
    MorvLib::MVCContainer::IFrameworkContainer* subscribedIn_ = nullptr;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
