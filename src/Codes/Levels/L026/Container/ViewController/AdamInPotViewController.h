#pragma once
// The pot climb of level L026: Adam in the pot swings a long hammer; the movement input pushes
// the hammer head around the pot and, while the head is hooked on the course or rests on it,
// levers the pot the other way.
//
// ClimbLaw: one fixed step of the control law on plain values (so it can be checked case by
// case): d = head - pot, n = d / |d| (zero at |d| <= 1e-5), t = (n.y, -n.x). At a reach limit
// (pushing past: |d| > Max with d.f > 0, strict; pushing inside: |d| < Min with d.f < 0) only the
// tangential part of the input acts on the head, else the whole. A hooked head stays (velocity
// zero) unless it moves away from its hook faster than detachForce. Anchored (hooked, or resting:
// speed <= velocityThreshold, read after the hook test, with a surface contact) the pot is pushed
// against the input (x potForce x torqueMult). At |d| >= Max an anchored pot is pulled to the
// outer reach, and hangs on strongDrag with no input (no centrifugal damping), or has the radial
// part of its velocity damped (with it); the head is pulled back to the outer reach either way.
// Without centrifugal damping the pot's drag is its first drag every step otherwise.
//
// AdamInPotViewController: shown only while Adam is InPot (the first time "L026_A1"); any other
// state hides it, parks both bodies at rest at their first local places, faces Adam left and
// forgets the held input, the hook and the surface count (they would push or pin the hammer the
// next time he climbs in). Each physics step runs the law on the two bodies, puts the aim at the
// head, stretches the handle and faces Adam towards the hammer. Effects: a hammer hit of speed
// weakImpactVelThreshold or more (strong from strongImpactVelThreshold) turned along the
// contact's normal; a pot landing at a downward speed of potImpactVelThreshold or more; a pot
// sliding at potSlideVelThreshold or more, at most once in potSlideParticleLockoutTime; each at
// the first contact point, under particleContainer (the speeds are those before the contact).
//
// Breakout in the pot: each Interact press (BreakoutCommand) restarts a breakoutResetTime timer
// that clears the count; the first breakoutInputCount - 1 presses shake the pot (in and out over
// shakeFadeTime), the next shatters it. An auto-shatter zone shatters it too (with "L026_A2" once
// when the latest eligibility zone said so). A shatter while the parents sleep: ShatterPotCommand
// then "End", nothing else. Awake: the count cleared, ShatterPotCommand, RunningBack, the pot
// Empty and the skin "CrackedPot" for good.
#include <memory>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L026::Container::ViewController {

struct ClimbTuning {
    float hammerForce = 100.0f;
    float potForce = 100.0f;
    float torqueMult = 0.2f;
    MorvLib::Types::MinMaxFloat hammerDistance{1.0f, 3.0f};
    float maxDistancePullStrength = 10.0f;
    float velocityThreshold = 0.001f;
    float detachForce = 1.0f;
    float strongDrag = 10.0f;
    bool useCentrifugalDampening = false;
    float centrifugalDampeningMult = 0.9f;
};

struct ClimbStepIn {
    engine::Vector2 hammerPos, hammerVel, potPos, potVel;
    engine::Vector2 forceDir;
    bool impaled = false;
    engine::Vector2 impalePoint;
    int hammerContacts = 0;
    float initialPotDrag = 0.0f;
    float potDrag = 0.0f;
};

struct ClimbStepOut {
    engine::Vector2 hammerForce, potForce;
    engine::Vector2 hammerVel;  // after the hook test
    engine::Vector2 potVel;     // after the centrifugal damping
    bool impaled = false;
    bool anchored = false;
    float potDrag = 0.0f;
    float hammerRotation = 0.0f;  // degrees
};

ClimbStepOut ClimbLaw(const ClimbTuning& tuning, const ClimbStepIn& in);

class AdamInPotViewController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(AdamInPotViewController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> hammerRigidBody;
    engine::Ref<engine::Rigidbody2D> potRigidbody;
    engine::Ref<engine::Collider2D> spikeCollider1;
    engine::Ref<engine::Collider2D> spikeCollider2;
    engine::Ref<engine::Collider2D> hammerTrigger;
    engine::Ref<engine::Collider2D> potTrigger;
    engine::Ref<engine::Transform> particleContainer;
    engine::Ref<Common::TweenAnim::IdleShakeControl> potShakeControl;
    engine::Ref<Common::Characters::Spine::AdamDefaultSpineController> spineController;
    engine::Ref<engine::Transform> hammerAimOverride;
    engine::Ref<engine::Transform> hammerHandleOverride;
    std::shared_ptr<engine::Prefab> hammerImpactWeak;
    std::shared_ptr<engine::Prefab> hammerImpactStrong;
    std::shared_ptr<engine::Prefab> potSlide;
    std::shared_ptr<engine::Prefab> potImpactLand;
    ClimbTuning tuning;
    float hammerScaleMult = 1.0f;
    float hammerScaleOffset = 1.0f;
    float shakeFadeTime = 0.2f;
    float breakoutResetTime = 0.8f;
    int breakoutInputCount = 5;
    float weakImpactVelThreshold = 1.0f;
    float strongImpactVelThreshold = 15.0f;
    float potSlideVelThreshold = 3.0f;
    float potSlideParticleLockoutTime = 0.2f;
    float potImpactVelThreshold = 8.0f;

    static constexpr const char* kCrackedPotSkin = "CrackedPot";

    // Run time.
    engine::Vector2 forceDir;
    bool impaled = false;
    engine::Vector2 impalePoint;
    int hammerContacts = 0;
    engine::Vector2 cacheHammerVel;
    engine::Vector2 cachePotVel;
    bool canSpawnSlideParticles = true;
    float initialPotDrag = 0.0f;
    engine::Vector3 initialHammerLocalPosition;
    engine::Vector3 initialPotLocalPosition;
    int numBreakouts = 0;
    bool eligibleForAchievement = false;
    bool inPotAchievementDone = false;
    bool gettingOverItAchievementDone = false;

    void Start() override;

    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnBreakout();
    void ShatterPot(bool autoShatter);
    void StepClimbPhysics();
    void Hook(const engine::Collider2D& spike, const engine::Collider2D& surface);
    // The effect templates chosen for contacts at these speeds (null: none).
    const engine::Prefab* HammerHitEffect(float speed) const;
    bool PotLands(engine::Vector2 potVelocity) const;
    // A slide report: whether it leaves an effect (and starts the lockout).
    bool OnPotSlide(engine::Vector2 potVelocity);

private:
    void Spawn(const engine::Prefab* what, engine::Vector2 at, float degrees);
    TesskUtil::Core::FluentExt::RxTimerInfo breakoutResetTimer_;
    bool started_ = false;
};

}  // namespace Codes::Levels::L026::Container::ViewController
