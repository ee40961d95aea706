#pragma once
// A picture the player scratches or draws on: on `module`, a scratch canvas of the given quality
// (given the camera too when `canvasCamera` is set), its erase progress, and the manager that
// paints into `surface`'s sprite renderer with the four scratch shaders. The caller sets the
// manager's surface sprite and brush.
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/render/Camera.h"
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

}  // namespace Scenes::Templates
