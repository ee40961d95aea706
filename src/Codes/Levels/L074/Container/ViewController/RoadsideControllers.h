#pragma once
// The road's view controllers: the zone triggers that switch the active zone, the power lines
// that send their crows away once none is perched, the king crow that counts the cleared lines,
// the crows themselves, and the level's end rule.
#include <vector>

#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CurvePath.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Image;
class SpriteRenderer;
}

namespace Codes::Levels::L074::Container::ViewController {

// The car: its back wheel's trigger leaving the ground shows the detach spot; the detach swaps
// the tyre drawn on the car for the loose tyre.
class BrokenCarController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(BrokenCarController)
    engine::Ref<engine::CircleCollider2D> backTireCollider;
    engine::Ref<engine::SpriteRenderer> backTireRenderer;
    engine::Ref<engine::Transform> detachTireInteractableTransform, tireInteractableTransform;

    void Start() override;
    void OnBackTireLeftGround();
    void OnDetachTire();
};

// The loose tyre's holder: its interactable follows the body every frame, and the body comes back
// under the holder (out of Adam's hands) whenever Adam is Walking again.
class TireController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(TireController)
    engine::Ref<engine::Transform> tireInteractableTransform, tireBodyTransform;
    engine::Vector3 interactableOffset{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnAdamStateChanged(EAdamState state);
};

// The moose by the road: Adam entering its kick area is sent Flying along the flight path for
// flightTime seconds (Walking at its end) while the moose's picture jerks out and back. A kick
// during a flight ends the running flight first, so one flight alone moves Adam and sends Walking.
class MooseController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(MooseController)
    engine::Ref<engine::BoxCollider2D> kickCollider;
    engine::Ref<engine::CurvePath> flightPath;
    engine::Ref<engine::Transform> mooseRendererTransform;
    float flightTime = 2.0f;
    float kickTime = 0.1f;
    float kickDist = 3.0f;
    float flightFraction = 0.0f;

    void Start() override;
    void OnKickColliderEntered(engine::Transform& adam);
    void LaunchAdam(engine::Transform& adam);
    void Kick();
    bool IsFlying() const { return flight_.IsActive(); }

private:
    engine::Tween flight_;
};

// A distance marker's home: whenever Adam is Walking again the marker comes back under it where
// it is in the world (out of his hands once it is set down, or when a kick lands him).
class DistanceMarkerController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(DistanceMarkerController)
    engine::Ref<engine::Transform> distanceMarkerInteractableTransform;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
};

// One zone trigger: Adam entering its area makes newZone the active zone.
class ZoneChangeController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(ZoneChangeController)
    engine::Ref<engine::BoxCollider2D> zoneChangeTrigger;
    EZone newZone = EZone::Main;

    void Start() override;
    void OnZoneTriggerEntered();
};

// A crow on a power line. Hit by the tyre while perched it takes off away from the tyre, flies
// circleFlyHalfCircleCount half circles between its two turning points and flies back; its hurt
// box is shown only while it sits on the perch. DoLeaveFly sends it away for good.
class CrowController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(CrowController)
    engine::Ref<engine::Transform> crowBodyTransform;
    engine::Ref<engine::CircleCollider2D> hurtBox;
    engine::Ref<engine::Transform> leftCircleTarget, rightCircleTarget, leaveTarget;
    engine::Ref<engine::Animator> crowAnimator;
    float circleHalfFlyTime = 1.0f;
    float flySpeed = 5.0f;
    int circleFlyHalfCircleCount = 6;
    float circleFlyHeight = 5.0f;
    ECrowState crowState = ECrowState::Perched;
    int numHalfCircles = 0;
    bool arcUp = true;
    // The animator's ids of the two trigger names, worked out once for every crow.
    static const int StartFlyHash;
    static const int ReturnToPerchHash;

    void Start() override;
    ECrowState GetCrowState() const { return crowState; }
    void OnHurtBoxEntered(const engine::Vector3& hitPosition);
    void StartCircling(const engine::Vector3& hitPosition);
    void DoLeaveFly();
    void FaceTowardsX(float x);

private:
    void FlyHalfCircle(bool toLeft);
    void OnHalfCircleDone(bool wasToLeft);
    void FlyBackToPerch();
    void StopBodyTweens();
};

// A power line: on every hit anywhere it checks its crows; when none is perched it sends them all
// away, in list order, and reports itself cleared, once.
class PowerLineController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(PowerLineController)
    std::vector<engine::Ref<CrowController>> crows;
    bool levelCleared = false;

    void Start() override;
    void OnCheckCrowLeave();
};

// A swooping crow: flies once along its path in flightTime seconds (backwards after InvertPath)
// and is gone; its hit box touching the tyre while Adam carries it sends KnockOutTireCommand,
// which nothing in the level answers (the knock does nothing to the tyre).
class SwoopingCrowController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(SwoopingCrowController)
    engine::Ref<engine::Transform> birdBody;
    engine::Ref<engine::CircleCollider2D> hitBox;
    engine::Ref<engine::CurvePath> flightPath;
    float flightTime = 4.0f;
    float pathPercent = 0.0f;
    bool invertPath = false;

    void Start() override;
    void InvertPath() {
        invertPath = true;
        pathPercent = 1.0f;
    }
    void TryKnockOutTire();
    void SetPathPercent(float value);
    int knocksSent = 0;

private:
    void StartSwoop();
};

// The king crow counts the cleared lines; nothing shows at any count.
class KingCrowController : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(KingCrowController)
    enum class EKingCrowState { Hidden = 0, Idle = 1 };
    engine::Ref<engine::Transform> perchTarget, floatTargetLeft, floatTargetLowerCenter, floatTargetUpperCenter, floatTargetRight;
    engine::Ref<engine::Image> healthBar;
    int requiredLevelClears = 4;
    EKingCrowState state = EKingCrowState::Hidden;
    int numClearedLevels = 0;

    void Start() override;
    void OnClearCrowLevel();
};

// The level's end: when as many lines are cleared as the king crow requires, "End".
class L074EndRule : public RoadsideViewController {
public:
    ENGINE_TYPE_NAME(L074EndRule)
    engine::Ref<KingCrowController> kingCrow;
    int clearedLevels = 0;
    bool endSent = false;

    void Start() override;
    void OnClearCrowLevel();
};

}  // namespace Codes::Levels::L074::Container::ViewController
