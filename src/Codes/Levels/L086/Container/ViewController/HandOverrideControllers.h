#pragma once
// Who carries the bought cup noodle: the hands that hold it and the bowl shown in them.
//
// DefaultLeftHandOverrideController (Adam's own skeleton): while he holds the noodle his left
// hand's handle is in Override at overridePosition and, when he walks alone, the bowl shows;
// otherwise the handle follows the animation from where the controller's object started.
//
// WithJuliaHandOverrideController (the pair's skeleton): once Julia holds the noodle both her
// hands' handles go to Override at the holding pose for good; the bowl shows while she walks with
// Adam. DoNoodlePunch lifts the bowl (0.25 s up, out-cubic; 0.25 s down, in-cubic; 0.15 s rest)
// with noodleHitCollider on for 3 frames from 0.1 s; a push while one runs is ignored.
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L086::Container::ViewController {

class DefaultLeftHandOverrideController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(DefaultLeftHandOverrideController)
    // Scene data.
    engine::Ref<engine::Transform> noodleBowl;
    engine::Ref<engine::SkeletonBoneLink> leftHandUtilityBone;
    engine::Vector3 overridePosition{0, 0, 0};
    // Run time.
    engine::Vector3 startLocalPosition{0, 0, 0};

    void Start() override;
    void OnNoodleStateChanged(ENoodleState state);
};

class WithJuliaHandOverrideController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(WithJuliaHandOverrideController)
    static constexpr int kHitFrames = 3;
    // Scene data.
    engine::Ref<engine::SkeletonBoneLink> juliaLeftHandUtilityBone;
    engine::Ref<engine::SkeletonBoneLink> juliaRightHandUtilityBone;
    engine::Ref<engine::Transform> noodleBowl;
    engine::Ref<engine::Collider2D> noodleHitCollider;
    engine::Vector3 leftHandOverridePosition{0, 0, 0};
    engine::Vector3 rightHandOverridePosition{0, 0, 0};
    engine::Vector3 leftHandMoveUpPosition{0, 0, 0};
    engine::Vector3 rightHandMoveUpPosition{0, 0, 0};
    // Run time.
    bool canNoodlePunch = true;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void DoNoodlePunch();
    void OnNoodleStateChanged(ENoodleState state);
    void OnWithJuliaChanged(bool value);
    void ApplyHandOverrides();

private:
    // Frames the hit zone has left to stay on (0: off once a physics step has seen it).
    int hitFramesLeft_ = 0;
    // Whether a physics step has run since the hit zone came on: at a frame rate well above the
    // physics rate its 3 frames alone could all fall between two steps and the push never hit.
    bool hitSteppedWhileOn_ = false;
};

}  // namespace Codes::Levels::L086::Container::ViewController
