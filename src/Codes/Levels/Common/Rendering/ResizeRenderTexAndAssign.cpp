/*
 * Start builds a first texture at the stored size, and Update compares that size with the screen's
 * and rebuilds when either side differs. Start, Update and the delayed routine share one rebuild,
 * which works from textureWidth and textureHeight, so these must be set before it is called.
 */
#include "Codes/Levels/Common/Rendering/ResizeRenderTexAndAssign.h"

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void ResizeRenderTexAndAssign::Start() {
    RebuildRenderTexture();
    if (delayOneFrameToResizeInTheBeginning) engine::StartRoutine(*this, RebuildAfterOneFrame());
}

void ResizeRenderTexAndAssign::Update() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (textureWidth == w && textureHeight == h) return;
    // Stored before the rebuild, so a size that is refused logs its error once and not again every
    // frame.
    textureWidth = w;
    textureHeight = h;
    RebuildRenderTexture();
}

engine::Routine ResizeRenderTexAndAssign::RebuildAfterOneFrame() {
    // The rebuild after the wait uses whatever size is stored by then, not the one Start saw.
    co_await engine::NextFrame{};
    RebuildRenderTexture();
}

void ResizeRenderTexAndAssign::RebuildRenderTexture() {
    // A refused size returns before anything is released, so the camera and renderers keep the
    // previous texture.
    if (textureWidth < 1 || textureHeight < 1 || textureWidth > engine::kMaxTextureSize ||
        textureHeight > engine::kMaxTextureSize) {
        engine::Log::Error("ResizeRenderTexAndAssign on '" + gameObject().name() + "': no render texture of " +
                           std::to_string(textureWidth) + "x" + std::to_string(textureHeight) + " can be made");
        return;
    }
    // The old texture's memory goes now; the texture itself once nothing holds it any more.
    if (renderTexture) renderTexture->Release();
    renderTexture = std::make_shared<engine::RenderTexture>(textureWidth, textureHeight, 16,
                                                             engine::RenderTextureFormat::ARGB32);
    renderTexture->name = gameObject().name() + " RenderTexture";
    renderTexture->Create();
    if (rtCamera) rtCamera->SetTargetTexture(renderTexture);
    for (auto& renderer : assignedSpriteRenderers) Assign(renderer.get());
    for (auto& renderer : assignedMeshRenderers) Assign(renderer.get());
}

void ResizeRenderTexAndAssign::Assign(engine::Renderer* renderer) {
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->material();
    // A material without the property is left alone.
    if (material && material->HasProperty(texString)) material->SetTexture(texString, renderTexture);
}
