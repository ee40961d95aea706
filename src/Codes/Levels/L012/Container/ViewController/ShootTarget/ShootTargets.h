#pragma once
// The animated targets of L012's shooting game. Their paths are the scene's animations; the
// code starts, freezes and rewinds them and shows the hit.
//
//   ShootTargetAnimator         a target with an animator of its own: frozen (speed 0) from its
//                               start; shown (collider on, body shown, the animator at `speed`)
//                               when the game has run its spawn delay; at the end of a game it
//                               bursts, is rebound, evaluated at 0 s and frozen again.
//   AnimatorGroupForTargets     a group moved by one animator: frozen from its start, speed 1
//                               when shown, rebound and frozen at the end of a game.
//   ShootTargetInAnimatorGroup  a target carried by a group: each activation shows its body and
//                               switches its collider on (the group's animation switches its
//                               targets off and on); it bursts when hit and at the end of a game.
//
// The hit: the poof moves to the centre of the collider's bounds (world rotation identity), is
// cleared and played from the start, and the body is hidden. A hit target's collider is switched
// off, so a target pays once for each showing: holding the trigger on a hidden target gives
// nothing more.
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L012::Container::ViewController::ShootTarget {

// The burst of a hit target (see above).
void PlayHitEffect(engine::ParticleSystem* hitPoof, engine::Transform* targetBody, engine::Collider* collider);

class ShootTargetAnimator : public ShootTargetBase {
public:
    ENGINE_TYPE_NAME(ShootTargetAnimator)
    engine::Ref<engine::ParticleSystem> hitPoof;
    engine::Ref<engine::Transform> targetBody;
    engine::Ref<engine::Animator> animator;
    float speed = 1.0f;

    void Start() override;

protected:
    void Reset() override;
    void ShowTarget() override;
    void OnTargetHit() override;
};

class AnimatorGroupForTargets : public ShootTargetBase {
public:
    ENGINE_TYPE_NAME(AnimatorGroupForTargets)
    engine::Ref<engine::Animator> groupAnimator;

    void Start() override;

protected:
    void Reset() override;
    void ShowTarget() override;
};

class ShootTargetInAnimatorGroup : public ShootTargetBase {
public:
    ENGINE_TYPE_NAME(ShootTargetInAnimatorGroup)
    engine::Ref<engine::ParticleSystem> hitPoof;
    engine::Ref<engine::Transform> targetBody;

    void OnEnable() override;

protected:
    void Reset() override;
    void OnTargetHit() override;
};

}  // namespace Codes::Levels::L012::Container::ViewController::ShootTarget
