/*
 * Maps pointer positions onto a surface image and keeps the mask that records what has been
 * scratched off it. StartPaint, UpdatePaintPosition and ReleasePaint only store state; Update, at
 * most once a frame, feeds the stored position to the painter, which calls back into
 * ScreenToTexturePosition and then into the renderer. The Scratch and Instantly methods skip the
 * painter and change the mask at once. Init has to run before any of this has an effect, since it
 * measures the surface and creates the painter, the renderer and the mask.
 */
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"

#include "engine/core/Log.h"
#include "engine/math/Plane.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Codes::Modules::ScratchPaint {

int ScratchCanvas::blendOpValueId() {
    static const int id = engine::Shader::PropertyToID("_BlendOpValue");
    return id;
}

void ScratchCanvas::Start() { Init(); }

// The order matters: the renderer copies textureSize when it is built, and the triangle is laid
// out from surfaceSize, so both need the measurement first. Running it again replaces the painter,
// which forgets any stroke under way, and the mask.
void ScratchCanvas::Init() {
    MeasureSurface();
    CreatePainter();
    CreateRenderer();
    BuildUvTriangle();
}

bool ScratchCanvas::UsesOrthographicMapping() const {
    return isOverlayCanvas || !mainCamera || mainCamera->orthographic();
}

// Finds the image size in pixels and the surface size in the units ScreenToTexturePosition will
// use. The orthographic mapping multiplies local positions by the scale, so it needs the scaled
// size; the perspective one works on plain local positions and needs the unscaled size. Example: a
// 200x100 rect at scale 0.5 measures 100x50 for the first and 200x100 for the second.
void ScratchCanvas::MeasureSurface() {
    engine::Transform* s = surface.get();
    engine::Renderer* renderer = s ? s->gameObject().GetComponent<engine::Renderer>() : nullptr;
    surfaceRenderer = renderer;
    meshFilter = s ? s->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
    spriteRenderer = s ? s->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    rectTransform = dynamic_cast<engine::RectTransform*>(s);
    const bool ortho = !mainCamera || mainCamera->orthographic();
    if (renderer) {
        // Stays zero when the renderer has no material or image, and the renderer then refuses to
        // make a mask.
        textureSize = {0, 0};
        if (auto material = renderer->sharedMaterial()) {
            if (auto tex = material->mainTexture())
                textureSize = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        }
        engine::Bounds bounds;
        if (meshFilter) {
            bounds = ortho || !meshFilter->sharedMesh() ? renderer->bounds() : meshFilter->sharedMesh()->bounds();
        } else {
            bounds = !spriteRenderer || ortho || !spriteRenderer->sprite() ? renderer->bounds()
                                                                           : spriteRenderer->sprite()->bounds();
        }
        surfaceSize = {bounds.size().x, bounds.size().y};
    } else if (rectTransform) {
        // Settled before the size is chosen below, because an overlay canvas uses the scaled size
        // even with a perspective camera.
        if (auto* canvas = s->gameObject().GetComponentInParent<engine::Canvas>())
            isOverlayCanvas = canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
        const engine::Rect rect = rectTransform->rect();
        textureSize = {rect.width, rect.height};
        if (ortho || isOverlayCanvas) {
            const engine::Vector3 scale = s->lossyScale();
            surfaceSize = {rect.width * scale.x, rect.height * scale.y};
        } else {
            surfaceSize = textureSize;
        }
    } else {
        engine::Log::Error("Can't find Renderer or RectTransform Component!");
    }
}

void ScratchCanvas::CreatePainter() {
    painter = std::make_unique<Core::ScratchCanvasPainter>();
    painter->onPaint = [this] { OnPainterPaint(); };
    painter->onHole = [this](const engine::Vector2& p) { OnPainterHole(p); };
    painter->onLine = [this](const engine::Vector2& a, const engine::Vector2& b) { OnPainterLine(a, b); };
    painter->positionConverter = [this](const engine::Vector2& s) { return ScreenToTexturePosition(s); };
}

// textureSize is fixed for the life of a renderer, so a newly measured size needs a new one. It
// starts with no open stroke, and its CreateRenderTexture releases the mask the canvas still holds
// from before.
void ScratchCanvas::CreateRenderer() {
    if (canvasRenderer) canvasRenderer->Release();
    canvasRenderer = std::make_unique<Core::ScratchCanvasRenderer>(*this, textureSize);
    canvasRenderer->CreateRenderTexture();
}

