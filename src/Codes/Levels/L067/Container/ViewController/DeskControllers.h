#pragma once
// Adam's office chair, its switchable mover, his two hands at the desks and the marker of the
// triggers that send a hand away.
//
// ToggleableSmoothMover: the smooth mover with a switch. Its physics step runs the base step
// (ease towards the last request, set the body's velocity) only while `active`; else it leaves the
// body to physics. Requests are stored either way; the ease resumes from the smoothed velocity it
// had when it was switched off.
//
// OfficeChairController: on the floor (seat height h at most disableZoneHeight) the move input
// rolls the chair sideways; each interaction press lifts the seat by liftDistance (never above
// maxSeatHeight) in liftTime, after which it sinks towards 0 at dropSpeed; a release stops the seat
// where it is. From leanThresholdHeight up the chair balances on its pivot (input torque against
// an imbalance that grows with the tilt, a fall past maxTilt). Every frame: the camera track point
// follows the seat, the column is sized to h, the projectile height switches the projectiles and
// ChairGame, and the end height (nearly upright) switches to Rooftop once. The intro boot event
// scoots it introScootDist sideways and back. CanEnterZone: h below disableZoneHeight.
//
// AdamHandController: one of Adam's hands (Right at his computer, Left at Taylor's). It rests out
// of view with its collider and input off; on its state it slides to entryPos (entryExitTweenTime)
// and becomes active (input and collider on). A press bends the index finger and touches what lies
// under the fingertip; a release lifts it and always sends ReleaseFingerCommand. Touching a return
// trigger while active, or Main while active, sends it back to its rest; on arrival it sends
// SwitchLevelStateCommand(Main) and hides. While active it stays inside moveXRange, moveYRange.
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067::Container::ViewController {

class ToggleableSmoothMover : public Common::Characters::Mover::SmoothMoverController {
public:
    ENGINE_TYPE_NAME(ToggleableSmoothMover)
    bool active = false;
    void SetActive(bool value) { active = value; }
    void Start() override { active = true; }
    void FixedUpdate() override {
        if (active) SmoothMoverController::FixedUpdate();
    }
};

// Marks a trigger that ends a hand's visit to a desk.
class ReturnTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ReturnTriggerLocator)
};

class OfficeChairController : public WaitInOfficeViewController,
                              public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(OfficeChairController)

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> inputController;
    engine::Ref<ToggleableSmoothMover> moverController;
    engine::Ref<engine::SpriteRenderer> chairAxisRenderer;
    engine::Ref<engine::Transform> chairSeatTransform;
    engine::Ref<engine::Rigidbody2D> chairPivotRigidbody;
    engine::Ref<engine::Transform> camTrackPoint;
    float disableZoneHeight = 10.0f;
    float leanThresholdHeight = 2.0f;
    float spawnProjectilesHeight = 12.0f;
    float endHeight = 51.5f;
    float maxSeatHeight = 52.0f;
    float liftDistance = 2.0f;
    float liftTime = 0.3f;
    float dropSpeed = 1.0f;
    float aerialForce = 3.0f;
    float snapBackForce = 1.5f;
    float snapBackDelay = 0.5f;
    float inputTorque = 1.0f;
    float imbalanceTorque = 0.6f;
    float imbalanceEffectCapDeg = 15.0f;
    float maxTilt = 25.0f;
    float maxLeanForEnd = 10.0f;
    float resetDelay = 1.5f;
    float resetTime = 2.0f;
    float introScootDist = 3.0f;
    float introScootTime = 1.0f;
    // Run time.
    bool applyTorque = false;
    float inputTiltX = 0.0f;
    bool updateTrackPoint = false;
    bool lockAerialForce = false;
    bool reachedEnd = false;
    float initialSeatHeight = 0.0f;
    float axisScaleY = 1.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;

    bool CanEnterZone() const { return SeatHeight() < disableZoneHeight; }
    float SeatHeight() const;
    // The steps (public for tests).
    void LiftSeat();
    void FallFromChair();
    void OnLevelStateChanged(ELevelState state);
    void OnDoIntroComputerBoot();
    // The pivot's tilt in degrees, -180 to 180.
    float PivotTilt() const;

private:
    void SetSeatHeight(float h);
    void ResetSeat();
};

class AdamHandController : public WaitInOfficeViewController,
                           public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                           public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AdamHandController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::AbstractMoverController> smoothMover;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Collider2D> handCollider;
    engine::Ref<engine::Transform> restingPos;
    engine::Ref<engine::Transform> entryPos;
    engine::Ref<engine::GameObject> rendererGroup;
    engine::Ref<engine::Transform> indexPivot;
    EHand handType = EHand::Right;
    float entryExitTweenTime = 1.0f;
    float pressRot = 0.0f;
    float pressInOutTweenTime = 0.3f;
    float entryDelayAfterFencing = 2.0f;
    // Where the active hand may go (world x and y).
    MorvLib::Types::MinMaxFloat moveXRange{-1e6f, 1e6f};
    MorvLib::Types::MinMaxFloat moveYRange{-1e6f, 1e6f};
    // Run time.
    bool activated = false;
    bool fromFencing = false;

    void Start() override;
    void Update() override;

    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;

    // The steps (public for tests).
    void OnLevelStateChanged(ELevelState state);
    void OnHandTriggerEnter(engine::Collider2D* other);
    void EnterHand();
    void ExitHand();

private:
    void ActivateHand();
    void OnHandExited();
    void PressIndexFinger();
    void LiftIndexFinger();
};

}  // namespace Codes::Levels::L067::Container::ViewController
