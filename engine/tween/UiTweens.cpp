/*
 * Builds tweens of UI values on the generic getter-and-setter tween. The anchor shortcuts each
 * hand a read and a write function to Of, which wraps them in closures that reach the rect through
 * a Ref, then sets the target and the snapping. Fade builds the same kind of pair itself for a
 * canvas group.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/Canvas.h"
#include "engine/scene/RectTransform.h"

namespace engine::tween {

namespace {
template <class T, class Get, class Set>
Tween Of(RectTransform& rect, Get get, Set set, T to, float duration, bool snapping) {
    Ref<RectTransform> ref(&rect);
    // A rect that is gone reads as T{} and the setter skips it, so an update that comes late
    // touches nothing.
    Tween t = To<T>([ref, get] { return ref ? get(*ref) : T{}; },
                    [ref, set](T v) {
                        if (RectTransform* r = ref.get()) set(*r, v);
                    },
                    to, duration);
    t.SetTarget(rect).SetSnapping(snapping);
    return t;
}
}  // namespace

Tween AnchorPos(RectTransform& t, const Vector2& to, float duration, bool snapping) {
    return Of<Vector2>(
        t, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, to, duration, snapping);
}

Tween AnchorPosX(RectTransform& t, float to, float duration, bool snapping) {
    return Of<float>(
        t, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The whole position is read again at each write and x alone replaced, so a y tween
            // running on the same rect keeps its progress.
            Vector2 p = r.anchoredPosition();
            p.x = v;
            r.SetAnchoredPosition(p);
        },
        to, duration, snapping);
}

Tween AnchorPosY(RectTransform& t, float to, float duration, bool snapping) {
    return Of<float>(
        t, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            Vector2 p = r.anchoredPosition();
            p.y = v;
            r.SetAnchoredPosition(p);
        },
        to, duration, snapping);
}

Tween AnchorPos3D(RectTransform& t, const Vector3& to, float duration, bool snapping) {
    return Of<Vector3>(
        t, [](RectTransform& r) { return r.anchoredPosition3D(); },
        [](RectTransform& r, Vector3 v) { r.SetAnchoredPosition3D(v); }, to, duration, snapping);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    Tween t = To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                        [ref](float a) {
                            // Looked up at each write, because the group may be destroyed while
                            // the tween runs.
                            if (CanvasGroup* g = ref.get()) g->alpha = a;
                        },
                        alpha, duration);
    t.SetTarget(group);
    return t;
}

}  // namespace engine::tween