void ScratchCanvas::BuildUvTriangle() {
    const float w = surfaceSize.x, h = surfaceSize.y;
    if (w == 0.0f || h == 0.0f) {
        uvTriangle.reset();
        return;
    }
    // Lower left, upper left and upper right corners of a rectangle centred on the local origin.
    // With w = 4 and h = 2 they are (-2, -1), (-2, 1) and (2, 1), and the origin, halfway along
    // the diagonal, maps to (0.5, 0.5).
    uvTriangle.emplace(engine::Vector3(-w / 2, -h / 2, 0), engine::Vector3(-w / 2, h / 2, 0),
                       engine::Vector3(w / 2, h / 2, 0), engine::Vector2(0, 0), engine::Vector2(0, 1),
                       engine::Vector2(1, 1));
}

std::optional<engine::Vector2> ScratchCanvas::ScreenToTexturePosition(const engine::Vector2& s) {
    engine::Transform* t = surface.get();
    if (!t || surfaceSize.x == 0.0f || surfaceSize.y == 0.0f) return std::nullopt;
    // Beyond this check a missing camera implies an overlay canvas, so the camera calls below
    // never meet a null one. The message is logged once, though every such call fails.
    if (!mainCamera && !isOverlayCanvas) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            engine::Log::Error("ScratchCanvas on '" + gameObject().name() +
                               "' has no camera: pointer positions cannot be mapped onto the surface");
        }
        return std::nullopt;
    }
    if (UsesOrthographicMapping()) {
        const engine::Vector3 p =
            isOverlayCanvas ? engine::Vector3(s.x, s.y, 0) : mainCamera->ScreenToWorldPoint({s.x, s.y, 0});
        const engine::Vector3 l = t->InverseTransformPoint(p);
        const engine::Vector3 scale = t->lossyScale();
        // Example: scale 2, local x 0.5, surface width 4 and image width 400 give (1 + 2) * 400 /
        // 4 = 300. Nothing is clamped: local x -1.5 gives -100, and the renderer decides whether a
        // brush centred there still touches the mask.
        return engine::Vector2((scale.x * l.x + surfaceSize.x / 2) * textureSize.x / surfaceSize.x,
                               (scale.y * l.y + surfaceSize.y / 2) * textureSize.y / surfaceSize.y);
    }
    const engine::Ray ray = mainCamera->ScreenPointToRay({s.x, s.y, 0});
    const engine::Plane plane(t->forward(), t->position());
    float enter = 0.0f;
    // A ray that misses the plane has no image position, and the painter skips that update.
    if (!plane.Raycast(ray, enter) || !uvTriangle) return std::nullopt;
    const engine::Vector3 local = t->InverseTransformPoint(ray.GetPoint(enter));
    const engine::Vector2 uv = uvTriangle->GetUV(local);
    return engine::Vector2(uv.x * textureSize.x, uv.y * textureSize.y);
}

void ScratchCanvas::Update() {
    const int frame = engine::Time::frameCount();
    if (lastUpdateFrame == frame) return;
    bool mapped = true;
    if (painterEnabled && isPainting && painter) mapped = painter->UpdateInput(paintPosition);
    // The pending clear comes before Paint, so what is drawn this frame lands on the emptied mask
    // instead of being wiped with it.
    if (clearPending && canvasRenderer) {
        canvasRenderer->FillRenderTexture(engine::Color(0, 0, 0, 0));
        clearPending = false;
        // Clear raised the version when it was called, before the pixels changed. Raising it again
        // here marks the moment the mask is really empty, so a value measured in between does not
        // pass for current.
        if (clearCounts_) ++maskVersion_;
        clearCounts_ = false;
    }
    if (painter && painter->IsPainting()) {
        // When the position could not be mapped, painting would repeat a stamp at the last mapped
        // point, so the frame is skipped.
        if (mapped) painter->Paint();
    } else if (canvasRenderer) {
        // With no pointer down the flag is lowered, so one raised by ScratchHole or Clear lasts
        // only until this point of the next update.
        canvasRenderer->isScratched = false;
    }
    lastUpdateFrame = frame;
}

void ScratchCanvas::OnDestroy() {
    if (renderTexture) {
        // The mask is released here because the renderer's Release lets go of its meshes only.
        if (renderTexture->IsCreated()) renderTexture->Release();
        renderTexture.reset();
    }
    if (canvasRenderer) {
        canvasRenderer->Release();
        canvasRenderer.reset();
    }
}

void ScratchCanvas::MarkScratched() {
    ++maskVersion_;
    if (canvasRenderer) canvasRenderer->isScratched = true;
}

// Only stores the position; mapping and drawing wait for Update. StartStroke makes that position a
// fresh start, so no line is drawn from where the previous stroke ended.
void ScratchCanvas::StartPaint(const engine::Vector2& screenPosition) {
    isPainting = true;
    if (painter) painter->StartStroke();
    paintPosition = screenPosition;
}

