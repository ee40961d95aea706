#include "engine/frame/FrameRender.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/frame/DebugOverlay.h"
#include "engine/frame/DebugSurface.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/ui/CanvasRender.h"

namespace engine {

namespace {

// Whether a camera after this one in the frame's order draws over all of their common target
// (Camera::HidesEarlierContent) with only cameras of that target between them: nothing this one
// draws there would be seen, nor read by another camera first.
bool HiddenByLater(const std::vector<Camera*>& cameras, size_t i) {
    const RenderTexture* target = cameras[i]->targetTexture().get();
    for (size_t j = i + 1; j < cameras.size() && cameras[j]->targetTexture().get() == target; ++j)
        if (cameras[j]->HidesEarlierContent()) return true;
    return false;
}

}  // namespace

void FrameRender::Render() {
    auto& device = RenderDevice::Get();
    device.BeginFrameStats();
    auto screen = Graphics::ScreenBuffer();
    // The cameras in a list kept between frames (a frame drawn from inside one takes its own).
    static std::vector<Camera*> kept;
    static bool rendering = false;
    std::vector<Camera*> nested;
    auto& cameras = rendering ? nested : kept;
    struct Done {
        bool outer;
        ~Done() {
            if (outer) rendering = false;
        }
    } done{!rendering};
    if (done.outer) BeginGlyphRunFrame();
    rendering = true;
    Camera::allCameras(cameras);
    // What no camera covers stays black (no need when a screen camera clears all of it).
    bool covered = false;
    for (const Camera* c : cameras) {
        const Rect& r = c->rect();
        bool clears = c->clearFlags() == CameraClearFlags::SolidColor || c->clearFlags() == CameraClearFlags::Skybox;
        if (!c->targetTexture() && clears && r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= 1 && r.yMax() >= 1) covered = true;
    }
    if (!covered) screen->Clear(Color::black());
    // Cameras with a target first, then by depth; equal ones in scene order (an insertion sort:
    // stable, and no buffer as std::stable_sort would take).
    auto before = [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    };
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
    for (size_t i = 0; i < cameras.size(); ++i)
        if (!HiddenByLater(cameras, i)) cameras[i]->Render();
    ui_render::DrawOverlayCanvases(*screen);
    DebugSurface::Draw(*screen);
    auto& state = render_detail::State();
    if (state.debugOverlay) DebugOverlay::Draw(*screen, state.debugPointer);
    state.lastDrawCalls = device.stats().drawCalls;
    state.lastTriangles = device.stats().triangles;
    ++state.framesDrawn;
}

}  // namespace engine
