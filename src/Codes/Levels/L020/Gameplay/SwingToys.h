#pragma once
// The two bath toys, a duck and a cat, and what watches them.
//
// SwingControl: each water hit raises the toy's hit index by 1 while the index is below its
// threshold (swingIndexMax); the index falls by 1 a second while above 0. When it rises above
// the threshold and the toy is at rest, the toy swings: whole cycles to one side and the other
// (swingTime each half, in-out quadratic), and at the end of each cycle it goes on while the
// index is still above the threshold, else it returns to rest. It counts as swinging from the
// start of the first cycle until it is back at rest; a rise above the threshold while it swings
// or returns is not acted on (the threshold flag is already up).
//
// DuckCatSwingManager: when both toys swing at once for 1.5 seconds without a break, "L020_A0"
// is unlocked (each time they do so again, the unlock is asked again).
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L020::Gameplay {

class SwingControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(SwingControl)

    // Scene data.
    float swingAmount = 15.0f;  // degrees to each side of rest
    float swingTime = 0.4f;     // each half swing, and the return to rest
    float swingIndexMax = 3.0f;
    bool isRightSwing = false;  // swings to the other side first
    float swingIndex = 0.0f;

    // Set at start.
    engine::Vector3 restRotation;
    engine::Vector3 positiveSwingRotation;
    engine::Vector3 negativeSwingRotation;
    engine::ReactiveProperty<bool> isOverHitThreshold{false};

    bool IsSwinging() const { return isSwinging_; }
    // One water hit.
    void OnBeingHit();

    void Start() override;
    void Update() override;

private:
    void OnHitThresholdChanged(bool over);
    void PlaySwingCycle();
    void OnSwingCycleComplete();

    bool isSwinging_ = false;
    engine::Sequence swingSequence_;
};

class DuckCatSwingManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(DuckCatSwingManager)
    static constexpr float kBothSwingingSeconds = 1.5f;

    engine::Ref<SwingControl> duckSwing;
    engine::Ref<SwingControl> catSwing;
    engine::ReactiveProperty<bool> areBothSwinging{false};

    void Start() override;
    void Update() override;

private:
    void OnBothSwingingChanged(bool both);

    TesskUtil::Core::FluentExt::RxTimerInfo achievementTimer_;
    bool hasTimer_ = false;
};

}  // namespace Codes::Levels::L020::Gameplay
