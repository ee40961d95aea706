#pragma once
// ScratchSample: the smallest complete client of the scratch manager. Holding "Interact"
// scratches at the mouse pointer, "PressLeft" switches to restoring, "PressRight" to erasing,
// and the erase progress goes to the log through D ("scratch onprogress: {0}" in green,
// "scratch complete {0}" in cyan). Every frame the pointer position is sent, stroke or not.
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::ScratchPaint::Sample {

class ScratchSample : public engine::Component,
                      public InputSystem::Actor::Base::IInputInteractionActor,
                      public InputSystem::Actor::Base::IInputPressLeftActor,
                      public InputSystem::Actor::Base::IInputPressRightActor {
public:
    ENGINE_TYPE_NAME(ScratchSample)

    engine::Ref<ScratchManager> scratchManager;
    engine::Ref<InputSystem::GameInput> gameInput;

    void Start() override;
    void Update() override;

    void OnStartPerformInteraction(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;

private:
    static engine::Vector2 PointerPosition();
};

}  // namespace Codes::Modules::ScratchPaint::Sample
