/*
 * Sets up a scratch canvas and passes the level's calls on to it. Awake fills in what the canvas
 * lacks, then ApplyRenderType activates one surface object and gives it the material. The
 * remaining methods are thin forwards that check for a canvas first, and the world-position ones
 * also project the point through a camera.
 */
#include "Codes/Modules/ScratchPaint/ScratchManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace Codes::Modules::ScratchPaint {

// Fills gaps only for the camera and the materials: whatever the canvas already holds stays. The
// brush scale and mode are written over the canvas's own values every time. eraserMaterial and
// surfaceMaterial are set only when built here, so they stay null for a canvas that brought its
// own.
void ScratchManager::Awake() {
    ScratchCanvas* c = canvas.get();
    if (!c) {
        engine::Log::Error("Scratch Canvas is null!");
        return;
    }
    // Order of choice: the canvas's own camera, then this component's, then the engine's main
    // camera.
    if (!c->mainCamera) c->mainCamera = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!c->scratchSurface) {
        surfaceMaterial = std::make_shared<engine::Material>(maskShader);
        surfaceMaterial->name = "ScratchSurface";
        surfaceMaterial->SetMainTexture(scratchSurfaceSprite ? scratchSurfaceSprite->texture() : nullptr);
        surfaceMaterial->SetInt(stencilRefPropertyName, stencilRef);
        c->scratchSurface = surfaceMaterial;
    }
    if (!c->eraser) {
        eraserMaterial = std::make_shared<engine::Material>(brushShader);
        eraserMaterial->name = "ScratchEraser";
        eraserMaterial->SetMainTexture(eraseTexture);
        c->eraser = eraserMaterial;
    }
    if (!c->progress) {
        auto material =
            std::make_shared<engine::Material>(scratchSurfaceSpriteHasAlpha ? maskProgressCutOffShader : maskProgressShader);
        material->name = "ScratchProgress";
        c->progress = material;
    }
    c->brushScale = eraseTextureScale;
    // Must follow the eraser step, because SetMode also writes the blend operation into the
    // canvas's eraser material; set earlier, a newly built eraser would miss it.
    c->SetMode(mode);
    ApplyRenderType();
}

// Reads renderType afresh on each call, so it can be called again after that field changes.
void ScratchManager::ApplyRenderType() {
    ScratchCanvas* c = canvas.get();
    if (!c) return;
    engine::GameObject* shown = nullptr;
    engine::GameObject* hidden[2] = {nullptr, nullptr};
    // For SpriteRenderer the sprite object is shown and the mesh and image objects are hidden. A
    // value outside the enumeration throws here, before any object has been switched on or off.
    switch (renderType) {
        case ScratchRenderType::MeshRenderer: shown = meshCanvas.get(), hidden[0] = spriteCanvas.get(), hidden[1] = imageCanvas.get(); break;
        case ScratchRenderType::SpriteRenderer: shown = spriteCanvas.get(), hidden[0] = meshCanvas.get(), hidden[1] = imageCanvas.get(); break;
        case ScratchRenderType::CanvasRenderer: shown = imageCanvas.get(), hidden[0] = meshCanvas.get(), hidden[1] = spriteCanvas.get(); break;
        default: throw std::out_of_range("renderType");
    }
    // Returning before the switching below leaves the other two objects as they were, so a missing
    // reference does not blank the surface that is currently visible.
    if (!shown) {
        engine::Log::Error("ScratchManager on '" + gameObject().name() + "': the surface object of render type " +
                           std::to_string(static_cast<int>(renderType)) + " is not set");
        return;
    }
    shown->SetActive(true);
    for (engine::GameObject* h : hidden)
        if (h) h->SetActive(false);
    // This transform is what the canvas maps pointer positions onto, so it has to follow the
    // object being shown. It is set even if the component lookup below fails.
    c->surface = &shown->transform();
    // The canvas's own surface material when it came with one, else the one built here.
    const std::shared_ptr<engine::Material> material = c->scratchSurface ? c->scratchSurface : surfaceMaterial;
    switch (renderType) {
        case ScratchRenderType::MeshRenderer:
            // Looks up the base Renderer type and sets only the material. The sprite and image
            // cases also assign the sprite, while a mesh takes its picture from the material's
            // main texture.
            if (auto* r = shown->GetComponent<engine::Renderer>()) {
                r->SetSharedMaterial(material);
            } else {
                engine::Log::Error("Can't find Renderer component on " + shown->name() + " GameObject!");
            }
            break;
        case ScratchRenderType::SpriteRenderer:
            if (auto* r = shown->GetComponent<engine::SpriteRenderer>()) {
                r->SetSprite(scratchSurfaceSprite);
                r->SetSharedMaterial(material);
            } else {
                engine::Log::Error("Can't find SpriteRenderer component on " + shown->name() + " GameObject!");
            }
            break;
        case ScratchRenderType::CanvasRenderer:
            if (auto* image = shown->GetComponent<engine::Image>()) {
                image->SetSprite(scratchSurfaceSprite);
                image->SetMaterial(material);
            } else {
                engine::Log::Error("Can't find Image component on " + shown->name() + " GameObject!");
            }
            break;
    }
}

