/*
 * Controls Adam on the film set: his physics movement, holding the heart, his animation, and
 * riding on platforms. The mover smooths the body's speed in fixed steps and reports the result to
 * the skeleton controller, which picks the clip. The HasCaughtHeart flag reaches actor and
 * skeleton separately: the actor locks input and reparents the heart, while the skeleton raises
 * the hands and then ignores movement. Camera and lecture events arrive through listeners, and
 * their delayed effects run on timers attached to the component concerned.
 */
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"

#include <cmath>

#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L051 {

using Container::EVirtualCamera;
using Container::Event::NotifyChangeVirtualCameraArgs;
using Container::Event::NotifyDirectorBeginLectureArgs;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the mover

void WaitFilmingSpinePlatformMoverController::FixedUpdate() {
    MoveBody(moveVector.x * _runSpeed, jumpRequested, engine::Time::fixedDeltaTime());
}

// Ground and air share smoothVelocity, but in the air the target is scaled by _inAirSlowRatio and
// the smoothing time doubled, so steering there is slower to respond. On the step of a jump both
// branches run, since grounded is cleared in between.
void WaitFilmingSpinePlatformMoverController::MoveBody(float targetSpeedX, bool jump, float dt) {
    engine::Rigidbody2D* body = Body();
    if (body) {
        if (grounded) {
            const engine::Vector2 v = body->velocity();
            // The target's y is the current y, so only sideways speed is smoothed and gravity
            // keeps control of the vertical.
            const engine::Vector3 s = engine::Vector3::SmoothDamp({v.x, v.y, 0}, {targetSpeedX, v.y, 0}, smoothVelocity, _MovementSmoothing,
                                                                  engine::Mathf::Infinity, dt);
            body->SetVelocity({s.x, s.y});
        }
        // Clearing grounded at once sends the rest of this step down the air branch and reports
        // him as airborne below.
        if (jump && grounded) {
            grounded = false;
            body->AddForce({0, _jumpForce});
        }
        if (!grounded) {
            const engine::Vector2 v = body->velocity();
            const engine::Vector3 s = engine::Vector3::SmoothDamp({v.x, v.y, 0}, {_inAirSlowRatio * targetSpeedX, v.y, 0}, smoothVelocity,
                                                                  2 * _MovementSmoothing, engine::Mathf::Infinity, dt);
            body->SetVelocity({s.x, s.y});
        }
    }
    // With a skeleton controller, facing is left to it; mirroring the transform is only the
    // fallback. A missing body is reported as zero velocity.
    if (auto* controller = spineController.get()) {
        controller->OnMoveSpinePlatformUpdate(body ? body->velocity() : engine::Vector2::zero(), !grounded);
    } else if ((targetSpeedX > 0 && !facingRight) || (targetSpeedX < 0 && facingRight)) {
        Flip();
    }
    // Dropped whether or not it was used, so a jump asked for in the air is not saved up for the
    // landing.
    jumpRequested = false;
}

// The flag and the sign of scale.x must change together, or later facing tests would mirror him
// the wrong way.
void WaitFilmingSpinePlatformMoverController::Flip() {
    facingRight = !facingRight;
    engine::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}

// Only objects carrying a PlatformGroundDetector count as ground; touching anything else leaves
// the flag alone.
void WaitFilmingSpinePlatformMoverController::OnCollisionStay2D(engine::Collision2D& collision) {
    if (grounded || !collision.gameObject || !collision.gameObject->GetComponent<PlatformGroundDetector>()) return;
    grounded = true;
}

// Leaving one of two touching platforms clears the flag, but the stay callback of the other sets
// it again.
void WaitFilmingSpinePlatformMoverController::OnCollisionExit2D(engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<PlatformGroundDetector>()) return;
    grounded = false;
}

// ---------------------------------------------------------------- the actor

void WaitFilmingMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The inner cast chooses the press-up interface as the path to the common input base, so it is
    // this role that gets registered.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this)));
    // Must come before the subscription: that calls back at once, and with the flag false it runs
    // ReleaseHeart, which puts the heart under heartStartParent.
    if (auto* h = heart.get()) heartStartParent = h->parent();
    if (auto* model = Container::WaitFilmingContainer::StartingModel())
        model->HasCaughtHeart.Subscribe(*this, [this](bool caught) { OnCaughtHeartChanged(caught); });
    Listen<NotifyChangeVirtualCameraArgs>(*this, [this](const NotifyChangeVirtualCameraArgs& a) { OnChangeVirtualCamera(a); });
    Listen<NotifyDirectorBeginLectureArgs>(*this, [this](const NotifyDirectorBeginLectureArgs&) { OnDirectorBeginLecture(); });
}

// Without an input controller, input counts as off.
bool WaitFilmingMainActorController::IsInputOn() const {
    auto* input = inputController.get();
    return input && input->IsInGameInputEnabled();
}

void WaitFilmingMainActorController::OnStartPerformUp(bool pressed) {
    if (!pressed) return;
    if (auto* mover = waitFilmingMoverController.get()) mover->Jump();
}

void WaitFilmingMainActorController::OnCaughtHeartChanged(bool caught) {
    if (caught)
        CatchHeart();
    else
        ReleaseHeart();
}

void WaitFilmingMainActorController::CatchHeart() {
    // Nothing in this method turns input back on; ReleaseHeart does so, half a second after the
    // heart goes.
    SwitchInputEnabled(false);
    if (auto* h = heart.get(); h && heartContainer.get()) {
        // Reparented before the position is read, because the tween to zero works in the
        // container's space.
        h->SetParent(heartContainer.get(), true);
        const engine::Vector3 p = h->localPosition();
        // Gives a flight of 10 units a second: a heart at local (3, 4) is 5 away and takes 0.5 s.
        // Depth does not count towards the time.
        const float seconds = std::sqrt(p.x * p.x + p.y * p.y) / 10.0f;
        tween::LocalMove(*h, engine::Vector3::zero(), seconds).SetTarget(*h);
    }
    // The catch earns its achievement (the level's first).
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [] { UnlockL051("L051_A0"); });
}

// Also runs at start through the first callback, so input is switched on 0.5 s after that as well.
void WaitFilmingMainActorController::ReleaseHeart() {
    if (auto* h = heart.get()) h->SetParent(heartStartParent.get(), true);
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { SwitchInputEnabled(true); });
}

// Freezes Adam for 4 s only when the view changes to Left during a power cut. The Left shot of the
// introduction passes untouched while the flag still has its initial false.
void WaitFilmingMainActorController::OnChangeVirtualCamera(const NotifyChangeVirtualCameraArgs& args) {
    auto* model = Container::WaitFilmingContainer::LiveModel();
    if (args.virtualCamera != EVirtualCamera::Left || !model || !model->HasLostElectric.Value()) return;
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, 4.0f, [this] { SwitchInputEnabled(true); });
}

// The height is read when the timer fires, not when the lecture begins, so the rise starts from
// where the heart is by then: local y = 1 ends at 4, two seconds later.
void WaitFilmingMainActorController::OnDirectorBeginLecture() {
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        if (auto* h = heart.get()) tween::LocalMoveY(*h, h->localPosition().y + 3.0f, 2.0f).SetEase(engine::Ease::OutBounce).SetTarget(*h);
    });
}

void WaitFilmingMainActorController::Update() {
    BaseAdamMainActorController::Update();
    UpdateColliders();
}

// Rising at vy = 5, the catch collider is on and the ground collider off, so he can pass up
// through a platform; falling at vy = -1 both are on and he can land. On the ground only the
// ground collider is on, so the heart cannot be caught standing. Without a body, vy counts as 0.
void WaitFilmingMainActorController::UpdateColliders() {
    auto* mover = waitFilmingMoverController.get();
    if (!mover) return;
    const bool grounded = mover->IsGrounded();
    auto* body = mover->GetRigidBody2D();
    const float vy = body ? body->velocity().y : 0.0f;
    if (auto* c = catchHeartCollider.get()) c->SetEnabled(!grounded);
    if (auto* c = groundCollider.get()) c->SetEnabled(grounded || vy <= 0.0f);
}

