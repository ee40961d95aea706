#pragma once
// Immediate drawing: triangles with texture coordinates and vertex colours drawn into render
// textures through the drawing device (DrawContext.h), blended by the material's shader (or
// drawn by its pixel program, see Shader.h). No depth buffer: what is drawn later covers what was
// drawn before. Shared triangle edges are filled once, so a quad of two triangles blends each
// pixel once.
//
// A whole frame (the cameras, then the canvases and overlays) is drawn by the frame module
// (engine/frame/FrameRender.h).
#include <memory>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class DrawContext;
struct DrawState;
class Material;
class Mesh;
class RenderTexture;
class Texture;

struct RasterVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// Where and how a draw lands: the texture, the world-to-clip matrix and the pixel rectangle
// (bottom-left origin) that clip space -1..1 maps onto.
struct RasterTarget {
    RenderTexture* texture = nullptr;
    Matrix4x4 viewProjection = Matrix4x4::identity();
    Rect viewport;
};

class Graphics {
public:
    // A target covering the whole texture; clip space -1..1 across it.
    static RasterTarget FullTarget(RenderTexture& texture, const Matrix4x4& viewProjection = Matrix4x4::identity());
    // The orthographic matrix that maps the unit square (0..1 in x and y) onto a whole target.
    static Matrix4x4 UnitSquareProjection();

    static void ClearRenderTarget(RenderTexture& target, const Color& color);
    // `indices` in threes; indices past the vertices are skipped.
    static void DrawTriangles(const RasterTarget& target, std::span<const RasterVertex> vertices,
                              std::span<const int> indices, const Matrix4x4& objectToWorld, const Material& material);
    // A mesh without colours draws in white; without uvs at (0, 0). Triangles sub-meshes fill;
    // Lines sub-meshes draw each segment one target pixel wide (through the material, like the triangles).
    static void DrawMesh(const RasterTarget& target, const Mesh& mesh, const Matrix4x4& objectToWorld,
                         const Material& material, const Color& tint = Color::white());
    static void DrawMesh(DrawContext& context, const Mesh& mesh, const Matrix4x4& objectToWorld,
                         const Material& material, const Color& tint = Color::white());
    // The draw state of a material: its main texture, its tint and its shader's blend.
    static DrawState StateOf(const Material& material);
    // Copies `source` over the whole target through `material` (its "_MainTex" set to the
    // source while drawing), or straight when no material is given.
    static void Blit(const Texture& source, RenderTexture& target, const Material* material = nullptr);
    // Copies the device pixels of a texture of the same size into a render texture.
    static bool CopyTexture(const Texture& source, RenderTexture& target);

    // The screen: a render texture of the current screen size that cameras without a target draw
    // into (remade when the screen size changes); the window shows it, screenshots read it.
    static std::shared_ptr<RenderTexture> ScreenBuffer();
    // Render textures of the screen's size (ARGB32, depth 16) kept for whole-screen passes that
    // come and go (a page turn's two pages), `slot` 0 or 1 (std::out_of_range otherwise). Made
    // when first asked for and again when the screen's size changed, with their device texture
    // and CPU copy made and written there and then (transparent black), so a later use neither
    // allocates nor touches new memory. The content stays as the last use left it.
    static constexpr int kKeptScreenTextures = 2;
    static const std::shared_ptr<RenderTexture>& KeptScreenTexture(int slot);
    // The first half of making one ahead (a screen's worth of memory for each home), for a caller
    // that spreads the making over two frames: the device texture made and cleared when the slot
    // has none of the screen's size, its CPU copy left to the next KeptScreenTexture(slot), which
    // makes it as a whole making would have. Nothing else changes: a texture of the screen's size
    // is left as it is.
    static void PrepareKeptScreenTextureDevice(int slot);
    // Gives the kept effect items' room its pages ahead of their first fills, one step a call on
    // the page taker's thread (engine/core/PagesAhead.h): the slots of large items (the whole
    // frame's and the four of up to 256 K pixels), each up to a quarter of the screen's pixels of
    // colours and words, the room a level's first large effect items fill (a lid, a backdrop, a
    // large sprite through its material) and not the small items' (a few pages each) or the
    // noises. A step asks for at most 5 MB, and none while any pages asked of the taker are still being
    // taken.
    // True while there is more to take: a caller spreads the steps over idle frames (the opening
    // card). The pages stay the room's, as those its fills take do.
    static bool PrepareKeptEffectRoom();

    // Draw calls and triangles the last whole frame (FrameRender::Render) sent to the device.
    static int lastFrameDrawCalls();
    static int lastFrameTriangles();
    // Writes the screen buffer as a PNG; false, with an error logged, when it cannot.
    static bool SaveScreenshot(const std::string& path);
};

}  // namespace engine
