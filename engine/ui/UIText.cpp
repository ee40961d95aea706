/*
 * Joins the text layout of TextElement to the canvas: the rect transform supplies the layout area,
 * and Draw submits the glyph quads with the material's face colour.
 */
#include "engine/ui/UIText.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/text/GlyphDrawing.h"

namespace engine {

Rect UIText::layoutRect() const {
    // Without a rect transform the text is laid out in an empty rectangle.
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

float UIText::preferredWidth() const { return const_cast<UIText*>(this)->TextElement::preferredWidth(); }

float UIText::preferredHeight() const { return const_cast<UIText*>(this)->TextElement::preferredHeight(); }

void UIText::Draw(DrawContext& context) const {
    auto& self = const_cast<UIText&>(*this);
    Matrix4x4 m = transform().localToWorldMatrix();
    // Glyph quads are fetched for the current on-screen scale, through a non-const reference
    // because GetGlyphQuads is called on a mutable object.
    const auto& quads = self.GetGlyphQuads(context.PixelsPerUnit(m));
    static const int kFaceColor = Shader::PropertyToID("_FaceColor");
    const auto& mat = fontSharedMaterial();
    Color face = mat && mat->HasProperty(kFaceColor) ? mat->GetColor(kFaceColor) : Color::white();
    DrawGlyphQuads(context, quads, face, m, this);
}

Color UIText::quadTint() const {
    Color c = canvasRendererColor();
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

}  // namespace engine
