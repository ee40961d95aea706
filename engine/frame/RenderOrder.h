#pragma once
// The drawing order of renderers, back to front: by the place of the sorting layer in the
// table, then the order in the layer, then the distance from the camera (farther first), then
// creation. A renderer inside sorting groups is placed by its outermost group first; renderers
// of one group stay together and are ordered inside it by their own layer and order.
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Renderer;

// One unit of a camera's drawing: a renderer, or a canvas drawn by the camera (screen-space
// camera canvases of this camera, world-space canvases), which sorts as one renderer would by
// its sorting layer and order, at its plane distance.
struct RenderEntry {
    const Renderer* renderer = nullptr;
    const Canvas* canvas = nullptr;
    int part = -1;  // a part of a renderer that sorts its parts apart (Renderer::drawPartCount)
};

class RenderOrder {
public:
    // True when `a` is drawn before (behind) `b` as seen by `camera` (may be null: depth is
    // then the world z, larger z farther).
    static bool DrawsBefore(const Renderer& a, const Renderer& b, const Camera* camera);
    static void Sort(std::vector<Renderer*>& renderers, const Camera* camera);
    // Every renderer the camera draws (enabled, on an active object, layer in the culling
    // mask, inside the view), back to front.
    static std::vector<Renderer*> Visible(const Camera& camera);
    // The renderers of Visible and the canvases the camera draws, back to front.
    static std::vector<RenderEntry> VisibleEntries(const Camera& camera);
    // The same into `out` (emptied first): a frame that keeps `out` and whose scene did not
    // grow allocates nothing here.
    static void VisibleEntries(const Camera& camera, std::vector<RenderEntry>& out);
};

}  // namespace engine
