#include "engine/render/RenderOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct Level {
    int layer;
    int order;
    float depth;
    int id;
};

float DepthOf(const Vector3& world, const Camera* camera) {
    if (!camera) return world.z;
    const Transform& t = camera->transform();
    return Vector3::Dot(world - t.position(), t.forward());
}

std::vector<Level> KeyOf(const Renderer& r, const Camera* camera) {
    auto groups = SortingGroup::GroupsAround(r);
    std::vector<Level> key;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const SortingGroup& g = **it;
        key.push_back({SortingLayer::GetLayerValueFromID(g.sortingLayerID()), g.sortingOrder(),
                       DepthOf(g.transform().position(), camera), g.GetInstanceID()});
    }
    key.push_back({SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder(),
                   DepthOf(r.bounds().center, camera), r.GetInstanceID()});
    return key;
}

bool Before(const std::vector<Level>& a, const std::vector<Level>& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const Level& x = a[i];
        const Level& y = b[i];
        if (x.id == y.id) continue;  // the same group: decide one level further in
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.id < y.id;
    }
    return a.size() < b.size();
}

}  // namespace

bool RenderOrder::DrawsBefore(const Renderer& a, const Renderer& b, const Camera* camera) {
    return Before(KeyOf(a, camera), KeyOf(b, camera));
}

void RenderOrder::Sort(std::vector<Renderer*>& renderers, const Camera* camera) {
    std::vector<std::pair<std::vector<Level>, Renderer*>> keyed;
    keyed.reserve(renderers.size());
    for (Renderer* r : renderers) keyed.emplace_back(KeyOf(*r, camera), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return Before(x.first, y.first); });
    for (size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].second;
}

std::vector<Renderer*> RenderOrder::Visible(const Camera& camera) {
    std::vector<Renderer*> out;
    auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (Renderer* r : FindEnabledObjectsOfType<Renderer>()) {
        int bit = 1 << (r->gameObject().layer() & 31);
        if (!(camera.cullingMask() & bit)) continue;
        if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
        out.push_back(r);
    }
    Sort(out, &camera);
    return out;
}

}  // namespace engine
