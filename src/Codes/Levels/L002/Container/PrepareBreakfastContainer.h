#pragma once
// Level L002 ("L002", Adam's breakfast): its container, model, enumerations, commands, events
// and the base of its view controllers.
//
// The poke protocol. The interaction input is a poke of the index finger; the hand writes its
// stage into the model's plain fingerPokeState (StartPoke when the press rotation starts
// playing, FinishPoke when it completes, NoPoke at the release) and runs the touched
// interactables' InteractWith after each write, so an interactable sees the stage only there.
// The interactables act at StartPoke; at FinishPoke a tapped cereal and the fruit send
// ResumeFingerCommand, which lifts the finger by itself. The spoon reacts at any stage.
//
// The level ends only through the toaster: its countdown runs out, the bread pops and, after the
// pop and one second more, it triggers "End".
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L002 {

namespace Container {

// What the finger is dipped into.
enum class EZoneType { Milk = 0, Spoon = 1, None = 2 };
// The stage of the current poke.
enum class EFingerPokeState { StartPoke = 0, FinishPoke = 1, NoPoke = 2 };
// The toast: Raw, Toasted, OverToasted, Burnt only forward; Done (popped out) ends it.
enum class EToastState { Raw = 0, Toasted = 1, OverToasted = 2, Burnt = 3, Done = 4 };
enum class ECerealColorType { Yellow = 0, Red = 1, Green = 2, Blue = 3 };
ENGINE_ENUM_NAMES(EZoneType, "Milk", "Spoon", "None")
ENGINE_ENUM_NAMES(EFingerPokeState, "StartPoke", "FinishPoke", "NoPoke")
ENGINE_ENUM_NAMES(EToastState, "Raw", "Toasted", "OverToasted", "Burnt", "Done")
ENGINE_ENUM_NAMES(ECerealColorType, "Yellow", "Red", "Green", "Blue")

}  // namespace Container

namespace Container::Model {

// The level's shared state. The container runs OnInit once, when it attaches the model; the
// container is never cleared, so a later visit in the same run starts from what the last one
// left (the toaster's lever is then locked from the start).
class PrepareBreakfastModel : public MorvLib::MVCContainer::AbstractModel {
public:
    // The cereal were sorted by colour; nothing in the level listens to it.
    engine::ReactiveProperty<bool> isCerealValid{false};
    // The finger is inside the no-draw area around the milk.
    engine::ReactiveProperty<bool> isInNoDrawZone{false};
    // The toast has popped out.
    engine::ReactiveProperty<bool> isToastingFinished{false};
    // The player holds the interaction input.
    engine::ReactiveProperty<bool> isInteractionPressed{false};
    // The finger paints milk on the tablecloth.
    engine::ReactiveProperty<bool> isDrawingProp{false};
    // The arm is at table height (false: raised over a higher object).
    engine::ReactiveProperty<bool> heightLevel{false};
    // What the finger is dipped into (the enumeration's first value until OnInit).
    engine::ReactiveProperty<EZoneType> zoneType{EZoneType::Milk};
    // World x, y of the finger's touch point, written every frame; plain, notifies nobody.
    engine::Vector2 fingerPointPosition{0, 0};
    // The stage of the current poke; plain, notifies nobody.
    EFingerPokeState fingerPokeState = EFingerPokeState::StartPoke;

protected:
    void OnInit() override {
        isCerealValid.SetValue(false);
        isInNoDrawZone.SetValue(false);
        isToastingFinished.SetValue(false);
        isInteractionPressed.SetValue(false);
        isDrawingProp.SetValue(false);
        heightLevel.SetValue(true);
        zoneType.SetValue(EZoneType::None);
        fingerPokeState = EFingerPokeState::NoPoke;
    }
};

}  // namespace Container::Model

namespace Container {

using PrepareBreakfastContainer = Common::Kit::LevelContainer<Model::PrepareBreakfastModel>;
// The level's components reach the container through this: the view controllers derive from
// BreakfastViewController, the main actor and the interactables mix it in.
using BreakfastContainerUser = Common::Kit::LevelContainerUser<PrepareBreakfastContainer>;
using BreakfastViewController = Common::Kit::LevelViewController<PrepareBreakfastContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// The finger is to lift (a tap on a cereal or the fruit completed).
class NotifyResumeFingerArgs : public SimpleEventArgs {};
// A poke into the milk at a world point: every cereal piece near it is pushed away.
class NotifyAddRippleForceArgs : public SimpleEventArgs {
public:
    explicit NotifyAddRippleForceArgs(const engine::Vector3& position) : ripplePosition(position) {}
    engine::Vector3 ripplePosition;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::PrepareBreakfastModel;

using ChangeIsInteractionPressedCommand = Kit::SetModelCommand<&PrepareBreakfastModel::isInteractionPressed>;
using ChangeFingerPokeStateCommand = Kit::SetModelCommand<&PrepareBreakfastModel::fingerPokeState>;
using ChangeIsDrawingPropCommand = Kit::SetModelCommand<&PrepareBreakfastModel::isDrawingProp>;
using ChangeZoneTypeCommand = Kit::SetModelCommand<&PrepareBreakfastModel::zoneType>;
using ChangeHeightLevelCommand = Kit::SetModelCommand<&PrepareBreakfastModel::heightLevel>;
using ChangeIsInNoDrawZoneCommand = Kit::SetModelCommand<&PrepareBreakfastModel::isInNoDrawZone>;
using BroadcastFingerPointPositionCommand = Kit::SetModelCommand<&PrepareBreakfastModel::fingerPointPosition>;
using FinishToastingCommand = Kit::SetModelToCommand<&PrepareBreakfastModel::isToastingFinished, true>;
using ValidCerealCommand = Kit::SetModelToCommand<&PrepareBreakfastModel::isCerealValid, true>;
using AddRippleForceCommand = Kit::RelayEventCommand<Event::NotifyAddRippleForceArgs>;
using ResumeFingerCommand = Kit::RelayEventCommand<Event::NotifyResumeFingerArgs>;

}  // namespace Container::Command

// The level's achievements.
namespace Achievements {
inline constexpr const char* kSpoonThrow = "L002_A0";
inline constexpr const char* kBurntToast = "L002_A1";
inline constexpr const char* kSortedCereal = "L002_A2";
}  // namespace Achievements

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L002
