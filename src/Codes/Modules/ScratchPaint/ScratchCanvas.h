#pragma once
// ScratchCanvas: the scratch-off layer over one surface object (a mesh, a sprite or an interface
// image). It keeps a mask render texture the size of the surface image divided by the quality,
// takes pointer positions in screen space, maps them to image pixels and has the brush stamped
// into the mask along the pointer's path. The mask runs from 0 (surface intact) to 1 (scratched
// away): erasing raises it, restoring lowers it. Levels reach it through ScratchManager.
//
// Mapping a screen point: under an orthographic camera, or on a screen-space overlay canvas, the
// point is taken into the surface's local space; under a perspective camera a ray through the
// point meets the plane of the surface. A ray that misses that plane maps to nowhere: the
// stroke's update for that frame is skipped (nothing is drawn at the image corner), and the
// stroke goes on with a fresh stamp where the pointer meets the surface again. Without a camera
// (and off an overlay canvas) nothing can be mapped; that is logged once.
//
// Every change of the mask (strokes, fills, clears, a new mask) counts in `maskVersion()`, so
// the progress component measures it whatever order the two per-frame steps run in.
#include <memory>
#include <optional>
#include <string>

#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasPainter.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasRenderer.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchTypes.h"
#include "MorvLib/Types/Triangle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::ScratchPaint {

class ScratchCanvas : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScratchCanvas)
    using ScratchMode = Core::ScratchMode;
    using ScratchQuality = Core::ScratchQuality;

    static inline const std::string sourceTexPropertyName = "_SourceTex";
    static int blendOpValueId();

    engine::Ref<engine::Camera> mainCamera;
    bool painterEnabled = true;
    ScratchQuality renderTextureQuality = ScratchQuality::High;
    ScratchMode scratchMode = ScratchMode::Erase;
    engine::Ref<engine::Transform> surface;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Vector2 brushScale{1.0f, 1.0f};
    std::shared_ptr<engine::Material> eraser;
    std::shared_ptr<engine::Material> progress;
    std::shared_ptr<engine::Material> scratchSurface;

    std::unique_ptr<Core::ScratchCanvasRenderer> canvasRenderer;
    std::unique_ptr<Core::ScratchCanvasPainter> painter;
    std::optional<MorvLib::Types::Triangle> uvTriangle;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::Renderer> surfaceRenderer;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 surfaceSize;
    engine::Vector2 textureSize;
    bool isOverlayCanvas = false;
    bool clearPending = true;
    int lastUpdateFrame = 0;
    engine::Vector2 paintPosition;
    bool isPainting = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartPaint(const engine::Vector2& screenPosition);
    void UpdatePaintPosition(const engine::Vector2& screenPosition);
    void ReleasePaint();
    void ScratchHole(const engine::Vector2& imagePosition);
    void ScratchLine(const engine::Vector2& start, const engine::Vector2& end);
    void FillInstantly();
    void ClearInstantly();
    void Clear();
    void ResetRenderTexture();

    ScratchMode Mode() const { return scratchMode; }
    // Stores the mode and, with an eraser material, sets its "_BlendOpValue" (0 add for Erase,
    // 2 reverse-subtract for Restore).
    void SetMode(ScratchMode mode);
    bool IsScratching() const { return painter && painter->IsPainting(); }
    bool IsScratched() const { return canvasRenderer && canvasRenderer->isScratched; }
    // Counts the changes of the mask.
    unsigned long maskVersion() const { return maskVersion_; }

    // The mask read back into a new image (32-bit ARGB, no mipmaps); null without a mask.
    std::shared_ptr<engine::Texture2D> GetScratchTexture() const;
    // Initialises again, clears the mask, copies the image into it (it must have the mask's
    // size; else an error is logged and the mask stays clear), binds the image as the progress
    // material's "_SourceTex" (when it has one) and as the surface material's main texture.
    void SetScratchTexture(const std::shared_ptr<engine::Texture2D>& image);

    // Screen point to image pixels; empty when the point maps to no place on the surface.
    std::optional<engine::Vector2> ScreenToTexturePosition(const engine::Vector2& screen);

    void Init();

private:
    void MeasureSurface();
    void CreatePainter();
    void CreateRenderer();
    void BuildUvTriangle();
    void MarkScratched();
    void OnPainterPaint() { MarkScratched(); }
    void OnPainterHole(const engine::Vector2& position);
    void OnPainterLine(const engine::Vector2& start, const engine::Vector2& end);
    bool UsesOrthographicMapping() const;

    unsigned long maskVersion_ = 0;
    bool clearCounts_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace Codes::Modules::ScratchPaint
