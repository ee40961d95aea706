/*
 * Runs pausing as a switch between two states, guarded by isPaused so that a repeated pause or
 * resume does nothing. CollectPauseTargets fills the shared references that both directions use. A
 * pause freezes time and starts the fade one frame later. A resume gives time and input back at
 * once but leaves the pause camera drawing until a mesh reports that its hide effect is over. The
 * waits run as detached tasks on unscaled time, because game time stands still during a pause.
 */
#include "Codes/Modules/GamePauseManager.h"

#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Modules {

namespace {
// Without a build manager the effect counts as shown.
bool HidesPauseEffect() {
    auto* build = BuildVersion::BuildVersionManager::InstanceOrNull();
    return build && build->HideGamePauseEffect();
}

// The action is taken by value, so the waiting coroutine owns it after the caller has returned.
engine::Task<> RunAfterUnscaled(int milliseconds, std::function<void()> action) {
    co_await engine::DelayUnscaled(milliseconds);
    action();
}

// The feature's pass: the pause camera's picture goes into the output texture as it is.
void CopyIntoOutput(engine::RendererFeature& feature, const engine::Camera&, engine::RenderTexture& target) {
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning(std::string(GamePauseManager::kPauseEffectFeatureName) +
                             ": the pencil-drawing look is not built yet; the pause picture is the plain camera picture");
    }
    if (const auto& output = feature.outputTexture()) engine::Graphics::Blit(target, *output);
}

// The pencil-drawing feature of the pause camera's renderer. The pause camera draws with a
// renderer of its own that carries it.
std::shared_ptr<engine::RendererFeature> PauseEffectFeatureOf(engine::Camera& pauseCamera) {
    std::shared_ptr<engine::ScriptableRenderer> renderer = pauseCamera.renderer();
    // A camera without a renderer, or on the default one, gets its own. Adding the feature to the
    // default renderer would attach it to a renderer that is not the pause camera's alone.
    if (!renderer || renderer == engine::RenderPipeline::defaultRenderer()) {
        renderer = std::make_shared<engine::ScriptableRenderer>();
        pauseCamera.SetRenderer(renderer);
    }
    // Collecting can happen repeatedly, so an existing feature is reused instead of adding a
    // second one with the same name.
    for (const auto& feature : renderer->rendererFeatures())
        if (feature->name() == GamePauseManager::kPauseEffectFeatureName) return feature;
    auto feature = renderer->AddFeature(GamePauseManager::kPauseEffectFeatureName);
    feature->SetPass(&CopyIntoOutput);
    return feature;
}
}  // namespace

void GamePauseManager::Awake() {
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    CollectPauseTargets();
}

// Rebuilds the lists from the scene. It leaves the pause camera and the meshes inactive, so it has
// to run before PauseGame activates them.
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
    pauseEffectFeature = nullptr;
    if (pauseCamera) {
        // The pose is copied once, here. The pause camera does not follow later movement of the
        // level camera.
        if (levelCamera)
            pauseCamera->transform().SetPositionAndRotation(levelCamera->transform().position(),
                                                           levelCamera->transform().rotation());
        pauseCamera->gameObject().SetActive(false);
        if (!HidesPauseEffect()) {
            pauseEffectFeature = PauseEffectFeatureOf(*pauseCamera);
            SizePauseEffect();
        }
    }
    pauseMeshes.clear();
    for (IGamePauseMesh* mesh : engine::FindObjectsOfType<IGamePauseMesh>()) {
        pauseMeshes.emplace_back(mesh);
        // The interface is not itself a component, so a cross-cast is needed to reach the game
        // object.
        if (auto* component = dynamic_cast<engine::Component*>(mesh)) component->gameObject().SetActive(false);
    }
    for (InputSystem::GameInput* input : engine::FindObjectsOfType<InputSystem::GameInput>()) {
        // The debugger's own input is left out of the pause: its opening sequence holds the menu
        // key, which pauses the game, so a paused debug input could never open the bar in a level.
        if (dynamic_cast<InputSystem::DebugInput*>(input)) continue;
        // A UI input is also a GameInput, so the derived type decides the list: UI inputs are held
        // only briefly, the others for the whole pause.
        const bool isUi = dynamic_cast<InputSystem::UIInput*>(input) != nullptr;
        (isUi ? uiInputs : gameInputs).emplace_back(input);
    }
}

