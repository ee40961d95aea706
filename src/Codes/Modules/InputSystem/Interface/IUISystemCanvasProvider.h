#pragma once
// What the input layer asks of the persistent UI: switching its canvas between rendering through
// a camera and screen-space overlay.
namespace engine {
class Camera;
}

namespace Codes::Modules::InputSystem::Interface {

class IUISystemCanvasProvider {
public:
    virtual ~IUISystemCanvasProvider() = default;
    virtual void SetCanvasRenderModeToScreenSpaceCamera(engine::Camera* spaceCamera) = 0;
    virtual void SetCanvasRenderModeToScreenSpaceOverlay() = 0;
};

}  // namespace Codes::Modules::InputSystem::Interface
