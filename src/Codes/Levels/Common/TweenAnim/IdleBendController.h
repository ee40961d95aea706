#pragma once
// IdleBendController: a sine sway of the bend modifier on `target`, bend angle = bendIntensity x
// sin(phase + bendStartPhase) degrees, the phase advancing by bendFrequency radians per second.
#include "Codes/Levels/Common/TweenAnim/BaseMegaObjectAnimController.h"
#include "engine/render/deform/Modifiers.h"

namespace Codes::Levels::Common::TweenAnim {

class IdleBendController : public BaseMegaObjectAnimController {
public:
    ENGINE_TYPE_NAME(IdleBendController)

    float bendStartPhase = 0.0f;
    float bendFrequency = 5.0f;
    float bendIntensity = 10.0f;
    // Looked up on `target` at start.
    engine::Ref<engine::deform::Bend> megaBend;

    float phaseTime() const { return phaseTime_; }

    void InitDeform() override;
    void UpdateDeform() override;

private:
    float phaseTime_ = 0.0f;
};

}  // namespace Codes::Levels::Common::TweenAnim
