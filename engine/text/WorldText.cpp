#include "engine/text/WorldText.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/text/GlyphDrawing.h"

#include "engine/scene/Transform.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void WorldText::SetColor(const Color& color) { color_ = color; }

void WorldText::SetRectSize(const Vector2& size) {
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
    for (int i = 1; i < 4; ++i) {
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, 0.0f);
        world.Encapsulate(transform().TransformPoint(corner));
    }
    return world;
}

void WorldText::Draw(DrawContext& context) const {
    auto& self = const_cast<WorldText&>(*this);
    Matrix4x4 m = transform().localToWorldMatrix();
    const auto& quads = self.GetGlyphQuads(context.PixelsPerUnit(m));
    static const int kFaceColor = Shader::PropertyToID("_FaceColor");
    const auto& material = fontSharedMaterial();
    Color face = material && material->HasProperty(kFaceColor) ? material->GetColor(kFaceColor) : Color::white();
    DrawGlyphQuads(context, quads, face, m, this);
}

}  // namespace engine
