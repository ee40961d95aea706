#pragma once
// Adam on the film set, the level's main actor, with his platform mover and the small markers
// of the set.
//
// The mover turns the horizontal input into a smoothed horizontal velocity of his body (run
// speed 10, smoothing 0.05 s on the ground; in the air 0.75 of the target with twice the
// smoothing), jumps with an upward force when asked and standing on ground (the request lives
// one physics step), and counts as grounded from a staying contact with a ground object
// (PlatformGroundDetector) until any ground contact ends.
//
// The actor: up jumps; each frame the catch collider is on only in the air and the ground
// collider only while grounded or not rising (he passes up through platforms and lands on them
// from above). A caught heart (the model's HasCaughtHeart) goes into his hands and his input
// stops; 2 s later "L051_A0" is unlocked. The release puts the heart back under its parent and
// gives his input back 0.5 s later. A Left camera while the set has no power freezes him 4 s;
// the director's lecture hops the heart 3 up 1 s after it begins.
//
// A MovingPlatformDetector carries Adam while he is inside its trigger (he becomes a child of
// the platform and goes back to the parent he had when he left).
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/IMoverJump.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L051 {

// Marks the ground and platform objects Adam stands on.
class PlatformGroundDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PlatformGroundDetector)
};
// Marks Adam's collider that can touch the heart.
class AdamCatchHeartDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamCatchHeartDetector)
};

class WaitFilmingSpinePlatformMoverController final : public Common::Characters::Mover::DefaultSpineFreeMoverController,
                                                       public Common::Characters::Mover::IMoverJump {
public:
    ENGINE_TYPE_NAME(WaitFilmingSpinePlatformMoverController)

    float _MovementSmoothing = 0.05f;
    float _jumpForce = 400.0f;
    float _runSpeed = 10.0f;
    float _inAirSlowRatio = 0.75f;
    bool grounded = false;
    bool facingRight = true;
    engine::Vector3 smoothVelocity;
    bool jumpRequested = false;

    void Jump() override { jumpRequested = true; }
    bool IsGrounded() const { return grounded; }
    void FixedUpdate() override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
    // One physics step of the movement (public for tests).
    void MoveBody(float targetSpeedX, bool jump, float dt);

private:
    void Flip();
};

class WaitFilmingMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                       public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                       public Container::WaitFilmingContainerUser {
public:
    ENGINE_TYPE_NAME(WaitFilmingMainActorController)

    // Scene data.
    engine::Ref<WaitFilmingSpinePlatformMoverController> waitFilmingMoverController;
    engine::Ref<engine::Transform> heartContainer;
    engine::Ref<engine::Transform> heart;
    engine::Ref<engine::Collider2D> catchHeartCollider;
    engine::Ref<engine::Collider2D> groundCollider;
    // Run time.
    engine::Ref<engine::Transform> heartStartParent;

    void OnStartPerformUp(bool pressed) override;
    void Update() override;
    bool IsInputOn() const;

protected:
    void InitActor() override;

private:
    void OnCaughtHeartChanged(bool caught);
    void CatchHeart();
    void ReleaseHeart();
    void OnChangeVirtualCamera(const Container::Event::NotifyChangeVirtualCameraArgs& args);
    void OnDirectorBeginLecture();
    void UpdateColliders();
};

// Adam's skeleton on the film set: in the air the jump clip (half speed from the physics step,
// full speed when an upward input starts it), on the ground walk or idle; "Handsup" from a catch
// while he holds the heart (movement then leaves the clip alone), and during the lecture he turns
// to the director at once and runs on the spot 1 s later.
class AdamWaitFilmingSpineController : public Common::Characters::Spine::AdamDefaultSpineController, public Container::WaitFilmingContainerUser {
public:
    ENGINE_TYPE_NAME(AdamWaitFilmingSpineController)
    engine::Ref<WaitFilmingSpinePlatformMoverController> moverController;
    const std::string jumpClipName = "Jump";
    const std::string handsUpClipName = "Handsup";
    const std::string runClipName = "Run";
    // Below this speed (units a second) a grounded body counts as standing.
    static constexpr float kStillSpeed = 0.05f;

    void SetupSpineData() override;
    void OnMoveSpinePlatformUpdate(engine::Vector2 move, bool airborne) override;
    void OnMoveSpineAnimationUpdate(engine::Vector2 move) override;

private:
    void OnCaughtHeartChanged(bool caught);
    void OnDirectorBeginLecture(bool isMainActorOnLeft);
    void PlayClip(const std::string& name, float timeScale = 1.0f) { ForcePlayAnimation(name, timeScale, true, false, true); }
};

class MovingPlatformDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(MovingPlatformDetector)
    engine::Ref<engine::Transform> previousMainActorParent;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L051
