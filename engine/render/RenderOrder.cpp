/*
 * Decides in which order a camera's renderers and canvases are drawn. Each one gets a key, a list
 * of levels running from its outermost sorting group in to itself, and Before compares two keys
 * level by level, so whatever shares a group stays together. DrawsBefore and Sort work on
 * renderers the caller already has; Visible and VisibleEntries first filter by layer mask and
 * frustum, then sort. VisibleEntries also splits renderers into parts and mixes canvases in among
 * them, sorting all of them with the same comparison.
 */
#include "engine/render/RenderOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// One step of a key. The id tells whether two keys pass through the same group or renderer at this
// step, and it also breaks ties between different ones.
struct Level {
    int layer;
    int order;
    float depth;
    int id;
    int sub = 0;  // 1 + the part, for the parts of one renderer
};

// Larger means farther away, and Before draws larger depths first. A camera at z = -10 facing +z
// gives a point at z = 5 the depth 15; without a camera the result is plain world z, 5.
float DepthOf(const Vector3& world, const Camera* camera) {
    if (!camera) return world.z;
    const Transform& t = camera->transform();
    return Vector3::Dot(world - t.position(), t.forward());
}

std::vector<Level> KeyOf(const Renderer& r, const Camera* camera) {
    auto groups = SortingGroup::GroupsAround(r);
    std::vector<Level> key;
    // Walked backwards so that the outermost group becomes level 0, the order Before relies on.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const SortingGroup& g = **it;
        key.push_back({SortingLayer::GetLayerValueFromID(g.sortingLayerID()), g.sortingOrder(),
                       DepthOf(g.transform().position(), camera), g.GetInstanceID()});
    }
    key.push_back({SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder(),
                   DepthOf(r.bounds().center, camera), r.GetInstanceID()});
    return key;
}

// A strict ordering, as std::stable_sort needs. A renderer of order 100 inside a group of order 1
// still comes before an ungrouped one of order 2 in the same layer, because level 0 compares the
// group's 1 with 2 and the inner 100 is never looked at.
bool Before(const std::vector<Level>& a, const std::vector<Level>& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const Level& x = a[i];
        const Level& y = b[i];
        if (x.id == y.id && x.sub == y.sub) continue;  // the same group: decide one level further in
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth;
        if (x.id != y.id) return x.id < y.id;
        return x.sub < y.sub;
    }
    // Reached only when all the shared levels match; identical keys give false.
    return a.size() < b.size();
}

// The same kind of key as KeyOf makes, so that canvases and renderers can be compared with each
// other.
std::vector<Level> KeyOfCanvas(const Canvas& canvas, const Camera& camera) {
    auto groups = SortingGroup::GroupsAround(canvas);
    std::vector<Level> key;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const SortingGroup& g = **it;
        key.push_back({SortingLayer::GetLayerValueFromID(g.sortingLayerID()), g.sortingOrder(),
                       DepthOf(g.transform().position(), &camera), g.GetInstanceID()});
    }
    // In camera mode the root's plane distance stands in for the measured depth, whatever the
    // canvas's own position is.
    const Canvas* root = canvas.rootCanvas();
    float depth = root->renderMode() == RenderMode::ScreenSpaceCamera ? root->planeDistance()
                                                                       : DepthOf(canvas.transform().position(), &camera);
    key.push_back({SortingLayer::GetLayerValueFromID(canvas.sortingLayerID()), canvas.sortingOrder(), depth,
                   canvas.GetInstanceID()});
    return key;
}

// A renderer inside a screen canvas (overlay or camera) is the canvas's to draw, at its place
// among the canvas's graphics (ui_render::DrawCanvas), not a camera's on its own.
bool InScreenCanvas(const Renderer& r) {
    // Starts at the parent, so a canvas on the renderer's own object does not count. The nearest
    // canvas above settles the answer through its root's mode.
    for (const Transform* t = r.transform().parent(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                const Canvas* root = canvas->rootCanvas();
                return root->renderMode() != RenderMode::WorldSpace;
            }
        }
    }
    return false;
}

}  // namespace

bool RenderOrder::DrawsBefore(const Renderer& a, const Renderer& b, const Camera* camera) {
    return Before(KeyOf(a, camera), KeyOf(b, camera));
}

void RenderOrder::Sort(std::vector<Renderer*>& renderers, const Camera* camera) {
    std::vector<std::pair<std::vector<Level>, Renderer*>> keyed;
    keyed.reserve(renderers.size());
    // Keys are built once for each renderer here, not at each comparison as calling DrawsBefore
    // would.
    for (Renderer* r : renderers) keyed.emplace_back(KeyOf(*r, camera), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return Before(x.first, y.first); });
    for (size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].second;
}

std::vector<Renderer*> RenderOrder::Visible(const Camera& camera) {
    std::vector<Renderer*> out;
    auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (Renderer* r : FindEnabledObjectsOfType<Renderer>()) {
        // The mask keeps the shift within 0 to 31; layer 5 gives bit 32.
        int bit = 1 << (r->gameObject().layer() & 31);
        if (!(camera.cullingMask() & bit)) continue;
        if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
        out.push_back(r);
    }
    Sort(out, &camera);
    return out;
}

}  // namespace engine

namespace engine {

std::vector<RenderEntry> RenderOrder::VisibleEntries(const Camera& camera) {
    std::vector<std::pair<std::vector<Level>, RenderEntry>> keyed;
    auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (Renderer* r : FindObjectsOfType<Renderer>(false)) {
        if (!r->enabled()) continue;
        int bit = 1 << (r->gameObject().layer() & 31);
        if (!(camera.cullingMask() & bit)) continue;
        if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
        if (InScreenCanvas(*r)) continue;
        int parts = r->drawPartCount();
        if (parts == 0) {
            keyed.emplace_back(KeyOf(*r, &camera), RenderEntry{r, nullptr});
            continue;
        }
        // The parts share the group levels and the depth; only the last level is rewritten for
        // each. With parts of order 0 and 3, another renderer of order 1 in the same layer and
        // group lands between them.
        std::vector<Level> key = KeyOf(*r, &camera);
        for (int p = 0; p < parts; ++p) {
            int layerId = 0, order = 0;
            r->GetDrawPartSorting(p, layerId, order);
            key.back().layer = SortingLayer::GetLayerValueFromID(layerId);
            key.back().order = order;
            // Starts at 1 so that parts with equal layer and order keep their index order, and
            // none matches the 0 of a whole renderer.
            key.back().sub = p + 1;
            keyed.emplace_back(key, RenderEntry{r, nullptr, p});
        }
    }
    for (Canvas* c : FindObjectsOfType<Canvas>(false)) {
        if (!c->enabled() || c->sortingCanvas() != c) continue;
        const Canvas* root = c->rootCanvas();
        RenderMode mode = root->renderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        // A camera-mode canvas needs exactly this camera, while a world-space one that names no
        // camera is open to each camera whose mask includes its layer. Canvases get no frustum
        // test.
        if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() != &camera) continue;
        if (mode == RenderMode::WorldSpace && root->worldCamera() && root->worldCamera() != &camera) continue;
        int bit = 1 << (c->gameObject().layer() & 31);
        if (!(camera.cullingMask() & bit)) continue;
        keyed.emplace_back(KeyOfCanvas(*c, camera), RenderEntry{nullptr, c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return Before(x.first, y.first); });
    std::vector<RenderEntry> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

}  // namespace engine
