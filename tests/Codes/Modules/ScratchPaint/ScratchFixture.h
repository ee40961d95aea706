/*
 * Builds the scene that the canvas, progress and manager tests share, plus helpers that turn
 * surface points into screen points and read the mask back. Build wires the parts together while
 * their game object is inactive, lets the caller adjust them, then activates it. The manager's
 * materials exist once Build returns, but the tests step the engine once before they read the
 * mask. An engine::HeadlessEngine has to be alive before Build is called.
 */
#pragma once
// A scratch card for tests: an orthographic camera (640 x 360 pixels, 36 pixels a unit, the
// origin at (320, 180)), a 2 x 2 unit mesh surface at the origin whose image is 20 x 20 pixels
// (so 1 unit = 10 image pixels = 36 screen pixels), the canvas, its progress and the manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace scratch_test {

using namespace Codes::Modules::ScratchPaint;

// A texture of one colour, given as bytes.
inline std::shared_ptr<engine::Texture2D> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    tex->filterMode = engine::FilterMode::Point;
    std::vector<engine::Color32> px(static_cast<size_t>(w * h), engine::Color32(r, g, b, a));
    tex->SetPixels32(px);
    tex->Apply(false);
    return tex;
}

// Pixels per unit is half the texture's width, so the sprite is 2 units wide at any resolution: 20
// pixels give 10 a unit, 8 give 4.
inline std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture2D>& tex) {
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                                  {0.5f, 0.5f}, static_cast<float>(tex->width()) / 2.0f);
}

// The pointers are borrowed from objects created in the engine and stay null until Build runs;
// Card frees nothing.
struct Card {
    engine::Camera* camera = nullptr;
    engine::GameObject* meshSurface = nullptr;
    engine::GameObject* spriteSurface = nullptr;
    ScratchCanvas* canvas = nullptr;
    ScratchEraseProgress* progress = nullptr;
    ScratchManager* manager = nullptr;

    // Builds the card inactive; `dress` may change the manager's fields before it wakes.
    template <class Dress>
    void Build(int imagePixels, const std::shared_ptr<engine::Texture2D>& brush, Dress dress) {
        engine::Screen::SetResolution(640, 360, false);
        auto& cameraGo = engine::GameObject::Create("Main Camera");
        // When a test sets the manager's mainCamera to null, the canvas still gets this camera as
        // the engine's main one.
        cameraGo.SetTag("MainCamera");
        cameraGo.transform().SetPosition({0, 0, -10});
        camera = &cameraGo.AddComponent<engine::Camera>();
        // Half the view height in units: 360 / (2 * 5) = 36 pixels a unit, the factor written into
        // Screen().
        camera->SetOrthographicSize(5);

        meshSurface = &engine::GameObject::Create("CardMesh");
        meshSurface->AddComponent<engine::MeshFilter>().SetSharedMesh(
            MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({2, 2, 0}, {1, 1, 0}));
        meshSurface->AddComponent<engine::MeshRenderer>();
        // Both surfaces exist so that a test can switch renderType; set-up deactivates the one not
        // in use.
        spriteSurface = &engine::GameObject::Create("CardSprite");
        spriteSurface->AddComponent<engine::SpriteRenderer>();

        auto& module = engine::GameObject::Create("Scratch");
        // Keeps the manager from setting up before its fields are filled in.
        module.SetActive(false);
        canvas = &module.AddComponent<ScratchCanvas>();
        progress = &module.AddComponent<ScratchEraseProgress>();
        progress->canvas = canvas;
        manager = &module.AddComponent<ScratchManager>();
        manager->canvas = canvas;
        manager->progress = progress;
        manager->mainCamera = camera;
        manager->meshCanvas = meshSurface;
        manager->spriteCanvas = spriteSurface;
        manager->scratchSurfaceSprite = SpriteOf(Solid(imagePixels, imagePixels, 200, 200, 210, 255));
        manager->eraseTexture = brush;
        manager->maskShader = Core::ScratchShaders::Mask();
        manager->brushShader = Core::ScratchShaders::Brush();
        manager->maskProgressShader = Core::ScratchShaders::MaskProgress();
        manager->maskProgressCutOffShader = Core::ScratchShaders::MaskProgressCutOff();
        // Runs after the defaults, so whatever it sets wins, and before activation, so set-up sees
        // it.
        dress(*this);
        module.SetActive(true);
    }
    void Build(int imagePixels, const std::shared_ptr<engine::Texture2D>& brush) {
        Build(imagePixels, brush, [](Card&) {});
    }

    // The screen point over a surface-local point (units).
    engine::Vector2 Screen(float x, float y) const { return {320 + x * 36, 180 + y * 36}; }
    // Takes mask pixels, which match image pixels only at full quality; renderTexture must already
    // exist.
    uint8_t MaskRed(int x, int y) const { return engine::Color32(canvas->renderTexture->DevicePixel(x, y)).r; }
};

}  // namespace scratch_test
