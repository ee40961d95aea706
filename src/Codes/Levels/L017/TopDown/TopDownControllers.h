#pragma once
// The top-down walker of the traffic jam: seen from above, Adam turns his whole figure towards
// the way he moves, in steps of 45 degrees, instead of mirroring his skeleton left and right.
//
// The facing is the local rotation about z: 0 faces down the screen, 90 right, 180 up, -90 left.
// GetFacingEulerAngles rounds each component of the move to the nearest whole number, halves to
// the even neighbour (0.5 gives 0, 1.5 gives 2): both zero keeps the current facing; otherwise
// z = a * (45 * b + 90) when the rounded x (a) is not 0, else 180 for b > 0 and 0 otherwise. The
// move itself goes to the mover unrounded. Every move input (the release's zero included) kills
// the tweens on the actor's transform and turns it to the facing over 0.2 s, the short way.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L017::TopDown {

// Rounds to the nearest whole number, a half to the even neighbour.
float RoundHalfToEven(float value);

// The facing for a move, given the current local Euler angles.
engine::Vector3 FacingEulerAngles(engine::Vector2 move, const engine::Vector3& current);

class BaseTopDownMainActorController : public Common::Characters::Base::BaseAdamMainActorController {
public:
    ENGINE_TYPE_NAME(BaseTopDownMainActorController)

    void PerformMove(engine::Vector2 move) override;
    virtual void RotateToMoveDirection(engine::Vector2 move);
    engine::Vector3 GetFacingEulerAngles(engine::Vector2 move) const;

protected:
    BaseTopDownMainActorController() = default;
};

// The skeletal controller of the top-down Adam: its set-up locks the facing, so horizontal moves
// never mirror the skeleton.
class AdamTopDownSpineController : public Common::Characters::Spine::AdamDefaultSpineController {
public:
    ENGINE_TYPE_NAME(AdamTopDownSpineController)
    void SetupSpineData() override;
};

}  // namespace Codes::Levels::L017::TopDown
