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

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L034 {

namespace Container::ViewController {
class BaggageItemController;
}
namespace Interaction {
class BeltSlotInteractable;
}

// Unlocks the achievement and logs "Achievement: <key> is unlocked!" once the settings store has
// saved it; an achievement already unlocked is not logged again.
void UnlockAchievement(const char* key);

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
class WaitForBaggageModel;
}  // namespace Container::Model

namespace Container {

class WaitForBaggageContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForBaggageContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null (looked up each time, never kept).
Model::WaitForBaggageModel* LiveModel();
// The model at a component's start: makes the container when none exists yet.
Model::WaitForBaggageModel* StartingModel();

// What every component of the level shares: the level's container and its model.
class WaitForBaggageContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForBaggageContainer::Container(); }
    Model::WaitForBaggageModel* BaggageModel() { return LiveModel(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's view controllers.
class WaitForBaggageViewController : public engine::Component, public WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForBaggageViewController)

protected:
    WaitForBaggageViewController() = default;
};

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

class ActivateAdamControlCommand : public AbstractCommand {
public:
    explicit ActivateAdamControlCommand(bool a) : isActive(a) {}
    const bool isActive;

protected:
    void OnExecute() override;
};
class AdamJumpCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class CallClaimerCommand : public AbstractCommand {
public:
    explicit CallClaimerCommand(ETagType t) : tagType(t) {}
    const ETagType tagType;

protected:
    void OnExecute() override;
};
class ChangeAdamInScreenCommand : public AbstractCommand {
public:
    explicit ChangeAdamInScreenCommand(bool v) : inScreen(v) {}
    const bool inScreen;

protected:
    void OnExecute() override;
};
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
class CollectBaggageCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SetAdamSitSlotCommand : public AbstractCommand {
public:
    explicit SetAdamSitSlotCommand(Interaction::BeltSlotInteractable* s) : slot(s) {}
    Interaction::BeltSlotInteractable* const slot;

protected:
    void OnExecute() override;
};
class ShakeHeldItemCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class StartEndCutsceneCommand : public AbstractCommand {
public:
    explicit StartEndCutsceneCommand(EEndingType t) : endingType(t) {}
    const EEndingType endingType;

protected:
    void OnExecute() override;
};
class StealBaggageCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class TalkWithClaimerCommand : public AbstractCommand {
public:
    explicit TalkWithClaimerCommand(bool t) : isTalking(t) {}
    const bool isTalking;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L034
