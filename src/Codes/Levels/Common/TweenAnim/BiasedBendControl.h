#pragma once
// BiasedBendControl and BiasedSkewControl: an endless sway of a bend angle (skew amount) in cycles
// of random length. Each cycle starts at the top of maxBendAngleRange, reaches the bottom of its
// own sweep half way and comes back; a longer cycle sweeps further down (see BiasedSway.h).
// invertDir writes the negated value. Cycle lengths are kept above BiasedSway::kMinCycleSeconds.
#include "Codes/Levels/Common/TweenAnim/BaseMegaObjectAnimController.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/render/deform/Modifiers.h"

namespace Codes::Levels::Common::TweenAnim {

class BiasedBendControl : public BaseMegaObjectAnimController {
public:
    ENGINE_TYPE_NAME(BiasedBendControl)

    engine::Ref<engine::deform::Bend> megaBend;
    MorvLib::Types::MinMaxFloat maxBendAngleRange;
    MorvLib::Types::MinMaxFloat bendTimeRange;
    float minBendValueLerp = 0.0f;
    bool invertDir = false;
    // The current cycle's sweep and length (computed).
    MorvLib::Types::MinMaxFloat bendAngleRange;
    float bendTime = 0.0f;

    // Starts a cycle with a fresh draw, or with the draw r in [0, 1].
    void NewCycle();
    void NewCycle(float r);
    float cycleTime() const { return cycleTime_; }

    void InitDeform() override;
    void UpdateDeform() override;

private:
    float cycleTime_ = 0.0f;
};

class BiasedSkewControl : public BaseMegaObjectAnimController {
public:
    ENGINE_TYPE_NAME(BiasedSkewControl)

    engine::Ref<engine::deform::Skew> megaSkew;
    MorvLib::Types::MinMaxFloat maxSkewRange;
    MorvLib::Types::MinMaxFloat skewTimeRange;
    float minSkewValueLerp = 0.0f;
    bool invertDir = false;
    MorvLib::Types::MinMaxFloat skewRange;
    float skewTime = 0.0f;

    void NewCycle();
    void NewCycle(float r);
    float cycleTime() const { return cycleTime_; }

    void InitDeform() override;
    void UpdateDeform() override;

private:
    float cycleTime_ = 0.0f;
};

}  // namespace Codes::Levels::Common::TweenAnim
