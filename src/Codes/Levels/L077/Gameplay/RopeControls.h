#pragma once
// The laundry rope: RopeController moves the knot Adam holds, one step of moveRopeSpeed per unit
// of vertical move input and per input (not per frame), within [moveRopeMinY, moveRopeMaxY],
// through the model's LeftKnotY and RightKnotY, which the knot pivots follow. HangingRopeController
// builds the rope as a hinged chain from startPoint to endPoint (segment i of n at i / (n - 1),
// both ends included; fewer than 2 segments are refused at start with an error and nothing is
// built), the last segment hinged to the end point too, and draws the line through the start
// point, the segments and the end point every frame. ClothPegs hangs each piece of clothing by its
// hinge on the segment nearest to it once the rope is built.
#include <string>
#include <vector>

#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L077::Gameplay {

class RopeController : public Container::WaitClothDryViewController {
public:
    ENGINE_TYPE_NAME(RopeController)

    // Scene data.
    engine::Ref<engine::Transform> leftKnotPivot;
    engine::Ref<engine::Transform> rightKnotPivot;
    float moveRopeSpeed = 1.0f;
    float moveRopeMaxY = 9.0f;
    float moveRopeMinY = -3.0f;

    void Start() override;
    void OnMoveRopeKnot(const Container::Event::MoveRopeKnotEventArgs& args);
    void OnLeftKnotYChanged(float y);
    void OnRightKnotYChanged(float y);

private:
    float initialLeftKnotY = 0.0f;
    float initialRightKnotY = 0.0f;
};

class HangingRopeController : public engine::Component {
public:
    ENGINE_TYPE_NAME(HangingRopeController)
    static constexpr int kLeastSegments = 2;

    // Scene data.
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    int lineSegNumber = 10;
    float segRigidbodyLinearDrag = 0.0f;
    float segRigidbodyGravity = 5.0f;
    std::string ropeLayerName;
    float lineZ = 0.0f;
    // The radius of each segment's circle collider.
    float segColliderRadius = 0.5f;

    void Start() override;
    void Update() override;
    void BuildRopeSegments();
    void UpdateLinePositions();
    const std::vector<engine::GameObject*>& Segments() const { return segments; }
    bool IsBuilt() const { return !segments.empty(); }

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::GameObject*> segments;
};

class ClothPegs : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClothPegs)

    // Scene data.
    engine::Ref<HangingRopeController> rope;
    std::vector<engine::Ref<engine::HingeJoint2D>> clothHinges;

    void Update() override;
    bool IsHung() const { return hung; }

private:
    bool hung = false;
};

}  // namespace Codes::Levels::L077::Gameplay
