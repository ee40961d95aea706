#pragma once
// The scene components of the subway ride (level L038): the handle props, the hanging rig and
// its bones, the seat, the lava floor and the passenger who wants the seat. Each derives the
// level's view-controller base and talks through the level's container.
//
// HandleController: at its start it hands its grab point to the main actor for the hand it
// serves (HeldByLeft, HeldByRight; NotHeld serves only the hanging rig). A main actor not yet
// registered is asked for again every 0.05 s until it is there, so no handle is lost to the
// order in which the engine starts components.
//
// AdamHangingController: the physics rig of Adam (a body and two hands) that takes the
// standing actor's place while he hangs. While the interaction button is held (HangOn Start) a
// free hand touching a handle point (HandlePointLocator) takes hold: its body becomes static at
// that point. Per physics step a free hand gets handForceMult x the input, the body
// bodyForceMult x the input while at least one hand holds, and the ride's push (subwayForceMult)
// only while a hand holds. HangOn Stop lets go of both hands (they fly on with the body's
// velocity) and throws the body with impulseForceMult x the input. The shadow follows the body's
// x and shrinks to nothing shadowDisappearanceDistance above the body's start height. The rig
// is shown on Hanging (skeleton material override off, input zero) and put away on Sitting or
// Resetting (override on, hidden hideDelay later, bones reset; Resetting sends the body's
// position for the walk back unless Adam comes from the seat, which sends its own).
//
// BoneController: puts its object back to its start local position on NotifyResetBoneArgs.
//
// AdamSittingController: the seat. A crotch entering sitTrigger makes Adam sit (sprite shown,
// trigger off); standing up sends the seat's position, then Resetting. The trigger comes back on
// the next change of AdamState to a state other than Sitting and Resetting, unless the
// passenger sits on the seat at that moment.
//
// FloorController: the floor's trigger and the lava over it. Hanging fades the lava in (from 0),
// Sitting fades it out; the crotch touching the floor while hanging resets Adam (and fades the
// lava out), while he stands free it makes him fall.
//
// SeatTakerController: the passenger. startDelay after Adam sits down while it is Idle it seeks
// the seat (walks to seekWalkTarget, then gives up and leaves postWalkDelay after arriving);
// Adam standing up while it seeks makes it take the seat (walk to takingWalkTarget, then
// Sitting postWalkDelay after arriving, which logs "Switch to sitting skin!").
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L038::Container::ViewController {

class HandleController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(HandleController)

    // Scene data.
    engine::Ref<engine::Transform> handlePoint;
    EInitialHandleState initialHandleState = EInitialHandleState::NotHeld;
    // How long a handle waits before it asks the game manager for the main actor again.
    static constexpr float kRetryDelay = 0.05f;

    // Whether the handle has handed its point over (or needs not: NotHeld).
    bool IsRegistered() const { return registered_; }

    void Start() override;

private:
    void TryRegister();
    bool registered_ = false;
};

class AdamHangingController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(AdamHangingController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> bodyRigidbody;
    engine::Ref<engine::Rigidbody2D> leftHandRigidbody;
    engine::Ref<engine::Rigidbody2D> rightHandRigidbody;
    engine::Ref<engine::CircleCollider2D> leftHandCollider;
    engine::Ref<engine::CircleCollider2D> rightHandCollider;
    engine::Ref<engine::Transform> shadowTransform;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> spineMaterialOverride;
    float bodyForceMult = 450.0f;
    float handForceMult = 45.0f;
    float impulseForceMult = 90.0f;
    float subwayForceMult = 400.0f;
    float shadowDisappearanceDistance = 5.0f;
    float hideDelay = 0.05f;
    // Run-time state.
    engine::Vector2 inputForce{0, 0};
    bool tryingToGrab = false;
    bool leftHold = false;
    bool rightHold = false;
    bool skipNextMoveAdam = false;
    engine::Vector3 bodyStartPosition;
    engine::Vector3 shadowStartScale{1, 1, 1};

    // The handlers and steps (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnHangOn(EHangState state);
    void OnSubwayForce(engine::Vector2 force);
    void TryGrabHandle(EHand hand, engine::Collider2D& handlePoint);
    void ReleaseHands();
    void ApplyInputForces();
    void UpdateShadow();
    // The shadow's scale factor for a body `height` above its start height.
    static float ShadowFactor(float height, float disappearanceDistance);

    void Start() override;

private:
    void PutAway();
};

class BoneController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(BoneController)
    engine::Vector3 startLocalPosition;

    void Start() override;
    void OnResetBone();
};

class AdamSittingController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(AdamSittingController)

    // Scene data.
    engine::Ref<engine::BoxCollider2D> sitTrigger;
    engine::Ref<engine::SpriteRenderer> sitRenderer;

    void OnAdamStateChanged(EAdamState state);
    void OnStand();
    void OnCrotchEnteredSeat();

    void Start() override;
};

class FloorController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(FloorController)

    // Scene data.
    engine::Ref<engine::BoxCollider2D> resetTrigger;
    engine::Ref<engine::SpriteRenderer> lavaRenderer;
    float lavaFadeTime = 0.2f;

    void OnAdamStateChanged(EAdamState state);
    void HandleCrotchOnFloor();

    void Start() override;

private:
    void FadeLava(float to);
};

class SeatTakerController : public WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(SeatTakerController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> seekWalkTarget;
    engine::Ref<engine::Transform> takingWalkTarget;
    engine::Ref<engine::Transform> leavingWalkTarget;
    float startDelay = 3.0f;
    float postWalkDelay = 1.0f;
    float walkSpeed = 3.0f;
    // Run-time state: the pending switch after the last walk.
    TesskUtil::Core::FluentExt::RxTimerInfo postWalkTimer;

    void OnAdamStateChanged(EAdamState state);
    void OnSeatTakerStateChanged(ESeatTakerState state);
    void OnStand();

    void Start() override;

private:
    void StartSeeking();
    void WalkTo(engine::Vector3 target, ESeatTakerState next, Common::Characters::Spine::SpineBaseController::Direction facing);
};

}  // namespace Codes::Levels::L038::Container::ViewController
