/*
 * Turns the model's fire stage and stick state into particles and animation. Each component
 * subscribes in Start, and its handler works from the new value. The fire handler sets both flames
 * and the smoke in every case, so the stages may come in any order.
 */
#include "Codes/Levels/L087/Container/ViewController/FireControllers.h"

#include "Codes/Levels/L087/Interaction/LogInteractable.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L087::Container::ViewController {

namespace {
// Shows or hides the whole object that carries the particles; an unset reference is skipped.
void SetShown(engine::ParticleSystem* particles, bool shown) {
    if (particles) particles->gameObject().SetActive(shown);
}
}  // namespace

void FireParticleController::Start() {
    model_ = WaitingForBusContainer::StartingModel();
    model_->SetFireState.Subscribe(*this, [this](ESetFireState s) { OnSetFireStateChanged(s); });
}

void FireParticleController::OnSetFireStateChanged(ESetFireState state) {
    auto* smoke = smokeParticle.get();
    switch (state) {
        case ESetFireState::NoFire:
            SetShown(fireParticle1.get(), false);
            SetShown(fireParticle2.get(), false);
            if (smoke) smoke->Stop();
            break;
        case ESetFireState::Smoke:
            SetShown(fireParticle1.get(), false);
            SetShown(fireParticle2.get(), false);
            if (smoke) smoke->Play();
            break;
        case ESetFireState::Fire:
            SetShown(fireParticle1.get(), true);
            SetShown(fireParticle2.get(), true);
            if (smoke) smoke->Stop();
            // No case shows the log again, so after Fire a return to NoFire leaves it hidden.
            if (auto* log = logInteractionComponent.get()) log->gameObject().SetActive(false);
            break;
    }
}

void StickAnimationController::Start() {
    model_ = WaitingForBusContainer::StartingModel();
    model_->StickAnimationState.Subscribe(*this, [this](EStickAnimationState s) { OnStickAnimationStateChanged(s); });
}

void StickAnimationController::OnStickAnimationStateChanged(EStickAnimationState state) {
    auto* animator = stickAnimator.get();
    if (!animator) return;
    if (state == EStickAnimationState::Rotate) {
        // The model drops repeated values, so this matters when layer 0 is already in the rotate
        // state for another reason.
        if (animator->GetCurrentAnimatorStateInfo(0).IsName(stickRotateAnimationName)) return;
        animator->Play(stickRotateAnimationName);
    } else {
        animator->Play(stickIdleAnimationName);
    }
}

}  // namespace Codes::Levels::L087::Container::ViewController
