/*
 * Builds one sort key for each renderer or canvas and sorts by it, back to front. A key is a run
 * of levels, one for each enabled sorting group from the outermost in, then the item's own level.
 * The runs lie back to back in one shared vector, and the keyed items point into it by offset. The
 * working vectors come from a pool that hands nested sorts separate slots, so all keys of a sort
 * must be appended before it starts.
 */
#include "engine/frame/RenderOrder.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Compared field by field in Before: lower layer first, lower order first, larger depth first,
// then lower id and lower sub. Two levels with equal id and sub count as the same group, whatever
// their other fields hold.
struct Level {
    int layer;
    int order;
    float depth;
    int id;
    int sub = 0;  // 1 + the part, for the parts of one renderer
};

// A sort key: `count` levels from `first` in the frame's level list, outermost group first.
template <class Item>
struct Keyed {
    // Offsets rather than pointers, since the level list may move in memory while later keys are
    // appended.
    uint32_t first, count;
    uint32_t index;  // the place in the walk: equal keys keep it
    Item item;
};

// Depth is measured along the camera's forward axis, not as a straight line: from a camera at the
// origin facing +z, the point (3, 0, 4) has depth 4, not 5.
float DepthOf(const Vector3& world, const Camera* camera) {
    if (!camera) return world.z;
    const Transform& t = camera->transform();
    return Vector3::Dot(world - t.position(), t.forward());
}

// The levels of the enabled sorting groups around `component` (outermost first), appended.
void AppendGroups(const Component& component, const Camera* camera, std::vector<Level>& levels) {
    // The list may already hold the keys of earlier items, so only the tail from here on belongs
    // to this one.
    const size_t start = levels.size();
    // The walk starts at the component's own object, so a group sitting beside a renderer encloses
    // it too.
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* g = dynamic_cast<SortingGroup*>(c);
            if (g && g->enabled())
                levels.push_back({SortingLayer::GetLayerValueFromID(g->sortingLayerID()), g->sortingOrder(),
                                  DepthOf(g->transform().position(), camera), g->GetInstanceID()});
        }
    }
    std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(start), levels.end());
}

// The renderer's own level goes last. Its depth is taken at the centre of its bounds, while a
// group's is taken at its transform.
void AppendKey(const Renderer& r, const Camera* camera, std::vector<Level>& levels) {
    AppendGroups(r, camera, levels);
    levels.push_back({SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder(),
                      DepthOf(r.bounds().center, camera), r.GetInstanceID()});
}

void AppendKey(const Canvas& canvas, const Camera& camera, std::vector<Level>& levels) {
    AppendGroups(canvas, &camera, levels);
    const Canvas* root = canvas.rootCanvas();
    // A canvas nested under a screen-space camera root takes the root's plane distance, so sorting
    // canvases of one root tie on depth and fall through to their ids.
    float depth = root->renderMode() == RenderMode::ScreenSpaceCamera ? root->planeDistance()
                                                                       : DepthOf(canvas.transform().position(), &camera);
    levels.push_back({SortingLayer::GetLayerValueFromID(canvas.sortingLayerID()), canvas.sortingOrder(), depth,
                      canvas.GetInstanceID()});
}

// Walks both keys while they name the same groups and decides at the first level that differs.
// With keys [G, A] and [G, B], G is skipped and A is compared with B; with [G, A] and [C], G
// itself is compared with C and A is never looked at, which is what keeps a group's members
// together.
bool Before(const Level* a, size_t an, const Level* b, size_t bn) {
    size_t n = std::min(an, bn);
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
    // One key is a prefix of the other, so the shorter goes first. Identical keys give false both
    // ways, as std::sort requires.
    return an < bn;
}

