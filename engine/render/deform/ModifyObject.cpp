/*
 * Keeps a deformed copy of the object's mesh, sprite grid or target vertices and refreshes it in a
 * per-frame pass when something changed. DeformSystem, held per engine, steps the registered
 * components. ReadSource fills source_, its bounds and work_; Rebuild runs the modifiers over
 * work_ and writes the result into mesh_, which the renderer was handed. seen_ runs parallel to
 * modifiers_ and holds the versions and enabled states the last rebuild used.
 */
#include "engine/render/deform/ModifyObject.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine::deform {

namespace {

// The modify-object components of one engine, stepped once per frame in the Animation phase
// (after the animators at 0 and the skeletons at 100).
struct DeformSystem {
    std::vector<ModifyObject*> objects;  // in the order they were enabled; null when removed
    bool hooked = false;
    bool updating = false;
    bool holes = false;

    void Add(Engine& engine, ModifyObject* object) {
        // The hook is added once and captures `this`, so the system must keep its address for as
        // long as the hook can run.
        if (!hooked) {
            hooked = true;
            engine.AddHook(FramePhase::Animation, [this] { Run(); }, 200);
        }
        objects.push_back(object);
    }
    void Remove(ModifyObject* object) {
        for (auto& o : objects)
            if (o == object) {
                // Emptied, not erased, because Run may be walking the list by index and erasing
                // would make it skip an object.
                o = nullptr;
                holes = true;
            }
        if (!updating) Compact();
    }
    void Compact() {
        if (!holes) return;
        std::erase(objects, nullptr);
        holes = false;
    }
    void Run() {
        updating = true;
        float dt = Time::deltaTime();
        // Fixed before the loop, so a component enabled during the pass gets its first step next
        // frame. Indexing survives the reallocation such an append may cause.
        size_t count = objects.size();
        for (size_t i = 0; i < count; ++i) {
            ModifyObject* object = objects[i];
            if (!object) continue;
            try {
                object->Step(dt);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
        }
        updating = false;
        Compact();
    }
};

// Zero counts as positive: a scale going 1, 0, 1 is no flip, while 1, 0, -1 is one.
float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

ModifyObject::ModifyObject() = default;
ModifyObject::~ModifyObject() = default;

void ModifyObject::SetGrid(int columns, int rows) {
    // Clamped before comparing, so asking for 0 columns when there is 1 does not make the grid
    // again.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    if (columns == gridColumns_ && rows == gridRows_) return;
    gridColumns_ = columns;
    gridRows_ = rows;
    gridChanged_ = true;
}

void ModifyObject::AddMeshUpdatedListener(LiveHandler<void()> listener) { listeners_.push_back(std::move(listener)); }

void ModifyObject::Awake() {
    // Recorded now so that an object that starts out mirrored is not taken for a flip in its first
    // step.
    scaleSign_ = SignOf(transform().lossyScale().x);
    ReadSource();
}

void ModifyObject::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || registered_) return;
    engine->ModuleState<DeformSystem>().Add(*engine, this);
    registered_ = true;
}

void ModifyObject::Unregister() {
    // The flag lets OnDisable and OnDestroy both call this with a single removal.
    if (!registered_) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<DeformSystem>().Remove(this);
    registered_ = false;
}

void ModifyObject::OnDisable() { Unregister(); }

void ModifyObject::OnDestroy() {
    Unregister();
    // The renderer goes back to drawing its own source.
    if (MeshFilter* filter = filter_.get(); filter && filter->sharedMesh() == mesh_ && sourceMesh_)
        filter->SetSharedMesh(sourceMesh_);
    // Reset only while it still shows mesh_; a mesh set by someone else since then stays.
    if (SpriteRenderer* sprite = sprite_.get(); sprite && sprite->deformedMesh() == mesh_) sprite->SetDeformedMesh(nullptr);
    // target_ is a raw pointer to the component behind targetComponent_, so the Ref has to be
    // checked before it is used.
    if (targetComponent_.alive() && target_ && target_->deformedMesh() == mesh_) target_->SetDeformedMesh(nullptr);
}

// ---------------------------------------------------------------- source

