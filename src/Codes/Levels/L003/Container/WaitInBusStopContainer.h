#pragma once
// Level L003 ("L003", young Adam waits for the bus): its enumerations, model, container, the base
// of its view controllers, its commands and events, the markers its triggers test for, and its
// sound-table ids.
//
// The model holds what the whole level turns on: which view shows (the street or the close-up
// of the bulletin board) and what Adam holds (nothing, a flyer or the money bag). Only
// SwitchViewStateCommand and SwitchHoldingStateCommand write it; every other command raises its
// event through the container at once, so every listener has run when SendCommand returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L003 {

namespace Container {

enum class EViewState { BusStop = 0, BulletinBoard = 1 };
enum class EHoldingState { Flyer = 0, MoneyBag = 1, Nothing = 2 };
enum class ECameraState { Left = 0, Right = 1, CloseUp = 2, CloseUpPug = 3 };
enum class EBulletinHandState { EmptyHanded = 0, HoldingFlyer = 1, PlacingFlyer = 2, AffixingFlyer = 3, WithdrawingHand = 4 };
ENGINE_ENUM_NAMES(EViewState, "BusStop", "BulletinBoard")
ENGINE_ENUM_NAMES(EHoldingState, "Flyer", "MoneyBag", "Nothing")
ENGINE_ENUM_NAMES(ECameraState, "Left", "Right", "CloseUp", "CloseUpPug")
ENGINE_ENUM_NAMES(EBulletinHandState, "EmptyHanded", "HoldingFlyer", "PlacingFlyer", "AffixingFlyer", "WithdrawingHand")

// A holding state outside the three values: std::out_of_range naming `parameter`.
void CheckHoldingState(EHoldingState state, const char* parameter);

class WaitInBusStopModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EViewState> ViewState{EViewState::BusStop};
    engine::ReactiveProperty<EHoldingState> HoldingState{EHoldingState::Nothing};

protected:
    void OnInit() override {
        ViewState.SetValue(EViewState::BusStop);
        HoldingState.SetValue(EHoldingState::Nothing);
    }
};

using WaitInBusStopContainer = Common::Kit::LevelContainer<WaitInBusStopModel>;
// What every component of the level shares: the level's container and its model.
using WaitInBusStopContainerUser = Common::Kit::LevelContainerUser<WaitInBusStopContainer>;
// The base of the level's view controllers: it hands out the level's container and model.
using WaitInBusStopViewController = Common::Kit::LevelViewController<WaitInBusStopContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyBlockEndingArgs : public SimpleEventArgs {
public:
    explicit NotifyBlockEndingArgs(bool blocked) : isBlocked(blocked) {}
    bool isBlocked;
};
class NotifyCallBusArgs : public SimpleEventArgs {};
class NotifyCoverFlyerArgs : public SimpleEventArgs {};
class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {};
class NotifyInteractOnBulletinArgs : public SimpleEventArgs {};
class NotifyPanCameraArgs : public SimpleEventArgs {
public:
    explicit NotifyPanCameraArgs(ECameraState state) : cameraState(state) {}
    ECameraState cameraState;
};
class NotifyPetPugArgs : public SimpleEventArgs {};
class NotifyPlaceFlyerArgs : public SimpleEventArgs {
public:
    NotifyPlaceFlyerArgs(const engine::Vector3& position, bool onBoard) : flyerLocalPosition(position), isOnBoard(onBoard) {}
    engine::Vector3 flyerLocalPosition;
    bool isOnBoard;
};
class NotifyMoveMoneyBagArgs : public SimpleEventArgs {
public:
    NotifyMoveMoneyBagArgs(const engine::Vector3& start, const engine::Vector3& drop, bool flip, int layer)
        : startPosition(start), dropPosition(drop), flipX(flip), sortingLayerId(layer) {}
    engine::Vector3 startPosition;
    engine::Vector3 dropPosition;
    bool flipX;
    int sortingLayerId;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using SwitchHoldingStateCommand = Kit::SetModelCommand<&WaitInBusStopModel::HoldingState>;
using SwitchViewStateCommand = Kit::SetModelCommand<&WaitInBusStopModel::ViewState>;
using BlockEndingCommand = Kit::RelayEventCommand<Event::NotifyBlockEndingArgs>;
using CallBusCommand = Kit::RelayEventCommand<Event::NotifyCallBusArgs>;
using CoverFlyerCommand = Kit::RelayEventCommand<Event::NotifyCoverFlyerArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using InteractOnBulletinCommand = Kit::RelayEventCommand<Event::NotifyInteractOnBulletinArgs>;
using PanCameraCommand = Kit::RelayEventCommand<Event::NotifyPanCameraArgs>;
using PetPugCommand = Kit::RelayEventCommand<Event::NotifyPetPugArgs>;
using PlaceFlyerCommand = Kit::RelayEventCommand<Event::NotifyPlaceFlyerArgs>;
using MoveMoneyBagCommand = Kit::RelayEventCommand<Event::NotifyMoveMoneyBagArgs>;

}  // namespace Container::Command

// Markers: components without data that other components test for on trigger contacts.
namespace Gameplay {

// The cover area of a pinned flyer (the board's printed flyers count themselves covered).
class FlyerCoverLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlyerCoverLocator)
};
// The flying carpet (the street's drop zones reveal their item when it passes).
class FlyingCarpetDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlyingCarpetDetector)
};
// The hand of the board close-up (the hand pan zones react to it).
class HandDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandDetector)
};

}  // namespace Gameplay

// The level's sounds: the sound table's generated ids (Sounds::L003_...).
using Sounds = Modules::AudioSystem::SoundEventTableDefine;

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L003
