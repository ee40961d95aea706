/*
 * Links an object's mesh to drawing: the filter holds the mesh, and the renderer looks the filter
 * up on each call and reads its shared mesh for bounds and drawing. Without a filter, mesh or
 * material nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_ = nullptr;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        // own_ is only compared with mesh_, never dereferenced; a match means later calls return
        // this mesh without copying again.
        own_ = mesh_.get();
    } else if (own_ != mesh_.get()) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->name = mesh_->name + " Instance";
        mesh_ = copy;
        own_ = copy.get();
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Marks the given mesh as the filter's own, so mesh() hands out this very object.
    own_ = mesh_.get();
}

Bounds MeshRenderer::localBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return {};
    return filter->sharedMesh()->bounds();
}

Bounds MeshRenderer::bounds() const { return Renderer::bounds(); }

void MeshRenderer::Draw(DrawContext& context) const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    auto material = DrawMaterial();
    if (!material) return;
    Graphics::DrawMesh(context, *filter->sharedMesh(), transform().localToWorldMatrix(), *material);
}

}  // namespace engine
