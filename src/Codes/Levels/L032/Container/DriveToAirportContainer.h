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
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L032 {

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

using DriveToAirportContainer = Common::Kit::LevelContainer<Model::DriveToAirportModel>;
// What every component of the level shares: the level's container and its model.
using DriveToAirportContainerUser = Common::Kit::LevelContainerUser<DriveToAirportContainer>;
// The base of the level's view controllers (the opening, the street, the window, the parents,
// the suitcase).
using DriveToAirportViewController = Common::Kit::LevelViewController<DriveToAirportContainer>;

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

namespace Kit = Common::Kit;
using Model::DriveToAirportModel;

using ChangeSplitScreenCommand = Kit::SetModelCommand<&DriveToAirportModel::SplitScreen>;
using ChangeHandAreaCommand = Kit::SetModelCommand<&DriveToAirportModel::HandArea>;
using ChangeIsMainActorInteractedCommand = Kit::SetModelCommand<&DriveToAirportModel::IsMainActorInteracted>;
using ChangeQuestionedItemCommand = Kit::SetModelCommand<&DriveToAirportModel::QuestionedItem>;
using PickItemCommand = Kit::RelayEventCommand<Event::NotifyPickItemArgs>;
using FoundCorrectItemCommand = Kit::RelayEventCommand<Event::NotifyFoundCorrectItemArgs>;
using HasReachedTunnelCommand = Kit::RelayEventCommand<Event::NotifyReachedTunnelArgs>;
using EndLevelCommand = Kit::RelayEventCommand<Event::NotifyEndLevelArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L032
