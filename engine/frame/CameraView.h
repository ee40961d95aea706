#pragma once
// A camera's view (the pass Camera::Render calls, installed by FrameSlots.cpp): every renderer
// and canvas the camera draws (RenderOrder::VisibleEntries), back to front, each renderer with
// the stencil state of its material and masked sprites in runs that share one mask set and
// interaction; canvases drawn by ui_render::DrawCanvas at their place among the renderers.
namespace engine {
class Camera;
class DrawContext;
}  // namespace engine

namespace engine::frame {

void DrawCameraView(const Camera& camera, DrawContext& context);

}  // namespace engine::frame
