/*
 * Works out which enabled masks apply to a component by walking from its own object up through the
 * parents. The results serve a point test against a single mask, a list of the masks, and one
 * screen rectangle that combines them.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/render/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool RectMask2D::ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera);
}

std::vector<const RectMask2D*> RectMask2D::MasksAbove(const Component& component) {
    std::vector<const RectMask2D*> out;
    for (const Transform* t = &component.transform(); t; t = t->parent())
        for (Component* c : t->gameObject().components())
            if (auto* m = dynamic_cast<RectMask2D*>(c); m && m->isActiveAndEnabled()) out.push_back(m);
    return out;
}

bool RectMask2D::ScreenClipRect(const Component& component, const Camera* camera, Rect& clip) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The masks above, walked in place (MasksAbove's list would be made every frame).
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        for (Component* found : t->gameObject().components()) {
            auto* m = dynamic_cast<RectMask2D*>(found);
            if (!m || !m->isActiveAndEnabled()) continue;
            RectTransform* rt = m->rectTransform();
            if (!rt) continue;
            // The corners may land rotated or in perspective on the screen, so their smallest and
            // largest x and y give an upright box. That box can be larger than the mask's visible
            // shape.
            auto corners = rt->GetWorldCorners();
            Vector2 first = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
            float a0 = first.x, b0 = first.y, a1 = first.x, b1 = first.y;
            for (const Vector3& c : corners) {
                Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
                a0 = std::min(a0, p.x), b0 = std::min(b0, p.y), a1 = std::max(a1, p.x), b1 = std::max(b1, p.y);
            }
            if (!any) {
                x0 = a0, y0 = b0, x1 = a1, y1 = b1;
                any = true;
            } else {
                // Overlapping keeps the larger lower bound and the smaller upper one: 0..100 with
                // 40..160 gives 40..100.
                x0 = std::max(x0, a0), y0 = std::max(y0, b0), x1 = std::min(x1, a1), y1 = std::min(y1, b1);
            }
        }
    }
    // The caller's clip is left untouched when no mask applies.
    if (!any) return false;
    // Masks that do not overlap would give a negative size, such as 50..30; the upper bound is
    // raised to 50 for a width of zero. The result is still true, so the component counts as
    // clipped to nothing, not as unclipped.
    clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return true;
}

}  // namespace engine
