/*
 * Keeps the process-wide table of sorting layers and implements the material slots, bounds and
 * visibility test of Renderer, plus the layer setters and ancestor search of SortingGroup. Both
 * classes store a layer id, not a place in the order: their setters check it against the table and
 * fall back to 0 with a warning, and the place is looked up by id when needed. Materials live in
 * two parallel vectors, materials_ and own_, which must keep the same length; a filled slot is the
 * renderer's own when both hold the same pointer.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Visibility.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---------------------------------------------------------------- SortingLayer

namespace {

// The sorting layers, back to front. The game configures its own (SetLayers); until then there
// is only "Default".
struct LayerTable {
    // Guards the other three members. It is not recursive, so a function holding it must not call
    // another SortingLayer function that locks it again.
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;  // every name ever seen keeps its id
    int nextId = 0;
    // The current layers; the index is the drawing place. Each name here also has an entry in ids,
    // which is why the lookups can use at() without a check.
    std::vector<std::string> order;
    LayerTable() {
        ids.emplace("Default", nextId++);
        order.emplace_back("Default");
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

// Builds the new order aside and swaps it in at the end. From the initial table, {"Back",
// "Default", "Front"} gives Back id 1 at place 0, Default id 0 at place 1 and Front id 2 at place
// 2. A later {"Front"} gives Default, Front: Front still has id 2 but now place 1, and id 1 is
// invalid until "Back" is named again.
void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> order;
    if (std::find(names.begin(), names.end(), "Default") == names.end()) order.emplace_back("Default");
    for (const auto& n : names) {
        // A repeated name keeps its first place. Empty names are dropped because IDToName returns
        // an empty string for "not found", which IsValid relies on.
        if (n.empty() || std::find(order.begin(), order.end(), n) != order.end()) continue;
        order.push_back(n);
        if (!t.ids.count(n)) t.ids.emplace(n, t.nextId++);
    }
    t.order = std::move(order);
}

std::vector<SortingLayer> SortingLayer::layers() {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<SortingLayer> out;
    for (size_t i = 0; i < t.order.size(); ++i)
        out.push_back({t.ids.at(t.order[i]), t.order[i], static_cast<int>(i)});
    return out;
}

int SortingLayer::NameToID(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    // Searches order rather than ids, since ids also remembers names that an earlier SetLayers had
    // and the current table lacks.
    if (std::find(t.order.begin(), t.order.end(), name) == t.order.end()) return 0;
    return t.ids.find(name)->second;
}

std::string SortingLayer::IDToName(int id) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& n : t.order)
        if (t.ids.at(n) == id) return n;
    return {};
}

bool SortingLayer::IsValid(int id) { return id == 0 || !IDToName(id).empty(); }

int SortingLayer::GetLayerValueFromID(int id) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    for (size_t i = 0; i < t.order.size(); ++i)
        if (t.ids.at(t.order[i]) == id) return static_cast<int>(i);
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

namespace {
int LayerIdForName(std::string_view name, const char* who) {
    // NameToID returns 0 both for "Default" and for an unknown name, so the name itself has to be
    // compared to tell them apart.
    if (name != "Default" && SortingLayer::NameToID(name) == 0) {
        Log::Warning(std::string(who) + ": sorting layer \"" + std::string(name) + "\" does not exist; using \"Default\"");
        return 0;
    }
    return SortingLayer::NameToID(name);
}
int CheckedLayerId(int id, const char* who) {
    if (!SortingLayer::IsValid(id)) {
        Log::Warning(std::string(who) + ": sorting layer id " + std::to_string(id) + " does not exist; using \"Default\"");
        return 0;
    }
    return id;
}
}  // namespace

// ---------------------------------------------------------------- Renderer

Renderer::Renderer() { visibility_detail::Track(*this); }

Renderer::~Renderer() { visibility_detail::Untrack(*this); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

// Touches slot 0 only; further slots keep their materials. Clearing own_[0] makes the next
// material() call clone again, even if the pointer passed in was this renderer's earlier copy.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
        own_.resize(1, nullptr);
    }
    materials_[0] = std::move(material);
    own_[0] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), nullptr);
}

// Clones on first use. own_ holds a raw pointer that is only compared, never followed; the
// shared_ptr in materials_ keeps the copy alive.
std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (own_[0] != materials_[0].get()) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = copy;
        own_[0] = copy.get();
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which creates the slot if there was none and resets its
    // owner. Marking the material as owned stops material() from cloning it.
    own_[0] = materials_[0].get();
}

// Does for each filled slot what material() does for slot 0. Empty slots stay null in the result,
// so indices still match the slots.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i] || own_[i] == materials_[i].get()) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->name = materials_[i]->name + " (Instance)";
        materials_[i] = copy;
        own_[i] = copy.get();
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.resize(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i) own_[i] = materials_[i].get();
}

std::shared_ptr<Material> Renderer::DrawMaterial() const {
    if (auto m = sharedMaterial()) return m;
    return FallbackMaterial();
}

void Renderer::SetSortingLayerID(int id) { sortingLayerId_ = CheckedLayerId(id, TypeName()); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerId_ = LayerIdForName(name, TypeName()); }

namespace {

// The box holding the eight corners of `box` after `map`.
template <class Map>
Bounds MapBox(const Bounds& box, Map map) {
    // Starts from one mapped corner with zero size, so the result does not take in the origin by
    // accident. The bits of i pick the other seven corners: i = 5 (binary 101) takes hi.x, lo.y,
    // hi.z.
    const Vector3 lo = box.min(), hi = box.max();
    Bounds out(map(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        out.Encapsulate(map(Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z)));
    }
    return out;
}

}  // namespace

// The result is axis-aligned in world space, so under rotation it can be larger than the drawing:
// a 1 x 1 square turned 45 degrees gets a box about 1.41 wide and high. Mapping it back with
// LocalBoundsFromWorld does not shrink it again.
Bounds Renderer::bounds() const {
    const Transform& t = transform();
    return MapBox(localBounds(), [&t](const Vector3& p) { return t.TransformPoint(p); });
}

Bounds Renderer::LocalBoundsFromWorld(const Bounds& world) const {
    const Transform& t = transform();
    return MapBox(world, [&t](const Vector3& p) { return t.InverseTransformPoint(p); });
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    Bounds b = bounds();
    // The mask with 31 keeps the shift within the 32 bits of an int; layer 5 gives bit value 32.
    int layerBit = 1 << (gameObject().layer() & 31);
    for (Camera* camera : Camera::allCameras()) {
        if (!(camera->cullingMask() & layerBit)) continue;
        if (GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*camera), b)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- SortingGroup

void SortingGroup::SetSortingLayerID(int id) { sortingLayerId_ = CheckedLayerId(id, "SortingGroup"); }

void SortingGroup::SetSortingLayerName(std::string_view name) { sortingLayerId_ = LayerIdForName(name, "SortingGroup"); }

// Walks from the component's own object up to the root and overwrites the result at each enabled
// group, so the last one found is the outermost. With group A on the root and B on its child, a
// renderer below B gets A; if A is disabled it gets B.
const SortingGroup* SortingGroup::OutermostAround(const Component& component) {
    const SortingGroup* outermost = nullptr;
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* g = dynamic_cast<SortingGroup*>(c);
            if (g && g->enabled()) outermost = g;
        }
    }
    return outermost;
}

}  // namespace engine
