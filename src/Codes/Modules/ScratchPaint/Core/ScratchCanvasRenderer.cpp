/*
 * Builds brush-stamp quads in the mask's 0..1 coordinates and draws them with the canvas's eraser
 * material into the canvas's render texture. DrawHole and DrawLine turn centres into rectangles
 * through StampRect, drop those that IsInBounds rejects and pass a mesh to Draw. They share the
 * stroke state (strokeOpen_, strokeEnd_, sinceStamp_), through which a line takes up the spacing
 * left by the hole or line before it. Mask, eraser and brush scale are read from the canvas at
 * each call, so nothing is drawn until CreateRenderTexture has made a mask.
 */
#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasRenderer.h"

#include <cmath>

#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Codes::Modules::ScratchPaint::Core {

namespace {
int MaskTexId() {
    static const int id = engine::Shader::PropertyToID("_MaskTex");
    return id;
}
int SourceTexId() {
    static const int id = engine::Shader::PropertyToID("_SourceTex");
    return id;
}
int MainTexId() {
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}
}  // namespace

// The bounds are given as centre and size, so they span 0 to 1 on both axes. DrawHole later
// replaces only the quad's vertices; the rest of the mesh stays as generated here.
ScratchCanvasRenderer::ScratchCanvasRenderer(ScratchCanvas& canvas, const engine::Vector2& textureSize)
    : unitBounds_({0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}), textureSize_(textureSize), canvas_(&canvas) {
    stampMesh_ = MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({0, 0, 0}, {0, 0, 0});
    stampMesh_->name = "ScratchStamp";
}

ScratchCanvasRenderer::~ScratchCanvasRenderer() { Release(); }

// The cast drops the fraction: 101 pixels at quality 2 give 50, and 3 pixels at quality 4 give 0,
// which CreateRenderTexture refuses.
int ScratchCanvasRenderer::MaskDimension(float imageDimension, int quality) {
    return static_cast<int>(imageDimension / static_cast<float>(quality));
}

void ScratchCanvasRenderer::CreateRenderTexture() {
    const int q = static_cast<int>(canvas_->renderTextureQuality);
    const int w = MaskDimension(textureSize_.x, q), h = MaskDimension(textureSize_.y, q);
    // The old mask goes with its memory; materials let go of it as they take the new one.
    if (canvas_->renderTexture) {
        canvas_->renderTexture->Release();
        canvas_->renderTexture.reset();
    }
    // The old mask is already gone here, so a refused size leaves the canvas with none: CanDraw is
    // then false and FillRenderTexture does nothing.
    if (w < 1 || h < 1 || w > engine::kMaxTextureSize || h > engine::kMaxTextureSize) {
        engine::Log::Error("ScratchCanvasRenderer: no mask of " + std::to_string(w) + "x" + std::to_string(h) +
                           " can be made for a surface image of " + engine::ToText(textureSize_.x) + "x" +
                           engine::ToText(textureSize_.y));
        return;
    }
    auto mask = std::make_shared<engine::RenderTexture>(w, h, 0, engine::RenderTextureFormat::ARGB32);
    mask->name = "ScratchMask";
    mask->Create();
    canvas_->renderTexture = mask;
    if (canvas_->scratchSurface) canvas_->scratchSurface->SetTexture(MaskTexId(), mask);
    if (canvas_->progress) {
        canvas_->progress->SetTexture(MainTexId(), mask);
        if (canvas_->progress->HasProperty(SourceTexId()))
            canvas_->progress->SetTexture(SourceTexId(),
                                          canvas_->scratchSurface ? canvas_->scratchSurface->mainTexture() : nullptr);
    }
}

void ScratchCanvasRenderer::FillRenderTexture(const engine::Color& color) {
    if (canvas_->renderTexture) engine::Graphics::ClearRenderTarget(*canvas_->renderTexture, color);
}

// With no eraser or brush image the size is zero and the rectangle shrinks to its centre. Example:
// a 100x50 brush at scale 1, centred on (100, 50) of a 200x100 image, gives x 0.25, y 0.25, width
// 0.5 and height 0.5.
engine::Rect ScratchCanvasRenderer::StampRect(const engine::Vector2& c) const {
    float bw = 0, bh = 0;
    if (canvas_->eraser) {
        if (auto brush = canvas_->eraser->mainTexture()) {
            bw = static_cast<float>(brush->width());
            bh = static_cast<float>(brush->height());
        }
    }
    const engine::Vector2 s = canvas_->brushScale;
    return engine::Rect((c.x - bw * 0.5f * s.x) / textureSize_.x, (c.y - bh * 0.5f * s.y) / textureSize_.y,
                        s.x * bw / textureSize_.x, s.y * bh / textureSize_.y);
}

bool ScratchCanvasRenderer::IsInBounds(const engine::Rect& r) const {
    const engine::Vector3 lo = unitBounds_.min(), hi = unitBounds_.max();
    const float x0 = std::fmin(r.xMin(), r.xMax()), x1 = std::fmax(r.xMin(), r.xMax());
    const float y0 = std::fmin(r.yMin(), r.yMax()), y1 = std::fmax(r.yMin(), r.yMax());
    return x0 <= hi.x && x1 >= lo.x && y0 <= hi.y && y1 >= lo.y;
}

bool ScratchCanvasRenderer::CanDraw() const {
    return canvas_->renderTexture && canvas_->eraser;
}