bool ModifyObject::ReadSource() {
    built_ = false;
    if (!filter_.alive() && !sprite_.alive() && !targetComponent_.alive()) {
        target_ = nullptr;
        if (auto* filter = GetComponent<MeshFilter>())
            filter_ = filter;
        else if (auto* sprite = GetComponent<SpriteRenderer>())
            sprite_ = sprite;
        else
            for (Component* c : gameObject().components())
                if (auto* target = dynamic_cast<DeformTarget*>(c)) {
                    targetComponent_ = c;
                    target_ = target;
                    break;
                }
    }
    if (MeshFilter* filter = filter_.get()) {
        const std::shared_ptr<Mesh>& current = filter->sharedMesh();
        if (!current) return false;
        // When the filter already shows mesh_, the kept sourceMesh_ is copied again, which picks
        // up a source edited in place. Without this test the deformed mesh would become its own
        // source.
        if (current != mesh_) sourceMesh_ = current;  // a new source was given
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        *mesh_ = *sourceMesh_;
        mesh_->name = sourceMesh_->name + " (Deformed)";
        filter->SetMesh(mesh_);
    } else if (SpriteRenderer* sprite = sprite_.get()) {
        gridChanged_ = false;
        // Noted before the early returns below, or SourceChanged would report the same missing or
        // sliced sprite again every frame.
        readSprite_ = sprite->sprite().get();
        readFlipX_ = sprite->flipX();
        readFlipY_ = sprite->flipY();
        readDrawMode_ = static_cast<int>(sprite->drawMode());
        if (!readSprite_) {
            sprite->SetDeformedMesh(nullptr);
            return false;
        }
        if (sprite->drawMode() != SpriteDrawMode::Simple) {
            if (!warned_) {
                warned_ = true;
                Log::Warning("ModifyObject on '" + name() +
                             "': only sprites drawn in simple mode are deformed; this sliced or tiled sprite is drawn as it is");
            }
            sprite->SetDeformedMesh(nullptr);
            return false;
        }
        BuildSpriteGrid(*sprite);
        sprite->SetDeformedMesh(mesh_);
    } else if (targetComponent_.alive() && target_) {
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        std::vector<Vector3> vertices;
        const bool any = target_->ReadDeformSource(vertices);
        mesh_->Clear();
        mesh_->name = name() + " (Deformed)";
        mesh_->SetVertices(std::move(vertices));
        target_->SetDeformedMesh(mesh_);
        if (!any) {
            // With source_ empty, Rebuild returns early and does not write the former vertices
            // into the cleared mesh.
            source_.clear();
            work_.clear();
            return false;
        }
    } else {
        if (!warned_) {
            // Also stops Step from searching again every frame; MeshUpdated still searches.
            warned_ = true;
            Log::Warning("ModifyObject on '" + name() + "': no mesh filter or sprite renderer to deform");
        }
        return false;
    }
    source_ = mesh_->vertices();
    mesh_->RecalculateBounds();  // the source's own bounds may be stale
    sourceBounds_ = mesh_->bounds();
    work_.resize(source_.size());
    // This prepares modifiers only when the component list changed, so the loop below gives the
    // new bounds to an unchanged list too.
    RefreshModifiers();
    for (Modifier* m : modifiers_) m->Prepare(sourceBounds_);
    return true;
}

bool ModifyObject::SourceChanged() const {
    // Compares which mesh it is, not its content; an edit within the source needs MeshUpdated.
    if (const MeshFilter* filter = filter_.get()) return filter->sharedMesh() && filter->sharedMesh() != mesh_;
    if (const SpriteRenderer* sprite = sprite_.get())
        return gridChanged_ || sprite->sprite().get() != readSprite_ || sprite->flipX() != readFlipX_ || sprite->flipY() != readFlipY_ ||
               static_cast<int>(sprite->drawMode()) != readDrawMode_;
    // A deform target's source is read again by MeshUpdated.
    return false;
}

