#pragma once
// Level L058 ("L058", a ride home across the city with Vickey): its container, the model, the
// enumerations, the commands and events through which the level's parts talk, and the subway
// network's data types.
//
// The model (each a reactive property: a new subscriber hears the current value at once, setting
// the value a property already holds notifies nobody): CurrentStreet (where Adam is: one of the
// two streets, the station hall or the platform), CurrentRoadRegion (Curb within 1.8 units of a
// road divider, else Sidewalk), CharacterSortingOrder (Adam's and Vickey's sorting order),
// SubwayGroupsEnabled (the station art's groups), IsActorBusy (a gate walk or a train ride has
// Adam), IsRidingSubway (a ride is under way), CurrentStation (the station the hall and platform
// stand for, "2" at the start) and IsExitingToAboveStreet (the climb to the upper street).
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a second visit of the
// level starts from a fresh model instead of the one the last visit left (a ride left half done
// would hold every train in its wait; a visit that ended at station "4" would end the next one at
// the first climb).
#include <string>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L058 {

namespace Container {

enum class Street { Above = 0, Below = 1, Underground = 2, Station = 3 };
ENGINE_ENUM_NAMES(Street, "Above", "Below", "Underground", "Station")
enum class RoadRegion { Curb = 0, Sidewalk = 1 };
ENGINE_ENUM_NAMES(RoadRegion, "Curb", "Sidewalk")
enum class SubwayDir { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(SubwayDir, "Left", "Right")
enum class WaitSubwayDir { None = 0, Left = 1, Right = 2 };
ENGINE_ENUM_NAMES(WaitSubwayDir, "None", "Left", "Right")
enum class SubwayState { Preload = 0, Wait = 1, Moving = 2, Dwell = 3, Busy = 4 };
ENGINE_ENUM_NAMES(SubwayState, "Preload", "Wait", "Moving", "Dwell", "Busy")
enum class SubwayLoadState { Empty = 0, Full = 1 };
ENGINE_ENUM_NAMES(SubwayLoadState, "Empty", "Full")

}  // namespace Container

namespace Gameplay::DataModel {

// One line at a station: its colour (the line's identity there) and its neighbours on the line
// toward the left and the right (empty at the line's end).
struct ColorfulSubway {
    engine::Color Color{0, 0, 0, 0};
    std::string Left;
    std::string Right;
    float Probability = 0.0f;
};

struct StationColorfulSubways {
    std::string StationId;
    std::vector<ColorfulSubway> Subways;
};

// The subway network of the level.
struct StationMapData {
    std::vector<StationColorfulSubways> Stations;
};

}  // namespace Gameplay::DataModel

namespace Container::Model {

class UberRoadWaitModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<Street> CurrentStreet{Street::Above};
    engine::ReactiveProperty<RoadRegion> CurrentRoadRegion{RoadRegion::Curb};
    engine::ReactiveProperty<int> CharacterSortingOrder{0};
    engine::ReactiveProperty<bool> SubwayGroupsEnabled{false};
    engine::ReactiveProperty<bool> IsActorBusy{false};
    engine::ReactiveProperty<bool> IsRidingSubway{false};
    engine::ReactiveProperty<std::string> CurrentStation{std::string()};
    engine::ReactiveProperty<bool> IsExitingToAboveStreet{false};

protected:
    void OnInit() override {
        CurrentStreet.SetValue(Street::Above);
        CurrentRoadRegion.SetValue(RoadRegion::Curb);
        CharacterSortingOrder.SetValue(-1);
        SubwayGroupsEnabled.SetValue(true);
        IsActorBusy.SetValue(false);
        IsRidingSubway.SetValue(false);
        IsExitingToAboveStreet.SetValue(false);
        CurrentStation.SetValue("2");
    }
};

}  // namespace Container::Model

namespace Container {

using UberRoadWaitContainer = Common::Kit::LevelContainer<Model::UberRoadWaitModel>;
using UberRoadWaitContainerUser = Common::Kit::LevelContainerUser<UberRoadWaitContainer>;
using UberRoadWaitViewController = Common::Kit::LevelViewController<UberRoadWaitContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyIntoCarArgs : public SimpleEventArgs {
public:
    NotifyIntoCarArgs() = default;
    explicit NotifyIntoCarArgs(const engine::Vector3& at) : boardingPosition(at) {}
    engine::Vector3 boardingPosition;
};
class NotifyCarIntoEndpointArgs : public SimpleEventArgs {};
class NotifyInEndStationArgs : public SimpleEventArgs {};
class NotifyTrainMovingArgs : public SimpleEventArgs {
public:
    NotifyTrainMovingArgs() = default;
    NotifyTrainMovingArgs(bool leftward, bool moving) : isLeftward(leftward), isMoving(moving) {}
    bool isLeftward = false;
    bool isMoving = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using IntoCarCommand = Kit::RelayEventCommand<Event::NotifyIntoCarArgs>;
using CarIntoEndpointCommand = Kit::RelayEventCommand<Event::NotifyCarIntoEndpointArgs>;
using InEndStationCommand = Kit::RelayEventCommand<Event::NotifyInEndStationArgs>;
using TrainMovingCommand = Kit::RelayEventCommand<Event::NotifyTrainMovingArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L058
