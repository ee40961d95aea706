/*
 * Turns a local height into a uniform scale each frame by interpolating between two reference
 * heights.
 */
#include "Codes/Levels/Common/Characters/FakePerspectiveScaleByY.h"

#include <algorithm>

namespace Codes::Levels::Common::Characters {

bool FakePerspectiveScaleByY::ScaleAt(float y, float& scale) const {
    if (y1 == y2) return false;
    // Works whichever height is larger, as both differences change sign together. With y1 = 0, y2
    // = 10 and scales 1 and 0.5, y = 5 gives t = 0.5 and scale 0.75.
    const float t = std::clamp((y1 - y) / (y1 - y2), 0.0f, 1.0f);
    scale = y1Scale + (y2Scale - y1Scale) * t;
    return true;
}

void FakePerspectiveScaleByY::OnEnable() {
    if (!refTransform) refTransform = &transform();
}

void FakePerspectiveScaleByY::Update() {
    engine::Transform* ref = refTransform.get();
    if (!ref) return;
    float s = 0.0f;
    if (!ScaleAt(ref->localPosition().y, s)) return;
    transform().SetLocalScale(engine::Vector3(s, s, s));
}

}  // namespace Codes::Levels::Common::Characters