void ScratchCanvas::UpdatePaintPosition(const engine::Vector2& screenPosition) { paintPosition = screenPosition; }

void ScratchCanvas::ReleasePaint() {
    isPainting = false;
    if (painter) painter->EndStroke();
}

void ScratchCanvas::OnPainterHole(const engine::Vector2& position) {
    if (canvasRenderer) canvasRenderer->DrawHole(position);
}

void ScratchCanvas::OnPainterLine(const engine::Vector2& start, const engine::Vector2& end) {
    if (canvasRenderer) canvasRenderer->DrawLine(start, end);
}

// Takes image pixels, not screen pixels. It shares the renderer's stroke state with the painter,
// so a ScratchLine that starts at this point goes on with the hole's spacing.
void ScratchCanvas::ScratchHole(const engine::Vector2& imagePosition) {
    if (canvasRenderer) canvasRenderer->DrawHole(imagePosition);
    MarkScratched();
}

void ScratchCanvas::ScratchLine(const engine::Vector2& start, const engine::Vector2& end) {
    if (canvasRenderer) canvasRenderer->DrawLine(start, end);
    MarkScratched();
}

// A red of 1 takes all alpha from the surface, so the image vanishes completely; ClearInstantly
// writes 0 and brings it back.
void ScratchCanvas::FillInstantly() {
    if (canvasRenderer) canvasRenderer->FillRenderTexture(engine::Color(1, 1, 1, 1));
    MarkScratched();
}

void ScratchCanvas::ClearInstantly() {
    if (canvasRenderer) canvasRenderer->FillRenderTexture(engine::Color(0, 0, 0, 0));
    MarkScratched();
}

// The mask keeps its old content until the next Update performs the clear.
void ScratchCanvas::Clear() {
    clearPending = true;
    clearCounts_ = true;
    MarkScratched();
}

// The quality setting is read again but the surface is not measured again, so this suits a changed
// quality rather than a changed image. The new mask is emptied by the next Update.
void ScratchCanvas::ResetRenderTexture() {
    if (canvasRenderer) canvasRenderer->CreateRenderTexture();
    clearPending = true;
    MarkScratched();
}

void ScratchCanvas::SetMode(ScratchMode mode) {
    scratchMode = mode;
    // The brush program subtracts at 2 and adds at 0. Without an eraser only the mode is stored.
    if (eraser) eraser->SetInt(blendOpValueId(), mode == ScratchMode::Restore ? 2 : 0);
}

std::shared_ptr<engine::Texture2D> ScratchCanvas::GetScratchTexture() const {
    if (!renderTexture) return nullptr;
    auto image = std::make_shared<engine::Texture2D>(renderTexture->width(), renderTexture->height(),
                                                     engine::TextureFormat::ARGB32, false);
    image->name = "ScratchMaskImage";
    // ReadPixels reads from the active render target, so the mask is made active for the copy and
    // the previous target is put back afterwards. The result is a separate image that later
    // strokes do not change.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(renderTexture);
    image->ReadPixels(engine::Rect(0, 0, static_cast<float>(renderTexture->width()),
                                   static_cast<float>(renderTexture->height())),
                      0, 0, false);
    image->Apply(false);
    engine::RenderTexture::SetActive(previous);
    return image;
}

void ScratchCanvas::SetScratchTexture(const std::shared_ptr<engine::Texture2D>& image) {
    Init();
    // Emptied first, so an image that is null or cannot be copied leaves a blank mask rather than
    // old content.
    ClearInstantly();
    if (image && renderTexture) {
        // The sizes are compared with the mask, not the surface: a 512x512 surface at quality 2
        // has a 256x256 mask and takes only an image of that size. The copy is not tried when they
        // differ.
        if (image->width() != renderTexture->width() || image->height() != renderTexture->height() ||
            !engine::Graphics::CopyTexture(*image, *renderTexture)) {
            engine::Log::Error("ScratchCanvas on '" + gameObject().name() + "': an image of " +
                               std::to_string(image->width()) + "x" + std::to_string(image->height()) +
                               " cannot be copied into the mask of " + std::to_string(renderTexture->width()) + "x" +
                               std::to_string(renderTexture->height()));
        }
    }
    if (progress && progress->HasProperty(sourceTexPropertyName)) progress->SetTexture(sourceTexPropertyName, image);
    if (scratchSurface) scratchSurface->SetMainTexture(image);
    MarkScratched();
}

}  // namespace Codes::Modules::ScratchPaint
