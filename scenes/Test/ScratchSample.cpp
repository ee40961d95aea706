// "ScratchSample": the scratch-off module on its own. A silver scratch card (a mesh quad whose
// surface is hidden where its mask is scratched) over a prize ticket; hold Space (Interact) to
// scratch at the mouse pointer, A (PressLeft) restores, D (PressRight) erases again, and the
// progress is written to the log. A scene to try by hand (`moments --scene ScratchSample`) and
// the fixture of the module's scene tests.
#include <cmath>
#include <memory>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/Sample/ScratchSample.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Modules::ScratchPaint;

constexpr int kCardWidth = 240, kCardHeight = 160;  // pixels of the card's pictures
constexpr float kCardUnits = 6.0f;                  // the card is 6 x 4 units

constexpr auto Picture = &Scenes::Templates::PaintedPicture;

// Brushed silver with a diagonal sheen and a darker rim.
engine::Color Silver(int x, int y, int w, int h) {
    const float sheen = 0.08f * std::sin((x + y) * 0.15f) + 0.04f * std::sin(x * 0.9f);
    const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    const float v = (rim ? 0.55f : 0.74f) + sheen;
    return {v, v, v + 0.03f, 1};
}

// A prize ticket: a warm ground, a band across the middle and a big star-like spot.
engine::Color Prize(int x, int y, int w, int h) {
    const float dx = (x - w * 0.5f) / (h * 0.3f), dy = (y - h * 0.5f) / (h * 0.3f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const float star = 0.75f + 0.25f * std::cos(5 * angle);
    if (r < star) return {0.98f, 0.82f, 0.15f, 1};
    if (std::abs(y - h * 0.5f) < h * 0.12f) return {0.85f, 0.2f, 0.25f, 1};
    return {0.99f, 0.95f, 0.86f, 1};
}

// A soft round brush: alpha 1 in the middle fading to 0 at the edge.
engine::Color Brush(int x, int y, int w, int h) {
    const float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f), dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = r >= 1 ? 0.0f : (r < 0.6f ? 1.0f : (1 - r) / 0.4f);
    return {1, 1, 1, a};
}

}  // namespace

ENGINE_SCENE("ScratchSample") {
    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.transform().SetPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color(0.2f, 0.24f, 0.3f, 1));

    const float ppu = kCardWidth / kCardUnits;
    auto prizeTex = Picture("PrizeTicket", kCardWidth, kCardHeight, Prize);
    auto& prize = engine::GameObject::Create("Prize");
    auto& prizeRenderer = prize.AddComponent<engine::SpriteRenderer>();
    prizeRenderer.SetSprite(engine::Sprite::Create(prizeTex, {0, 0, kCardWidth, kCardHeight}, {0.5f, 0.5f}, ppu));
    prizeRenderer.SetSortingOrder(-1);

    auto silver = engine::Sprite::Create(Picture("SilverFoil", kCardWidth, kCardHeight, Silver),
                                         {0, 0, kCardWidth, kCardHeight}, {0.5f, 0.5f}, ppu);

    // The three prepared surfaces; the manager shows the mesh one.
    auto& meshCard = engine::GameObject::Create("ScratchCardMesh");
    meshCard.AddComponent<engine::MeshFilter>().SetSharedMesh(MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad(
        {kCardUnits, kCardUnits * kCardHeight / kCardWidth, 0}, {kCardUnits / 2, kCardUnits * kCardHeight / kCardWidth / 2, 0}));
    meshCard.AddComponent<engine::MeshRenderer>();
    auto& spriteCard = engine::GameObject::Create("ScratchCardSprite");
    spriteCard.AddComponent<engine::SpriteRenderer>();

    auto& input = engine::GameObject::Create("GameInput").AddComponent<Codes::Modules::InputSystem::GameInput>();
    // No level flow here: the state switch is on from the start, as the flow would set it.
    input.SetInputInternalState(true);

    auto& module = engine::GameObject::Create("ScratchModule");
    auto& canvas = module.AddComponent<ScratchCanvas>();
    canvas.renderTextureQuality = Core::ScratchQuality::Medium;
    auto& progress = module.AddComponent<ScratchEraseProgress>();
    progress.canvas = &canvas;
    auto& manager = module.AddComponent<ScratchManager>();
    manager.canvas = &canvas;
    manager.progress = &progress;
    manager.mainCamera = &camera;
    manager.meshCanvas = &meshCard;
    manager.spriteCanvas = &spriteCard;
    manager.scratchSurfaceSprite = silver;
    manager.eraseTexture = Picture("SoftBrush", 24, 24, Brush);
    manager.maskShader = Core::ScratchShaders::Mask();
    manager.brushShader = Core::ScratchShaders::Brush();
    manager.maskProgressShader = Core::ScratchShaders::MaskProgress();
    manager.maskProgressCutOffShader = Core::ScratchShaders::MaskProgressCutOff();

    engine::GameObject::Create("ScratchSample").AddComponent<Sample::ScratchSample>();
}
