#include "engine/frame/FrameRender.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/frame/DebugOverlay.h"
#include "engine/frame/DebugSurface.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasRender.h"

namespace engine {

void FrameRender::Render() {
    auto& device = RenderDevice::Get();
    device.BeginFrameStats();
    auto screen = Graphics::ScreenBuffer();
    auto cameras = Camera::allCameras();
    // What no camera covers stays black (no need when a screen camera clears all of it).
    bool covered = false;
    for (const Camera* c : cameras) {
        const Rect& r = c->rect();
        bool clears = c->clearFlags() == CameraClearFlags::SolidColor || c->clearFlags() == CameraClearFlags::Skybox;
        if (!c->targetTexture() && clears && r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= 1 && r.yMax() >= 1) covered = true;
    }
    if (!covered) screen->Clear(Color::black());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });
    for (Camera* camera : cameras) camera->Render();
    ui_render::DrawOverlayCanvases(*screen);
    DebugSurface::Draw(*screen);
    auto& state = render_detail::State();
    if (state.debugOverlay) DebugOverlay::Draw(*screen, state.debugPointer);
    state.lastDrawCalls = device.stats().drawCalls;
    state.lastTriangles = device.stats().triangles;
}

}  // namespace engine
