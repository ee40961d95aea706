#pragma once
// ParkingGameCar: the body of a car of the car park and the race, seen from above (its up axis
// is its front), driving on the 2D physics. Its driver hands it one driving order per physics
// step (UpdateMovement); on its own physics step it pushes its body along its up axis (forward,
// or backwards at half force) and sets the body's drag (friction while pushing forward or back,
// twice that whenever the gas is off).
//
// An order, in this order: the pedals (gas: accelerating, the exhaust smoke shows, the count of
// gas orders grows; brake alone: reversing, nothing else changes; neither: both off, the count
// cleared, the smoke hidden); the steering (by the axis, or by the AI's key); the boost (boost
// power and the nitro flames, or the normal power and no flames); the speed share (the last
// order's capped velocity over maxspeed, then the body's velocity capped to maxspeed); the skid
// (above 3 units/s, the wheels at full lock and more than 30 gas orders: the tyre marks and the
// tyre smoke, and a burn-out once the skid has lasted more than 50 orders). The steering uses
// the previous order's speed share, so a car at rest does not turn; maxspeed never caps the
// body itself.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L021 {

class ParkingGameCar : public engine::Component {
public:
    ENGINE_TYPE_NAME(ParkingGameCar)

    // Scene data.
    float power = 15.0f;
    float boostPower = 25.0f;
    float maxspeed = 6.0f;
    float turnpower = 2.0f;
    float friction = 1.5f;
    float burnOutTurnPower = 2.0f;
    bool isParked = false;
    engine::Ref<engine::GameObject> frontLeftWheel;
    engine::Ref<engine::GameObject> frontRightWheel;
    engine::Ref<engine::GameObject> tyreSmoke;
    engine::Ref<engine::GameObject> exhaustSmoke;
    engine::Ref<engine::TrailRenderer> leftWheelTyreMarks;
    engine::Ref<engine::TrailRenderer> rightWheelTyreMarks;
    engine::Ref<engine::GameObject> nitroFlameL;
    engine::Ref<engine::GameObject> nitroFlameR;
    bool IsAIControlled = false;

    // Run-time state (public for tests).
    engine::Ref<engine::Rigidbody2D> rigidBody;
    float currentPower = 15.0f;
    float currentTurnPower = 2.0f;
    float currentSpeedPercentage = 0.0f;
    engine::Vector2 currentVelocity;
    bool isAccelerating = false;
    bool isReversing = false;
    int accelerationTime = 0;
    int skidTime = 0;
    bool wheelsAtMaxTurnAngle = false;
    bool isDoingBurnOut = false;
    engine::Quaternion startWheelRotation = engine::Quaternion::identity();
    engine::Ref<engine::ParticleSystem> tyreSmokeParticles;

    // One driving order (see above). `turnDirection` is "left", "right" or empty.
    void UpdateMovement(std::string_view turnDirection, float turnAxis, bool gas, bool brake, bool boost, bool aiSteering);
    void ResetVelocity();
    // The front wheels' angle for a steering axis: 90 straight, 90 + 50|x| left past 0.3, 90 -
    // 50|x| right past 0.3.
    static float WheelAngleFor(float turnAxis);
    void TurnWheels(float turnAxis);
    void SteerAI(std::string_view turnDirection);
    // The push and the drag of one physics step.
    void ApplyDriveForce();

    void Start() override;
    void FixedUpdate() override { ApplyDriveForce(); }

private:
    void SetShown(engine::GameObject* go, bool shown);
    void StartSkid();
    void StopSkid();
};

}  // namespace Codes::Levels::L021
