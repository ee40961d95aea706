/*
 * Turns driving orders into wheel angles, body rotation, effects and the flags that the physics
 * step reads later. UpdateMovement leaves its pedal and boost results in isAccelerating,
 * isReversing and currentPower, and ApplyDriveForce spends them, so the last order keeps pushing
 * the car until another replaces it. Start has to run first because it looks up the rigid body and
 * the smoke system; without a body the speed reads as zero and no force is applied.
 */
#include "Codes/Levels/L021/Gameplay/ParkingGameCar.h"

#include <cmath>

#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L021 {

void ParkingGameCar::Start() {
    tyreSmokeParticles = tyreSmoke ? tyreSmoke->GetComponent<engine::ParticleSystem>() : nullptr;
    rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
    currentTurnPower = turnpower;
    currentPower = power;
    // The left wheel's rest rotation serves both wheels as the straight-ahead target in SteerAI;
    // without a left wheel the identity rotation stays.
    if (auto* wheel = frontLeftWheel.get()) startWheelRotation = wheel->transform().localRotation();
    if (auto* smoke = tyreSmokeParticles.get()) smoke->Stop();
    SetShown(nitroFlameL.get(), false);
    SetShown(nitroFlameR.get(), false);
    if (isParked) SetShown(exhaustSmoke.get(), false);
}

void ParkingGameCar::SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void ParkingGameCar::UpdateMovement(std::string_view turnDirection, float turnAxis, bool gas, bool brake, bool boost, bool aiSteering) {
    // Pedals.
    if (gas) {
        isAccelerating = true;
        isReversing = false;
        ++accelerationTime;
        SetShown(exhaustSmoke.get(), true);
    } else if (brake) {
        isReversing = true;
    } else {
        isAccelerating = false;
        isReversing = false;
        accelerationTime = 0;
        SetShown(exhaustSmoke.get(), false);
    }
    // Steering.
    if (aiSteering) {
        SteerAI(turnDirection);
    } else {
        TurnWheels(turnAxis);
        // At half speed with turn power 2 and the axis at -1, amount is 0.5 * (1 + 2) = 1.5, so
        // the car turns 1.5 degrees to the left in this order.
        const float amount = currentSpeedPercentage * (1.0f + std::fabs(currentTurnPower * turnAxis));
        float turn = turnAxis < -0.2f ? amount : (turnAxis > 0.2f ? -amount : 0.0f);
        // Backing up swings the body the other way for the same wheel position.
        if (isReversing) turn = -turn;
        wheelsAtMaxTurnAngle = std::fabs(turnAxis) > 0.8f;
        if (turn != 0.0f) transform().Rotate({0, 0, turn});
    }
    // Boost.
    currentPower = boost ? boostPower : power;
    SetShown(nitroFlameL.get(), boost);
    SetShown(nitroFlameR.get(), boost);
    // Speed.
    currentSpeedPercentage = maxspeed > 0.0f ? currentVelocity.magnitude() / maxspeed : 0.0f;
    currentVelocity = rigidBody ? rigidBody->velocity() : engine::Vector2(0, 0);
    // Capping this copy keeps the next order's speed share at about 1 or below while maxspeed is
    // unchanged: a body moving at 9 with maxspeed 6 is stored as 6.
    if (currentVelocity.magnitude() > maxspeed) currentVelocity = currentVelocity.normalized() * maxspeed;
    // Skid.
    if (currentVelocity.magnitude() > 3.0f && wheelsAtMaxTurnAngle && accelerationTime > 30) {
        // StartSkid counts after this test, so the first skid order sees 0 and the 52nd in a row
        // is the first to see 51 and begin the burn-out.
        if (!isDoingBurnOut && skidTime > 50) {
            isDoingBurnOut = true;
            currentTurnPower = burnOutTurnPower;
        }
        StartSkid();
    } else {
        isDoingBurnOut = false;
        currentTurnPower = turnpower;
        StopSkid();
    }
}

void ParkingGameCar::StartSkid() {
    ++skidTime;
    if (auto* t = leftWheelTyreMarks.get()) t->SetEmitting(true);
    if (auto* t = rightWheelTyreMarks.get()) t->SetEmitting(true);
    if (auto* smoke = tyreSmokeParticles.get(); smoke && !smoke->isPlaying()) smoke->Play();
}

