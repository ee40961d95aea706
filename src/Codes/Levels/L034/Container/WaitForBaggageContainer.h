#pragma once
// Level L034 ("L034", the baggage belt): its container, the model, the seven enumerations, the
// twelve commands and nine events through which the level's parts talk, and the base of the
// level's view controllers.
//
// The model: IsAdamInScreen (true at creation), AdamStatus (OnGround), HeldBaggage (empty: the
// bag Adam carries, a liveness-checked reference, so a bag destroyed with its scene reads empty)
// and the two sorting bases of the belt's halves (50 and 0). A new subscriber hears the current
// value at once; setting the value a property already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: an empty hand, Adam on the ground. Components look the model up
// each time (LiveModel), never keep it.
//
// Every command that carries no model change raises the event of its own name with its fields;
// ChangeAdamInScreenCommand, ChangeAdamStatusCommand and ChangeHeldBaggageCommand set the model;
// the last two log a change ("L034: Adam is OnBackBelt", "L034: Adam holds <bag>" or "... holds
// nothing").
// Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L034 {

namespace Container::ViewController {
class BaggageItemController;
}
namespace Interaction {
class BeltSlotInteractable;
}

namespace Container {

enum class EAdamStatus { OnFrontBelt = 0, OnBackBelt = 1, OnGround = 2 };
enum class EEndingType { Collection = 0, Vickey = 1 };
enum class EVickeyStatus { Inactive = 0, Idle = 1, Walk = 2, WalkWithSuitcase = 3 };
enum class ETagType { Diamond = 0, Heart = 1, Rectangle = 2, Star = 3, Triangle = 4, Adam = 5 };
enum class EBagType { Normal = 0, Cat = 1, Person = 2, AdamBag = 3 };
enum class EStackType { Bottom = 0, Middle = 1, Top = 2 };
enum class EDir { Left = 0, Right = 1 };
ENGINE_ENUM_NAMES(EAdamStatus, "OnFrontBelt", "OnBackBelt", "OnGround")
ENGINE_ENUM_NAMES(EEndingType, "Collection", "Vickey")
ENGINE_ENUM_NAMES(EVickeyStatus, "Inactive", "Idle", "Walk", "WalkWithSuitcase")
ENGINE_ENUM_NAMES(ETagType, "Diamond", "Heart", "Rectangle", "Star", "Triangle", "Adam")
ENGINE_ENUM_NAMES(EBagType, "Normal", "Cat", "Person", "AdamBag")
ENGINE_ENUM_NAMES(EStackType, "Bottom", "Middle", "Top")
ENGINE_ENUM_NAMES(EDir, "Left", "Right")

}  // namespace Container

namespace Container::Model {

class WaitForBaggageModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsAdamInScreen{true};
    engine::ReactiveProperty<EAdamStatus> AdamStatus{EAdamStatus::OnGround};
    engine::ReactiveProperty<engine::Ref<ViewController::BaggageItemController>> HeldBaggage{};
    int FrontSlotSortingOrder = 50;
    int BackSlotSortingOrder = 0;

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitForBaggageContainer = Common::Kit::LevelContainer<Model::WaitForBaggageModel>;
// What every component of the level shares: the level's container and its model.
using WaitForBaggageContainerUser = Common::Kit::LevelContainerUser<WaitForBaggageContainer>;
// The base of the level's view controllers.
using WaitForBaggageViewController = Common::Kit::LevelViewController<WaitForBaggageContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAdamControlActivationArgs : public SimpleEventArgs {
public:
    explicit NotifyAdamControlActivationArgs(bool a) : IsActive(a) {}
    const bool IsActive;
};
class NotifyAdamJumpArgs : public SimpleEventArgs {};
class NotifyCallClaimerArgs : public SimpleEventArgs {
public:
    explicit NotifyCallClaimerArgs(ETagType t) : TagType(t) {}
    const ETagType TagType;
};
class NotifyCollectBaggageArgs : public SimpleEventArgs {};
class NotifySetAdamSitSlotArgs : public SimpleEventArgs {
public:
    explicit NotifySetAdamSitSlotArgs(Interaction::BeltSlotInteractable* s) : Slot(s) {}
    Interaction::BeltSlotInteractable* const Slot;
};
class NotifyShakeHeldItemArgs : public SimpleEventArgs {};
class NotifyStartEndCutsceneArgs : public SimpleEventArgs {
public:
    explicit NotifyStartEndCutsceneArgs(EEndingType t) : EndingType(t) {}
    const EEndingType EndingType;
};
class NotifyStealBaggageArgs : public SimpleEventArgs {};
class NotifyTalkWithClaimerArgs : public SimpleEventArgs {
public:
    explicit NotifyTalkWithClaimerArgs(bool t) : IsTalking(t) {}
    const bool IsTalking;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;
using Model::WaitForBaggageModel;

using ActivateAdamControlCommand = Kit::RelayEventCommand<Event::NotifyAdamControlActivationArgs>;
using AdamJumpCommand = Kit::RelayEventCommand<Event::NotifyAdamJumpArgs>;
using CallClaimerCommand = Kit::RelayEventCommand<Event::NotifyCallClaimerArgs>;
using ChangeAdamInScreenCommand = Kit::SetModelCommand<&WaitForBaggageModel::IsAdamInScreen>;
class ChangeAdamStatusCommand : public AbstractCommand {
public:
    explicit ChangeAdamStatusCommand(EAdamStatus s) : status(s) {}
    const EAdamStatus status;

protected:
    void OnExecute() override;
};
class ChangeHeldBaggageCommand : public AbstractCommand {
public:
    explicit ChangeHeldBaggageCommand(ViewController::BaggageItemController* b);
    ~ChangeHeldBaggageCommand() override;
    ViewController::BaggageItemController* const baggage;

protected:
    void OnExecute() override;
};
using CollectBaggageCommand = Kit::RelayEventCommand<Event::NotifyCollectBaggageArgs>;
using SetAdamSitSlotCommand = Kit::RelayEventCommand<Event::NotifySetAdamSitSlotArgs>;
using ShakeHeldItemCommand = Kit::RelayEventCommand<Event::NotifyShakeHeldItemArgs>;
using StartEndCutsceneCommand = Kit::RelayEventCommand<Event::NotifyStartEndCutsceneArgs>;
using StealBaggageCommand = Kit::RelayEventCommand<Event::NotifyStealBaggageArgs>;
using TalkWithClaimerCommand = Kit::RelayEventCommand<Event::NotifyTalkWithClaimerArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L034
