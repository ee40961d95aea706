/*
 * Turns each move into a rotation: the base class gets the raw move, then the rounded move picks
 * an angle and a short tween brings the transform there.
 */
#include "Codes/Levels/L017/TopDown/TopDownControllers.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::TopDown {

namespace tween = engine::tween;

float RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    // Taking the floor keeps the fraction from 0 up to 1 for negative values too: -0.5 has floor
    // -1 and fraction 0.5, and as -1 is odd the result is 0.
    const float fraction = value - floor;
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

engine::Vector3 FacingEulerAngles(engine::Vector2 move, const engine::Vector3& current) {
    const float a = RoundHalfToEven(move.x);
    const float b = RoundHalfToEven(move.y);
    if (a == 0.0f && b == 0.0f) return current;
    float z = 0.0f;
    // A move of (1, 1) gives 1 * (45 + 90) = 135, and (-1, -1) gives -1 * (-45 + 90) = -45.
    if (a != 0.0f)
        z = a * (45.0f * b + 90.0f);
    else
        z = b > 0.0f ? 180.0f : 0.0f;
    return {0, 0, z};
}

void BaseTopDownMainActorController::PerformMove(engine::Vector2 move) {
    BaseAdamMainActorController::PerformMove(move);
    RotateToMoveDirection(move);
}

engine::Vector3 BaseTopDownMainActorController::GetFacingEulerAngles(engine::Vector2 move) const {
    return FacingEulerAngles(move, transform().localEulerAngles());
}

void BaseTopDownMainActorController::RotateToMoveDirection(engine::Vector2 move) {
    auto& t = transform();
    tween::Kill(t);
    tween::LocalRotate(t, GetFacingEulerAngles(move), 0.2f);
}

void AdamTopDownSpineController::SetupSpineData() {
    AdamDefaultSpineController::SetupSpineData();
    LockFacingDir(true);
}

}  // namespace Codes::Levels::L017::TopDown
