#pragma once
// Material effects: named material properties that change how a renderer's pixels are drawn.
// A material that sets any of them (on any shader without a pixel program of its own) is drawn
// pixel by pixel through the effect program below, on the CPU stage of the drawing code
// (DrawContext.h): the window and screenshots show the same thing, and the values stay plain
// material properties that code reads back.
//
// What each property does (uv is the item's texture coordinate, 0..1 across a whole-texture
// sprite; "world" is the pixel's world position; floats unless said otherwise):
//
// The picture sampled
//   _MainTex / the sprite's picture   the base picture (white when there is none)
//   _Offset (vector), _Tiling (vector) uv * tiling.xy (components that are 0 keep 1) + offset.xy
//   _OverrideTexture (texture)        sampled in place of the base picture (tiling and offset apply)
//   _RenderTex (texture)              sampled in place of the base picture (a camera's picture)
//   _RenderTexThisLevel, _RenderTexNextLevel (textures), _Clip, _ClipDirection
//                                     a wipe: the next texture where the edge has passed (_Clip 0:
//                                     all this one, 1: all the next), moving left to right (0),
//                                     right to left (1), bottom to top (2) or top to bottom (3)
//   _LineOffsetFromCenter             radiance lines: the picture pushed out from the centre by
//                                     this much (in uv); nothing inside the offset
//   _SampleValue                      the picture's alpha as a shape: opaque where it is above
//                                     the value, nothing elsewhere (a lower value draws wider)
//   _Opacity                          the liquid surface: where the splatted density (alpha) is
//                                     at least kLiquidThreshold, drawn with alpha _Opacity
// Colour
//   _Color, vertex colour             multiply (as every sprite)
//   _Tint (colour)                    multiply, alpha included
//   _Intensity                        brightness: rgb times the value
//   _Blend                            0 the own look, 1 the other look: _BlendTex when set, else stone
//   _UseSubTexSlider                  0 the own look, 1 the picture of _SubTex
//   _IsPaused                         the pause picture's fade: alpha times the value
//   _MaskSlider                       milk: below uv.y = value the picture turns milk white
//   _angle_0_90, _angle_90_180, _angle_180_270, _angle_270_360
//                                     butter over each quadrant (clockwise from up), by its value
//   _Wetness, _WetColor (vector rgba), _Temperature, _Scorch, _BurnColor (vector rgba), _RandomSeed
//                                     cloth: darkened toward the wet colour, glowing with heat,
//                                     burnt through a noise pattern (seeded) as scorch grows
//   _ProjectorReplaceValue            1 lit by the projector's warm light, 0 the own look
// Shape (pixels outside are not drawn)
//   _Fill (+ _InitialDegree)          radial fill clockwise from up (turned by the degrees); on a
//                                     line, the stretch toward the last point: uv.x >= 1 - fill
//   _ClipValue                        the ring timer: radial, clockwise from up, 1 whole, 0 none
//   _ClipY, _EnableClip, _TopToBottom hides world y above the height (_TopToBottom 1, the default)
//                                     or below it (0), while _EnableClip is not 0 (default on)
//   _EllipseRoot (vector), _EllipseWidth (with _EnableClip)
//                                     a water line: hides what lies below the upper arc of the
//                                     ellipse around the root (half width _EllipseWidth, default
//                                     1.5; half height a third of it)
//   _EllipseWidth alone               a light cone from the top centre widening to this part of
//                                     the width at the bottom
//   _MinY, _MaxY, _MinX, _MaxX        world bounds (each one that is set)
//   _ClipRange (vector)               world box (left x, right x, bottom y, top y); an empty
//                                     axis (right <= left) does not clip
//   _SinkClip                         the bottom part sunk away: uv.y >= value shows
//   _EyeOpen                          eyelids: two bands from the top and bottom edges, the gap
//                                     between them the value's share of the height (0 closed)
//   _SegmentStart, _SegmentLength     the stretch start <= uv.x <= start + length
//   _SpeedLineRemap                   speed lines: shown from the rim inward, 2 * radius >= 1 - value
//   _ShowVal (+ _NoiseScale vector)   dissolve in: noise(uv * scale) < value shows
//   _Dissolve (+ _NoiseScale)         dissolve out: noise(uv * scale) >= value shows
//   _MaskTex (texture)                the scratch surface: hidden where the mask's red is 1
//   _SourceTex (texture)              the scratch progress: every pixel drawn is the mean of the
//                                     mask's (the picture's) red over the opaque part of this image
// Blending
//   _BlendOpValue (int)               0 adds, 2 subtracts (reverse) what is drawn from the target
//                                     (a brush into a mask); otherwise the shader's blend mode
//
// _StencilRef is the stencil's (Stencil.h) and _MainTex the picture, not effects.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {
class Material;
class Texture;
}

