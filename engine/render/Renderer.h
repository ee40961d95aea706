#pragma once
// Renderers (the base of sprite, mesh and line renderers), the sorting-layer table and
// sorting groups.
//
// Materials: a renderer holds shared materials, one per slot. sharedMaterial() is the asset
// itself, so changing it changes every renderer using it. material() gives this renderer its
// own copy: the first call after a shared material was set clones it (named "<name>
// (Instance)"), puts the copy in slot 0 and returns it; later calls return the same copy.
// SetMaterial(m) puts m in slot 0 as this renderer's own material (no copy is made of it).
//
// Drawing order (back to front) is decided by RenderOrder (see frame/RenderOrder.h): the sorting
// layer's place in the table, then the order in the layer, then distance; renderers inside a
// sorting group are ordered as one unit by the group's layer and order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawContext;

// The sorting layers, in drawing order (the first is drawn at the back). The table starts with
// "Default" (id 0) alone; the game sets its own layers with SetLayers before its first scene.
// "Default" always exists. Each name keeps its id for the whole run, also across SetLayers.
struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;  // place in the table

    // Replaces the table; "Default" is put first when the list does not name it.
    static void SetLayers(const std::vector<std::string>& names);
    static std::vector<SortingLayer> layers();
    // The id of a layer of the table; 0 for a name that is not in it.
    static int NameToID(std::string_view name);
    // The name of a layer of the table; empty for an id that is not in it.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The place of the layer in the table; 0 for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
};

class Renderer : public Component {
public:
    ENGINE_TYPE_NAME(Renderer)
    Renderer();
    ~Renderer() override;

    // Materials.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot 0 (null when the slot is empty).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Sorting. An unknown layer name logs a warning and selects "Default".
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space box of what the renderer draws.
    virtual Bounds bounds() const;
    // The same box in the object's own space.
    virtual Bounds localBounds() const { return {}; }
    // The box in the object's own space holding a world-space box (for renderers whose
    // drawing is placed in world space).
    Bounds LocalBoundsFromWorld(const Bounds& world) const;

    // Enabled, on an active object, and inside the view of some enabled camera whose culling
    // mask takes the object's layer.
    bool isVisible() const;

    // Hands the renderer's draw items to the context (see DrawContext.h), in drawing order;
    // renderers that draw nothing keep the default.
    virtual void Draw(DrawContext& context) const {}

    // A renderer whose drawing splits into parts placed on their own in the drawing order (each
    // by its own sorting layer and order, so other renderers can come between them): the part
    // count, 0 when the renderer sorts as one unit and draws through Draw.
    virtual int drawPartCount() const { return 0; }
    virtual void GetDrawPartSorting(int part, int& sortingLayerId, int& sortingOrder) const {
        sortingLayerId = sortingLayerId_;
        sortingOrder = sortingOrder_;
    }
    virtual void DrawPart(DrawContext& context, int part) const {}

protected:
    // The material drawn for slot 0 when none is set (sprite renderers use "Sprites-Default").
    virtual std::shared_ptr<Material> FallbackMaterial() const { return nullptr; }
    std::shared_ptr<Material> DrawMaterial() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<const Material*> own_;  // per slot: the copy this renderer owns, if any
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    friend struct VisibilityTracker;
    // The visibility tracker of the engine this renderer was made in, and the place in it; a
    // copied renderer does not take them over.
    struct VisibilityEntry {
        void* owner = nullptr;
        int slot = -1;
        VisibilityEntry() = default;
        VisibilityEntry(const VisibilityEntry&) {}
        VisibilityEntry& operator=(const VisibilityEntry&) { return *this; }
    };
    VisibilityEntry visibility_;
};

// Orders every renderer on its object and below as one unit: against other renderers by
// the group's layer and order, and inside the group by the renderers' own.
class SortingGroup : public Component {
public:
    ENGINE_TYPE_NAME(SortingGroup)
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The outermost enabled group around a component (on its object or an ancestor), the one
    // that sorts it among everything else; null when there is none. Allocates nothing.
    static const SortingGroup* OutermostAround(const Component& component);

private:
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
