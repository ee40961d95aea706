#pragma once
// GamePauseManager: stops and restarts the game for the pause menu. Pausing freezes game time
// (time scale 0, the scale in force is kept), tells every game input that the game is paused,
// briefly holds the UI inputs (released 0.5 s of real time later), and shows the pause look: the
// camera "PauseCamera" placed on "Level Main Camera" and the level's pause meshes fading in.
// Resuming restores the kept scale (1 when it was 0) and undoes the rest.
//
// The inputs and pause meshes are collected at registration and again whenever the pause camera
// is gone, also when there is no level camera or the pause effect is hidden; resuming always
// turns the pause camera and effect off, with or without pause meshes.
//
// The pencil-drawing effect is the renderer feature kPauseEffectFeatureName of the pause camera's
// renderer (engine/render/RenderPipeline.h). The pause camera draws with a renderer of its own
// that carries it; the feature is told the screen size and holds an output render texture of
// that size, which the pause meshes show. Its pass copies the pause camera's picture into the
// output; the pencil-drawing look itself is not built yet (said once, at Warning level).
#include <functional>
#include <memory>
#include <vector>

#include "Codes/Modules/IGamePauseMesh.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"

namespace Codes::Modules {

namespace InputSystem {
class GameInput;
}

class GamePauseManager : public MorvLib::Core::Singleton::Singleton<GamePauseManager>,
                         public MorvLib::Core::Singleton::Interface::ISingletonAwake,
                         public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(GamePauseManager)

    void Awake() override;
    void Update() override;

    void PauseGame();
    void ResumeGame();
    void CollectPauseTargets();

    // Runs the action after that many seconds of real time.
    static void DelayUnscaled(float seconds, std::function<void()> action);

    static constexpr const char* kPauseEffectFeatureName = "PencilDrawingFeature";

    bool isPaused = false;
    float savedTimeScale = 0.0f;
    // The pause camera renderer's pencil-drawing feature, or null (no pause camera, or the build
    // hides the pause effect).
    std::shared_ptr<engine::RendererFeature> pauseEffectFeature;
    // The feature is switched on (from a pause to the end of the resume's hide effect).
    bool pauseEffectOn = false;
    std::vector<engine::Ref<InputSystem::GameInput>> gameInputs;
    std::vector<engine::Ref<InputSystem::GameInput>> uiInputs;
    std::vector<engine::Ref<IGamePauseMesh>> pauseMeshes;
    engine::Ref<engine::Camera> pauseCamera;
    engine::Ref<engine::Camera> levelCamera;
    int screenWidth = 0;
    int screenHeight = 0;

private:
    void HoldUIInputsBriefly();
    // Tells the feature the screen size and gives it an output texture of that size.
    void SizePauseEffect();
    // In the next frame: each mesh gets the effect's output texture and, with `show`, fades in.
    void DelayUnscaledFrame(std::vector<engine::Ref<IGamePauseMesh>> meshes, bool show);
};

}  // namespace Codes::Modules
