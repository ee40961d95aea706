#pragma once
// Drawing of UI canvases (for the frame module, engine/frame): a canvas's graphics in drawing
// order, and the overlay canvases drawn over the whole screen after the cameras.
namespace engine {
class Canvas;
class DrawContext;
class RenderTexture;
struct Rect;
}  // namespace engine

namespace engine::ui_render {

// The graphics `sortingCanvas` orders, back to front; a screen canvas (overlay or camera) also
// draws the renderers in its hierarchy (meshes, sprites) each at its place among the graphics,
// and no camera draws them apart.
void DrawCanvas(DrawContext& context, const Canvas& sortingCanvas);
// The largest rectangle of `context`'s target pixels (bottom-left origin, whole pixels) that
// DrawCanvas surely paints over with one image in one opaque colour, whatever was there before:
// an enabled image of the canvas, unclipped, with no material, at full alpha, showing no picture
// or a stand-in (its rounded corners left out), seen through the context's view. Its rectangle
// may be turned: the box taken lies inside it. False when no image of the canvas qualifies.
bool OpaqueArea(const DrawContext& context, const Canvas& sortingCanvas, Rect& area);
// Every overlay canvas (and camera canvas without a camera), by sorting layer, then order, then
// scene order, over the screen in screen pixels.
void DrawOverlayCanvases(RenderTexture& screen);

}  // namespace engine::ui_render