// Guards the forwarding calls; the operation name tells the reader of the log which call was
// dropped. It logs on every failed call, not just the first.
bool ScratchManager::HasCanvas(const char* operation) const {
    if (canvas) return true;
    engine::Log::Error(std::string("ScratchManager on '") + gameObject().name() + "': " + operation +
                       " needs a canvas, and none is set");
    return false;
}

// Prefers this component's camera over the canvas's, the reverse of the order in Awake.
engine::Camera* ScratchManager::WorldCamera(const char* operation) const {
    if (mainCamera) return mainCamera.get();
    if (canvas && canvas->mainCamera) return canvas->mainCamera.get();
    engine::Log::Error(std::string("ScratchManager on '") + gameObject().name() + "': " + operation +
                       " has no camera to map the world position with; skipped");
    return nullptr;
}

// Begins a stroke. The canvas works in screen space, so the point is projected first and its depth
// is dropped; only x and y are passed on.
void ScratchManager::StartDrawAtWorldPosition(const engine::Vector3& position) {
    if (!HasCanvas("StartDrawAtWorldPosition")) return;
    engine::Camera* camera = WorldCamera("StartDrawAtWorldPosition");
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(position);
    canvas->StartPaint({s.x, s.y});
}

// Continues the stroke begun by StartDrawAtWorldPosition, with the same projection; ReleaseDraw
// ends it.
void ScratchManager::DrawAtWorldPosition(const engine::Vector3& position) {
    if (!HasCanvas("DrawAtWorldPosition")) return;
    engine::Camera* camera = WorldCamera("DrawAtWorldPosition");
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(position);
    canvas->UpdatePaintPosition({s.x, s.y});
}

void ScratchManager::StartDrawAtScreenPosition(const engine::Vector2& position) {
    if (HasCanvas("StartDrawAtScreenPosition")) canvas->StartPaint(position);
}

void ScratchManager::DrawAtScreenPosition(const engine::Vector2& position) {
    if (HasCanvas("DrawAtScreenPosition")) canvas->UpdatePaintPosition(position);
}

void ScratchManager::ReleaseDraw() {
    if (HasCanvas("ReleaseDraw")) canvas->ReleasePaint();
}

void ScratchManager::ClearScratch() {
    if (HasCanvas("ClearScratch")) canvas->ClearInstantly();
}

void ScratchManager::FulfillScratch() {
    if (HasCanvas("FulfillScratch")) canvas->FillInstantly();
}

// Changes the canvas only; eraseTextureScale keeps its value.
void ScratchManager::SetBrushScale(float x, float y) {
    if (HasCanvas("SetBrushScale")) canvas->brushScale = {x, y};
}

// The mode is stored before the canvas check, so it is kept even when there is no canvas to
// receive it.
void ScratchManager::SetScratchMode(Core::ScratchMode scratchMode) {
    mode = scratchMode;
    if (HasCanvas("SetScratchMode")) canvas->SetMode(scratchMode);
}

// Acts only on the eraser built in Awake. If the canvas came with its own eraser material,
// eraserMaterial is null and the call changes nothing.
void ScratchManager::SetEraseTexture(std::shared_ptr<engine::Texture> texture) {
    if (eraserMaterial) eraserMaterial->SetMainTexture(std::move(texture));
}

void ScratchManager::ResetScratchCanvas() {
    if (HasCanvas("ResetScratchCanvas")) canvas->ResetRenderTexture();
}

// Unlike the forwards above, these queries answer false without a canvas and log nothing, so
// polling them each frame does not flood the log.
bool ScratchManager::IsScratching() const { return canvas && canvas->IsScratching(); }
bool ScratchManager::IsScratched() const { return canvas && canvas->IsScratched(); }

}  // namespace Codes::Modules::ScratchPaint