void GamePauseManager::SizePauseEffect() {
    if (!pauseEffectFeature) return;
    pauseEffectFeature->SetScreenSize(screenWidth, screenHeight);
    // The feature is still told an empty size, but no texture is made for it and the previous one
    // stays.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const auto& output = pauseEffectFeature->outputTexture();
    // At an unchanged size the texture is kept, so meshes that already show it need no new one.
    if (output && output->width() == screenWidth && output->height() == screenHeight) return;
    pauseEffectFeature->SetOutputTexture(std::make_shared<engine::RenderTexture>(screenWidth, screenHeight));
}

void GamePauseManager::HoldUIInputsBriefly() {
    for (auto& input : uiInputs)
        if (input) input->OnGamePauseValueChange(true);
    // The timer works on its own copy of the list, since CollectPauseTargets may clear uiInputs
    // within the half second.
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
        pauseEffectFeature->SetActive(true);
        pauseEffectOn = true;
        DelayUnscaledFrame(pauseMeshes, true);
    }
    // A scale that is already 0 is not saved, as it would overwrite the last running speed. At a
    // scale of 0.5 the pause saves 0.5 and resuming returns to it.
    if (engine::Time::timeScale() != 0.0f) savedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    for (auto& input : gameInputs)
        if (input) input->OnGamePauseValueChange(true);
    if (!HidesPauseEffect() && pauseCamera) pauseCamera->gameObject().SetActive(true);
}

void GamePauseManager::ResumeGame() {
    if (!isPaused) return;
    if (!pauseCamera) CollectPauseTargets();
    // Must be cleared before switchOff can run: with no mesh it runs within this call, and it
    // gives up while isPaused is true.
    isPaused = false;
    HoldUIInputsBriefly();
    engine::Time::SetTimeScale(savedTimeScale == 0.0f ? 1.0f : savedTimeScale);
    engine::Ref<engine::Camera> camera = pauseCamera;
    std::shared_ptr<engine::RendererFeature> feature = pauseEffectFeature;
    // The camera and feature are captured by value, so the ones belonging to this resume are
    // turned off even if a new collection replaces the members. Each live mesh gets this callback,
    // so it may run several times and repeats harmlessly.
    auto switchOff = [this, camera, feature] {
        if (isPaused) return;  // paused again meanwhile
        if (camera) camera->gameObject().SetActive(false);
        if (feature) feature->SetActive(false);
        pauseEffectOn = false;
    };
    bool anyMesh = false;
    for (auto& mesh : pauseMeshes) {
        if (!mesh) continue;
        anyMesh = true;
        mesh->HidePauseEffect(switchOff);
    }
    // With no live mesh nothing would call back, so the effect is turned off at once.
    if (!anyMesh) switchOff();
    for (auto& input : gameInputs)
        if (input) input->OnGamePauseValueChange(false);
}

void GamePauseManager::Update() {
    // Without a pause camera the stored size stays old; the first Update after one is found
    // catches up.
    if (!pauseCamera) return;
    if (engine::Screen::width() == screenWidth && engine::Screen::height() == screenHeight) return;
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    SizePauseEffect();
    // The meshes show the new picture from the next frame on.
    if (isPaused && pauseEffectFeature) DelayUnscaledFrame(pauseMeshes, false);
}

void GamePauseManager::DelayUnscaled(float seconds, std::function<void()> action) {
    // Adding 0.5 rounds to the nearest millisecond instead of cutting off: 0.5 s gives 500.5 and
    // so 500, 0.0296 s gives 30.1 and so 30.
    RunAfterUnscaled(static_cast<int>(seconds * 1000.0f + 0.5f), std::move(action)).Forget();
}

void GamePauseManager::DelayUnscaledFrame(std::vector<engine::Ref<IGamePauseMesh>> meshes, bool show) {
    // In the next frame the meshes get the effect's picture (and fade in).
    [](std::vector<engine::Ref<IGamePauseMesh>> list, std::shared_ptr<engine::RendererFeature> feature,
       bool fadeIn) -> engine::Task<> {
        // The list and feature are coroutine parameters, not captures, because the lambda object
        // is gone by the time this resumes. The texture is read after the wait, so a resize in
        // between is picked up.
        co_await engine::Yield();
        for (auto& mesh : list) {
            if (!mesh) continue;
            if (feature) mesh->SetRenderTexture(feature->outputTexture());
            if (fadeIn) mesh->ShowPauseEffect();
        }
    }(std::move(meshes), pauseEffectFeature, show).Forget();
}

}  // namespace Codes::Modules