// ---------------------------------------------------------------- Adam's skeleton

namespace {
// No live model means no heart is held, so normal movement clips go on.
bool L051HoldsHeart() {
    auto* model = Container::WaitFilmingContainer::LiveModel();
    return model && model->HasCaughtHeart.Value();
}
}  // namespace

void AdamWaitFilmingSpineController::SetupSpineData() {
    // The base set-up goes first because the subscription may call back at once and play a clip.
    AdamDefaultSpineController::SetupSpineData();
    if (auto* model = Container::WaitFilmingContainer::StartingModel())
        model->HasCaughtHeart.Subscribe(*this, [this](bool caught) { OnCaughtHeartChanged(caught); });
    // Bound to this controller: a lecture after it is gone never reaches it.
    Listen<NotifyDirectorBeginLectureArgs>(*this, [this](const NotifyDirectorBeginLectureArgs& a) { OnDirectorBeginLecture(a.isMainActorOnLeft); });
}

// Release plays nothing itself; the next movement update is no longer blocked and picks the clip.
void AdamWaitFilmingSpineController::OnCaughtHeartChanged(bool caught) {
    if (caught) PlayClip(handsUpClipName);
}

// Adam on the left faces right, and the other way round. The run clip starts after the same 1 s
// delay as the heart's rise; while the heart is held, the movement updates return early and do not
// replace it.
void AdamWaitFilmingSpineController::OnDirectorBeginLecture(bool isMainActorOnLeft) {
    SetFaceDirection(isMainActorOnLeft ? Direction::Right : Direction::Left);
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { PlayClip(runClipName); });
}

void AdamWaitFilmingSpineController::OnMoveSpinePlatformUpdate(engine::Vector2 move, bool airborne) {
    // Keeps the clip set by the catch or the lecture from being overwritten by movement.
    if (L051HoldsHeart()) return;
    // The default Adam update: the jump clip in the air, walk or idle from the velocity on the ground.
    // A body at rest on the floor keeps a trace of speed from the contact solver and the smoothing
    // (far below a step a second): that stands, it does not walk.
    if (airborne)
        AdamDefaultSpineController::OnMoveSpinePlatformUpdate(move, true);
    else
        TableAnimSpineController::OnMoveSpineAnimationUpdate(move.magnitude() < kStillSpeed ? engine::Vector2::zero() : move);
}

// Works from the mover's input and ignores the velocity passed in. The check on the current state
// keeps the jump clip from restarting on each call; in the air without upward input the clip stays
// as it is. On the ground only x is passed on, so holding up does not affect the choice.
void AdamWaitFilmingSpineController::OnMoveSpineAnimationUpdate(engine::Vector2) {
    if (L051HoldsHeart()) return;
    auto* mover = moverController.get();
    if (!mover) return;
    const engine::Vector2 input = mover->GetMoveVector();
    const bool grounded = mover->IsGrounded();
    if (input.y > 0 && !grounded && (!CurrentState() || *CurrentState() != jumpClipName)) {
        PlayClip(jumpClipName);
    } else if (grounded) {
        TableAnimSpineController::OnMoveSpineAnimationUpdate({input.x, 0});
    }
}

// ---------------------------------------------------------------- moving platforms

void MovingPlatformDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* actor = other.gameObject().GetComponent<WaitFilmingMainActorController>();
    if (!actor) return;
    // Remembered before reparenting, so that the exit can put the actor back where he was; as the
    // platform's child he is carried along with it.
    previousMainActorParent = actor->transform().parent();
    actor->transform().SetParent(&transform(), true);
}

void MovingPlatformDetector::OnTriggerExit2D(engine::Collider2D& other) {
    // The same test as on entry, so other colliders leaving the trigger do not disturb the actor's
    // parent.
    auto* actor = other.gameObject().GetComponent<WaitFilmingMainActorController>();
    if (!actor) return;
    actor->transform().SetParent(previousMainActorParent.get(), true);
}

}  // namespace Codes::Levels::L051