void ParkingGameCar::StopSkid() {
    skidTime = 0;
    if (auto* t = leftWheelTyreMarks.get()) t->SetEmitting(false);
    if (auto* t = rightWheelTyreMarks.get()) t->SetEmitting(false);
    if (auto* smoke = tyreSmokeParticles.get(); smoke && smoke->isPlaying()) smoke->Stop();
}

// An axis of -0.6 gives 90 + 30 = 120 and 0.6 gives 60. UpdateMovement already turns the body past
// 0.2, so between 0.2 and 0.3 the car turns with its wheels drawn straight.
float ParkingGameCar::WheelAngleFor(float turnAxis) {
    if (turnAxis == 0.0f) return 90.0f;
    // The limits are double literals, so an axis of 0.3f, stored as slightly more than 0.3, counts
    // as past the limit and gives 75.
    const double x = turnAxis;
    const float a = 50.0f * std::fabs(turnAxis);
    if (x < -0.3) return 90.0f + a;
    if (x > 0.3) return 90.0f - a;
    return 90.0f;
}

void ParkingGameCar::TurnWheels(float turnAxis) {
    const float angle = WheelAngleFor(turnAxis);
    for (auto* wheel : {frontLeftWheel.get(), frontRightWheel.get()})
        if (wheel) wheel->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

void ParkingGameCar::SteerAI(std::string_view turnDirection) {
    const float amount = currentSpeedPercentage * (1.0f + currentTurnPower);
    auto* left = frontLeftWheel.get();
    auto* right = frontRightWheel.get();
    // The left wheel's angle decides for both wheels; without it 90 is assumed, which lies inside
    // both limits.
    const float wheelAngle = left ? left->transform().localEulerAngles().z : 90.0f;
    if (turnDirection == std::string_view(CarControllDirection::Left)) {
        // The test comes before the 5 degree step, so the wheels can pass the limit once: from 90
        // they reach 125, and the next left order reports full lock instead of turning them
        // further.
        if (wheelAngle <= 120.0f) {
            for (auto* w : {left, right})
                if (w) w->transform().Rotate({0, 0, 5.0f});
            wheelsAtMaxTurnAngle = false;
        } else {
            wheelsAtMaxTurnAngle = true;
        }
        transform().Rotate({0, 0, amount});
    } else if (turnDirection == std::string_view(CarControllDirection::Right)) {
        if (wheelAngle >= 45.0f) {
            for (auto* w : {left, right})
                if (w) w->transform().Rotate({0, 0, -5.0f});
            wheelsAtMaxTurnAngle = false;
        } else {
            wheelsAtMaxTurnAngle = true;
        }
        transform().Rotate({0, 0, -amount});
    } else {
        // Without a key the wheels swing back at 500 degrees per second, which is 10 degrees in a
        // step of 0.02 s.
        const float maxStep = 500.0f * engine::Time::deltaTime();
        for (auto* w : {right, left})
            if (w) w->transform().SetLocalRotation(engine::Quaternion::RotateTowards(w->transform().localRotation(), startWheelRotation, maxStep));
    }
}

void ParkingGameCar::ApplyDriveForce() {
    auto* body = rigidBody.get();
    if (!body) return;
    const engine::Vector3 up3 = transform().up();
    const engine::Vector2 up(up3.x, up3.y);
    // Tested before isAccelerating because a brake order leaves that flag as it was; both can be
    // true, and reversing then wins.
    if (isReversing) {
        body->AddForce(up * (-currentPower * 0.5f));
        body->SetDrag(friction);
    } else if (isAccelerating) {
        body->AddForce(up * currentPower);
        body->SetDrag(friction);
    }
    // Comes last so that it overrides the drag set above: with friction 1.5, coasting ends at 3.
    if (!isAccelerating) body->SetDrag(friction * 2.0f);
}

// currentVelocity is left alone, so the next order still works out its speed share from the speed
// before the reset.
void ParkingGameCar::ResetVelocity() {
    if (auto* body = rigidBody.get()) body->SetVelocity({0, 0});
}

}  // namespace Codes::Levels::L021
