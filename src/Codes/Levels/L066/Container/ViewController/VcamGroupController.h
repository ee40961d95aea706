#pragma once
// The parent of the level's virtual cameras: a shake the level asks for (ShakeCameraCommand)
// shakes every camera view at once. It logs "shake duration: <d>, direction: <v>, strength: <s>",
// stops a shake still running where it is, shakes the local position for the duration with the
// amplitude direction x strength (vibrato 10, randomness 90, fading out) and, when that shake
// runs to its end, puts the group back where it was when it started.
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L066::Container::ViewController {

class VcamGroupController : public InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(VcamGroupController)

    void Start() override;
    void OnShakeCamera(float duration, float strength, const engine::Vector3& direction);

private:
    engine::Vector3 startLocalPosition;
};

}  // namespace Codes::Levels::L066::Container::ViewController
