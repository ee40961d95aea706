// Drawing a particle system: one quad per particle (or the renderer's mesh per particle), in
// the order the particles were born, through the camera's draw context.
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Measures the world box around a system's particles and turns the particles into triangles. Both
// bounds and Draw look up the ParticleSystem on the same object, stop early when it is absent or
// has no particles, and carry positions to world space through its simulation transform, with
// identity in place of null. Draw then settles the material and takes either the mesh path or the
// quad path. It is const yet refills the members vertices_ and indices_, so two draws of one
// renderer must not overlap.
std::shared_ptr<Material> ParticleSystemRenderer::FallbackMaterial() const { return SpriteRenderer::DefaultMaterial(); }

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = gameObject().GetComponent<ParticleSystem>();
    if (!ps || ps->particleCount() == 0) return Bounds(transform().position(), Vector3::zero());
    const Transform* t = ps->simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    // Starts inverted, so the first particle sets both corners; the early return above guarantees
    // there is one.
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    float extent = 0.0f;
    for (const Particle& p : ps->particles()) {
        Vector3 w = toWorld.MultiplyPoint3x4(p.position);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        extent = std::max(extent, std::fabs(p.GetCurrentSize(*ps)));
    }
    Bounds b((lo + hi) * 0.5f, hi - lo);
    // The loop enclosed only the particle centres, so the box still has to grow by the largest
    // size.
    b.Expand(extent);
    return b;
}

Bounds ParticleSystemRenderer::localBounds() const { return LocalBoundsFromWorld(bounds()); }

void ParticleSystemRenderer::Draw(DrawContext& context) const {
    const ParticleSystem* ps = gameObject().GetComponent<ParticleSystem>();
    if (!ps || ps->particleCount() == 0) return;
    auto material = DrawMaterial();
    if (!material) material = SpriteRenderer::DefaultMaterial();
    DrawState state = Graphics::StateOf(*material);
    const Transform* t = ps->simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();

    if (renderMode == ParticleSystemRenderMode::Mesh) {
        if (!mesh || mesh->vertexCount() == 0 || mesh->triangles().empty()) return;
        const auto& pos = mesh->vertices();
        const auto& uv = mesh->uv();
        const auto& colors = mesh->colors();
        for (const Particle& p : ps->particles()) {
            Color tint = p.GetCurrentColor(*ps);
            vertices_.resize(pos.size());
            for (size_t i = 0; i < pos.size(); ++i) {
                vertices_[i].position = pos[i];
                vertices_[i].uv = i < uv.size() ? uv[i] : Vector2();
                vertices_[i].color = i < colors.size() ? colors[i] * tint : tint;
            }
            float size = p.GetCurrentSize(*ps);
            // Only the particle's position passes through toWorld: the system's own rotation and
            // scale move the particle but do not turn or resize its mesh. The matrix differs per
            // particle, hence a draw call for each.
            Matrix4x4 m = Matrix4x4::TRS(toWorld.MultiplyPoint3x4(p.position), Quaternion::Euler(0, 0, p.rotation),
                                         Vector3(size, size, size));
            context.DrawTriangles(vertices_, mesh->triangles(), m, state);
        }
        return;
    }

    // Billboards: squares facing the camera of a 2D view (in the world's xy plane), or the
    // sprite's picture at its aspect.
    Vector2 uvMin(0, 0), uvMax(1, 1);
    float aspect = 1.0f;  // height / width
    if (sprite) {
        if (const auto& tex = sprite->texture()) {
            const Rect& r = sprite->textureRect();
            float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
            // Pixels to the 0..1 range: a rect 64 wide at x = 64 in a texture 256 wide gives u
            // from 0.25 to 0.5.
            uvMin = Vector2(r.x / w, r.y / h);
            uvMax = Vector2((r.x + r.width) / w, (r.y + r.height) / h);
            state.texture = tex.get();
        }
        const Rect& r = sprite->rect();
        // A rect 32 wide and 64 high gives aspect 2, so a particle of size 1 is drawn 1 wide and 2
        // high. A zero width keeps the square.
        if (r.width > 0.0f) aspect = r.height / r.width;
    }
    size_t n = ps->particles().size();
    vertices_.resize(n * 4);
    indices_.resize(n * 6);
    size_t v = 0, k = 0;
    for (const Particle& p : ps->particles()) {
        Color c = p.GetCurrentColor(*ps);
        float half = p.GetCurrentSize(*ps) * 0.5f;
        Vector3 center = toWorld.MultiplyPoint3x4(p.position);
        float rad = p.rotation * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        Vector3 ax(cs * half, sn * half, 0.0f), ay(-sn * half * aspect, cs * half * aspect, 0.0f);
        int base = static_cast<int>(v);
        vertices_[v++] = {center - ax - ay, {uvMin.x, uvMin.y}, c};
        vertices_[v++] = {center - ax + ay, {uvMin.x, uvMax.y}, c};
        vertices_[v++] = {center + ax + ay, {uvMax.x, uvMax.y}, c};
        vertices_[v++] = {center + ax - ay, {uvMax.x, uvMin.y}, c};
        // Two triangles sharing the diagonal from corner 0 to corner 2. The second particle has
        // base 4 and writes 4, 5, 6, 6, 7, 4.
        for (int q : {0, 1, 2, 2, 3, 0}) indices_[k++] = base + q;
    }
    // The corners are already in world space, so the matrix is identity and one call draws all the
    // quads.
    context.DrawTriangles(vertices_, indices_, Matrix4x4::identity(), state);
}

}  // namespace engine
