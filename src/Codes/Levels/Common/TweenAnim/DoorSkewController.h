#pragma once
// DoorSkewController: a flat door that opens by skewing (the skew modifier's amount to
// openSkewAmount) while its x scale narrows to closedScale.x x openScaleMultiply, and closes by
// tweening both back. Neither call stops the tweens of an earlier one.
#include <functional>

#include "Codes/Levels/Common/TweenAnim/BaseMegaObjectAnimController.h"
#include "engine/math/Vector3.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::Common::TweenAnim {

class DoorSkewController : public BaseMegaObjectAnimController {
public:
    ENGINE_TYPE_NAME(DoorSkewController)

    float openSkewAmount = 4.0f;
    float openScaleMultiply = 0.9f;
    engine::Ref<engine::deform::Skew> megaSkew;

    // `onComplete` (may be empty) runs when the skew tween completes.
    void OpenDoor(float duration, float delay, engine::Ease ease, std::function<void()> onComplete = {});
    void CloseDoor(float duration, float delay, engine::Ease ease, std::function<void()> onComplete = {});

    const engine::Vector3& closedScale() const { return closedScale_; }

    void UpdateDeform() override {}
    void InitDeform() override;

private:
    void TweenDoor(float skewAmount, const engine::Vector3& scale, float duration, float delay, engine::Ease ease,
                   std::function<void()> onComplete);

    engine::Vector3 closedScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Codes::Levels::Common::TweenAnim
