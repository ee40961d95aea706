#pragma once
// Drawing of UI canvases (for the frame module, engine/frame): a canvas's graphics in drawing
// order, and the overlay canvases drawn over the whole screen after the cameras.
namespace engine {
class Canvas;
class DrawContext;
class RenderTexture;
}  // namespace engine

namespace engine::ui_render {

// The graphics `sortingCanvas` orders, back to front; a screen canvas (overlay or camera) also
// draws the renderers in its hierarchy (meshes, sprites) each at its place among the graphics,
// and no camera draws them apart.
void DrawCanvas(DrawContext& context, const Canvas& sortingCanvas);
// Every overlay canvas (and camera canvas without a camera), by sorting layer, then order, then
// scene order, over the screen in screen pixels.
void DrawOverlayCanvases(RenderTexture& screen);

}  // namespace engine::ui_render
