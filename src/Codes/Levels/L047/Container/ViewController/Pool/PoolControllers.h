#pragma once
// The pool of the pool party.
//
// PoolController: Adam's body entering the water trigger puts him into the pool (Swimming). While
// he swims the pool's edge is solid and the trigger off; while he walks the other way round.
//
// AdamInPoolController: Adam's swimming head, steered by an input of its own (on from the moment
// he swims, off when he walks or starts up the ladder). appearDelay after Swimming the head rises
// out of the water (ripples, "_ClipY" and its picture, over appearTweenTime); the end of the first
// rise unlocks "L047_A1". A splash event places the head and plays its splash splashDelay later.
// The ladder sinks the head and hides it hideDelay after it has sunk.
//
// AdamClimbingLadderController: climbDelay after the ladder is used the climbing figure shows and
// plays its climb for climbTime; then it hides and Adam walks again (at the top of the ladder).
//
// A state value that is none of EAdamState's is logged as an error and skipped.
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L047::Container::ViewController::Pool {

class PoolController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(PoolController)
    engine::Ref<engine::Collider2D> poolTrigger;
    engine::Ref<engine::Collider2D> poolEdge;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
};

class AdamInPoolController : public InSwimPartyViewController,
                             public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                             public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AdamInPoolController)
    static int SplashTriggerHash();
    static int ClipYPropertyId();

    // Scene data.
    engine::Ref<engine::Animator> splashAnimator;
    engine::Ref<engine::Transform> headGroup;
    engine::Ref<engine::SpriteRenderer> headRenderer;
    engine::Ref<engine::Transform> rippleScalePoint;
    engine::Ref<engine::ParticleSystem> rippleParticles;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<Modules::InputSystem::GameInput> swimInput;
    float splashDelay = 0.2f;
    float appearDelay = 0.3f;
    float appearTweenDist = 5.0f;
    float appearTweenTime = 0.5f;
    float clipYOffset = 0.5f;
    float hideDelay = 2.0f;
    // Run time.
    bool firstSwim = false;

    void Start() override;
    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;
    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnSplash(const engine::Vector3& position);
    void OnStartLadderClimb();
    // The head's "_ClipY" now.
    float ClipY() const;

private:
    void AppearInPool();
    void DisappearFromPool();
    void SetSwimInput(bool on);
    void SetClipY(float value);
    engine::Material* HeadMaterial() const;
};

class AdamClimbingLadderController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(AdamClimbingLadderController)
    static constexpr const char* ClimbOutAnimation = "ClimbOut";
    static int ClimbHash();

    // Scene data.
    engine::Ref<engine::Animator> climbAnimator;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    float climbDelay = 1.5f;
    float climbTime = 1.0f;

    void Start() override;
    void OnStartLadderClimb();

private:
    void PlayClimbOut();
    void FinishClimb();
};

}  // namespace Codes::Levels::L047::Container::ViewController::Pool