void ModifyObject::BuildSpriteGrid(const SpriteRenderer& renderer) {
    const Sprite& sp = *renderer.sprite();
    Bounds b = sp.bounds();
    Vector2 lo(b.min().x, b.min().y), hi(b.max().x, b.max().y);
    Vector2 uvLo = sp.texture() ? sp.uvMin() : Vector2(0, 0), uvHi = sp.texture() ? sp.uvMax() : Vector2(1, 1);
    int cols = gridColumns_, rows = gridRows_;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    // One more vertex than cells each way: the default 8 x 8 cells make 81 vertices.
    vertices.reserve(static_cast<size_t>((cols + 1) * (rows + 1)));
    uvs.reserve(vertices.capacity());
    for (int j = 0; j <= rows; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= cols; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cols);
            float x = lo.x + (hi.x - lo.x) * u, y = lo.y + (hi.y - lo.y) * v;
            // Mirrors about the local origin, not the middle: bounds of -1 to 3 become 1 to -3.
            // Texture coordinates stay with their vertex, so the picture turns over.
            vertices.emplace_back(renderer.flipX() ? -x : x, renderer.flipY() ? -y : y, 0.0f);
            uvs.emplace_back(uvLo.x + (uvHi.x - uvLo.x) * u, uvLo.y + (uvHi.y - uvLo.y) * v);
        }
    }
    // Gets only the cell counts, so the vertex order above, row by row with x running fastest,
    // must be the one it expects.
    AppendGridTriangles(cols, rows, triangles);
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    mesh_->Clear();
    mesh_->name = sp.name + " (Deformed)";
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(std::move(uvs));
    mesh_->SetTriangles(std::move(triangles));
}

// ---------------------------------------------------------------- modifiers

void ModifyObject::RefreshModifiers() {
    uint32_t version = gameObject().componentsVersion();
    // modifiers_ holds raw pointers, so this relies on the version moving whenever a component is
    // added or removed.
    if (version == componentsVersion_) return;
    componentsVersion_ = version;
    modifiers_.clear();
    for (Component* c : gameObject().components())
        if (auto* m = dynamic_cast<Modifier*>(c)) {
            modifiers_.push_back(m);
            m->Prepare(sourceBounds_);
        }
    seen_.assign(modifiers_.size(), Seen{});
    built_ = false;
}

bool ModifyObject::ModifiersChanged() const {
    for (size_t i = 0; i < modifiers_.size(); ++i)
        if (modifiers_[i]->version() != seen_[i].version || modifiers_[i]->enabled() != seen_[i].enabled) return true;
    return false;
}

// ---------------------------------------------------------------- rebuild

void ModifyObject::Rebuild() {
    if (!mesh_ || source_.empty() || work_.size() != source_.size()) return;
    // Starting from the source each time keeps deformations from piling up over successive
    // rebuilds.
    std::copy(source_.begin(), source_.end(), work_.begin());
    for (size_t i = 0; i < modifiers_.size(); ++i) {
        Modifier* m = modifiers_[i];
        // Noted for skipped modifiers as well, or ModifiersChanged would report them every frame.
        seen_[i] = {m->version(), m->enabled()};
        if (m->enabled() && !m->neutral()) m->Modify(work_);
    }
    mesh_->UpdateVertices(work_);
    built_ = true;
    ++rebuildCount_;
}

void ModifyObject::NotifyMeshUpdated() {
    for (size_t i = 0; i < listeners_.size(); ++i) {
        LiveHandler<void()> listener = listeners_[i];  // a listener may add others
        listener();
    }
    // Dead listeners are dropped after the loop so that no index shifts during it.
    std::erase_if(listeners_, [](const LiveHandler<void()>& l) { return l.dead(); });
}

void ModifyObject::ForceUpdate() {
    if (!mesh_ || SourceChanged()) ReadSource();
    RefreshModifiers();
    Rebuild();
}

void ModifyObject::MeshUpdated() {
    ReadSource();
    Rebuild();
    NotifyMeshUpdated();
}

void ModifyObject::Step(float dt) {
    if (!isActiveAndEnabled()) return;
    bool reread = false;
    if (SourceChanged() || (!mesh_ && !warned_)) reread = ReadSource();
    // Has to come before the loop, which would otherwise call modifiers that have since been
    // removed.
    RefreshModifiers();
    // Runs before ModifiersChanged so that an animated step shows in the same frame. Time moves on
    // under the no-update switch too.
    for (Modifier* m : modifiers_)
        if (m->enabled()) m->Advance(dt);
    float sign = SignOf(transform().lossyScale().x);
    bool flipped = sign != scaleSign_;
    scaleSign_ = sign;
    // Both cases override the no-update switch and tell the listeners; a rebuild for changed
    // values alone does neither.
    if (reread || flipped) {
        Rebuild();
        NotifyMeshUpdated();
    } else if (!noUpdate_ && (!built_ || ModifiersChanged())) {
        Rebuild();
    }
}

}  // namespace engine::deform
