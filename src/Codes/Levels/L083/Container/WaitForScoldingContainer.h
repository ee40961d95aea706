#pragma once
// Level L083 ("L083", a scolding): small Adam waits in a room to be scolded by Vickey. The
// container, its model, the enumerations, the commands and the events through which the room,
// Vickey, the cutscenes and the head space talk to each other.
//
// The model: adamState (Crawling), vickeyState (WatchingAdam), adamMoving (false) and
// numPanelsMoving (0), each written by its one command only. The container is cleared with the
// level's flow, so a second visit starts from these values (not with Adam still moving or a
// head-space piece still counted as flying from the visit before).
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L083 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;

// The level's main switch: the room, the stun by a falling item, the head space, the escape.
enum class EAdamState { Crawling = 0, Stunned = 1, InHeadSpace = 2, Escaping = 3 };
ENGINE_ENUM_NAMES(EAdamState, "Crawling", "Stunned", "InHeadSpace", "Escaping")
enum class EVickeyState { WatchingAdam = 0, WatchingJulia = 1 };
ENGINE_ENUM_NAMES(EVickeyState, "WatchingAdam", "WatchingJulia")
// The head space's little Adam figures and what they hold.
enum class ELittleAdamType { Angel = 0, Devil = 1 };
ENGINE_ENUM_NAMES(ELittleAdamType, "Angel", "Devil")
enum class ELittleAdamHeldItemType { Mirror = 0, Trident = 1 };
ENGINE_ENUM_NAMES(ELittleAdamHeldItemType, "Mirror", "Trident")

// The state checked before a handler's switch: a value outside the enum throws std::out_of_range
// naming "adamState".
inline EAdamState CheckedAdamState(EAdamState state) { return Common::Utils::CheckedEnum(state, 4, "adamState"); }

// How the level's components unlock: the line "Achievement: <key> is unlocked!" is asked for
// first, on every call (also for a sticker held already), then the unlock.
inline constexpr Kit::UnlockRule kLogThenUnlock{.logFirst = true};

namespace Container::Model {

class WaitForScoldingModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::Crawling};
    engine::ReactiveProperty<EVickeyState> vickeyState{EVickeyState::WatchingAdam};
    engine::ReactiveProperty<bool> adamMoving{false};
    engine::ReactiveProperty<int> numPanelsMoving{0};

protected:
    void OnInit() override {
        adamState.SetValue(EAdamState::Crawling);
        vickeyState.SetValue(EVickeyState::WatchingAdam);
        adamMoving.SetValue(false);
        numPanelsMoving.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForScoldingContainer = Kit::LevelContainer<Model::WaitForScoldingModel>;
// What the flow, the main actor and the animator behaviours share: the container and its model.
using WaitForScoldingContainerUser = Kit::LevelContainerUser<WaitForScoldingContainer>;
// The base of the level's scene components.
using WaitForScoldingViewController = Kit::LevelViewController<WaitForScoldingContainer>;
// The base of the level's touchable objects (none of the room's derives from it yet).
using WaitForScoldingInteractable = Kit::LevelInteractable<WaitForScoldingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifySummonAdamArgs : public SimpleEventArgs {
public:
    NotifySummonAdamArgs() = default;
    explicit NotifySummonAdamArgs(bool instant) : instant(instant) {}
    bool instant = false;
};
class NotifyShakeCamArgs : public SimpleEventArgs {
public:
    NotifyShakeCamArgs() = default;
    explicit NotifyShakeCamArgs(float strength) : strength(strength) {}
    float strength = 0.0f;
};
class NotifyMoveHeadSpaceCursorArgs : public SimpleEventArgs {
public:
    NotifyMoveHeadSpaceCursorArgs() = default;
    explicit NotifyMoveHeadSpaceCursorArgs(engine::Vector2 input) : input(input) {}
    engine::Vector2 input{0, 0};
};
class NotifyClickHeadSpaceCursorArgs : public SimpleEventArgs {};
class NotifyIncreaseVickeyAngerArgs : public SimpleEventArgs {};
class NotifyFinishSummonMovementArgs : public SimpleEventArgs {};
class NotifyTryEndLevelArgs : public SimpleEventArgs {};
class NotifyIntroSplitArgs : public SimpleEventArgs {};
class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {};
class NotifyResyncPathsArgs : public SimpleEventArgs {};
class NotifyDropItemArgs : public SimpleEventArgs {};
class NotifyFinishHeadSpaceIntroArgs : public SimpleEventArgs {};
class NotifyDisruptHeadArgs : public SimpleEventArgs {};
class NotifyLoadNextHeadSpaceLevelArgs : public SimpleEventArgs {};
class NotifyFinishHeadSpaceGameArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using Model::WaitForScoldingModel;

// Logs "Adam state became: <name>" (also when Adam is in that state already), then sets adamState.
class SwitchAdamStateCommand : public Mvc::AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState state) : state(state) {}
    EAdamState state;

protected:
    void OnExecute() override {
        MorvLib::Core::Logger::D::Info("Adam state became: " + engine::Format("{0}", state));
        if (auto* model = Kit::ModelOf<WaitForScoldingModel>(*this)) model->adamState.SetValue(state);
    }
};

// Logs "Loading next head space level", then sends its event.
class LoadNextHeadSpaceLevelCommand : public Mvc::AbstractCommand {
protected:
    void OnExecute() override {
        MorvLib::Core::Logger::D::Info("Loading next head space level");
        Kit::SendEvent(*this, Event::NotifyLoadNextHeadSpaceLevelArgs{});
    }
};

using SwitchVickeyStateCommand = Kit::SetModelCommand<&WaitForScoldingModel::vickeyState>;
using SwitchAdamMovingCommand = Kit::SetModelCommand<&WaitForScoldingModel::adamMoving>;
// Adds its delta (negative lowers the count) to numPanelsMoving.
using SwitchNumPanelsMovingCommand = Kit::AddToModelCommand<&WaitForScoldingModel::numPanelsMoving>;
using SummonAdamCommand = Kit::RelayEventCommand<Event::NotifySummonAdamArgs>;
using ShakeCamCommand = Kit::RelayEventCommand<Event::NotifyShakeCamArgs>;
using MoveHeadSpaceCursorCommand = Kit::RelayEventCommand<Event::NotifyMoveHeadSpaceCursorArgs>;
using ClickHeadSpaceCursorCommand = Kit::RelayEventCommand<Event::NotifyClickHeadSpaceCursorArgs>;
using IncreaseVickeyAngerCommand = Kit::RelayEventCommand<Event::NotifyIncreaseVickeyAngerArgs>;
using FinishSummonMovementCommand = Kit::RelayEventCommand<Event::NotifyFinishSummonMovementArgs>;
using TryEndLevelCommand = Kit::RelayEventCommand<Event::NotifyTryEndLevelArgs>;
using IntroSplitCommand = Kit::RelayEventCommand<Event::NotifyIntroSplitArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using ResyncPathsCommand = Kit::RelayEventCommand<Event::NotifyResyncPathsArgs>;
using DropItemCommand = Kit::RelayEventCommand<Event::NotifyDropItemArgs>;
using FinishHeadSpaceIntroCommand = Kit::RelayEventCommand<Event::NotifyFinishHeadSpaceIntroArgs>;
using DisruptHeadCommand = Kit::RelayEventCommand<Event::NotifyDisruptHeadArgs>;
using FinishHeadSpaceGameCommand = Kit::RelayEventCommand<Event::NotifyFinishHeadSpaceGameArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L083
