/*
 * Registers the hand with its input and turns a press into a touch plus a finger animation.
 * isPressing is set from the touch until ReleasePress and keeps presses from overlapping.
 */
#include "Codes/Levels/L035/WaitForLightMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L035 {

namespace tween = engine::tween;

void WaitForLightMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    else
        MorvLib::Core::Logger::D::Err("WaitForLightMainActorController: the hand has no input controller; it neither moves nor presses");
    SwitchInputEnabled(true);
}

void WaitForLightMainActorController::PerformInteraction(bool pressed) {
    if (!pressed || isPressing) return;
    // The touch comes before the animation, so the item reacts at once and not when the finger has
    // tipped.
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    isPressing = true;
    auto* f = finger.get();
    if (!f) {
        // Without its finger the hand has no press to wait for.
        MorvLib::Core::Logger::D::Err("WaitForLightMainActorController: the hand has no finger; the press is not shown");
        // Released in the same call: no tween will do it, and a flag left set would drop every
        // later press.
        ReleasePress();
        return;
    }
    tween::LocalRotate(*f, {0, 0, kPressAngle}, kPressTime);
    // Starts when the way in ends, at 0.2 s, and releases at 0.4 s.
    tween::LocalRotate(*f, {0, 0, 0}, kPressTime).SetDelay(kPressTime).OnComplete(*this, [this] { ReleasePress(); });
}

}  // namespace Codes::Levels::L035