// Dereferences the mask and the eraser unchecked, so callers test CanDraw first. The vertices
// already lie in unit-square coordinates, hence the identity matrix.
void ScratchCanvasRenderer::Draw(const engine::Mesh& mesh) {
    engine::RasterTarget target =
        engine::Graphics::FullTarget(*canvas_->renderTexture, engine::Graphics::UnitSquareProjection());
    engine::Graphics::DrawMesh(target, mesh, engine::Matrix4x4::identity(), *canvas_->eraser);
}

void ScratchCanvasRenderer::DrawHole(const engine::Vector2& position) {
    // A hole is a stamp of the stroke where it stands: a line going on from here counts from it.
    strokeOpen_ = true;
    // Recorded before the bounds check, so a stroke that begins outside the mask still carries its
    // spacing into it.
    strokeEnd_ = position;
    sinceStamp_ = 0.0f;
    const engine::Rect r = StampRect(position);
    if (!IsInBounds(r) || !stampMesh_) return;
    if (!CanDraw()) {
        if (!warnedNoBrush_) {
            warnedNoBrush_ = true;
            engine::Log::Warning("ScratchCanvasRenderer: no mask or no eraser material, strokes draw nothing");
        }
        return;
    }
    stampMesh_->SetVertices({{r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0},
                             {r.xMin(), r.yMin(), 0}});
    Draw(*stampMesh_);
    isScratched = true;
}

void ScratchCanvasRenderer::AddLineStamp(const engine::Vector2& centre) {
    const engine::Rect r = StampRect(centre);
    if (!IsInBounds(r)) return;
    // k counts only the stamps kept, so the indices stay dense: the second kept stamp owns
    // vertices 4 to 7 and the triangles 4, 5, 6 and 6, 7, 4.
    const int k = lastLineStamps_++;
    vertices_.insert(vertices_.end(), {{r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                                       {r.xMax(), r.yMin(), 0}, {r.xMin(), r.yMin(), 0}});
    uvs_.insert(uvs_.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    colors_.insert(colors_.end(), 4, engine::Color::white());
    indices_.insert(indices_.end(), {k * 4, k * 4 + 1, k * 4 + 2, k * 4 + 2, k * 4 + 3, k * 4});
}

void ScratchCanvasRenderer::DrawLine(const engine::Vector2& a, const engine::Vector2& b) {
    const float d = engine::Vector2::Distance(a, b);
    const int q = static_cast<int>(canvas_->renderTextureQuality);
    const float spacing = static_cast<float>(q);
    lastLineStamps_ = 0;
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    const bool continues = strokeOpen_ && (a - strokeEnd_).sqrMagnitude() < kSamePointSqr;
    if (continues) {
        // The stroke goes on from where the last hole or line left it: the stamps keep their
        // spacing along the whole stroke, however short each move is.
        const engine::Vector2 dir = d > 0.0f ? (b - a) / d : engine::Vector2{0, 0};
        // Example with spacing 4: after a hole, a 10 pixel line stamps at 4 and 8 and leaves 2; a
        // 1 pixel line then stamps nothing and leaves 3; a 3 pixel line after that stamps at 1.
        float t = std::fmax(0.0f, spacing - sinceStamp_);
        float lastT = -1.0f;
        // The end is left out: a stamp due exactly there falls on the start of the next line, so
        // the shared point is not stamped twice. Centres that AddLineStamp drops still count
        // towards the spacing.
        for (; t < d; t += spacing) {
            AddLineStamp(a + dir * t);
            lastT = t;
        }
        sinceStamp_ = lastT >= 0.0f ? d - lastT : sinceStamp_ + d;
    } else {
        // A line of its own: n stamps at even steps from its start, its end left for the next.
        const int n = static_cast<int>(d) / q;
        // A 10.9 pixel line at q = 4 gives n = 2, with stamps at 0 and 5.45. A line shorter than q
        // stamps nothing, yet the next line can still go on from its end.
        if (n > 0) {
            const engine::Vector2 step = (b - a) / static_cast<float>(n);
            for (int i = 0; i < n; ++i) AddLineStamp(a + step * static_cast<float>(i));
        }
        // The next stamp of a stroke going on from the end falls on that end.
        sinceStamp_ = spacing;
    }
    strokeOpen_ = true;
    strokeEnd_ = b;
    if (vertices_.empty()) return;
    if (!CanDraw()) {
        if (!warnedNoBrush_) {
            warnedNoBrush_ = true;
            engine::Log::Warning("ScratchCanvasRenderer: no mask or no eraser material, strokes draw nothing");
        }
        return;
    }
    if (!lineMesh_) {
        lineMesh_ = std::make_shared<engine::Mesh>();
        lineMesh_->name = "ScratchLine";
    } else {
        // The mesh is reused, and emptied first because the new line may have fewer vertices than
        // the old triangles refer to.
        lineMesh_->Clear(false);
    }
    lineMesh_->SetVertices(vertices_);
    lineMesh_->SetUVs(uvs_);
    lineMesh_->SetTriangles(indices_);
    lineMesh_->SetColors(colors_);
    Draw(*lineMesh_);
    isScratched = true;
}

// Drops the meshes only; the mask is held by the canvas, which releases it itself. A second call
// finds nothing left to drop.
void ScratchCanvasRenderer::Release() {
    stampMesh_.reset();
    lineMesh_.reset();
}

}  // namespace Codes::Modules::ScratchPaint::Core
