#pragma once
// Tweens of UI objects: anchored positions of rect transforms and canvas-group alpha. Colours
// and alphas of graphics and texts are the generic ones of ColorTweens.h (ToColor, Fade).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

namespace engine::tween {

// The anchored position (the pivot relative to the anchors); each targets the rect transform.
Tween AnchorPos(RectTransform& t, const Vector2& to, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform& t, float to, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform& t, float to, float duration, bool snapping = false);
Tween AnchorPos3D(RectTransform& t, const Vector3& to, float duration, bool snapping = false);
// The group's alpha; targets the group.
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace engine::tween
