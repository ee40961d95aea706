#pragma once
// Draw items: the one way anything reaches a target. A DrawContext draws into one render
// texture through one world-to-clip matrix onto one pixel rectangle (a camera's view, a
// canvas, a Graphics call). Renderers and UI graphics hand it their draw items, back to front:
//
//   - textured or coloured triangles (DrawTriangles; vertices with position, uv and colour),
//   - quads (DrawQuad), a sprite's picture (DrawSprite), the stand-in of a picture that does not
//     exist (DrawPlaceholder),
//   - masked runs: items between BeginMasked and EndMasked show only inside (or outside) the
//     union of the given sprite masks;
//   - stencilled items: with a stencil state set (SetStencil), items write the context's
//     stencil and keep their colour only where its test passes (see Stencil.h). The stencil
//     belongs to the context: it starts at zero.
//
// Each item names its texture (or none), its material (whose "_Color" tints it) and its blend.
// Consecutive items with the same texture and blend go to the device as one call. A material
// whose shader has a pixel program (Shader.h) is drawn on the CPU, pixel by pixel, into the
// target's CPU copy: that is how custom shading runs on a device without shaders. So is a
// material that sets any property of the material effects (effects/MaterialEffects.h), and so is
// a plain picture over a target kept as words (a quad filling a rectangle of whole pixels, opaque
// or alpha blended with the device's own arithmetic: one texel a pixel from 64 x 64 pixels up,
// its texels read as they are; stretched from 256 x 256 up, sampled as Texture::Sample filters,
// not the device's stretch), a rectangle of one colour from 256 x 256 pixels up, and a picture of
// one colour drawn turned over 256 x 256 pixels or more (filled over the pixels the device's
// triangles cover, with the device's blend); of an item of several quads (a sliced sprite), a large
// quad drawn one texel a pixel or reading texels of one colour alone.
// Items of the CPU stage wait until something else draws or reads, so consecutive ones are drawn
// in one pass over bands of rows on the worker threads.
//
// Modules that draw something new (text: text/GlyphDrawing.h, skeletons, particles) derive from Renderer (override
// Renderer::Draw) or Graphic (override Graphic::Draw) and emit their triangles here; sorting is
// the renderer's (sorting layer, order, distance, sorting groups), and items of one renderer
// draw in the order they are emitted.
//
// Pixel coordinates are bottom-left based; vertices land on whole pixels (so pieces that share
// an edge meet without a seam). Textures are mapped perspective-correct: a textured item whose
// depth varies across it under a perspective camera is drawn from u/w, v/w and 1/w per pixel
// (DrawPerspective.cpp) unless the device's affine mapping is within a quarter pixel of the
// projection there; a sprite facing the camera, and everything an orthographic camera sees, is
// the device's. Consecutive opaque perspective items wait and are laid through one staging
// picture (each pixel takes the last item's colour, as drawing them in turn gives). Untextured items keep the device's affine colours.
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Stencil.h"

struct SDL_Rect;
struct SDL_Texture;

namespace engine {

namespace draw_detail {
struct PictureRect;
struct CpuItem;
}

class Camera;
class Material;
class RenderTexture;
class Sprite;
class SpriteMask;
class Texture;
class Texture2D;

struct DrawState {
    const Texture* texture = nullptr;    // null: the material's "_MainTex", else vertex colours only
    const Material* material = nullptr;  // tints by "_Color"; a pixel program runs on the CPU
    BlendMode blend = BlendMode::Alpha;
    bool alongLine = false;  // a line renderer's strip (pixel programs see uv.x along the line)
};

class DrawContext {
public:
    // `target` null draws into the screen buffer.
    DrawContext(RenderTexture* target, const Matrix4x4& viewProjection, const Rect& viewport,
                const Camera* camera = nullptr);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    RenderTexture& target() const { return *target_; }
    const Camera* camera() const { return camera_; }
    const Matrix4x4& viewProjection() const { return viewProjection_; }
    const Rect& viewport() const { return viewport_; }

    // Fills the viewport with a colour (no blending).
    void Clear(const Color& color);

