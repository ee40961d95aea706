#pragma once
// Where a part of a screen canvas lies on the screen, in pixels from the bottom left: on an
// overlay canvas world units are screen pixels, on a camera canvas the canvas's camera shows them.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace testsupport {

// The rectangle around world points drawn by the canvas above `on`.
inline engine::Rect ScreenRectOfPoints(const engine::GameObject& on, std::vector<engine::Vector3> corners) {
    if (corners.empty()) return {};
    const auto* canvas = on.GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera())
        for (auto& c : corners) {
            const engine::Vector3 p = canvas->worldCamera()->WorldToScreenPoint(c);
            c = engine::Vector3(p.x, p.y, 0);
        }
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The rectangle of a rect transform's corners (empty for a plain transform).
inline engine::Rect ScreenRect(const engine::Transform& transform) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform);
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    return ScreenRectOfPoints(transform.gameObject(), std::vector<engine::Vector3>(corners.begin(), corners.end()));
}

// A world box's screen rectangle through a camera (x0, y0, x1, y1), and a check that one lies
// inside another, naming the side that does not.
struct ScreenBox {
    float x0, y0, x1, y1;
};
inline ScreenBox OnScreen(const engine::Camera& camera, const engine::Bounds& b) {
    const engine::Vector3 a = camera.WorldToScreenPoint(b.min()), c = camera.WorldToScreenPoint(b.max());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}
inline void ExpectInside(const ScreenBox& inner, const ScreenBox& outer, const char* what) {
    EXPECT_GE(inner.x0, outer.x0) << what << ": left";
    EXPECT_GE(inner.y0, outer.y0) << what << ": bottom";
    EXPECT_LE(inner.x1, outer.x1) << what << ": right";
    EXPECT_LE(inner.y1, outer.y1) << what << ": top";
}

}  // namespace testsupport
