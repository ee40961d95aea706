#pragma once
// GamePauseMesh: the mesh of a level scene that shows the frozen picture of the game while it is
// paused. SetRenderTexture gives its material the picture ("_RenderTex"); showing activates the
// object and blends the material's "_IsPaused" from 0 to 1 over `transitionTime` seconds of real
// time (it plays at time scale 0); hiding blends it back to 0, deactivates the object, then
// calls back. On its first frame the renderer gets its own copy of the material, so one mesh's
// paused look leaves the shared material alone. How "_IsPaused" turns the picture into the
// paused look is the shader's business (an art asset).
#include <functional>
#include <memory>

#include "Codes/Modules/IGamePauseMesh.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::GamePause {

class GamePauseMesh : public engine::Component, public ::Codes::Modules::IGamePauseMesh {
public:
    ENGINE_TYPE_NAME(GamePauseMesh)

    static constexpr const char* kIsPausedProperty = "_IsPaused";

    engine::Ref<engine::MeshRenderer> meshRenderer;
    float transitionTime = 0.5f;
    const int renderTexId = engine::Shader::PropertyToID("_RenderTex");

    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) override;
    void ShowPauseEffect(std::function<void()> onComplete = nullptr) override;
    void HidePauseEffect(std::function<void()> onComplete = nullptr) override;

    void Start() override;

    // The current value of the shader's "_IsPaused".
    float isPausedValue() const { return isPaused_; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_; }

private:
    void SetIsPaused(float value);
    void Blend(float from, float to, bool hideAtEnd, std::function<void()> onComplete);

    float isPaused_ = 0.0f;
    std::shared_ptr<engine::RenderTexture> renderTexture_;
    engine::Tween blend_;
};

}  // namespace Codes::Levels::Common::GamePause
