#pragma once
// Small components of level art.
//
// FollowTarget keeps its object at the target's world position plus an offset, axis by axis
// (an axis that does not follow keeps the object's own value). The offset is measured when the
// object is created unless useManualPosDiff; the follow step runs in each pass that is switched
// on (update, fixed step, late update). With a delay above 0 each step starts a world-position
// tween over `delay` (default ease, no snapping); earlier ones run on beside it, which smooths
// the follow. SetToTargetPosImmediately stops them all where they are and jumps.
//
// HardFollowTransform copies the target's world position (and rotation) every frame.
// LockWorldRotation holds the world rotation it had when it started, whatever its parent does.
// FaceCamera turns its forward axis away from the main camera (looking at 2p - c), or with
// onlyY only about the vertical axis. SelfDestroy destroys its object `duration` seconds of
// scaled time after it started. PotControl and LevelEndAndReturnRestroomCommand are markers.
// None of them checks its references: a missing target is a scene error.
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class FollowTarget : public engine::Component {
public:
    ENGINE_TYPE_NAME(FollowTarget)

    engine::Ref<engine::Transform> target;
    bool followX = true;
    bool followY = true;
    bool followZ = true;
    float delay = 0.0f;
    bool followInUpdate = true;
    bool followInFixedUpdate = true;
    bool followInLateUpdate = true;
    bool useManualPosDiff = false;
    engine::Vector3 posDiff;

    void SetToTargetPosImmediately();
    // The position the follow step aims at.
    engine::Vector3 FollowedPosition() const;
    void FollowStep();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

class HardFollowTransform : public engine::Component {
public:
    ENGINE_TYPE_NAME(HardFollowTransform)

    engine::Ref<engine::Transform> followTarget;
    bool followRotation = false;

    void Update() override;
};

class LockWorldRotation : public engine::Component {
public:
    ENGINE_TYPE_NAME(LockWorldRotation)

    const engine::Quaternion& lockedRotation() const { return lockedRotation_; }

    void Start() override;
    void Update() override;

private:
    engine::Quaternion lockedRotation_ = engine::Quaternion::identity();
};

class FaceCamera : public engine::Component {
public:
    ENGINE_TYPE_NAME(FaceCamera)

    bool onlyY = false;

    void Update() override;
};

class SelfDestroy : public engine::Component {
public:
    ENGINE_TYPE_NAME(SelfDestroy)

    float duration = 1.0f;

    void Start() override;
};

class PotControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(PotControl)
};

class LevelEndAndReturnRestroomCommand : public engine::Component {
public:
    ENGINE_TYPE_NAME(LevelEndAndReturnRestroomCommand)
};
