#pragma once
// The golf game in the open cup. Balls float on the water (GolfBallUnit: a 3D body whose
// floating force and drag follow how deep it sits, +z pointing into the water) and a hole pulls
// the balls inside its trigger towards its centre, every physics step, as an acceleration of
// holeForce / (d x forceDecreaseMultiply + 1). A ball nearer than inHoleDistanceThreshold to the
// centre and slower than inHoleSpeedThreshold drops in: its physics off, a child of the hole,
// shrunk and sunk to fallDepth in 0.5 s, drawn at inHoleSortingOrder + the count once down. The
// final ball must drop last: as the totalBallCount-th ball it wins the game ("Win!", a star burst,
// "L043_A3"); earlier it loses it ("Lose, need to reset"), and the next time the lid is fully
// shut every ball, the noodle and the flag are put back. A ball that drops while the game is not
// lost makes two star bursts at the hole.
#include <memory>
#include <vector>

#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L043::Gameplay {

class GolfBallUnit : public engine::Component {
public:
    ENGINE_TYPE_NAME(GolfBallUnit)
    // Tuning.
    bool isFinalBall = false;
    float waterSurfaceZ = 0.0f;
    float floatingForceMax = 20.0f;
    float gravity = 10.0f;
    float floaterRadius = 1.0f;
    float drag = 0.1f;
    float angularDrag = 0.05f;
    float dragInWater = 1.0f;
    float angularDragInWater = 1.0f;
    int inHoleSortingOrder = -250;
    int inHoleSortingOrderIncrease = 1;
    float fallDepth = 1.0f;
    // Its own parts, taken at its start.
    engine::Ref<engine::Rigidbody> ballBody;
    std::vector<engine::Collider*> ballColliders;
    engine::Ref<engine::SortingGroup> sortingGroup;
    bool isPhysicsDisabled = false;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    engine::Vector3 startLocalScale;
    int startSortingOrder = 0;

    void Awake() override;
    void FixedUpdate() override;
    void ApplyAccelerationForce(const engine::Vector3& acceleration);
    engine::Vector3 GetVelocity() const;
    void SetPhysicsEnabled(bool on);
    void ResetToOriginal();
    void DisablePhysicsAndSetIntoHole(engine::Transform& hole, int count);
    // The submersion (0 dry .. 1 fully under) at depth z, and the vertical force there.
    float Submersion(float z) const;
    float FloatingForceZ(float z) const { return gravity - Submersion(z) * floatingForceMax; }
};

class GolfGameController : public Container::WaitForCupNoodleViewController {
public:
    ENGINE_TYPE_NAME(GolfGameController)
    // Scene data.
    std::shared_ptr<engine::Prefab> starParticle;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<engine::Transform> hole;
    engine::Ref<engine::Transform> noodle;
    int totalBallCount = 10;
    float holeForce = 5.0f;
    float forceDecreaseMultiply = 1.0f;
    float inHoleDistanceThreshold = 0.1f;
    float inHoleSpeedThreshold = 1.0f;
    // State.
    engine::Vector3 noodleStartLocalPosition;
    engine::Quaternion noodleStartLocalRotation;
    bool isGameLost = false;
    std::vector<GolfBallUnit*> balls;
    std::vector<GolfBallUnit*> ballsInHole;
    int starBurstCount = 0;

    void Start() override;
    void OnDestroy() override;
    void OnLidClosedChanged(bool closed);
    void OnHoleTriggerStay(engine::Collider& other);
    void PullBallTowardsHole(engine::Collider& other);
    void ResetGame();
    // The pull at distance d (before the direction).
    float PullAt(float d) const { return holeForce / (d * forceDecreaseMultiply + 1.0f); }

private:
    void StarBurst();
    engine::Ref<engine::Collider> holeTrigger_;
    engine::Collider::ListenerId holeListener_ = 0;
};

}  // namespace Codes::Levels::L043::Gameplay
