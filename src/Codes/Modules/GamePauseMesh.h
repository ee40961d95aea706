#pragma once
// GamePauseMesh: the mesh of a level scene that shows the pause picture. Showing fades its
// "_IsPaused" value from 0 to 1 over `transitionTime` seconds of real time after activating its
// object; hiding fades it back to 0 and then deactivates the object.
#include <functional>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules {

class GamePauseMesh : public engine::Component {
public:
    ENGINE_TYPE_NAME(GamePauseMesh)

    float transitionTime = 0.5f;

    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) { renderTexture_ = std::move(texture); }
    void ShowPauseEffect(std::function<void()> onComplete = nullptr);
    void HidePauseEffect(std::function<void()> onComplete = nullptr);

    // The current value of the shader's "_IsPaused".
    float isPausedValue() const { return isPaused_; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_; }

private:
    float isPaused_ = 0.0f;
    std::shared_ptr<engine::RenderTexture> renderTexture_;
};

}  // namespace Codes::Modules
