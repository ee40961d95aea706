#pragma once
// Mesh filters (which mesh an object has) and mesh renderers (draw it with the materials).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter : public Component {
public:
    ENGINE_TYPE_NAME(MeshFilter)
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy of the mesh, made at the first call after a shared mesh was set
    // (named "<name> Instance"); a filter without a mesh gets a new empty one.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    const Mesh* own_ = nullptr;
};

class MeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME(MeshRenderer)
    // The mesh filter's mesh bounds (none without a filter or mesh).
    Bounds localBounds() const override;
    Bounds bounds() const override;
    // The mesh with its vertex colours and uvs, through the first material.
    void Draw(DrawContext& context) const override;
};

}  // namespace engine
