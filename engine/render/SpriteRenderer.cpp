/*
 * Draws a sprite as a single rectangle, as a stretched nine-part grid or as repeated tiles, and
 * reports the bounds that go with it. Draw settles the material first, then hands over to
 * DrawDeformed for a simple sprite with a deformed mesh, to the placeholder for a sprite without a
 * texture, or to the context's own sprite drawing in simple mode. The other two modes build quads
 * in scratch buffers and send them as one triangle list. Bounds and quads both start from the
 * normalized pivot and the size, so they must change together.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/effects/MaterialEffects.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct Quad {
    Vector2 min, max;      // local units
    Vector2 uvMin, uvMax;  // texture coordinates
};

// Appends one quad as four vertices and two triangles. Flips negate positions about the pivot and
// leave the texture coordinates alone, which mirrors the picture and moves an off-centre sprite to
// the pivot's other side. Indices count from the vertices already present: the second quad gets 4,
// 5, 6, 6, 7, 4.
void Emit(const Quad& q, const Color& color, bool flipX, bool flipY, std::vector<RasterVertex>& verts,
          std::vector<int>& indices) {
    auto fx = [&](float x) { return flipX ? -x : x; };
    auto fy = [&](float y) { return flipY ? -y : y; };
    int base = static_cast<int>(verts.size());
    verts.push_back({{fx(q.min.x), fy(q.min.y), 0}, {q.uvMin.x, q.uvMin.y}, color});
    verts.push_back({{fx(q.min.x), fy(q.max.y), 0}, {q.uvMin.x, q.uvMax.y}, color});
    verts.push_back({{fx(q.max.x), fy(q.max.y), 0}, {q.uvMax.x, q.uvMax.y}, color});
    verts.push_back({{fx(q.max.x), fy(q.min.y), 0}, {q.uvMax.x, q.uvMin.y}, color});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
}

// Splits one axis of a sliced sprite: positions (4 stops) and uvs (4 stops).
void SliceAxis(float min, float max, float borderLo, float borderHi, float uvMin, float uvMax, float uvLo,
               float uvHi, float pos[4], float uv[4]) {
    float length = max - min;
    float borders = borderLo + borderHi;
    // Borders too long for the axis shrink in proportion so the stops never cross. With length 1
    // and borders 0.75 and 1.25 the scale is 0.5, putting both inner stops at 0.375 from the low
    // end and leaving no middle. The texture stops are not scaled, so corners are squeezed, not
    // cropped.
    float scale = (borders > length && borders > 0.0f) ? length / borders : 1.0f;
    pos[0] = min;
    pos[1] = min + borderLo * scale;
    pos[2] = max - borderHi * scale;
    pos[3] = max;
    uv[0] = uvMin;
    uv[1] = uvMin + uvLo;
    uv[2] = uvMax - uvHi;
    uv[3] = uvMax;
}

}  // namespace

SpriteRenderer::SpriteRenderer() = default;

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() {
    // Built on the first call and shared from then on, so a change made to it shows on every
    // renderer using it.
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        m->name = "Sprites-Default";
        return m;
    }();
    return material;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (drawMode_ == SpriteDrawMode::Simple && sprite_) size_ = ToVector2(sprite_->bounds().size());
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // Going between Sliced and Tiled keeps the size as it is.
    if (drawMode_ == SpriteDrawMode::Simple && mode != SpriteDrawMode::Simple && sprite_)
        size_ = ToVector2(sprite_->bounds().size());
    drawMode_ = mode;
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? ToVector2(sprite_->bounds().size()) : Vector2::zero();
    return size_;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    // Returned before the flips below, since the mesh already contains them; mirroring again would
    // undo them.
    if (deformedMesh_ && drawMode_ == SpriteDrawMode::Simple) return deformedMesh_->bounds();
    Vector2 pivotN = sprite_->normalizedPivot();
    Vector3 center;
    Vector2 s;
    if (drawMode_ == SpriteDrawMode::Simple) {
        Bounds b = sprite_->bounds();
        center = b.center;
        s = ToVector2(b.size());
    } else {
        s = size_;
        // The rectangle's centre as seen from the pivot: pivot (0, 0) and size (2, 1) give (1,
        // 0.5), and flipping x makes that (-1, 0.5).
        center = Vector3((Vector2(0.5f, 0.5f) - pivotN) * s);
    }
    if (flipX_) center.x = -center.x;
    if (flipY_) center.y = -center.y;
    // A size set by the caller may be negative, while bounds need a positive extent.
    return Bounds(center, Vector3(std::fabs(s.x), std::fabs(s.y), 0.0f));
}

Bounds SpriteRenderer::bounds() const { return Renderer::bounds(); }

void SpriteRenderer::Draw(DrawContext& context) const {
    if (!sprite_) return;
    auto material = DrawMaterial();
    if (!material) return;
    const Sprite& sp = *sprite_;
    Matrix4x4 toWorld = transform().localToWorldMatrix();
    if (deformedMesh_ && drawMode_ == SpriteDrawMode::Simple) {
        DrawDeformed(context, *material, toWorld);
        return;
    }
    BlendMode blend = material->shader() ? material->shader()->blendMode() : BlendMode::Alpha;
    if (!sp.texture()) {
        Bounds b = localBounds();
        Rect area(b.min().x, b.min().y, b.size().x, b.size().y);
        static const int kColor = Shader::PropertyToID("_Color");
        Color tint = material->HasProperty(kColor) ? material->GetColor(kColor) : Color::white();
        // Through material effects the stand-in is tinted by "_Color" there.
        const bool effected = effects::HasEffects(*material);
        context.DrawPlaceholder(sp.name, area, effected ? color_ : color_ * tint, toWorld, material.get());
        return;
    }
    // A pixel program samples the material's "_MainTex": it gets its own copy naming the sprite's,
    // made again only when the material or the sprite's texture changed.
    const Material* drawn = material.get();
    if (material->shader() && material->shader()->pixelProgram()) {
        // Compares ownership rather than addresses: a new object placed where a freed one stood
        // has a different owner and does not match, so a stale copy is not reused.
        auto owner = [](const auto& weak, const auto& shared) {
            return !weak.expired() && !weak.owner_before(shared) && !shared.owner_before(weak);
        };
        // The version is checked because the copy does not follow later changes to the material it
        // was made from.
        if (!programmed_ || !owner(programmedFrom_, material) || programmedVersion_ != material->version() ||
            !owner(programmedTexture_, sp.texture())) {
            programmed_ = std::make_shared<Material>(*material);
            programmed_->SetMainTexture(sp.texture());
            programmedFrom_ = material;
            programmedVersion_ = material->version();
            programmedTexture_ = sp.texture();
        }
        drawn = programmed_.get();
    }
    DrawState state{sp.texture().get(), drawn, blend};
    if (drawMode_ == SpriteDrawMode::Simple) {
        context.DrawSprite(sp, color_, flipX_, flipY_, toWorld, drawn, blend);
        return;
    }
    float ppu = sp.pixelsPerUnit();
    Vector2 uvMin = sp.uvMin(), uvMax = sp.uvMax();
    auto& verts = scratchVertices_;
    auto& indices = scratchIndices_;
    // Clearing keeps the capacity, so later draws can reuse the memory. The buffers are changed
    // inside a const method, so one renderer must not be drawn from two threads at once.
    verts.clear();
    indices.clear();
    // The low corner relative to the pivot: a centred pivot and size (4, 2) give (-2, -1), with
    // (2, 1) opposite.
    Vector2 lo = -(sp.normalizedPivot() * size_);
    Vector2 hi = lo + size_;
    if (drawMode_ == SpriteDrawMode::Sliced) {
        const Vector4& border = sp.border();  // left, bottom, right, top in pixels
        float tw = static_cast<float>(sp.texture()->width()), th = static_cast<float>(sp.texture()->height());
        float xs[4], us[4], ys[4], vs[4];
        // Borders are pixels, so positions divide them by pixels per unit and texture coordinates
        // by the texture's size: 16 pixels at 100 per unit on a 64-wide texture are 0.16 units and
        // 0.25 of the width.
        SliceAxis(lo.x, hi.x, border.x / ppu, border.z / ppu, uvMin.x, uvMax.x, border.x / tw, border.z / tw, xs, us);
        SliceAxis(lo.y, hi.y, border.y / ppu, border.w / ppu, uvMin.y, uvMax.y, border.y / th, border.w / th, ys, vs);
        // Walks the nine cells, skipping those with no width or height, as a zero border or a
        // squeezed-out middle produces.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    Emit({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, color_,
                         flipX_, flipY_, verts, indices);
    } else {
        Vector2 tile = sp.rect().size() / ppu;
        if (tile.x <= 0.0f || tile.y <= 0.0f) return;
        // Rounded up so a partial tile fills the remainder: width 2.5 with tiles 1 wide gives 3
        // columns.
        int nx = static_cast<int>(std::ceil((hi.x - lo.x) / tile.x));
        int ny = static_cast<int>(std::ceil((hi.y - lo.y) / tile.y));
        // The product is taken in 64 bits so that large counts cannot overflow before the
        // comparison.
        if (nx <= 0 || ny <= 0 || static_cast<long long>(nx) * ny > 16384) return;  // nothing, or too many
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                Vector2 a(lo.x + tile.x * i, lo.y + tile.y * j);
                Vector2 b(std::min(a.x + tile.x, hi.x), std::min(a.y + tile.y, hi.y));
                Vector2 part((b.x - a.x) / tile.x, (b.y - a.y) / tile.y);
                // A cut tile shows the matching part of the picture instead of squeezing all of it
                // in: half a tile's width ends halfway between uvMin.x and uvMax.x.
                Vector2 uvEnd(uvMin.x + (uvMax.x - uvMin.x) * part.x, uvMin.y + (uvMax.y - uvMin.y) * part.y);
                Emit({a, b, uvMin, uvEnd}, color_, flipX_, flipY_, verts, indices);
            }
        }
    }
    context.DrawTriangles(verts, indices, toWorld, state);
}

// Needs both a sprite and a deformed mesh, which Draw has checked; neither is tested again here.
void SpriteRenderer::DrawDeformed(DrawContext& context, const Material& material, const Matrix4x4& toWorld) const {
    const Sprite& sp = *sprite_;
    const Mesh& mesh = *deformedMesh_;
    BlendMode blend = material.shader() ? material.shader()->blendMode() : BlendMode::Alpha;
    Color color = color_;
    // Declared out here so the copy outlives the branch that makes it; the draw state holds only a
    // raw pointer to it.
    std::shared_ptr<Material> programmed;
    const Material* drawn = &material;
    const Texture* texture = sp.texture().get();
    if (!texture) {
        // The stand-in picture, bent with the mesh.
        static const int kColor = Shader::PropertyToID("_Color");
        Color tint = material.HasProperty(kColor) ? material.GetColor(kColor) : Color::white();
        color = color_ * tint * DrawContext::PlaceholderColor(sp.name);
        texture = DrawContext::PlaceholderTexture().get();
        drawn = nullptr;
    } else if (material.shader() && material.shader()->pixelProgram()) {
        programmed = std::make_shared<Material>(material);
        programmed->SetMainTexture(sp.texture());
        drawn = programmed.get();
    }
    auto& verts = scratchVertices_;
    verts.resize(mesh.vertices().size());
    // Texture coordinates are used only when there is one per vertex; otherwise every vertex
    // samples (0, 0).
    bool hasUv = mesh.uv().size() == verts.size();
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = mesh.vertices()[i];
        verts[i].uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        verts[i].color = color;
    }
    context.DrawTriangles(verts, mesh.triangles(), toWorld, DrawState{texture, drawn, blend});
}

}  // namespace engine
