#pragma once
// FakePerspectiveScaleByY: scales a figure with its height in the scene so that it looks farther
// away higher up. Every frame, with y the local y of refTransform (its own transform unless set),
// t = (y1 - y) / (y1 - y2) clamped to [0, 1] and the uniform scale s = y1Scale + (y2Scale -
// y1Scale) * t. Two equal reference heights give no ratio: the scale is then left as it is.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Characters {

class FakePerspectiveScaleByY : public engine::Component {
public:
    ENGINE_TYPE_NAME(FakePerspectiveScaleByY)

    engine::Ref<engine::Transform> refTransform;
    float y1 = 0.0f;
    float y2 = 0.0f;
    float y1Scale = 1.0f;
    float y2Scale = 1.0f;

    // The scale at local height y; false when y1 equals y2 (no scale can be told).
    bool ScaleAt(float y, float& scale) const;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Codes::Levels::Common::Characters
