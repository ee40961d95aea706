#pragma once
// The film set's pieces: the heart's wire hanger on its overhead track, a slack cable drawn as a
// sagging curve, the scissor lifts with their switches, and a rope of hinged segments.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L051::Container::ViewController {

// The hanger follows the heart sideways while the set has power and until "End", turns its
// wheels at a fixed rate the way the heart goes, and draws the wire down to the heart.
class HeartWireHangerController : public WaitFilmingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(HeartWireHangerController)
    engine::Ref<engine::Transform> heart;
    engine::Ref<engine::Transform> wheelLeft;
    engine::Ref<engine::Transform> wheelRight;
    engine::Ref<engine::LineRenderer> hangingLine;
    bool hasEnded = false;
    float lastHeartX = 0.0f;
    float wheelSpinSpeed = 500.0f;

    void OnEndEnter() override { hasEnded = true; }
    void Start() override;
    void Update() override { FollowHeart(); }
    void LateUpdate() override { LateStep(engine::Time::deltaTime()); }
    // The late update's wheels and wire for a frame of dt (public for tests).
    void LateStep(float dt);

private:
    void FollowHeart();
};

// A slack cable between two points: its middle sags 3 below the lower end, following the ends
// at 10 units a second; drawn as a quadratic curve of 200 points (the last at t = 0.995).
class CurveLineDrawer : public engine::Component {
public:
    ENGINE_TYPE_NAME(CurveLineDrawer)
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> midPoint;
    engine::Ref<engine::Transform> endPoint;

    static constexpr int kPoints = 200;
    void LateUpdate() override { LateStep(engine::Time::deltaTime()); }
    void LateStep(float dt);
    void DrawCurve(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2);

private:
    void SagMidPoint(float dt);
};

// A lift on a folding rack: switched on it turns its arms back and forth within its range and
// keeps its top at the height of the rack's top.
class ScissorLift : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScissorLift)
    std::vector<engine::Ref<engine::Transform>> leftRackPivots;
    std::vector<engine::Ref<engine::Transform>> rightRackPivots;
    engine::Ref<engine::Transform> topReference;
    engine::Ref<engine::Transform> topPart;
    MorvLib::Types::MinMaxFloat rackRotationRange{20.0f, 60.0f};
    float rackRotationSpeed = 40.0f;
    float rackRotation = 0.0f;
    bool isDecreasing = false;
    bool isActivated = false;

    void SetActivated(bool on) { isActivated = on; }
    void Start() override { StepLift(engine::Time::deltaTime()); }
    void Update() override {
        if (isActivated) StepLift(engine::Time::deltaTime());
    }
    void StepLift(float dt);
    void UpdateRackRotation(float dt);

private:
    void ApplyRackRotation(std::vector<engine::Ref<engine::Transform>>& pivots, float first);
    void AlignTopPart();
};

// A lift's switch: Adam landing on its button from above (falling) presses it; 0.25 s later he
// is bounced up and the lift is on for good, moving while the set has power.
class ScissorLiftSwitchController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(ScissorLiftSwitchController)
    engine::Ref<ScissorLift> scissorLift;
    engine::Ref<engine::Transform> button;
    engine::Ref<engine::Transform> scissorListBase;
    engine::Ref<engine::deform::Stretch> powerBoxStretch;
    engine::Ref<engine::SpriteRenderer> powerLight;
    engine::Color powerOnLightColor{0.2f, 0.9f, 0.3f, 1};
    engine::Color powerOffLightColor{0.9f, 0.2f, 0.2f, 1};
    float buttonPressDownY = -0.1f;
    float buttonAfterPressY = 0.0f;
    bool isSwitchedOn = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void OnLostElectricChanged(bool lost);
    void SetPowerBoxStretch(float amount);
    bool pressing_ = false;
    float stretchAmount_ = 0.0f;
};

// A rope of hinged segments between two bodies, built once at start and drawn through the
// segments after every update. A rope of no segments is refused at start (logged; the
// component switches itself off).
class PhysicalLine : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhysicalLine)
    std::shared_ptr<engine::Prefab> lineJoint;
    engine::Ref<engine::Rigidbody2D> startPoint;
    engine::Ref<engine::Rigidbody2D> endPoint;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> jointsHolder;
    int numberOfJoints = 8;
    std::vector<engine::Ref<engine::GameObject>> joints;

    void Start() override;
    void LateUpdate() override;
    // Whether the rope was built (public for tests).
    bool built() const { return built_; }

private:
    bool BuildJoints();
    bool built_ = false;
};

}  // namespace Codes::Levels::L051::Container::ViewController
