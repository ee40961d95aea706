#pragma once
// BaseInputUnitController: the base of every component that owns a GameInput (the level's main
// actor and the smaller input-driven objects of a level). It hands out its input component and
// forwards its input switch to it, and walks its object to a walk-to target (MoveToTarget).
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableMoveTarget;
}

namespace Codes::Levels::Common::Characters::Base::UnitController {

class BaseInputUnitController : public engine::Component,
                                public virtual Modules::InteractableSystem::Actors::IInputUnit {
public:
    ENGINE_TYPE_NAME(BaseInputUnitController)

    // The input component this unit listens to and switches (scene data).
    engine::Ref<Modules::InputSystem::GameInput> inputController;

    // inputController, or null when it is not set (or gone).
    Modules::InputSystem::GameInput* GetInputController() override { return inputController.get(); }

    // SwitchInputEnabled of inputController with the same value; nothing when it is not set.
    void SwitchInputEnabled(bool enabled) override {
        if (auto* input = inputController.get()) input->SwitchInputEnabled(enabled);
    }
    engine::Component& UnitComponent() override { return *this; }

    // Walks this object to `target`: an absent target is an error and returns null; an absent
    // actor is this object's InteractableActor, else the first one among its active children.
    // The callbacks (null ones skipped, none held twice) are added in the order start,
    // completion, freeze start, freeze completion; then the target's DoTargetMove.
    Modules::InteractableSystem::Core::InteractableMoveTarget* MoveToTarget(
        Modules::InteractableSystem::Core::InteractableMoveTarget* target, bool applyFreeze = true,
        Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr);
    Modules::InteractableSystem::Core::InteractableMoveTarget* MoveToTarget(
        Modules::InteractableSystem::Core::InteractableMoveTarget* target,
        const Modules::InteractableSystem::Utility::ActorAction& onCompleteMovement,
        const Modules::InteractableSystem::Utility::ActorAction& onCompleteDisableInput,
        const Modules::InteractableSystem::Utility::ActorAction& onStartMovement,
        const Modules::InteractableSystem::Utility::ActorAction& onStartDisableInput, bool applyFreeze = true,
        Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr);
};

}  // namespace Codes::Levels::Common::Characters::Base::UnitController
