#pragma once
// A picture the player scratches or draws on: on `module`, a scratch canvas of the given quality
// (given the camera too when `canvasCamera` is set), its erase progress, and the manager that
// paints into `surface`'s sprite renderer with the four scratch shaders. The caller sets the
// manager's surface sprite and brush.
#include <memory>
#include <string>

#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace Scenes::Templates {

inline Codes::Modules::ScratchPaint::ScratchManager& SpriteScratchSet(engine::GameObject& module, engine::GameObject& surface,
                                                                      engine::Camera* camera,
                                                                      Codes::Modules::ScratchPaint::Core::ScratchQuality quality,
                                                                      bool canvasCamera) {
    namespace Scratch = Codes::Modules::ScratchPaint;
    auto& canvas = module.AddComponent<Scratch::ScratchCanvas>();
    canvas.renderTextureQuality = quality;
    if (canvasCamera) canvas.mainCamera = camera;
    auto& progress = module.AddComponent<Scratch::ScratchEraseProgress>();
    progress.canvas = &canvas;
    auto& manager = module.AddComponent<Scratch::ScratchManager>();
    manager.canvas = &canvas;
    manager.progress = &progress;
    manager.mainCamera = camera;
    manager.spriteCanvas = &surface;
    manager.renderType = Scratch::ScratchManager::ScratchRenderType::SpriteRenderer;
    manager.maskShader = Scratch::Core::ScratchShaders::Mask();
    manager.brushShader = Scratch::Core::ScratchShaders::Brush();
    manager.maskProgressShader = Scratch::Core::ScratchShaders::MaskProgress();
    manager.maskProgressCutOffShader = Scratch::Core::ScratchShaders::MaskProgressCutOff();
    return manager;
}

// A round brush of n x n pixels: opaque white inside the circle, clear outside.
inline std::shared_ptr<engine::Texture2D> RoundBrush(const std::string& name, int n) {
    auto brush = std::make_shared<engine::Texture2D>(n, n, engine::TextureFormat::RGBA32, false);
    brush->name = name;
    const float half = static_cast<float>(n) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            brush->SetPixel(x, y, engine::Color(1, 1, 1, dx * dx + dy * dy < 1 ? 1.0f : 0.0f));
        }
    brush->Apply(false);
    return brush;
}

}  // namespace Scenes::Templates
