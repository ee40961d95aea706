#pragma once
// The city of L098 pans: two trigger zones (left and right) push the city layer's body sideways
// with panForce while the hand stays in them, and a range on the layer's local x stops it at
// either end. AtLeftLimit means the layer passed xRange.Max (moved right as far as allowed),
// AtRightLimit that it passed xRange.Min; every physics step outside the range zeroes the body's
// velocity and sets the limit again (the position is not corrected). The left zone pushes +x
// (nothing at AtLeftLimit), the right zone -x (nothing at AtRightLimit); a push from the other
// zone returns the state to Free. Both zones hide while NumActiveWitnessLines is 1 or more.
// GetXOffset is the layer's local x less its local x when the panner started.
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L098::Container::ViewController {

class CityPannerController : public WaitForSunsetViewController {
public:
    ENGINE_TYPE_NAME(CityPannerController)

    enum class EPanState { Free = 0, AtLeftLimit = 1, AtRightLimit = 2 };

    // Scene data.
    engine::Ref<engine::Collider2D> panLeftTrigger;
    engine::Ref<engine::Collider2D> panRightTrigger;
    engine::Ref<engine::Transform> pannerGroup;
    engine::Ref<engine::Rigidbody2D> pannerRigidbody;
    MorvLib::Types::MinMaxFloat xRange{-6.0f, 6.0f};
    float panForce = 5.0f;
    // Run-time state.
    EPanState panState = EPanState::Free;
    float initialX = 0.0f;

    void Start() override;
    float GetXOffset() const;
    void OnNumActiveWitnessLinesChanged(int count);
    void CheckLimits();
    void OnPanLeftStay();
    void OnPanRightStay();

private:
    void Push(float direction);
};

}  // namespace Codes::Levels::L098::Container::ViewController
