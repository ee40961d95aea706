#pragma once
// Level L022 ("L022", Christmas night): its container, the model, the three enums, the eleven
// commands, the five events and the bases of its view controllers and interactables.
//
// The model: adamState (OnGround when the model is created: OnInit leaves it), isDoorLocked,
// isWindowLocked (true: the window is shut), isFireOn, santaClausState and
// santaClausTryEnterWay. A new subscriber hears the current value at once; setting the value a
// property holds notifies nobody. The container is cleared with the level's flow (the typed
// flow's OnDestroy), so a later play of the level starts from a new model. Components look the
// model up each time (LiveModel) and keep no pointer to it.
#include <string>
#include <utility>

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

// Unlocks an achievement through the achievement manager; "Achievement: <key> is unlocked!" is
// logged once the store has it on disk.
void UnlockAchievement(const char* key);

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

class WaitForGiftContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForGiftContainer> {
public:
    void Init() override;
};

// The model of the live container (null when there is none), looked up anew each time.
Model::WaitForGiftModel* LiveModel();

// The base of the level's scene components that are neither actors nor interactables.
class WaitForGiftViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForGiftViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForGiftContainer::Container(); }
    Model::WaitForGiftModel* GiftModel() { return LiveModel(); }
    template <class C>
    void Send(C&& command) {
        MorvLib::MVCContainer::ModelViewControllerExtension::SendCommand(*this, std::forward<C>(command));
    }

protected:
    WaitForGiftViewController() = default;
};

// The base of the room's interactables.
class WaitForGiftInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForGiftContainer::Container(); }
    Model::WaitForGiftModel* GiftModel() { return LiveModel(); }
    template <class C>
    void Send(C&& command) {
        MorvLib::MVCContainer::ModelViewControllerExtension::SendCommand(*this, std::forward<C>(command));
    }
};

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

using MorvLib::MVCContainer::AbstractCommand;

// Sets adamState, then logs "Change AdamState Command: <state>".
class ChangeAdamStateCommand : public AbstractCommand {
public:
    explicit ChangeAdamStateCommand(EAdamState s) : state(s) {}
    const EAdamState state;

protected:
    void OnExecute() override;
};
class ChangeDoorLockStateCommand : public AbstractCommand {
public:
    explicit ChangeDoorLockStateCommand(bool locked) : isLocked(locked) {}
    const bool isLocked;

protected:
    void OnExecute() override;
};
class ChangeWindowLockStateCommand : public AbstractCommand {
public:
    explicit ChangeWindowLockStateCommand(bool locked) : isLocked(locked) {}
    const bool isLocked;

protected:
    void OnExecute() override;
};
class ChangeFireStateCommand : public AbstractCommand {
public:
    explicit ChangeFireStateCommand(bool on) : isOn(on) {}
    const bool isOn;

protected:
    void OnExecute() override;
};
class ChangeSantaClausStateCommand : public AbstractCommand {
public:
    explicit ChangeSantaClausStateCommand(ESantaClausState s) : state(s) {}
    const ESantaClausState state;

protected:
    void OnExecute() override;
};
class ChangeSantaClausTryEnterWayCommand : public AbstractCommand {
public:
    explicit ChangeSantaClausTryEnterWayCommand(ESantaClausTryEnterWay w) : way(w) {}
    const ESantaClausTryEnterWay way;

protected:
    void OnExecute() override;
};
class ForceSeeCommand : public AbstractCommand {
public:
    explicit ForceSeeCommand(engine::Transform* t) : target(t) {}
    engine::Ref<engine::Transform> target;

protected:
    void OnExecute() override;
};
class ReorderOrnamentsCommand : public AbstractCommand {
public:
    explicit ReorderOrnamentsCommand(Gameplay::OrnamentInteractable* o) : ornament(o) {}
    Gameplay::OrnamentInteractable* ornament;

protected:
    void OnExecute() override;
};
class ShakeDoorCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ShakeWindowCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class CheckTreeGameResultCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L022
