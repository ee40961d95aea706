#pragma once
// Drawing laid-out text: a text's glyph quads (TextLayout.h) become draw items of a DrawContext.
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class DrawContext;
struct GlyphQuad;

// The quads in the object's space, each tinted by `faceColor`: glyph images through a shared
// glyph atlas (pages of 1024 x 1024, each image placed once for the run), sprites as
// DrawContext::DrawSprite draws them (a sprite without a texture as its stand-in), bars in
// plain colour.
void DrawGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                    const Matrix4x4& objectToWorld);

}  // namespace engine
