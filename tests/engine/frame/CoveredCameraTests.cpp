// A camera that draws over every pixel of its whole target (Camera::SetCoversView) hides what the
// cameras before it drew there: the frame leaves those out, and shows the same pixels as with
// them drawn. Only a cover of the whole target, after them, of the same target, hides them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/CountedSprite.h"

using namespace engine;

namespace covered_camera {

constexpr int kW = 64, kH = 36;
// Layers are bit positions: AddCamera turns them into culling masks, 1 << 1 = 2 for the level and
// 1 << 2 = 4 for the cover, so neither camera sees the other's sprite.
constexpr int kLevelLayer = 1, kCoverLayer = 2;

using testing_support::CountedSprite;
constexpr auto OneColour = testing_support::OneColourSprite;

// A level camera (depth 0) seeing a counted sprite, and a cover camera (depth 10) seeing an opaque
// picture larger than its view: it writes every pixel of its view whatever it says of itself.
struct Covered {
    // Declared first, so the engine exists before the constructor body creates objects in it and
    // is destroyed after the other members.
    HeadlessEngine e;
    Camera* level = nullptr;
    Camera* cover = nullptr;
    CountedSprite* sprite = nullptr;

    Covered() {
        Screen::SetResolution(kW, kH, false);
        level = &AddCamera("Level", 0.0f, kLevelLayer, Color::blue());
        cover = &AddCamera("Cover", 10.0f, kCoverLayer, Color::black());
        cover->SetCoversView(true);
        auto& spriteGo = GameObject::Create("Counted");
        spriteGo.SetLayer(kLevelLayer);
        sprite = &spriteGo.AddComponent<CountedSprite>();
        sprite->SetSprite(OneColour({200, 40, 40, 255}, 8, 10.0f));
        auto& coverGo = GameObject::Create("Picture");
        coverGo.SetLayer(kCoverLayer);
        coverGo.AddComponent<SpriteRenderer>().SetSprite(OneColour({30, 150, 90, 255}, 16, 2.0f));
        e.step(1);
    }

    // Also used by the cases below to put a third camera into the scene. The depth decides its
    // place in the drawing order, between the level's 0 and the cover's 10 when it is 5.
    Camera& AddCamera(const char* name, float depth, int layer, const Color& background) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition({0, 0, -10});
        auto& camera = go.AddComponent<Camera>();
        camera.SetOrthographicSize(1.8f);
        camera.SetDepth(depth);
        camera.SetCullingMask(1 << layer);
        camera.SetBackgroundColor(background);
        return camera;
    }

    // Renders one frame and copies the screen row by row, so pixel (x, y) is at y * kW + x in the
    // result.
    std::vector<Color32> Frame() {
        FrameRender::Render();
        std::vector<Color32> pixels;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) pixels.push_back(Color32(Graphics::ScreenBuffer()->DevicePixel(x, y)));
        return pixels;
    }
};

}  // namespace covered_camera

using covered_camera::Covered;
using covered_camera::kH;
using covered_camera::kW;

TEST(CoveredCamera, ACameraUnderOneCoveringTheWholeScreenIsNotDrawnAndTheFrameIsTheSame) {
    Covered scene;
    // The reference frame: without the flag the level is drawn and then painted over by the
    // cover's picture, so leaving the level out must not change a pixel.
    scene.cover->SetCoversView(false);
    const std::vector<Color32> drawn = scene.Frame();
    // Shows that the counter does move when the level is drawn. Without this, the zero expected
    // below would prove nothing.
    ASSERT_GT(scene.sprite->draws, 0);
    scene.cover->SetCoversView(true);
    scene.sprite->draws = 0;
    const std::vector<Color32> covered = scene.Frame();
    EXPECT_EQ(scene.sprite->draws, 0);
    EXPECT_EQ(covered, drawn);
    // Entry 18 * 64 + 32 = 1184 is the middle of the screen. Its colour shows that the two equal
    // frames hold the cover's picture and are not both blank.
    EXPECT_EQ(covered[static_cast<size_t>(kH / 2 * kW + kW / 2)], Color32(30, 150, 90, 255));
}

TEST(CoveredCamera, OnlyALaterCoverOfTheWholeSameTargetHidesACamera) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and must reach
        // everything through the scene they are given.
        void (*set)(Covered&);
        bool hidden;
    };
    // Each entry changes the basic scene, in which the cover does hide the level, and says whether
    // the level is still hidden afterwards.
    const Case cases[] = {
        {"both into one texture", [](Covered& s) {
             auto page = std::make_shared<RenderTexture>(kW, kH);
             s.level->SetTargetTexture(page);
             s.cover->SetTargetTexture(page);
         }, true},
        {"the cover before it", [](Covered& s) { s.cover->SetDepth(-10.0f); }, false},
        {"the cover over half the screen", [](Covered& s) { s.cover->SetRect(Rect(0, 0, 0.5f, 1)); }, false},
        {"the cover into a texture", [](Covered& s) { s.cover->SetTargetTexture(std::make_shared<RenderTexture>(kW, kH)); }, false},
        {"the level into a texture", [](Covered& s) { s.level->SetTargetTexture(std::make_shared<RenderTexture>(kW, kH)); }, false},
        {"a part of their texture set apart", [](Covered& s) {
             auto page = std::make_shared<RenderTexture>(kW, kH);
             // The used area is 32 of the texture's 64 columns, so this differs from the first
             // case only in that setting, and it is enough to keep the level drawn.
             const Rect part(0, 0, kW / 2, kH);
             page->SetUsedArea(&part);
             s.level->SetTargetTexture(page);
             s.cover->SetTargetTexture(page);
         }, false},
        {"another screen camera between them", [](Covered& s) { s.AddCamera("Between", 5.0f, 3, Color::white()); }, true},
        {"a camera of another texture between them", [](Covered& s) {
             auto page = std::make_shared<RenderTexture>(kW, kH);
             s.level->SetTargetTexture(page);
             s.cover->SetTargetTexture(page);
             // Depth 5 puts this camera between the two that share a texture, and its different
             // target is what keeps the level drawn. In the case before, the camera between has
             // the same target as both, and the level stays hidden. Layer 3 holds no object of
             // this scene.
             s.AddCamera("Other", 5.0f, 3, Color::white()).SetTargetTexture(std::make_shared<RenderTexture>(kW, kH));
         }, false},
        {"the cover switched off", [](Covered& s) { s.cover->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, since targets, depths and added cameras would otherwise carry
        // over into the next.
        Covered scene;
        c.set(scene);
        // Cleared after the constructor's step and the case's change, so that only the frame
        // rendered next is counted.
        scene.sprite->draws = 0;
        scene.Frame();
        // Compares in both directions: a level drawn though it should be hidden fails, and so does
        // one left out though it should show.
        EXPECT_EQ(scene.sprite->draws == 0, c.hidden);
    }
}
