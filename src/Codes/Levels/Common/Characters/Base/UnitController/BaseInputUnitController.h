#pragma once
// BaseInputUnitController: the base of every component that owns a GameInput (the level's main
// actor and the smaller input-driven objects of a level). It hands out its input component and
// forwards its input switch to it.
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/Interface/IInputControllerGetter.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Characters::Base::UnitController {

class BaseInputUnitController : public engine::Component,
                                public Modules::InputSystem::Interface::IInputControllerGetter {
public:
    ENGINE_TYPE_NAME(BaseInputUnitController)

    // The input component this unit listens to and switches (scene data).
    engine::Ref<Modules::InputSystem::GameInput> inputController;

    // inputController, or null when it is not set (or gone).
    Modules::InputSystem::GameInput* GetInputController() override { return inputController.get(); }

    // SwitchInputEnabled of inputController with the same value; nothing when it is not set.
    void SwitchInputEnabled(bool enabled) {
        if (auto* input = inputController.get()) input->SwitchInputEnabled(enabled);
    }
};

}  // namespace Codes::Levels::Common::Characters::Base::UnitController
