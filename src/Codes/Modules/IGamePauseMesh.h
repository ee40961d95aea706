#pragma once
// What the pause reads of a level's pause mesh (a level component implements it): the picture
// it shows, and its fade in and out. The pause collects the components that carry it.
#include <functional>
#include <memory>

#include "engine/render/RenderTexture.h"

namespace Codes::Modules {

class IGamePauseMesh {
public:
    virtual ~IGamePauseMesh() = default;
    virtual void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) = 0;
    virtual void ShowPauseEffect(std::function<void()> onComplete = nullptr) = 0;
    virtual void HidePauseEffect(std::function<void()> onComplete = nullptr) = 0;
};

}  // namespace Codes::Modules
