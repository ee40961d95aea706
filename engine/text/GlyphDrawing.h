#pragma once
// Drawing laid-out text: a text's glyph quads (TextLayout.h) become draw items of a DrawContext.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class DrawContext;
struct GlyphQuad;

// The quads in the object's space, each tinted by `faceColor`: glyph images through a shared
// glyph atlas (pages of 1024 x 1024, each image placed once for the run), sprites as
// DrawContext::DrawSprite draws them (a sprite without a texture as its stand-in), bars in
// plain colour.
//
// With an `owner` (the text component), a text of one colour drawn unchanged from one draw to
// the next is drawn as one picture: its quads are drawn once, in white, into a layer of their own
// by the device, and kept as an image of their coverage over the text's box of target pixels,
// which the device copies one to one tinted by the text's colour. What it is kept by: each quad's
// glyph image and the whole target pixels its corners land on (relative to the box), so any
// change of text, font, size, style, layout or transform (other than a move by whole pixels)
// makes a new picture, and a change of colour or alpha alone does not. Its pixels are the quads'
// own. Drawn as quads as before: texts without an owner, texts with a <sprite> or of several
// colours, texts two of whose quads may cover one pixel (the device blends them one after the
// other, the picture once: an underline, touching italics, a turned text's boxes), texts whose plane does not map affinely onto the target
// (tilted under a perspective camera), texts whose box is larger than 2048 pixels a side or than
// the kept pixels, sparse texts (a box more than 1.1 times its quads' pixels and 64 pixels a
// quad: the device blends a tinted picture at about the cost per pixel of its quads, so such a
// picture costs more than the quads), texts reaching past the viewport's edge (the picture would
// hold only what the viewport shows, and keep lacking the rest after a move into view), and a
// text the first time it is drawn after a change (so a text that changes
// every frame is never rasterised twice). At most 64 texts are kept, 4 Mi pixels of pictures in
// all, the least recently drawn given up first (but none drawn this frame or the one before, as
// counted by BeginGlyphRunFrame: then the new text stays quads). A steady frame allocates
// nothing here.
void DrawGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                    const Matrix4x4& objectToWorld, const void* owner = nullptr);

// The quads as DrawGlyphQuads draws them one by one, each over its own four corners instead of
// its rectangle (4 a quad: bottom-left, top-left, top-right, bottom-right, in the object's space):
// a deformed text. Never kept as a picture.
void DrawDeformedGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, std::span<const Vector3> corners,
                            const Color& faceColor, const Matrix4x4& objectToWorld);

// A new frame begins (FrameRender calls it): what tells the texts drawn this frame and the one
// before from those that may be given up.
void BeginGlyphRunFrame();

// Makes the glyph atlas ready ahead, so that the first frame to draw a text does not make its first
// page, nor the frame whose text fills the last page the next one: a step a call, each a frame's
// worth (the first page made; uploaded to the device; one page ahead of the last, kept aside,
// made; uploaded). Returns whether it did a step (the start-up calls it, a frame apart, until it
// returns false). A page's new glyphs are uploaded as the block they take.
bool PrepareGlyphAtlas();
// Gives up the glyph atlas's pages and places (tests): the next text, or PrepareGlyphAtlas, makes
// it anew. Only between frames, with no text's picture kept (ClearGlyphRunImages).
void ResetGlyphAtlas();

// ---- the kept pictures of texts (tests and benchmarks)
struct GlyphRunImageStats {
    size_t entries = 0;  // texts kept (with or without a picture yet)
    size_t images = 0;   // of which have a picture
    int64_t pixels = 0;  // the pictures' pixels altogether
    uint64_t builds = 0; // pictures made since the last clear
};
// When texts are drawn as pictures: never (every text as quads; the kept pictures stay for
// later), where the picture costs less than the quads (the default), or wherever a picture can
// draw the text (tests: the pixels are the same either way).
enum class GlyphRunImageUse { Never, WhereCheaper, Always };
void SetGlyphRunImageUse(GlyphRunImageUse use);
GlyphRunImageUse GlyphRunImageUseNow();
// Gives up every kept picture and sets the bounds (defaults 64 texts, 4 Mi pixels).
void SetGlyphRunImageBounds(size_t entries, int64_t pixels);
void ClearGlyphRunImages();
GlyphRunImageStats GlyphRunImageInfo();

}  // namespace engine
