#pragma once
// Level L003 ("L003", young Adam waits for the bus): its enumerations, model, container, the base
// of its view controllers, its commands and events, the markers its triggers test for, and its
// sound-table ids.
//
// The model holds what the whole level turns on: which view shows (the street or the close-up
// of the bulletin board) and what Adam holds (nothing, a flyer or the money bag). Only
// SwitchViewStateCommand and SwitchHoldingStateCommand write it; every other command raises its
// event through the container at once, so every listener has run when SendCommand returns.
#include <memory>
#include <stdexcept>
#include <string>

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

class WaitInBusStopContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitInBusStopContainer> {
public:
    void Init() override { AttachModel(std::make_shared<WaitInBusStopModel>()); }
};

// The base of the level's view controllers: it hands out the level's container and model.
class WaitInBusStopViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitInBusStopViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitInBusStopContainer::Container(); }
    WaitInBusStopModel* Model() {
        return MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<WaitInBusStopModel>(*this);
    }

protected:
    WaitInBusStopViewController() = default;
};

// The level's model, reached from anything that hands out a container.
inline WaitInBusStopModel* ModelOf(MorvLib::MVCContainer::IModelGetter& self) {
    return MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<WaitInBusStopModel>(self);
}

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

using MorvLib::MVCContainer::AbstractCommand;

class BlockEndingCommand : public AbstractCommand {
public:
    explicit BlockEndingCommand(bool blocked) : isBlocked(blocked) {}
    bool isBlocked;

protected:
    void OnExecute() override;
};
class CallBusCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class CoverFlyerCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class FinishCutsceneSplitCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class InteractOnBulletinCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class PanCameraCommand : public AbstractCommand {
public:
    explicit PanCameraCommand(ECameraState state) : cameraState(state) {}
    ECameraState cameraState;

protected:
    void OnExecute() override;
};
class PetPugCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class PlaceFlyerCommand : public AbstractCommand {
public:
    PlaceFlyerCommand(const engine::Vector3& position, bool onBoard) : flyerLocalPosition(position), isOnBoard(onBoard) {}
    engine::Vector3 flyerLocalPosition;
    bool isOnBoard;

protected:
    void OnExecute() override;
};
class MoveMoneyBagCommand : public AbstractCommand {
public:
    MoveMoneyBagCommand(const engine::Vector3& bagPosition, const engine::Vector3& drop, bool flip, int layer)
        : moneyBagPosition(bagPosition), dropPosition(drop), flipX(flip), sortingLayerId(layer) {}
    engine::Vector3 moneyBagPosition;
    engine::Vector3 dropPosition;
    bool flipX;
    int sortingLayerId;

protected:
    void OnExecute() override;
};
class SwitchHoldingStateCommand : public AbstractCommand {
public:
    explicit SwitchHoldingStateCommand(EHoldingState state) : holdingState(state) {}
    EHoldingState holdingState;

protected:
    void OnExecute() override;
};
class SwitchViewStateCommand : public AbstractCommand {
public:
    explicit SwitchViewStateCommand(EViewState state) : viewState(state) {}
    EViewState viewState;

protected:
    void OnExecute() override;
};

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

// The level's sound-table ids.
namespace Sounds {
inline constexpr int kBagDropped = 300001;
inline constexpr int kBagPickedUp = 300002;
inline constexpr int kBusEngine = 300003;
inline constexpr int kMusic = 300004;
inline constexpr int kCarEngine = 300005;
inline constexpr int kCarpetWhoosh = 300006;
inline constexpr int kFlyerAffixed = 300007;
inline constexpr int kFlyerRaised = 300008;
inline constexpr int kFlyerReleased = 300009;
}  // namespace Sounds

// Logs "Achievement: <key> is unlocked!", then unlocks through the achievement manager (when
// there is one).
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L003
