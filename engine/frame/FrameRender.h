#pragma once
// One whole frame into the screen buffer (Graphics::ScreenBuffer): every camera with a target
// texture, then the screen's cameras by depth (what no screen camera clears stays black), then
// the overlay canvases, then the debug surface's panels, then the debug overlay when it is on.
// A camera under a later one of the same target that hides all that target's earlier content
// (Camera::HidesEarlierContent), with only cameras of that target between, is not drawn.
// Graphics::lastFrameDrawCalls/lastFrameTriangles read what the last frame sent to the device.
namespace engine {

class FrameRender {
public:
    static void Render();
};

}  // namespace engine
