#pragma once
// What the fire-making shows at the log, from the model (neither sends anything):
// - FireParticleController: NoFire hides both flames and stops the smoke; Smoke plays the smoke
//   (once, on entering it) with the flames hidden; Fire shows the flames, stops the smoke and
//   hides the log, so Adam can no longer use it.
// - StickAnimationController: Rotate plays stickRotateAnimationName unless layer 0 already shows
//   it; Idle plays stickIdleAnimationName.
// Both subscribe on their first frame and hear the current value at once.
#include <string>

#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Codes::Levels::L087::Interaction {
class LogInteractable;
}

namespace Codes::Levels::L087::Container::ViewController {

class FireParticleController : public WaitingForBusViewController {
public:
    ENGINE_TYPE_NAME(FireParticleController)

    // Scene data.
    engine::Ref<engine::ParticleSystem> fireParticle1;
    engine::Ref<engine::ParticleSystem> fireParticle2;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<Interaction::LogInteractable> logInteractionComponent;

    void Start() override;
    // The handler of SetFireState (public for tests).
    void OnSetFireStateChanged(ESetFireState state);

private:
    Model::AdamWaitingForBusModel* model_ = nullptr;
};

class StickAnimationController : public WaitingForBusViewController {
public:
    ENGINE_TYPE_NAME(StickAnimationController)

    // Scene data.
    engine::Ref<engine::Animator> stickAnimator;
    std::string stickIdleAnimationName = "Idle";
    std::string stickRotateAnimationName = "Rotate";

    void Start() override;
    // The handler of StickAnimationState (public for tests).
    void OnStickAnimationStateChanged(EStickAnimationState state);

private:
    Model::AdamWaitingForBusModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L087::Container::ViewController
