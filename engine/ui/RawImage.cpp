/*
 * Draws a texture, or the uv part of it, as one quad over the rectangle, and derives the preferred
 * size from the same uv part.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawContext.h"

#include <cmath>

namespace engine {

float RawImage::preferredWidth() const {
    // The absolute value keeps a mirrored uv rectangle usable: 256 pixels with a uv width of -0.5
    // prefer 128.
    return texture_ ? static_cast<float>(texture_->width()) * std::fabs(uvRect_.width) : 0.0f;
}

float RawImage::preferredHeight() const {
    return texture_ ? static_cast<float>(texture_->height()) * std::fabs(uvRect_.height) : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // With both anchors at one point the parent's size no longer counts, so the size delta below
    // is the full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::Draw(DrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color color = drawnColor();
    // Written as negated comparisons so that NaN sizes or alpha are rejected too.
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || !(color.a > 0.0f)) return;
    DrawState state;
    state.texture = texture_.get();
    state.material = material().get();
    if (state.material && state.material->shader()) state.blend = state.material->shader()->blendMode();
    context.DrawQuad({Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
                      Vector3(r.xMax(), r.yMin(), 0)},
                     uvRect_.min(), uvRect_.max(), color, transform().localToWorldMatrix(), state);
}

}  // namespace engine