// Sorts by key, equal keys in walk order (a plain sort with the walk's place as the last word:
// a stable sort would ask for a buffer of its own).
template <class Item>
void SortKeyed(std::vector<Keyed<Item>>& keyed, const std::vector<Level>& levels) {
    // The comparison holds raw pointers into the level list, so nothing may append to it during
    // the sort.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed<Item>& x, const Keyed<Item>& y) {
        const Level* a = levels.data() + x.first;
        const Level* b = levels.data() + y.first;
        if (Before(a, x.count, b, y.count)) return true;
        if (Before(b, y.count, a, x.count)) return false;
        return x.index < y.index;
    });
}

// What one sort of a frame works in, kept between frames (main thread only). A sort that
// starts while another one runs (a renderer drawing a camera) takes the next one.
struct Scratch {
    std::vector<Level> levels;
    std::vector<Keyed<RenderEntry>> entries;
    std::vector<Keyed<Renderer*>> renderers;
    std::vector<Renderer*> found;
    std::vector<Canvas*> canvases;
};

// Holds one pool slot for as long as it lives. The nesting depth is the slot's index: the outer
// use gets slot 0, one opened inside it gets slot 1, and the destructor gives the slot back.
class ScratchUse {
public:
    ScratchUse() : depth_(Depth()++) {
        auto& pool = Pool();
        if (pool.size() <= depth_) pool.resize(depth_ + 1);
        s_ = &pool[depth_];
        // Clearing a vector keeps its capacity, so a later sort of similar size reuses the memory.
        s_->levels.clear();
        s_->entries.clear();
        s_->renderers.clear();
        s_->found.clear();
        s_->canvases.clear();
    }
    ~ScratchUse() { --Depth(); }
    ScratchUse(const ScratchUse&) = delete;
    ScratchUse& operator=(const ScratchUse&) = delete;
    Scratch& operator*() { return *s_; }
    Scratch* operator->() { return s_; }

private:
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    static std::deque<Scratch>& Pool() {  // a deque: growing it moves no scratch in use
        static std::deque<Scratch> pool;
        return pool;
    }
    size_t depth_;
    Scratch* s_;
};

template <class T>
void CollectLoaded(std::vector<T*>& out) {
    detail::ForEachLoadedRoot([&out](GameObject& root) {
        detail::CollectInChildren<T>(root, false, &out, nullptr);
        return true;
    });
}

bool DrawnBy(const Renderer& r, const Camera& camera, const std::array<Plane, 6>& planes) {
    if (!r.enabled()) return false;
    // The mask keeps the shift within 0 to 31; layer 5 gives bit value 32.
    int bit = 1 << (r.gameObject().layer() & 31);
    if (!(camera.cullingMask() & bit)) return false;
    return GeometryUtility::TestPlanesAABB(planes, r.bounds());
}

