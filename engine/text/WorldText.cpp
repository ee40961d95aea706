/*
 * Places a rich text in the world, reports its box there and draws its glyph quads, moved by a
 * deformer's mesh when one applies. ReadDeformSource hands out the quad corners and keeps a copy;
 * Draw later adds to each corner the difference between the deformed mesh and that copy. Both need
 * the same corner order, so both go through AppendCorners.
 */
#include "engine/text/WorldText.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/text/TextLayout.h"

#include "engine/scene/Transform.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void WorldText::SetColor(const Color& color) { color_ = color; }

void WorldText::SetRectSize(const Vector2& size) {
    // Negative sizes and NaN become zero, which the layout takes as no limit on that side.
    rectSize_ = {size.x > 0.0f ? size.x : 0.0f, size.y > 0.0f ? size.y : 0.0f};
}

void WorldText::SetPivot(const Vector2& pivot) { pivot_ = pivot; }

Rect WorldText::layoutRect() const {
    if (auto* rt = dynamic_cast<const RectTransform*>(&transform())) return rt->rect();
    return Rect(-pivot_.x * rectSize_.x, -pivot_.y * rectSize_.y, rectSize_.x, rectSize_.y);
}

Bounds WorldText::localBounds() const {
    auto& self = const_cast<WorldText&>(*this);
    return self.textBounds();
}

Bounds WorldText::bounds() const {
    Bounds local = localBounds();
    Vector3 lo = local.min(), hi = local.max();
    Bounds world(transform().TransformPoint(lo), Vector3::zero());
    // The lower left corner already seeds the box; bits 0 and 1 of i pick the x and y sides of the
    // other three. All four count, since a rotation can make any of them the outermost.
    for (int i = 1; i < 4; ++i) {
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, 0.0f);
        world.Encapsulate(transform().TransformPoint(corner));
    }
    return world;
}

namespace {
void AppendCorners(const Rect& r, std::vector<Vector3>& out) {
    out.emplace_back(r.xMin(), r.yMin(), 0.0f);
    out.emplace_back(r.xMin(), r.yMax(), 0.0f);
    out.emplace_back(r.xMax(), r.yMax(), 0.0f);
    out.emplace_back(r.xMax(), r.yMin(), 0.0f);
}
}  // namespace

bool WorldText::ReadDeformSource(std::vector<Vector3>& out) {
    // The quads' boxes hardly depend on the pixel size they are rasterised for; the last draw's is
    // taken when there was one.
    const auto& quads = GetGlyphQuads(drawnPixelsPerUnit_ > 0.0f ? drawnPixelsPerUnit_ : 100.0f);
    out.clear();
    out.reserve(quads.size() * 4);
    for (const GlyphQuad& q : quads) AppendCorners(q.rect, out);
    deformSource_ = out;
    deformedCorners_.reserve(out.size());
    return !out.empty();
}

void WorldText::Draw(DrawContext& context) const {
    auto& self = const_cast<WorldText&>(*this);
    Matrix4x4 m = transform().localToWorldMatrix();
    drawnPixelsPerUnit_ = context.PixelsPerUnit(m);
    const auto& quads = self.GetGlyphQuads(drawnPixelsPerUnit_);
    static const int kFaceColor = Shader::PropertyToID("_FaceColor");
    const auto& material = fontSharedMaterial();
    Color face = material && material->HasProperty(kFaceColor) ? material->GetColor(kFaceColor) : Color::white();
    const size_t corners = quads.size() * 4;
    // Corners pair up by index, so the counts must agree: 10 quads need 40 source corners and 40
    // mesh vertices. Otherwise the text is drawn undeformed.
    if (deformedMesh_ && !quads.empty() && deformSource_.size() == corners && deformedMesh_->vertices().size() == corners) {
        // Each corner as drawn now, moved by what the rebuild moved its source.
        const auto& moved = deformedMesh_->vertices();
        deformedCorners_.clear();
        for (const GlyphQuad& q : quads) {
            const size_t at = deformedCorners_.size();
            AppendCorners(q.rect, deformedCorners_);
            // Adds the displacement instead of taking the mesh position: a source x of 2 moved to
            // 2.5 takes a corner now at 2.01 to 2.51.
            for (size_t k = at; k < at + 4; ++k) deformedCorners_[k] += moved[k] - deformSource_[k];
        }
        DrawDeformedGlyphQuads(context, quads, deformedCorners_, face, m);
        return;
    }
    DrawGlyphQuads(context, quads, face, m, this);
}

}  // namespace engine