    // Triangles in threes; indices outside the vertices are skipped. Under a perspective camera
    // a triangle reaching nearer than its near plane (or behind it) is cut there and what lies
    // beyond is drawn; elsewhere a triangle with a vertex behind the camera is skipped.
    void DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                       const Matrix4x4& objectToWorld, const DrawState& state);
    // A quad from its corners (bottom-left, top-left, top-right, bottom-right) with the uvs of
    // the bottom-left and top-right corners.
    void DrawQuad(const std::array<Vector3, 4>& corners, const Vector2& uvMin, const Vector2& uvMax,
                  const Color& color, const Matrix4x4& objectToWorld, const DrawState& state);
    // A sprite at its own size around its pivot, mirrored by the flips; a sprite without a
    // texture draws its stand-in.
    void DrawSprite(const Sprite& sprite, const Color& color, bool flipX, bool flipY, const Matrix4x4& objectToWorld,
                    const Material* material = nullptr, BlendMode blend = BlendMode::Alpha);
    // The honest stand-in for a picture that does not exist: a solid rounded rectangle over
    // `local` in the colour derived from `name` (times `tint`), outlined in a darker shade. With
    // a `material` that has material effects, the stand-in is one quad of the rounded picture
    // (uv 0..1 over `local`) drawn through them.
    void DrawPlaceholder(std::string_view name, const Rect& local, const Color& tint, const Matrix4x4& objectToWorld,
                         const Material* material = nullptr);

    // Target pixels one unit of the object's space covers (the larger of its two axes).
    float PixelsPerUnit(const Matrix4x4& objectToWorld) const;

    // Draws only inside this rectangle of target pixels (bottom-left origin) as well as the
    // viewport; null clips to the viewport alone.
    void SetClipRect(const Rect* clip);
    // From now on nothing is drawn outside `area` (target pixels, bottom-left origin), whatever
    // clip rectangle is set later: each clip is cut to it.
    void LimitTo(const Rect& area);
    // Items drawn from now on may leave out what lies inside `area` (target pixels, bottom-left
    // origin, whole pixels): something drawn later paints over it all, whatever was there (an
    // opaque picture). The CPU stage's rectangles of one colour, and its pictures whose pixels each
    // take their own texel, are drawn around it, and a device batch wholly inside it is left out;
    // null draws everything again.
    void SetHidden(const Rect* area);

    // The stencil state of the items drawn from now on (the camera sets each renderer's own).
    // A change ends the run of the state before: its colour is kept where its test passed and
    // its writes land.
    void SetStencil(const StencilTest& test);
    const StencilTest& stencil() const { return stencil_; }

    // The masks are copied: the caller may reuse its list.
    void BeginMasked(bool visibleInside, std::span<const SpriteMask* const> masks);
    void EndMasked();
    bool masked() const { return masked_; }

    // Sends what is batched to the device.
    void Flush();

    // The colour a stand-in of this name gets.
    static Color PlaceholderColor(std::string_view name);
    // The rounded-rectangle picture stand-ins are drawn with (white inside, grey outline).
    static const std::shared_ptr<Texture2D>& PlaceholderTexture();

    // Whether large plain pictures and rectangles of one colour go to the CPU stage (the default,
    // at every worker count) or stay the device's, to compare the two ways.
    static void SetCpuPictures(bool enabled);
    static bool cpuPictures();
    // Whether the device's batches of a few long thin or turned triangles are drawn tile by tile
    // (the default), or each in one piece, to compare the two ways.
    static void SetDeviceTiles(bool enabled);
    // Whether the device fills the triangles of an opaque white picture whose corners have one
    // colour each in that colour (the default), or samples the picture over them, to compare the
    // two ways.
    static void SetPlainFills(bool enabled);
    // Makes the layers masked and stencilled runs draw into over a target of this size (the
    // device's and the CPU stage's, and the stencil) and writes their pages now, so that the
    // first run over a target of up to that size does not (the screen's are made with it).
    static void ReserveRunLayers(int width, int height);

