/*
 * Drives the animated targets through animator speed, collider state and body visibility. One
 * burst routine serves both a hit and the reset after a game, so targets vanish the same way in
 * either case. Freezing is done by setting the speed to 0, which leaves the animator in place to
 * be started again.
 */
#include "Codes/Levels/L012/Container/ViewController/ShootTarget/ShootTargets.h"

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L012::Container::ViewController::ShootTarget {

// Each argument may be null and its part is then skipped; without a collider the poof plays where
// it already is.
void PlayHitEffect(engine::ParticleSystem* hitPoof, engine::Transform* targetBody, engine::Collider* collider) {
    if (hitPoof) {
        if (collider) hitPoof->transform().SetPosition(collider->bounds().center);
        hitPoof->transform().SetRotation(engine::Quaternion::identity());
        hitPoof->Clear();
        hitPoof->Play();
    }
    if (targetBody) targetBody->gameObject().SetActive(false);
}

// ---- ShootTargetAnimator

void ShootTargetAnimator::Start() {
    ShootTargetBase::Start();
    if (auto* a = animator.get()) a->SetSpeed(0.0f);
}

void ShootTargetAnimator::ShowTarget() {
    EnableCollider();
    if (auto* body = targetBody.get()) body->gameObject().SetActive(true);
    if (auto* a = animator.get()) a->SetSpeed(speed);
}

void ShootTargetAnimator::OnTargetHit() {
    PlayHitEffect(hitPoof.get(), targetBody.get(), collider.get());
    DisableCollider();
}

void ShootTargetAnimator::Reset() {
    PlayHitEffect(hitPoof.get(), targetBody.get(), collider.get());
    DisableCollider();
    if (auto* a = animator.get()) {
        a->Rebind();
        // Applies the opening pose at once; with the speed at 0 the animator would not advance to
        // it by itself.
        a->Evaluate(0.0f);
        a->SetSpeed(0.0f);
    }
}

// ---- AnimatorGroupForTargets

void AnimatorGroupForTargets::Start() {
    ShootTargetBase::Start();
    if (auto* a = groupAnimator.get()) a->SetSpeed(0.0f);
}

void AnimatorGroupForTargets::ShowTarget() {
    // No body or collider is touched here: the carried targets show themselves in OnEnable.
    if (auto* a = groupAnimator.get()) a->SetSpeed(1.0f);
}

void AnimatorGroupForTargets::Reset() {
    if (auto* a = groupAnimator.get()) {
        a->Rebind();
        a->Evaluate(0.0f);
        a->SetSpeed(0.0f);
    }
}

// ---- ShootTargetInAnimatorGroup

void ShootTargetInAnimatorGroup::OnEnable() {
    if (auto* body = targetBody.get()) body->gameObject().SetActive(true);
    EnableCollider();
}

void ShootTargetInAnimatorGroup::OnTargetHit() {
    PlayHitEffect(hitPoof.get(), targetBody.get(), collider.get());
    DisableCollider();
}

void ShootTargetInAnimatorGroup::Reset() { PlayHitEffect(hitPoof.get(), targetBody.get(), collider.get()); }

}  // namespace Codes::Levels::L012::Container::ViewController::ShootTarget