// A renderer inside a screen canvas (overlay or camera) is the canvas's to draw, at its place
// among the canvas's graphics (ui_render::DrawCanvas), not a camera's on its own.
bool InScreenCanvas(const Renderer& r) {
    // Starts at the parent, so a canvas on the renderer's own object is not considered. The
    // nearest canvas above settles the answer through its root's mode.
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

// Compares whole renderers without looking at their draw parts. Equal keys give false in both
// directions, as there is no walk index here.
bool RenderOrder::DrawsBefore(const Renderer& a, const Renderer& b, const Camera* camera) {
    std::vector<Level> ka, kb;
    AppendKey(a, camera, ka);
    AppendKey(b, camera, kb);
    return Before(ka.data(), ka.size(), kb.data(), kb.size());
}

// Reorders the vector in place. Every pointer in it is dereferenced, so none may be null.
void RenderOrder::Sort(std::vector<Renderer*>& renderers, const Camera* camera) {
    ScratchUse s;
    for (Renderer* r : renderers) {
        const auto first = static_cast<uint32_t>(s->levels.size());
        AppendKey(*r, camera, s->levels);
        s->renderers.push_back({first, static_cast<uint32_t>(s->levels.size()) - first,
                                static_cast<uint32_t>(s->renderers.size()), r});
    }
    SortKeyed(s->renderers, s->levels);
    // Each renderer added exactly one keyed item, so the two vectors have the same length.
    for (size_t i = 0; i < s->renderers.size(); ++i) renderers[i] = s->renderers[i].item;
}

// Renderers inside screen canvases stay in this list, while VisibleEntries leaves them out.
std::vector<Renderer*> RenderOrder::Visible(const Camera& camera) {
    std::vector<Renderer*> out;
    auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    {
        // The inner scope gives the slot back before Sort takes one, so both use the same slot.
        ScratchUse s;
        CollectLoaded(s->found);
        for (Renderer* r : s->found)
            if (DrawnBy(*r, camera, planes)) out.push_back(r);
    }
    Sort(out, &camera);
    return out;
}

std::vector<RenderEntry> RenderOrder::VisibleEntries(const Camera& camera) {
    std::vector<RenderEntry> out;
    VisibleEntries(camera, out);
    return out;
}

void RenderOrder::VisibleEntries(const Camera& camera, std::vector<RenderEntry>& out) {
    out.clear();
    ScratchUse s;
    auto& levels = s->levels;
    auto& keyed = s->entries;
    auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    // The key is taken to run from `first` to the end of the level list, so this must be called
    // right after an entry's levels are appended and before the next entry's.
    auto add = [&](uint32_t first, const RenderEntry& entry) {
        keyed.push_back({first, static_cast<uint32_t>(levels.size()) - first, static_cast<uint32_t>(keyed.size()), entry});
    };
    CollectLoaded(s->found);
    for (Renderer* r : s->found) {
        if (!DrawnBy(*r, camera, planes)) continue;
        if (InScreenCanvas(*r)) continue;
        const auto first = static_cast<uint32_t>(levels.size());
        AppendKey(*r, &camera, levels);
        int parts = r->drawPartCount();
        if (parts == 0) {
            add(first, RenderEntry{r, nullptr});
            continue;
        }
        // Each part sorts by its own layer and order: a copy of the key whose last level is the part's.
        const auto count = static_cast<uint32_t>(levels.size()) - first;
        for (int p = 0; p < parts; ++p) {
            // Part 0 uses the key already appended and each later part appends a copy. With first
            // = 10, count = 2 and three parts, the keys start at 10, 12 and 14.
            const auto partFirst = p == 0 ? first : static_cast<uint32_t>(levels.size());
            // The source is part 0's key, whose last level has already been changed; that does no
            // harm because layer, order and sub are set again below, while depth and id are shared
            // by all parts.
            if (p > 0)
                for (uint32_t i = 0; i < count; ++i) levels.push_back(levels[first + i]);
            int layerId = 0, order = 0;
            r->GetDrawPartSorting(p, layerId, order);
            Level& last = levels.back();
            last.layer = SortingLayer::GetLayerValueFromID(layerId);
            last.order = order;
            // Parts share one id, so without distinct subs Before would take their levels for the
            // same group. Parts that tie on layer and order are drawn by part number.
            last.sub = p + 1;
            add(partFirst, RenderEntry{r, nullptr, p});
        }
    }
    CollectLoaded(s->canvases);
    for (Canvas* c : s->canvases) {
        // A canvas whose sorting canvas is another one gets no entry of its own.
        if (!c->enabled() || c->sortingCanvas() != c) continue;
        const Canvas* root = c->rootCanvas();
        RenderMode mode = root->renderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() != &camera) continue;
        // A world-space canvas without a camera is open to every camera whose culling mask has its
        // layer; one with a camera belongs to that camera alone.
        if (mode == RenderMode::WorldSpace && root->worldCamera() && root->worldCamera() != &camera) continue;
        int bit = 1 << (c->gameObject().layer() & 31);
        if (!(camera.cullingMask() & bit)) continue;
        const auto first = static_cast<uint32_t>(levels.size());
        AppendKey(*c, camera, levels);
        add(first, RenderEntry{nullptr, c});
    }
    SortKeyed(keyed, levels);
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.item);
}

}  // namespace engine
