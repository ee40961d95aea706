/*
 * Turns a poke into a three-step tween of the fruit's z angle. OnInitialize fixes the rest angles
 * and the two extremes once, SwingSteps orders them by side, and InteractWith decides from the
 * model's fingerPokeState whether to swing or to let the finger go; without a model nothing
 * happens.
 */
#include "Codes/Levels/L002/Container/ViewController/FruitInteractable.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L002::Container::ViewController {

namespace tween = engine::tween;

void FruitInteractable::OnInitialize() {
    restAngles = transform().localEulerAngles();
    swingMinusAngles = {restAngles.x, restAngles.y, restAngles.z - swingRotationAmount};
    swingPlusAngles = {restAngles.x, restAngles.y, restAngles.z + swingRotationAmount};
}

std::array<engine::Vector3, 3> FruitInteractable::SwingSteps(bool fromRight) const {
    // With rest angles of zero and an amount of 15, z runs to -15, 15 and 0 from the right, and to
    // 15, -15 and 0 from the left.
    if (fromRight) return {swingMinusAngles, swingPlusAngles, restAngles};
    return {swingMinusAngles * -1.0f, swingPlusAngles * -1.0f, restAngles};
}

void FruitInteractable::Swing(bool fromRight) {
    const auto steps = SwingSteps(fromRight);
    swingSequence = tween::NewSequence();
    swingSequence.Append(tween::Rotate(transform(), steps[0], 0.2f))
        .Append(tween::Rotate(transform(), steps[1], 0.3f))
        .Append(tween::Rotate(transform(), steps[2], 0.2f));
}

void FruitInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Model();
    if (!model) return;
    if (model->fingerPokeState == EFingerPokeState::StartPoke) {
        InteractableItemStatic::InteractWith(hit, actor);
        if (actor) Swing(actor->transform().position().x >= transform().position().x);
    } else if (model->fingerPokeState == EFingerPokeState::FinishPoke) {
        Send<Command::ResumeFingerCommand>();
    }
}

}  // namespace Codes::Levels::L002::Container::ViewController
