#pragma once
// Level L022 ("L022", Christmas night): its container, the model, the three enums, the eleven
// commands, the five events and the bases of its view controllers and interactables.
//
// The model: adamState (OnGround when the model is created: OnInit leaves it), isDoorLocked,
// isWindowLocked (true: the window is shut), isFireOn, santaClausState and
// santaClausTryEnterWay. A new subscriber hears the current value at once; setting the value a
// property holds notifies nobody. The container is cleared with the level's flow (the typed
// flow's OnDestroy), so a later play of the level starts from a new model. Components look the
// model up each time (WaitForGiftContainer::LiveModel) and keep no pointer to it.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L022 {

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

namespace Gameplay {
class OrnamentInteractable;
}

namespace Container {

enum class EAdamState { OnGround = 0, OnBed = 1, ByTree = 2 };
// No component enters Hit.
enum class ESantaClausState { Wait = 0, Watching = 1, WalkIn = 2, Hit = 3 };
enum class ESantaClausTryEnterWay { FromDoor = 0, FromWindow = 1, FromFireplace = 2 };
ENGINE_ENUM_NAMES(EAdamState, "OnGround", "OnBed", "ByTree")
ENGINE_ENUM_NAMES(ESantaClausState, "Wait", "Watching", "WalkIn", "Hit")
ENGINE_ENUM_NAMES(ESantaClausTryEnterWay, "FromDoor", "FromWindow", "FromFireplace")
using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitForGiftModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::OnGround};
    engine::ReactiveProperty<bool> isDoorLocked{false};
    engine::ReactiveProperty<bool> isWindowLocked{false};
    engine::ReactiveProperty<bool> isFireOn{false};
    engine::ReactiveProperty<ESantaClausState> santaClausState{ESantaClausState::Wait};
    engine::ReactiveProperty<ESantaClausTryEnterWay> santaClausTryEnterWay{ESantaClausTryEnterWay::FromDoor};

protected:
    void OnInit() override {
        isDoorLocked.SetValue(false);
        isWindowLocked.SetValue(false);
        isFireOn.SetValue(false);
        santaClausState.SetValue(ESantaClausState::Wait);
        santaClausTryEnterWay.SetValue(ESantaClausTryEnterWay::FromDoor);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForGiftContainer = Common::Kit::LevelContainer<Model::WaitForGiftModel>;
// What every component of the level shares: the level's container and its model.
using WaitForGiftContainerUser = Common::Kit::LevelContainerUser<WaitForGiftContainer>;
// The base of the level's scene components that are neither actors nor interactables.
using WaitForGiftViewController = Common::Kit::LevelViewController<WaitForGiftContainer>;

// The base of the room's interactables.
using WaitForGiftInteractable = Common::Kit::LevelInteractable<WaitForGiftContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyForceSeeEventArgs : public SimpleEventArgs {
public:
    explicit NotifyForceSeeEventArgs(engine::Transform* t) : target(t) {}
    engine::Ref<engine::Transform> target;
};
class NotifyReorderOrnamentsEventArgs : public SimpleEventArgs {
public:
    explicit NotifyReorderOrnamentsEventArgs(Gameplay::OrnamentInteractable* o) : ornament(o) {}
    Gameplay::OrnamentInteractable* ornament;
};
class NotifyCheckTreeGameResultEventArgs : public SimpleEventArgs {};
class NotifyShakeDoorEventArgs : public SimpleEventArgs {};
class NotifyShakeWindowEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::WaitForGiftModel;

// Sets adamState, then logs "Change AdamState Command: <state>".
class ChangeAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeAdamStateCommand(EAdamState s) : state(s) {}
    const EAdamState state;

protected:
    void OnExecute() override;
};
using ChangeDoorLockStateCommand = Kit::SetModelCommand<&WaitForGiftModel::isDoorLocked>;
using ChangeWindowLockStateCommand = Kit::SetModelCommand<&WaitForGiftModel::isWindowLocked>;
using ChangeFireStateCommand = Kit::SetModelCommand<&WaitForGiftModel::isFireOn>;
using ChangeSantaClausStateCommand = Kit::SetModelCommand<&WaitForGiftModel::santaClausState>;
using ChangeSantaClausTryEnterWayCommand = Kit::SetModelCommand<&WaitForGiftModel::santaClausTryEnterWay>;
using ForceSeeCommand = Kit::RelayEventCommand<Event::NotifyForceSeeEventArgs>;
using ReorderOrnamentsCommand = Kit::RelayEventCommand<Event::NotifyReorderOrnamentsEventArgs>;
using ShakeDoorCommand = Kit::RelayEventCommand<Event::NotifyShakeDoorEventArgs>;
using ShakeWindowCommand = Kit::RelayEventCommand<Event::NotifyShakeWindowEventArgs>;
using CheckTreeGameResultCommand = Kit::RelayEventCommand<Event::NotifyCheckTreeGameResultEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L022
