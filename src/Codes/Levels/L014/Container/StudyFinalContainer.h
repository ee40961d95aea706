#pragma once
// Level L014 ("L014", the evening before the final exam: Adam's two hands at his desk in a room
// that keeps going dark): its container, the model, the enumerations, the level-state command and
// event, and the base of its view controllers and interactables. Nothing else in the level keeps
// shared state.
//
// The model holds three flags: IsWearingWatch (the right hand took the watch from the drawer),
// IsDark (the room is dark; the darkness cycle writes it at the end of each phase) and
// IsDrawerOpen (the desk drawer stands open). A new subscriber hears the current value at once.
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play starts
// from a new model: no watch worn, the room dark, the drawer shut.
#include <stdexcept>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L014 {

namespace Container {

enum class ELevelState : int { Interaction = 0, End = 1 };
ENGINE_ENUM_NAMES(ELevelState, "Interaction", "End")

// The places on the desk where something can rest.
enum class ERestType : int { OnBook = 0, OnTable = 1, OnBag = 2, OnLamp = 3, OnCoffee = 4, OnHand = 5 };
ENGINE_ENUM_NAMES(ERestType, "OnBook", "OnTable", "OnBag", "OnLamp", "OnCoffee", "OnHand")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class StudyFinalModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsWearingWatch{false};
    engine::ReactiveProperty<bool> IsDark{true};
    engine::ReactiveProperty<bool> IsDrawerOpen{false};

protected:
    void OnInit() override {
        IsWearingWatch.SetValue(false);
        IsDark.SetValue(true);
        IsDrawerOpen.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using StudyFinalContainer = Common::Kit::LevelContainer<Model::StudyFinalModel>;
// What every component of the level shares: the level's container, its model and sending.
using StudyFinalContainerUser = Common::Kit::LevelContainerUser<StudyFinalContainer>;
// The base of the level's view controllers.
using StudyFinalViewController = Common::Kit::LevelViewController<StudyFinalContainer>;

// The base of the level's interactables (the drawer, the watch, the table items, the mosquito).
// None of them runs the base interaction: no interaction sound, event or freeze.
using StudyFinalInteractable = Common::Kit::LevelInteractable<StudyFinalContainer>;

}  // namespace Container

namespace Container::Event {

class NotifyLevelStateChangeArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyLevelStateChangeArgs(ELevelState s) : levelState(s) {}
    ELevelState levelState;
};

}  // namespace Container::Event

namespace Container::Command {

// Announces the level state: NotifyLevelStateChangeArgs, delivered at once.
using ChangeLevelStateCommand = Common::Kit::RelayEventCommand<Event::NotifyLevelStateChangeArgs>;

}  // namespace Container::Command

// Each unlock comes right after its line "Achievement: <key> is unlocked!", logged at every call
// (a repeat unlocks nothing new).
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L014
