#pragma once
// A camera's view (the pass Camera::Render calls, installed by FrameSlots.cpp): every renderer
// and canvas the camera draws (RenderOrder::VisibleEntries), back to front, each renderer with
// the stencil state of its material and masked sprites in runs that share one mask set and
// interaction; canvases drawn by ui_render::DrawCanvas at their place among the renderers.
//
// The camera's depth and normals (the fill CameraDepthNormals asks for, installed beside it):
// the visible mesh renderers whose material blends Opaque, each mesh rasterised into the
// target.
namespace engine {
class Camera;
class CameraDepthNormals;
class DrawContext;
}  // namespace engine

namespace engine::frame {

void DrawCameraView(const Camera& camera, DrawContext& context);
void DrawCameraDepthNormals(const Camera& camera, CameraDepthNormals& target);

}  // namespace engine::frame
