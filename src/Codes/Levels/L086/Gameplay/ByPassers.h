#pragma once
// The travellers crossing the hall. ByPasserGenerator copies its byPasser template every
// spawnDurationInterval seconds at the spawn x, at a random height between its two spawn points,
// under itself. ByPasserMovement: one of six looks; walks towards lower x (normalSpeed a physics
// step), stands carried on the walkway (onBeltSpeed), walks on, turns down at its random x
// (walkDownSpeed) and is destroyed below the end height; its collider is on between the
// enable x and the disable y.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L086::Gameplay {

class ByPasserMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(ByPasserMovement)
    enum class EByPasserState : int { Walk = 0, OnBelt = 1, WalkDown = 2 };
    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Vector3 normalSpeed{0, 0, 0};
    engine::Vector3 onBeltSpeed{0, 0, 0};
    engine::Vector3 walkDownSpeed{0, 0, 0};
    engine::Vector3 currentSpeed{0, 0, 0};
    // Set by the generator.
    engine::Vector3 endPosition{0, 0, 0};
    engine::Vector3 disableColliderPosition{0, 0, 0};
    engine::Vector3 enableColliderPosition{0, 0, 0};
    // Set up.
    engine::Ref<engine::Collider2D> bodyCollider;
    const std::string idleAnimName = "Idle";
    const std::string walkAnimName = "Walk";
    engine::ReactiveProperty<EByPasserState> moveState{EByPasserState::Walk};

    void Start() override;
    void Update() override { CheckProgress(); }
    void FixedUpdate() override { Move(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnWalkWayEnter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnWalkWayExit(other); }
    void SetPoints(const engine::Vector3& end, const engine::Vector3& disableCollider, const engine::Vector3& enableCollider);
    // The look for the draws r (0 to 1) and n (0 to 2).
    static std::string SkinFor(float r, int n);
    void RandomizeSkin();
    void OnMoveStateChanged(EByPasserState state);
    void CheckProgress();
    void Move();
    void OnWalkWayEnter(engine::Collider2D& other);
    void OnWalkWayExit(engine::Collider2D& other);
};

class ByPasserGenerator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ByPasserGenerator)
    // Scene data.
    std::shared_ptr<engine::Prefab> byPasser;
    engine::Ref<engine::Transform> spawnPointUp;
    engine::Ref<engine::Transform> spawnPointDown;
    engine::Ref<engine::Transform> endPointLeft;
    engine::Ref<engine::Transform> endPointRight;
    engine::Ref<engine::Transform> enableColliderPoint;
    engine::Ref<engine::Transform> disableColliderPoint;
    MorvLib::Types::MinMaxFloat spawnDurationInterval{5.0f, 10.0f};
    float spawnDuration = 1.0f;

    void Update() override { TickSpawnTimer(); }
    void TickSpawnTimer();
};

}  // namespace Codes::Levels::L086::Gameplay
