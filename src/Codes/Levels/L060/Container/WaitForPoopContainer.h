#pragma once
// Level L060 ("L060", the restroom queue): its container, the model, the enumerations, the
// commands and events through which the level's parts talk, the walk callback and the base of
// its view controllers. This one file owns the types the level shares.
//
// The model: AdamState (what the hero does), CurrentArea (restroom or janitor closet),
// CurrentPuzzle (the open close-up, None when none is open), CurrentTool (the tool in hand in a
// close-up), AdamFacing and SpamState (the urgency meter), with the level's fixed durations. A
// new subscriber hears the current value at once; setting the value a property already holds
// notifies nobody; a value set by a subscriber during a notification reaches every subscriber
// before the outer one goes on (the engine's rule), so nobody is left with a stale state.
//
// The container is cleared with the level's flow, so a second play of the level starts from a
// new model (the hero's last walk leaves AdamState at Moving; that must not carry over).
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L060 {

// The level's sounds, by their generated constants.
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

namespace Interface {
// What asks the hero to walk somewhere passes itself; the hero's actor calls it once when he has
// arrived (a walk that cannot reach its goal calls nothing: the hero stands idle instead).
class IPolyNavCallback {
public:
    virtual ~IPolyNavCallback() = default;
    virtual void InvokePolyNavCallback() = 0;
};
}  // namespace Interface

namespace Container {

enum class EAdamState { Idle = 0, Moving = 1, Knocking = 2, InPuzzle = 3, Poop = 4, AreaSwitch = 5, SlipWater = 6 };
ENGINE_ENUM_NAMES(EAdamState, "Idle", "Moving", "Knocking", "InPuzzle", "Poop", "AreaSwitch", "SlipWater")
enum class EArea { Restroom = 0, JanitorCloset = 1 };
ENGINE_ENUM_NAMES(EArea, "Restroom", "JanitorCloset")
enum class ESpamState { Normal = 0, OnEdge = 1, Dropped = 2 };
ENGINE_ENUM_NAMES(ESpamState, "Normal", "OnEdge", "Dropped")
enum class EPuzzleType { None = 0, ScrewedBoard = 1, JanitorCloset = 2, Painting = 3, Urinal = 4, WaterSink = 5, ScissorLock = 6, LockerDoor = 7, ScrewDriver = 8 };
ENGINE_ENUM_NAMES(EPuzzleType, "None", "ScrewedBoard", "JanitorCloset", "Painting", "Urinal", "WaterSink", "ScissorLock", "LockerDoor", "ScrewDriver")
enum class EInventoryTool { None = 0, Scissor = 1, ScrewDriver = 2 };
ENGINE_ENUM_NAMES(EInventoryTool, "None", "Scissor", "ScrewDriver")

using Direction = Common::Characters::Spine::SpineBaseController::Direction;

}  // namespace Container

namespace Container::Model {

class WaitForPoopModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Idle};
    engine::ReactiveProperty<EArea> CurrentArea{EArea::Restroom};
    engine::ReactiveProperty<EPuzzleType> CurrentPuzzle{EPuzzleType::None};
    engine::ReactiveProperty<EInventoryTool> CurrentTool{EInventoryTool::None};
    engine::ReactiveProperty<Direction> AdamFacing{Direction::Left};
    engine::ReactiveProperty<ESpamState> SpamState{ESpamState::Normal};
    const float transitionDuration = 0.5f;
    const float puzzleSolvedDelay = 2.0f;
    const float areaSwitchDuration = 2.0f;
    const float knockDuration = 1.5f;
    const float poopDuration = 18.0f;
    const float enterCellDuration = 1.5f;

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Idle);
        CurrentArea.SetValue(EArea::Restroom);
        CurrentPuzzle.SetValue(EPuzzleType::None);
        CurrentTool.SetValue(EInventoryTool::None);
        AdamFacing.SetValue(Direction::Right);
        SpamState.SetValue(ESpamState::Normal);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForPoopContainer = Common::Kit::LevelContainer<Model::WaitForPoopModel>;
using WaitForPoopContainerUser = Common::Kit::LevelContainerUser<WaitForPoopContainer>;
// The base of the level's view controllers.
using WaitForPoopViewController = Common::Kit::LevelViewController<WaitForPoopContainer>;

// The level's module type. The container does not register it: the level runs on its model alone.
class WaitForPoopModule : public MorvLib::MVCContainer::AbstractModule {
protected:
    void OnInit() override {}
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyMoveToInteractableArgs : public SimpleEventArgs {
public:
    NotifyMoveToInteractableArgs() = default;
    NotifyMoveToInteractableArgs(const engine::Vector3& target, Interface::IPolyNavCallback* callback) : TargetPosition(target), Callback(callback) {}
    engine::Vector3 TargetPosition;
    Interface::IPolyNavCallback* Callback = nullptr;
};
class NotifySlipOnWaterArgs : public SimpleEventArgs {
public:
    NotifySlipOnWaterArgs() = default;
    explicit NotifySlipOnWaterArgs(bool slipping) : IsSlipping(slipping) {}
    bool IsSlipping = false;
};
class NotifySolvePuzzleArgs : public SimpleEventArgs {
public:
    NotifySolvePuzzleArgs() = default;
    explicit NotifySolvePuzzleArgs(EPuzzleType type) : PuzzleType(type) {}
    EPuzzleType PuzzleType = EPuzzleType::None;
};
class NotifyShakeSpamArgs : public SimpleEventArgs {};
class NotifyManFinishPoopingArgs : public SimpleEventArgs {};
class NotifyRefreshPolyNavMapArgs : public SimpleEventArgs {};
class NotifyDisablePuzzleCursorInputArgs : public SimpleEventArgs {};
class KnockDoorEventArg : public SimpleEventArgs {};
class AdamFallDownArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitForPoopModel;

using ChangeAdamStateCommand = Kit::SetModelCommand<&M::AdamState>;
using ChangeAdamFacingCommand = Kit::SetModelCommand<&M::AdamFacing>;
using SwitchAreaCommand = Kit::SetModelCommand<&M::CurrentArea>;
using ChangePuzzleTypeCommand = Kit::SetModelCommand<&M::CurrentPuzzle>;
using ChangeCurrentToolCommand = Kit::SetModelCommand<&M::CurrentTool>;
using ChangeSpamStateCommand = Kit::SetModelCommand<&M::SpamState>;
using MoveToInteractableCommand = Kit::RelayEventCommand<Event::NotifyMoveToInteractableArgs>;
using SlipOnWaterCommand = Kit::RelayEventCommand<Event::NotifySlipOnWaterArgs>;
using SolvePuzzleCommand = Kit::RelayEventCommand<Event::NotifySolvePuzzleArgs>;
using ShakeSpamCommand = Kit::RelayEventCommand<Event::NotifyShakeSpamArgs>;
using ManFinishPoopingCommand = Kit::RelayEventCommand<Event::NotifyManFinishPoopingArgs>;
using RefreshPolyNavMapCommand = Kit::RelayEventCommand<Event::NotifyRefreshPolyNavMapArgs>;
using DisablePuzzleCursorInputCommand = Kit::RelayEventCommand<Event::NotifyDisablePuzzleCursorInputArgs>;
using KnockDoorCommand = Kit::RelayEventCommand<Event::KnockDoorEventArg>;
using AdamFallDownCommand = Kit::RelayEventCommand<Event::AdamFallDownArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L060
