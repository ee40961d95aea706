#pragma once
// Per-engine state of the render module (internal to engine/render, engine/ui and engine/frame).
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine::render_detail {

struct RenderState {
    std::weak_ptr<RenderTexture> active;
    std::shared_ptr<RenderTexture> screen;
    std::shared_ptr<RenderTexture> keptScreenTextures[2];  // Graphics::KeptScreenTexture
    bool keptScreenCpuPending[2] = {false, false};          // made on the device, CPU copy not yet
    std::shared_ptr<ScriptableRenderer> defaultRenderer = std::make_shared<ScriptableRenderer>();

    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    Color subtractiveShadow{0.42f, 0.478f, 0.627f, 1.0f};

    int lastDrawCalls = 0;
    unsigned framesDrawn = 0;  // whole frames drawn (FrameRender::Render), for caches kept by frame
    int lastTriangles = 0;
    bool debugOverlay = false;
    Vector2 debugPointer{-1.0f, -1.0f};  // screen pixels of the pointer the overlay names things under
};

// The running engine's state; a process-wide one when no engine runs.
RenderState& State();

}  // namespace engine::render_detail