    struct Batch;  // internal

private:
    // Cuts the triangles at a perspective camera's near plane when one reaches nearer and draws
    // what lies beyond (attributes interpolated along the cut edges); false when none does (or
    // the camera is orthographic): the item is drawn as it is.
    bool DrawNearClipped(std::span<const RasterVertex> vertices, std::span<const int> indices,
                         const Matrix4x4& objectToWorld, const DrawState& state);
    void DrawOnCpu(std::span<const RasterVertex> vertices, std::span<const int> indices, const Matrix4x4& objectToWorld,
                   const Material& material, const PixelProgram& program, const DrawState& state);
    // Queues a large plain picture for the CPU stage, copied (opaque) or alpha blended as the
    // device blends it, or with no picture a large translucent rectangle of one colour, blended
    // as the device fills it; false (nothing queued) when it covers too few pixels to be worth
    // it or is not such a rectangle. `part`: the quad is one of an item of several, taken only
    // where the CPU stage draws it as the device does (one texel a pixel, or texels of one colour).
    bool QueuePicture(std::span<const RasterVertex> vertices, std::span<const int> indices,
                      const Matrix4x4& objectToWorld, const Texture2D* picture, const Color& tint, bool blended,
                      bool part = false);
    // Whether an item's triangles (every corner in front of the camera) reach across the limit's
    // edge, as a device batch of it alone would (ReachesAcrossLimit).
    bool ItemReachesAcrossLimit(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                const Matrix4x4& objectToWorld) const;
    // Whether a quad of these (six indices each) covers a box of kCpuPictureArea pixels or more.
    bool HasLargeQuad(std::span<const RasterVertex> vertices, std::span<const int> indices,
                      const Matrix4x4& objectToWorld) const;
    // Whether a box of the device's pixels reaches across the limit's edge (it lies neither two
    // pixels inside the limit nor two outside it).
    bool ReachesAcrossLimit(float minX, float minY, float maxX, float maxY) const;
    // Queues a large picture of one colour drawn turned (no rectangle of whole pixels) for the
    // CPU stage: its triangles filled with that colour over the pixels the device covers, laid as
    // the device lays it (copied, or blended premultiplied); false (nothing queued) when it covers
    // too few pixels, its corners differ in colour, a triangle may be half of a rectangle the
    // device copies as a picture, or the device would read outside the picture. With no picture,
    // the triangles' own colour as the device fills untextured triangles, only where that fill
    // stores it (drawn opaque, or blended at full alpha, with nothing below full alpha waiting
    // before it in a batch of its kind): a blended fill goes through another blitter.
    bool QueueTurnedPicture(std::span<const RasterVertex> vertices, std::span<const int> indices,
                            const Matrix4x4& objectToWorld, const Texture2D* picture, const Color& tint, bool blended);
    // Queues a large item of textured triangles (a stand-in bent by a deformer) for the CPU stage:
    // each pixel the device covers gets the texel the device's triangle reads there, modulated and
    // laid as the device lays it (copied, or blended premultiplied); false (nothing queued) when
    // it covers too few pixels, its corners differ in colour, two triangles in a row share two
    // corners square on (the device may copy them as a picture), or the device would read outside the
    // picture or work a texel out past its 32 bits.
    bool QueueTexturedTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                const Matrix4x4& objectToWorld, const Texture2D& picture, const Color& tint, bool blended);
    // Queues a large render texture kept as words, stretched square on over a rectangle of whole
    // pixels with linear filtering, untinted, for the CPU stage: stretched and laid (copied, or
    // blended) as the device does it; false (nothing queued) when it covers too few pixels, shows
    // less than the whole texture or turned or flipped, is tinted, or reaches outside the clip
    // inside the target (StretchShown).
    bool QueueStretchedWords(std::span<const RasterVertex> vertices, std::span<const int> indices,
                             const Matrix4x4& objectToWorld, RenderTexture& source, const Color& tint, bool blended);
    // The part of a stretch over target pixels [x0, x1) x [y0, y1) the device shows under the
    // clip, as the CPU stage draws it; false when the stretch is left to the device.
    bool StretchShown(int x0, int y0, int x1, int y1, const SDL_Rect& clip, int& shownX0, int& shownY0, int& shownX1,
                      int& shownY1) const;
    // Queues a rectangle of a picture (or of one colour: no picture) for the CPU stage, in parts
    // around the hidden area where its pixels are each their own.
    void QueueRect(const draw_detail::PictureRect& r, const Texture2D* picture);
    // Queues it whole, as one item (the one returned, to which a caller adds the triangles that
    // shape it: those must not be split by the hidden area).
    draw_detail::CpuItem& QueueWholeRect(const draw_detail::PictureRect& r, const Texture2D* picture);
    // Draws a textured item seen in perspective with its texture mapped perspective-correct
    // (DrawPerspective.cpp); false (nothing drawn) when w is the same over it or the device's
    // affine mapping is within a quarter pixel of the projection.
    bool DrawPerspective(std::span<const RasterVertex> vertices, std::span<const int> indices,
                         const Matrix4x4& objectToWorld, const Texture& texture, const Color& tint, BlendMode blend);
    // Lays the perspective items that wait (consecutive opaque ones share one staging picture)
    // over the target; FlushCpu and FlushDevice do it first, so they land before anything after.
    void FlushPerspective();
    // Draws the effect items that wait (each band of rows on the workers draws them all in order).
    void FlushCpu();
    // Sends the device's batch (only one of the three ever holds items).
    void FlushDevice();
    // `touched`: the draw changes and reads the target inside that box alone (and inside `boxes`
    // alone, when given). The clip it set.
    SDL_Rect BindDrawTarget(const SDL_Rect* touched = nullptr, std::span<const std::array<int, 4>> boxes = {});
    // Draws the device's batch tile by tile where its triangles' boxes are large and mostly
    // empty (rows rowsFrom to rowsTo of the clip); false, drawing nothing, where it is not worth it.
    bool DrawInTiles(const SDL_Rect& clip, int rowsFrom, int rowsTo);
    // The pixels the device may draw into the target: the viewport, within the clip rectangle.
    SDL_Rect DrawClip() const;
    bool DrawsIntoTarget() const { return !masked_ && !routeToMask_ && !stencilRun_; }
    // What is drawn now collects in the open run's layer on the CPU stage (a stencilled run's or
    // a sprite-masked run's; never the masks' own shapes).
    bool LayerOnCpu() const { return cpuRun_ && (stencilRun_ || masked_) && !routeToMask_; }
    // The end of a sprite-masked run whose layer is the CPU stage's, over the box [x0, x1) x
    // [y0, y1) of what it drew: the layer laid over the target where the masks' test passes.
    void EndMaskedOnCpu(int x0, int y0, int x1, int y1);
    // The rectangles of whole pixels the masks' shapes cover with full alpha, when every mask is
    // an opaque picture seen square on through an orthographic view (the device covers exactly
    // those pixels, within the clip, at alpha 255); false for any other mask.
    bool MaskRects(std::span<const SpriteMask* const> masks, std::vector<std::array<int, 4>>& out) const;
    // Clears the masks' layer over the box of a masked run's end (x1, y1 past it), within the
    // view and the clip.
    void ClearMaskLayer(int x0, int y0, int x1, int y1);
    void QueueStencilWrites(std::span<const RasterVertex> vertices, std::span<const int> indices,
                            const Matrix4x4& objectToWorld);
    void BeginStencilRun();
    void EndStencilRun();
    // A run over a target kept as words (a stencilled run outside a sprite-masked one, or a
    // sprite-masked run) collects its colour in a layer on the CPU stage (Batch::runLayer): the
    // pictures and rectangles the CPU stage draws as the device does are drawn there, and each
    // batch of the device's is drawn into the device's layer over the part of the CPU stage's it
    // covers (lent) and read back into it. A perspective item or a clear hands the whole run to
    // the device's layer, and so does a stencilled run opened inside a sprite-masked one.
    void ClearRunLayer(int x0, int y0, int x1, int y1);
    bool LendRunLayer(std::array<int, 4>& box);
    void ReturnRunLayer(const std::array<int, 4>& box);
    void HandRunToDevice();
    void ApplyStencilWrites();
    void SettleStencil();

    RenderTexture* target_;
    Matrix4x4 viewProjection_;
    Rect viewport_;
    const Camera* camera_;
    std::unique_ptr<Batch> batch_;
    bool masked_ = false;
    bool routeToMask_ = false;
    bool clipped_ = false;
    Rect clip_;
    bool limited_ = false;  // LimitTo: nothing is drawn outside limit_
    bool hidden_ = false;   // SetHidden: what lies in [hiddenX0, hiddenX1) x [hiddenY0, hiddenY1) may be left out
    int hiddenX0_ = 0, hiddenY0_ = 0, hiddenX1_ = 0, hiddenY1_ = 0;
    Rect limit_;
    bool batchUnlimited_ = false;  // the device batch being drawn reaches across the limit's edge
    bool itemUnlimited_ = false;   // the sliced item being drawn quad by quad does
    bool maskInside_ = true;
    float boxMinX_ = 0, boxMinY_ = 0, boxMaxX_ = 0, boxMaxY_ = 0;
    StencilTest stencil_;
    bool stencilRun_ = false;   // stencil-tested colour collects in a layer of its own
    bool stencilUsed_ = false;  // the stencil buffer holds this context's values
    float runMinX_ = 0, runMinY_ = 0, runMaxX_ = 0, runMaxY_ = 0;
    std::array<int, 4> runBox_{};  // where the open run's test can pass (x0, y0, x1, y1)
    bool cpuRun_ = false;            // the open run's layer (stencilled or sprite-masked) is the CPU stage's
    bool nearClipping_ = false;      // the item being drawn is one already cut at the near plane
    bool inPart_ = false;            // the item being drawn is one quad of an item of several
    std::array<int, 4> layerBox_{};  // the part of that layer cleared so far
};

}  // namespace engine
