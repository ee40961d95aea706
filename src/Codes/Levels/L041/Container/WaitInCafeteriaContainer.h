#pragma once
// Level L041 ("L041", the cafeteria queue): its container, the model, the enumerations, the
// commands and events through which the level's parts talk, and the bases of its view
// controllers and interactables. This one file owns the types the level shares.
//
// The model: AdamState (InLine at the start), AdamQueueSide (Left), PlatePartCount (0). A new
// subscriber hears the current value at once; setting the value a property already holds
// notifies nobody. The container is cleared with the level's flow, so a later play of the level
// starts from a new model.
//
// Every command that carries an event sends it with itself as the sender; the listeners have run
// when the send returns. A command that carries a list copies it when it is made.
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L041 {

namespace Kit = Common::Kit;

namespace Container {

enum class EAdamState { InLine = 0, FreeWalking = 1, Serving = 2, HoldingOtherTray = 3 };
ENGINE_ENUM_NAMES(EAdamState, "InLine", "FreeWalking", "Serving", "HoldingOtherTray")
enum class EQueueSide { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(EQueueSide, "Left", "Right")
enum class EQueueMemberState { Idle = 0, Walking = 1, WaitingForFood = 2, LeavingWithFood = 3 };
ENGINE_ENUM_NAMES(EQueueMemberState, "Idle", "Walking", "WaitingForFood", "LeavingWithFood")
enum class EGender { F = 0, M = 1 };
ENGINE_ENUM_NAMES(EGender, "F", "M")
enum class EOrderRating { Bad = 0, Okay = 1, Good = 2 };
ENGINE_ENUM_NAMES(EOrderRating, "Bad", "Okay", "Good")
enum class EBurgerPart { BottomBun = 0, Lettuce = 1, Tomato = 2, Patty = 3, Cheese = 4, Onion = 5, Pickle = 6, TopBun = 7 };
ENGINE_ENUM_NAMES(EBurgerPart, "BottomBun", "Lettuce", "Tomato", "Patty", "Cheese", "Onion", "Pickle", "TopBun")
inline constexpr int kBurgerPartCount = 8;

}  // namespace Container

namespace Container::Model {

class WaitInCafeteriaModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::InLine};
    engine::ReactiveProperty<EQueueSide> AdamQueueSide{EQueueSide::Left};
    engine::ReactiveProperty<int> PlatePartCount{0};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

struct NotifyAdamEnterQueueArgs : SimpleEventArgs {};
struct NotifyBurgerGameInteractArgs : SimpleEventArgs {};
struct NotifyBurgerGameMoveArgs : SimpleEventArgs {
    NotifyBurgerGameMoveArgs() = default;
    explicit NotifyBurgerGameMoveArgs(engine::Vector2 moveInput) : moveInput(moveInput) {}
    engine::Vector2 moveInput{0, 0};
};
struct NotifyCallStudentArgs : SimpleEventArgs {
    NotifyCallStudentArgs() = default;
    explicit NotifyCallStudentArgs(EQueueSide side) : side(side) {}
    EQueueSide side = EQueueSide::Left;
};
struct NotifyCompleteBurgerOrderArgs : SimpleEventArgs {
    NotifyCompleteBurgerOrderArgs() = default;
    explicit NotifyCompleteBurgerOrderArgs(std::vector<EBurgerPart> parts) : parts(std::move(parts)) {}
    std::vector<EBurgerPart> parts;
};
struct NotifyGiveBurgerOrderArgs : SimpleEventArgs {
    NotifyGiveBurgerOrderArgs() = default;
    explicit NotifyGiveBurgerOrderArgs(std::vector<EBurgerPart> parts) : parts(std::move(parts)) {}
    std::vector<EBurgerPart> parts;
};
struct NotifyJohnnyExitsArgs : SimpleEventArgs {};
struct NotifyReturnToCookingArgs : SimpleEventArgs {};
struct NotifyServeFoodArgs : SimpleEventArgs {
    NotifyServeFoodArgs() = default;
    explicit NotifyServeFoodArgs(EQueueSide side) : side(side) {}
    EQueueSide side = EQueueSide::Left;
};
struct NotifySkipBurgerOrderArgs : SimpleEventArgs {};
struct NotifyStartTossBackArgs : SimpleEventArgs {};
struct NotifyStartWaitingForFoodArgs : SimpleEventArgs {
    NotifyStartWaitingForFoodArgs() = default;
    NotifyStartWaitingForFoodArgs(EQueueSide side, bool isAdam) : side(side), isAdam(isAdam) {}
    EQueueSide side = EQueueSide::Left;
    bool isAdam = false;
};
struct NotifySyncOrdererLookArgs : SimpleEventArgs {
    NotifySyncOrdererLookArgs() = default;
    NotifySyncOrdererLookArgs(int skinNum, EGender gender) : skinNum(skinNum), gender(gender) {}
    int skinNum = 0;
    EGender gender = EGender::F;
};
struct NotifyToppleCratesArgs : SimpleEventArgs {};
struct NotifyUpdateDropPointArgs : SimpleEventArgs {
    NotifyUpdateDropPointArgs() = default;
    NotifyUpdateDropPointArgs(float dropPointX, bool isPlateEmpty) : dropPointX(dropPointX), isPlateEmpty(isPlateEmpty) {}
    float dropPointX = 0.0f;
    bool isPlateEmpty = true;
};

}  // namespace Container::Event

namespace Container {
using WaitInCafeteriaContainer = Kit::LevelContainer<Model::WaitInCafeteriaModel>;
using WaitInCafeteriaContainerUser = Kit::LevelContainerUser<WaitInCafeteriaContainer>;
using WaitInCafeteriaViewController = Kit::LevelViewController<WaitInCafeteriaContainer>;
using WaitInCafeteriaInteractable = Kit::LevelInteractable<WaitInCafeteriaContainer>;
}  // namespace Container

namespace Container::Command {
using Model::WaitInCafeteriaModel;
using AdamEnterQueueCommand = Kit::RelayEventCommand<Event::NotifyAdamEnterQueueArgs>;
using BurgerGameInteractCommand = Kit::RelayEventCommand<Event::NotifyBurgerGameInteractArgs>;
using BurgerGameMoveCommand = Kit::RelayEventCommand<Event::NotifyBurgerGameMoveArgs>;
using CallStudentCommand = Kit::RelayEventCommand<Event::NotifyCallStudentArgs>;
using CompleteBurgerOrderCommand = Kit::RelayEventCommand<Event::NotifyCompleteBurgerOrderArgs>;
using GiveBurgerOrderCommand = Kit::RelayEventCommand<Event::NotifyGiveBurgerOrderArgs>;
using JohnnyExitsCommand = Kit::RelayEventCommand<Event::NotifyJohnnyExitsArgs>;
using ReturnToCookingCommand = Kit::RelayEventCommand<Event::NotifyReturnToCookingArgs>;
using ServeFoodCommand = Kit::RelayEventCommand<Event::NotifyServeFoodArgs>;
using SkipBurgerOrderCommand = Kit::RelayEventCommand<Event::NotifySkipBurgerOrderArgs>;
using StartTossBackCommand = Kit::RelayEventCommand<Event::NotifyStartTossBackArgs>;
using StartWaitingForFoodCommand = Kit::RelayEventCommand<Event::NotifyStartWaitingForFoodArgs>;
using SwitchAdamQueueSideCommand = Kit::SetModelCommand<&WaitInCafeteriaModel::AdamQueueSide>;
using SwitchAdamStateCommand = Kit::SetModelCommand<&WaitInCafeteriaModel::AdamState>;
using SwitchPlatePartCountCommand = Kit::SetModelCommand<&WaitInCafeteriaModel::PlatePartCount>;
using SyncOrdererLookCommand = Kit::RelayEventCommand<Event::NotifySyncOrdererLookArgs>;
using ToppleCratesCommand = Kit::RelayEventCommand<Event::NotifyToppleCratesArgs>;
using UpdateDropPointCommand = Kit::RelayEventCommand<Event::NotifyUpdateDropPointArgs>;
}  // namespace Container::Command

using Kit::UnlockAchievement;

}  // namespace Codes::Levels::L041
