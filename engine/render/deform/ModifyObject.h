#pragma once
// The modify-object component: owns the mesh of its object's mesh filter or sprite renderer
// and rebuilds it on the CPU from the untouched source and the stack of modifiers on the same
// object (Modifiers.h, applied in component order; disabled ones are skipped).
//
// Source: a mesh filter's mesh (the filter is given a deformed copy, and gets its source back
// when this component is destroyed), else a sprite renderer's sprite, as a grid of
// gridColumns x gridRows cells over the drawn rectangle (simple draw mode; sliced and tiled
// sprites are left undeformed with a warning), which the renderer draws in place of its quad,
// else a deform target of another layer on the object (DeformTarget.h: a world text's glyph
// corners), which draws the rebuilt vertices; a target's source is read again by MeshUpdated
// (after its text was set), not by the frames.
//
// Each frame, in the Animation phase (after animators and skeletons), while enabled on an
// active object: modifiers' time moves on (scaled game time), a replaced mesh or a changed
// sprite or flip is read again, and the mesh is rebuilt when a modifier value changed, unless
// the no-update switch is set. A change of sign of the object's world x scale (a mirrored
// object) rebuilds even then. ForceUpdate rebuilds at once; MeshUpdated re-reads the source
// (after it was changed in place), prepares the modifiers again and rebuilds. The "mesh
// updated" listeners hear every rebuild that follows a new reading of the source or a flip.
// A steady rebuild allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/DeformTarget.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"

namespace engine::deform {

class ModifyObject : public Component {
public:
    ENGINE_TYPE_NAME(ModifyObject)
    ModifyObject();
    ~ModifyObject() override;

    // While set, the per-frame rebuild is skipped (ForceUpdate, MeshUpdated and a flip still
    // rebuild).
    bool noUpdate() const { return noUpdate_; }
    void SetNoUpdate(bool on) { noUpdate_ = on; }

    // Rebuilds now, in this frame, even if it already did.
    void ForceUpdate();
    // Reads the source again, prepares the modifiers, rebuilds and tells the listeners.
    void MeshUpdated();
    // Called after each rebuild that follows a new reading of the source or a flip, while the
    // listener's target lives.
    void AddMeshUpdatedListener(LiveHandler<void()> listener);

    // Grid cells of a sprite source (at least 1 each; a change makes the grid again next frame).
    int gridColumns() const { return gridColumns_; }
    int gridRows() const { return gridRows_; }
    void SetGrid(int columns, int rows);

    // The deformed mesh (null before a source was found) and the source's vertices.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    std::span<const Vector3> sourceVertices() const { return source_; }
    // The modifiers in the order they apply (enabled or not).
    std::span<Modifier* const> modifiers() const { return modifiers_; }
    int rebuildCount() const { return rebuildCount_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The per-frame step (called by the Animation-phase pass).
    void Step(float dt);

private:
    bool ReadSource();
    bool SourceChanged() const;
    void BuildSpriteGrid(const SpriteRenderer& renderer);
    void RefreshModifiers();
    bool ModifiersChanged() const;
    void Rebuild();
    void NotifyMeshUpdated();
    void Unregister();

    bool noUpdate_ = false;
    int gridColumns_ = 8;
    int gridRows_ = 8;
    bool registered_ = false;
    bool warned_ = false;
    bool gridChanged_ = false;
    int rebuildCount_ = 0;

    Ref<MeshFilter> filter_;
    Ref<SpriteRenderer> sprite_;
    Ref<Component> targetComponent_;  // the deform target's component
    DeformTarget* target_ = nullptr;
    std::shared_ptr<Mesh> sourceMesh_;  // a filter's source mesh
    std::shared_ptr<Mesh> mesh_;        // what is drawn
    const Sprite* readSprite_ = nullptr;
    bool readFlipX_ = false, readFlipY_ = false;
    int readDrawMode_ = 0;
    float scaleSign_ = 1.0f;

    std::vector<Vector3> source_;
    Bounds sourceBounds_;
    std::vector<Vector3> work_;
    std::vector<Modifier*> modifiers_;
    struct Seen {
        uint32_t version = 0;
        bool enabled = false;
    };
    std::vector<Seen> seen_;
    uint32_t componentsVersion_ = 0xffffffffu;
    bool built_ = false;
    std::vector<LiveHandler<void()>> listeners_;
};

}  // namespace engine::deform
