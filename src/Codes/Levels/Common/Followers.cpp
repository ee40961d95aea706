/*
 * Moves, turns or removes scene objects through small components that do not depend on each other.
 * In FollowTarget, Awake fixes the offset, FollowedPosition turns it into a goal, and the three
 * update passes share FollowStep to reach it. The others act once at Start, once a frame, or both.
 */
#include "Codes/Levels/Common/Followers.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

// ---------------------------------------------------------------- FollowTarget

void FollowTarget::Awake() {
    if (!useManualPosDiff && target) posDiff = transform().position() - target->position();
}

engine::Vector3 FollowTarget::FollowedPosition() const {
    const engine::Vector3 own = transform().position();
    const engine::Vector3 p = target ? target->position() : own;
    // With the target at (10, 2, 0), posDiff (1, 1, 0), followY off and the object's own y at 5,
    // the result is (11, 5, 0).
    return {followX ? p.x + posDiff.x : own.x, followY ? p.y + posDiff.y : own.y, followZ ? p.z + posDiff.z : own.z};
}

void FollowTarget::FollowStep() {
    const engine::Vector3 followed = FollowedPosition();
    if (delay <= 0.0f) transform().SetPosition(followed);
    else engine::tween::Move(transform(), followed, delay, false);
}

void FollowTarget::SetToTargetPosImmediately() {
    // Killed first, since a tween still running would pull the object off the new position at its
    // next step.
    engine::tween::Kill(transform(), false);
    transform().SetPosition(FollowedPosition());
}

void FollowTarget::Update() {
    if (followInUpdate) FollowStep();
}

void FollowTarget::FixedUpdate() {
    if (followInFixedUpdate) FollowStep();
}

void FollowTarget::LateUpdate() {
    if (followInLateUpdate) FollowStep();
}

// ---------------------------------------------------------------- the others

void HardFollowTransform::Update() {
    engine::Transform* t = followTarget.get();
    if (!t) return;
    transform().SetPosition(t->position());
    if (followRotation) transform().SetRotation(t->rotation());
}

void LockWorldRotation::Start() { lockedRotation_ = transform().rotation(); }

void LockWorldRotation::Update() { transform().SetRotation(lockedRotation_); }

void FaceCamera::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 c = camera->transform().position();
    const engine::Vector3 p = transform().position();
    // Looking at 2p - c is looking along p - c.
    const engine::Vector3 forward = p - c;
    // With the camera exactly at the object there is no direction to look along, so the rotation
    // stays as it was.
    if (forward.sqrMagnitude() == 0.0f) return;
    engine::Quaternion rotation = engine::Quaternion::LookRotation(forward);
    // Keeps only the yaw of the full rotation, so the object stays upright when the camera is
    // above or below it.
    if (onlyY) rotation = engine::Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
    transform().SetRotation(rotation);
}

void SelfDestroy::Start() { engine::Destroy(gameObject(), duration); }
