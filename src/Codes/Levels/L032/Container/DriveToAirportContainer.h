#pragma once
// Level L032 ("L032", the drive to the airport): its container, the model, the three
// enumerations, the commands and events through which the level's parts talk, the base of its
// view controllers and the two area markers. This one file owns the types the level shares.
//
// The model: SplitScreen (the screen layout: ToRight the opening, ToLeft the car, ToMiddle the
// suitcase search beside the parents), HandArea (where the search hand is in the suitcase),
// IsMainActorInteracted (the car hand's interact button is held) and QuestionedItem (what Mom
// asks for, a plain value: setting it notifies nobody). A new subscriber hears the current
// value at once; setting the value it already has notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: ToRight, Lower, not interacted, the wallet asked for.
// Components look the model up each time (LiveModel), never keep it.
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L032 {

// Unlocks `key` and logs the unlock line once the settings store has saved it.
void UnlockAchievement(const char* key);

namespace Container::Interaction {
class SuitcaseItemInteractable;
}

namespace Container {

enum class EItemType { Normal = 0, Wallet = 1, AlarmClock = 2, Umbrella = 3, Toothbrush = 4, Underwear = 5, Passport = 6, CreditCard = 7, None = 8 };
enum class EHandArea { Upper = 0, Lower = 1, Leave = 2 };
enum class ESplitScreen { ToLeft = 0, ToRight = 1, ToMiddle = 2 };
ENGINE_ENUM_NAMES(EItemType, "Normal", "Wallet", "AlarmClock", "Umbrella", "Toothbrush", "Underwear", "Passport", "CreditCard", "None")
ENGINE_ENUM_NAMES(EHandArea, "Upper", "Lower", "Leave")
ENGINE_ENUM_NAMES(ESplitScreen, "ToLeft", "ToRight", "ToMiddle")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class DriveToAirportModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ESplitScreen> SplitScreen{ESplitScreen::ToRight};
    engine::ReactiveProperty<EHandArea> HandArea{EHandArea::Lower};
    engine::ReactiveProperty<bool> IsMainActorInteracted{false};
    EItemType QuestionedItem = EItemType::Wallet;
    float SplitScreenDuration = 2.0f;
    float HandMoveDuration = 0.1f;
    float CorrectItemEffectDuration = 0.2f;
    float CorrectItemShowTime = 1.5f;

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

class DriveToAirportContainer : public MorvLib::MVCContainer::AbstractGameContainer<DriveToAirportContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null (looked up each time, never kept).
Model::DriveToAirportModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
Model::DriveToAirportModel* StartingModel();

// What every component of the level shares: the level's container and its model.
class DriveToAirportContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return DriveToAirportContainer::Container(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's view controllers (the opening, the street, the window, the parents,
// the suitcase).
class DriveToAirportViewController : public engine::Component, public DriveToAirportContainerUser {
public:
    ENGINE_TYPE_NAME(DriveToAirportViewController)

protected:
    DriveToAirportViewController() = default;
};

}  // namespace Container

namespace Gameplay {

// Marks the trigger area at the suitcase that opens the search.
class TransitionToSuitcaseDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TransitionToSuitcaseDetector)
};

// Marks an area of the suitcase panel: the upper or lower half, or the edge the hand leaves by.
class HandAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandAreaDetector)
    Container::EHandArea handArea = Container::EHandArea::Lower;
    Container::EHandArea GetHandArea() const { return handArea; }
};

}  // namespace Gameplay

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyPickItemArgs : public SimpleEventArgs {
public:
    explicit NotifyPickItemArgs(Interaction::SuitcaseItemInteractable* i) : item(i) {}
    Interaction::SuitcaseItemInteractable* item;
};
class NotifyFoundCorrectItemArgs : public SimpleEventArgs {};
class NotifyReachedTunnelArgs : public SimpleEventArgs {};
class NotifyEndLevelArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class ChangeSplitScreenCommand : public AbstractCommand {
public:
    explicit ChangeSplitScreenCommand(ESplitScreen s) : splitScreen(s) {}
    const ESplitScreen splitScreen;

protected:
    void OnExecute() override;
};
class ChangeHandAreaCommand : public AbstractCommand {
public:
    explicit ChangeHandAreaCommand(EHandArea a) : handArea(a) {}
    const EHandArea handArea;

protected:
    void OnExecute() override;
};
class ChangeIsMainActorInteractedCommand : public AbstractCommand {
public:
    explicit ChangeIsMainActorInteractedCommand(bool i) : IsInteracted(i) {}
    const bool IsInteracted;

protected:
    void OnExecute() override;
};
class ChangeQuestionedItemCommand : public AbstractCommand {
public:
    explicit ChangeQuestionedItemCommand(EItemType t) : ItemType(t) {}
    const EItemType ItemType;

protected:
    void OnExecute() override;
};
class PickItemCommand : public AbstractCommand {
public:
    explicit PickItemCommand(Interaction::SuitcaseItemInteractable* i) : item(i) {}
    Interaction::SuitcaseItemInteractable* const item;

protected:
    void OnExecute() override;
};
class FoundCorrectItemCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class HasReachedTunnelCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class EndLevelCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L032
