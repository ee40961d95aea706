#pragma once
// DefaultSpinePlatformMoverController: the platformer. Each physics step:
//   1. the ground probe (a circle of GroundedRadius around groundCheck on the whatIsGround
//      layers) looks for a collider of another object; finding one after a step without ground
//      raises OnLandEvent (once per landing);
//   2. m = moveVector.x x the step length x _runSpeed; on the ground the horizontal velocity is
//      smoothed (critically damped, smoothing time _MovementSmoothing) towards m, and a jump
//      asked for since the last step adds the force (0, _jumpForce) and leaves the ground; in the
//      air (also right after a jump) it is smoothed towards m / 2 with twice the smoothing time;
//   3. the skeletal controller is told the body's velocity and whether it is airborne; without
//      one, the transform's x scale flips to face the direction of m.
// A jump request lives for one step: asked for in the air it is dropped.
//
// (m already holds the step length, so the ground speed aimed at is moveVector.x x step x
// _runSpeed units per second; scenes set _runSpeed to suit.)
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/IMoverJump.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEvent.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Characters::Mover {

class DefaultSpinePlatformMoverController final : public DefaultSpineFreeMoverController, public IMoverJump {
public:
    ENGINE_TYPE_NAME(DefaultSpinePlatformMoverController)

    static constexpr float GroundedRadius = 0.2f;
    static constexpr float CeilingRadius = 0.2f;

    // Scene data.
    engine::Ref<engine::Transform> groundCheck;
    // Declared for scenes; its probe has no effect on the movement.
    engine::Ref<engine::Transform> ceilingCheck;
    engine::Ref<engine::Collider2D> crouchDisableCollider;
    int whatIsGround = 0;
    float _jumpForce = 400;
    float _runSpeed = 10;
    float _crouchSpeed = 0.36f;
    float _MovementSmoothing = 0.05f;

    engine::UIEvent<> OnLandEvent;
    // Declared; never raised.
    engine::UIEvent<bool> OnCrouchEvent;

    bool wasCrouching = false;
    bool isGrounded = false;
    // The facing of the transform when no skeletal controller turns the figure.
    bool isFacingRight = true;
    engine::Vector3 smoothDampVelocity;
    bool isJumpRequested = false;

    // Asks for a jump at the next physics step.
    void Jump() override { isJumpRequested = true; }

    // Takes the AdamDefaultSpineController of its own object when spineController is not set.
    void Start() override;
    void FixedUpdate() override;

private:
    void ApplyMove(float move, bool jump);
    bool reportedNoGroundCheck_ = false;
};

}  // namespace Codes::Levels::Common::Characters::Mover
