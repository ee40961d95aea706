#include "Codes/Modules/GamePauseManager.h"

#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/GamePauseMesh.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/app/Screen.h"
#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Modules {

namespace {
bool HidesPauseEffect() {
    auto* build = BuildVersion::BuildVersionManager::InstanceOrNull();
    return build && build->HideGamePauseEffect();
}

engine::Task<> RunAfterUnscaled(int milliseconds, std::function<void()> action) {
    co_await engine::DelayUnscaled(milliseconds);
    action();
}
}  // namespace

void GamePauseManager::Awake() {
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    CollectPauseTargets();
}

void GamePauseManager::CollectPauseTargets() {
    gameInputs.clear();
    uiInputs.clear();
    levelCamera = engine::Camera::FindEnabled("Level Main Camera");
    pauseCamera = nullptr;
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
        if (camera->gameObject().name() == "PauseCamera") {
            pauseCamera = camera;
            break;
        }
    }
    pauseEffectFeature = false;
    if (pauseCamera) {
        if (levelCamera)
            pauseCamera->transform().SetPositionAndRotation(levelCamera->transform().position(),
                                                           levelCamera->transform().rotation());
        pauseCamera->gameObject().SetActive(false);
        // This renderer has no pencil-drawing feature to switch; with the effect shown the
        // pause meshes still fade in and out.
        pauseEffectFeature = !HidesPauseEffect();
    }
    pauseMeshes.clear();
    for (GamePauseMesh* mesh : engine::FindObjectsOfType<GamePauseMesh>()) {
        pauseMeshes.emplace_back(mesh);
        mesh->gameObject().SetActive(false);
    }
    for (InputSystem::GameInput* input : engine::FindObjectsOfType<InputSystem::GameInput>()) {
        const bool isUi = dynamic_cast<InputSystem::UIInput*>(input) && !dynamic_cast<InputSystem::DebugInput*>(input);
        (isUi ? uiInputs : gameInputs).emplace_back(input);
    }
}

void GamePauseManager::HoldUIInputsBriefly() {
    for (auto& input : uiInputs)
        if (input) input->OnGamePauseValueChange(true);
    auto held = uiInputs;
    DelayUnscaled(0.5f, [held] {
        for (auto& input : held)
            if (input) input->OnGamePauseValueChange(false);
    });
}

void GamePauseManager::PauseGame() {
    if (isPaused) return;
    isPaused = true;
    if (!pauseCamera) CollectPauseTargets();
    HoldUIInputsBriefly();
    if (pauseEffectFeature) {
        pauseEffectOn = true;
        auto meshes = pauseMeshes;
        DelayUnscaledFrame(meshes);
    }
    if (engine::Time::timeScale() != 0.0f) savedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    for (auto& input : gameInputs)
        if (input) input->OnGamePauseValueChange(true);
    if (!HidesPauseEffect() && pauseCamera) pauseCamera->gameObject().SetActive(true);
}

void GamePauseManager::ResumeGame() {
    if (!isPaused) return;
    if (!pauseCamera) CollectPauseTargets();
    isPaused = false;
    HoldUIInputsBriefly();
    engine::Time::SetTimeScale(savedTimeScale == 0.0f ? 1.0f : savedTimeScale);
    engine::Ref<engine::Camera> camera = pauseCamera;
    auto switchOff = [this, camera] {
        if (isPaused) return;  // paused again meanwhile
        if (camera) camera->gameObject().SetActive(false);
        pauseEffectOn = false;
    };
    bool anyMesh = false;
    for (auto& mesh : pauseMeshes) {
        if (!mesh) continue;
        anyMesh = true;
        mesh->HidePauseEffect(switchOff);
    }
    if (!anyMesh) switchOff();
    for (auto& input : gameInputs)
        if (input) input->OnGamePauseValueChange(false);
}

void GamePauseManager::Update() {
    if (!pauseCamera) return;
    if (engine::Screen::width() == screenWidth && engine::Screen::height() == screenHeight) return;
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
}

void GamePauseManager::DelayUnscaled(float seconds, std::function<void()> action) {
    RunAfterUnscaled(static_cast<int>(seconds * 1000.0f + 0.5f), std::move(action)).Forget();
}

void GamePauseManager::DelayUnscaledFrame(std::vector<engine::Ref<GamePauseMesh>> meshes) {
    // In the next frame the meshes get the effect's picture and fade in.
    [](std::vector<engine::Ref<GamePauseMesh>> list) -> engine::Task<> {
        co_await engine::Yield();
        for (auto& mesh : list)
            if (mesh) mesh->ShowPauseEffect();
    }(std::move(meshes)).Forget();
}

}  // namespace Codes::Modules
