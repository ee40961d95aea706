#pragma once
// The fan of the air conditioner and its wind. Each frame the fan sweeps (with autoRotate its
// rotation becomes (0, 0, 45 + 43 sin(sweepTime)) degrees, then sweepTime grows by the frame's
// time), ComputeWindPath finds where its line meets the floor (y = groundY) and the wall
// (x = wallX) in the fan's parent space, and PlaceWindTriggers lays the three wind zones along
// the three segments (fan to first bounce, first to second bounce, second bounce on along the
// fan's up for the first segment's length) and the two turbulence markers on the bounces.
//
// The path reads the fan's local position and its world up: the scene keeps the fan's parent at
// identity. A line into the corner, or one that gives no number (a fan pointing straight along an
// axis), is the Corner case: both bounces at (wallX, groundY, 0).
//
// WindTrigger: a wind zone. Every physics step a collider stays inside it, a tissue's body (only
// an object with a TissuePaperController) is pushed by the zone's up x force.
#include "Codes/Levels/L094/Container/AirConditionerContainer.h"
#include "engine/core/Ref.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L094::Container::ViewController {

enum class EWindPathCase { GroundFirst = 0, WallFirst = 1, Corner = 2 };
ENGINE_ENUM_NAMES(EWindPathCase, "GroundFirst", "WallFirst", "Corner")

class AirConditionerFanController : public AirConditionerViewController {
public:
    ENGINE_TYPE_NAME(AirConditionerFanController)

    float sweepTime = 0.0f;
    bool autoRotate = true;
    float groundY = -5.0f;
    float wallX = 10.0f;
    float windWidth = 10.0f;
    engine::Ref<engine::Transform> fanTransform;
    engine::Ref<engine::Transform> firstTrigger;
    engine::Ref<engine::Transform> secondTrigger;
    engine::Ref<engine::Transform> thirdTrigger;
    engine::Ref<engine::Transform> firstTurbulenceTrigger;
    engine::Ref<engine::Transform> secondTurbulenceTrigger;
    engine::Vector3 fanPoint;
    engine::Vector3 firstBouncePoint;
    engine::Vector3 secondBouncePoint;
    engine::Vector3 windEndPoint;
    EWindPathCase pathCase = EWindPathCase::GroundFirst;

    void Update() override;
    // The path from the fan's local position and its up direction (public for tests).
    void ComputeWindPath();
    void ComputeWindPath(const engine::Vector3& position, const engine::Vector3& up);
    void PlaceWindTriggers();
};

class WindTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindTrigger)

    float force = 1.0f;

    void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L094::Container::ViewController