namespace engine::effects {

inline constexpr float kLiquidThreshold = 0.5f;

// Every property name that selects an effect.
const std::vector<std::string>& EffectPropertyNames();
bool IsEffectProperty(int propertyId);

// True when the material sets at least one effect property.
bool HasEffects(const Material& material);
// The effect program for a material that has effects and no pixel program of its own's shader;
// null otherwise (the material draws on the device as before).
const PixelProgram* ProgramFor(const Material& material);

// The effect program with its material's effects looked up once for a whole item: `shade`
// colours one pixel of it as the program does (the drawing code calls it per pixel) into `out`,
// or returns false where the target keeps what it holds. `keep` holds the looked-up effects, so
// they stay as they were while an item waits to be drawn (a material changed meanwhile gets a
// set of its own).
struct ResolvedProgram {
    std::shared_ptr<const void> keep;
    const void* effects = nullptr;
    bool (*shade)(const void* effects, const PixelInput& in, Color& out) = nullptr;
    bool usesWorld = true;  // false: `shade` never reads PixelInput::world
    // Where the item lays its colour over the target by that colour's own alpha (its blend is
    // alpha and nothing reads the target), `source` gives that colour with its alpha clamped to
    // 0..1, or false where the target keeps what it holds: `shade` is then SourceOver of it.
    // Null for any other item.
    bool (*source)(const void* effects, const PixelInput& in, Color& out) = nullptr;
    uint64_t version = 0;  // the material's version the effects were looked up at
    // Where such an item's pixels also hide by the noise of a dissolve or a show value
    // ("_Dissolve", "_ShowVal"), `noisySource` gives what `source` gives with that test left
    // out, and the pixel's noise in `noise` (NoiseThresholdsOf tells which noises show), and
    // `steadyKey` is the same for two lookups of one material whose values differ at most in
    // those two thresholds. Null and 0 for any other item.
    bool (*noisySource)(const void* effects, const PixelInput& in, Color& out, float& noise) = nullptr;
    uint64_t steadyKey = 0;
    // The effects are the material's first lookup, made in this frame or the one before: its
    // values have not changed since it was made or copied (a copy starts with none), so an item
    // drawn through it is likely to be drawn alike in the next frames (a level's sprites given
    // their own material as it starts). False in the frames after: an item first drawn then, or
    // drawn at a new place each frame, is not one of those.
    bool materialsFirst = false;
    explicit operator bool() const { return shade != nullptr; }
};
// The noise test of an item's dissolve and show value at the values looked up: `noisySource`'s
// pixel of noise n is what `source` draws when Shows(n), and nothing otherwise.
struct NoiseThresholds {
    bool tested = false;  // false: every noise shows
    bool show = false, dissolve = false;
    float showBelow = 1.0f, hideBelow = 0.0f;
    bool Shows(float n) const { return !tested || ((!show || n < showBelow) && (!dissolve || !(n < hideBelow))); }
};
NoiseThresholds NoiseThresholdsOf(const ResolvedProgram& program);
// Every picture a resolved program samples besides the item's own (none for null slots).
std::array<const Texture*, 7> SampledTextures(const ResolvedProgram& program);
// Empty unless `program` is the effect program (ProgramFor).
ResolvedProgram ResolveProgram(const PixelProgram& program, const Material& material);
// Readies every picture the resolved program samples (and `itemTexture`, the item's own) so its
// pixels can be shaded from several threads at once; false when they cannot be (the program
// then runs on the drawing thread only).
bool PrepareForThreads(const ResolvedProgram& program, const Texture* itemTexture);

// True when an item of the effect program leaves the target as it was wherever its vertex
// colour's alpha is 0: every step it takes multiplies the alpha through (none raises it again)
// and its blend (alpha, added, or the add and subtract operations) keeps the target at alpha 0.
bool ClearCornersDrawNothing(const ResolvedProgram& program);
// True when the effect program's shape effects hide every pixel an item drawn through it may
// have, whatever its vertices and pictures: a radial fill (not along a line) or a clip value of
// no share (0 or less). Such an item leaves its target as it is.
bool HidesEveryPixel(const ResolvedProgram& program, bool alongLine);
// Texture coordinates from (uMin, vMin) to (uMax, vMax), ends included.
struct UvBox {
    float uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    bool everywhere() const { return std::isinf(uMin) && std::isinf(uMax) && std::isinf(vMin) && std::isinf(vMax); }
};
// An item of the effect program whose only shape is the eyelids' gap ("_EyeOpen") and whose
// colour is the same at every pixel it shows: a picture of one colour (`itemTexture`, else the
// material's, else none), the material's colour and nothing else that varies over the item,
// blended by alpha. Such an item shows a pixel when |uv.y - 0.5| >= the returned half gap (as
// ShadeResolved tests it; lids shut past closed, an opening below 0, have no gap: 0) and shades
// every shown pixel alike; the value is negative for any other item. With `inside`, a picture that is one colour only inside a box of texture
// coordinates (a stand-in's flat middle within its outline; its texture coordinate not tiled or
// offset) counts too: every shown pixel whose texture coordinate lies in `*inside` is shaded
// alike (`*inside` is everywhere() for a picture of one colour); so does an item without eyelids
// (a half gap of 0, which hides nothing) and one whose "_Blend" is 0 or less (it mixes nothing in);
// an item without eyelids may have speed lines (SpeedLineHiddenRadius), which then hide shown
// pixels as well. A dissolve of 0 or less and a show value of 1 or more hide nothing, so they
// count as well (a noisy item's pixel noise is then `NoisesOf` its texture coordinates).
float UniformLidsHalfGap(const ResolvedProgram& program, const Texture* itemTexture, UvBox* inside = nullptr);
// Half the eyelids' gap of an item of the effect program whatever else it does: no pixel with
// |uv.y - 0.5| < the value is drawn (the gap hides it before anything else is worked out); the
// value is negative for an item without such a gap (0 for lids shut past closed).
float LidsHalfGap(const ResolvedProgram& program);

// The radius about the middle of the texture coordinates (0.5, 0.5) within which an item of the
// effect program draws nothing whatever else it does: its speed lines show from the rim inward
// (2 x the distance >= 1 - "_SpeedLineRemap"), which hides the disc before anything else is worked
// out. Negative for an item without speed lines.
float SpeedLineHiddenRadius(const ResolvedProgram& program);

// Smooth value noise in [0, 1): repeatable for the same point, varying over about one unit.
float ValueNoise(float x, float y);
// The noises `noisySource` gives pixels of texture coordinates `uv[0..count)` (0 for an item
// without one), the same as it gives each alone; nearby coordinates are quicker in a row.
void NoisesOf(const ResolvedProgram& program, const Vector2* uv, float* noise, int count);

}  // namespace engine::effects
