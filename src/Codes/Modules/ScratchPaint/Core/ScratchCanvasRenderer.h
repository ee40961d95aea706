#pragma once
// ScratchCanvasRenderer: creates a canvas's mask render texture and draws into it. Three kinds
// of draw: fill the whole mask with one colour, stamp the brush image once (a hole), stamp it at
// even steps along a segment (a line, one mesh and one draw however many stamps). Every draw is
// done when the call returns. Positions are in surface-image pixels, origin at the image's lower
// left corner; the renderer maps them onto the unit square of the mask.
//
// A line that starts where the last hole or line ended goes on with that stroke: its stamps
// keep one spacing (q image pixels, the quality divisor) along the whole stroke, counted from
// the stroke's last stamp, so a pen moved less than q pixels a frame still draws a whole line.
// A line that starts anywhere else stands alone: n = (whole part of its length) / q stamps at
// even steps from its start, none at its end.
//
// A stamp is drawn when its rectangle meets the mask at all (edges included), so a brush larger
// than the whole mask, or a thin one lying across it, still draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace Codes::Modules::ScratchPaint {
class ScratchCanvas;
}

namespace Codes::Modules::ScratchPaint::Core {

class ScratchCanvasRenderer {
public:
    ScratchCanvasRenderer(ScratchCanvas& canvas, const engine::Vector2& textureSize);
    ~ScratchCanvasRenderer();
    ScratchCanvasRenderer(const ScratchCanvasRenderer&) = delete;
    ScratchCanvasRenderer& operator=(const ScratchCanvasRenderer&) = delete;

    // The mask changed since the canvas last lowered it.
    bool isScratched = false;
    static inline const std::string commandBufferName = "ScratchCanvasRenderer";

    // Mask size for an image size and a quality divisor: the whole parts of size / q.
    static int MaskDimension(float imageDimension, int quality);

    // Makes a new mask (releasing the canvas's old one), stores it in the canvas and binds it:
    // the surface material's "_MaskTex", the progress material's "_MainTex" and, when the
    // progress material has "_SourceTex", the surface image there.
    void CreateRenderTexture();
    void FillRenderTexture(const engine::Color& color);
    void DrawHole(const engine::Vector2& position);
    void DrawLine(const engine::Vector2& start, const engine::Vector2& end);
    // The stamp rectangle (normalised mask coordinates) meets the unit square, edges included.
    bool IsInBounds(const engine::Rect& rect) const;
    // The stamp rectangle for a centre in image pixels.
    engine::Rect StampRect(const engine::Vector2& center) const;
    void Release();

    const engine::Vector2& textureSize() const { return textureSize_; }
    const std::shared_ptr<engine::Mesh>& lineMesh() const { return lineMesh_; }
    const std::shared_ptr<engine::Mesh>& stampMesh() const { return stampMesh_; }
    // Stamps in the last line drawn.
    int lastLineStamps() const { return lastLineStamps_; }

private:
    bool CanDraw() const;
    // Adds one stamp centred on `centre` (image pixels) to the line's lists when it meets the mask.
    void AddLineStamp(const engine::Vector2& centre);
    // Two stroke points closer than 0.00001 image pixels are one.
    static constexpr float kSamePointSqr = 1e-10f;
    void Draw(const engine::Mesh& mesh);

    std::shared_ptr<engine::Mesh> lineMesh_;
    std::shared_ptr<engine::Mesh> stampMesh_;
    engine::Bounds unitBounds_;
    engine::Vector2 textureSize_;
    ScratchCanvas* canvas_;
    int lastLineStamps_ = 0;
    bool warnedNoBrush_ = false;
    // The stroke so far: where its last hole or line ended and how far along it lies from the
    // last stamp.
    bool strokeOpen_ = false;
    engine::Vector2 strokeEnd_{0, 0};
    float sinceStamp_ = 0.0f;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector2> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<int> indices_;
};

}  // namespace Codes::Modules::ScratchPaint::Core
