#pragma once
// Level L044 ("L044", the subway ride): its model, enumerations, events and commands, the
// container and the base of its view controllers.
//
// The model holds where Adam is and what he does (AdamState, AdamStandingPlace, ActiveCar), the
// ride's state (SubwayState, switched by the stops) and the coins Adam holds (NumCoins). Every
// property notifies only changed values; a new subscriber hears the current value at once.
// The container is cleared with the level's flow, so a replay starts from a fresh model.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L044::Container {

enum class EAdamState { Roaming = 0, Sitting = 1, SweptAway = 2 };
enum class EAdamStandingPlace { None = 0, Left = 1, Center = 2, Right = 3 };
enum class EActiveCar { None = 0, First = 1, Second = 2, Third = 3 };
enum class ESubwayState { None = 0, Start = 1, Stop = 2, OpenDoors = 3, CloseDoors = 4 };
enum class EDir { Left = 0, Right = 1 };
enum class EFigureType { Normal = 0, Strange = 1 };
ENGINE_ENUM_NAMES(EAdamState, "Roaming", "Sitting", "SweptAway")
ENGINE_ENUM_NAMES(EAdamStandingPlace, "None", "Left", "Center", "Right")
ENGINE_ENUM_NAMES(EActiveCar, "None", "First", "Second", "Third")
ENGINE_ENUM_NAMES(ESubwayState, "None", "Start", "Stop", "OpenDoors", "CloseDoors")

class WaitInSubwayModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Roaming};
    engine::ReactiveProperty<EAdamStandingPlace> AdamStandingPlace{EAdamStandingPlace::Center};
    engine::ReactiveProperty<EActiveCar> ActiveCar{EActiveCar::None};
    engine::ReactiveProperty<ESubwayState> SubwayState{ESubwayState::None};
    engine::ReactiveProperty<int> NumCoins{0};

protected:
    void OnInit() override {}
};

using WaitInSubwayContainer = Common::Kit::LevelContainer<WaitInSubwayModel>;
using WaitInSubwayContainerUser = Common::Kit::LevelContainerUser<WaitInSubwayContainer>;
// The base of the level's view controllers.
using WaitInSubwayViewController = Common::Kit::LevelViewController<WaitInSubwayContainer>;
// The base of the level's interactables.
using WaitInSubwayInteractable = Common::Kit::LevelInteractable<WaitInSubwayContainer>;

}  // namespace Codes::Levels::L044::Container

namespace Codes::Levels::L044::Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// The push of the train in one physics step.
class NotifyAddSubwayForceArgs : public SimpleEventArgs {
public:
    NotifyAddSubwayForceArgs() = default;
    explicit NotifyAddSubwayForceArgs(engine::Vector2 f) : force(f) {}
    engine::Vector2 force;
};
// The passengers who have left the car are moved under this object.
class NotifyRemoveFiguresArgs : public SimpleEventArgs {
public:
    NotifyRemoveFiguresArgs() = default;
    explicit NotifyRemoveFiguresArgs(engine::Transform* t) : figureDisposalContainer(t) {}
    engine::Ref<engine::Transform> figureDisposalContainer;
};
// Adam has no coins for the busker.
class NotifyShrugArgs : public SimpleEventArgs {};

}  // namespace Codes::Levels::L044::Container::Event

namespace Codes::Levels::L044::Container::Command {

namespace Kit = Common::Kit;

using SwitchAdamStateCommand = Kit::SetModelCommand<&WaitInSubwayModel::AdamState>;
using SwitchAdamStandingPlaceCommand = Kit::SetModelCommand<&WaitInSubwayModel::AdamStandingPlace>;
using SwitchActiveCarCommand = Kit::SetModelCommand<&WaitInSubwayModel::ActiveCar>;
using SwitchSubwayStateCommand = Kit::SetModelCommand<&WaitInSubwayModel::SubwayState>;
// Sets (does not add) the coins Adam holds.
using SwitchNumCoinsCommand = Kit::SetModelCommand<&WaitInSubwayModel::NumCoins>;
using AddSubwayForceCommand = Kit::RelayEventCommand<Event::NotifyAddSubwayForceArgs>;
using RemoveFiguresCommand = Kit::RelayEventCommand<Event::NotifyRemoveFiguresArgs>;
using ShrugCommand = Kit::RelayEventCommand<Event::NotifyShrugArgs>;

}  // namespace Codes::Levels::L044::Container::Command
