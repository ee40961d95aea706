// What a camera's screen canvas paints over with one opaque picture (the pause menu's notebook
// over the level) is left out of the level's drawing: the frame shows the same pixels as with
// all of it drawn, upright or turned, and only an image surely painted opaque counts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/frame/FrameRender.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRender.h"
#include "engine/ui/Graphic.h"
#include "support/CountedSprite.h"

using namespace engine;

namespace {

using testing_support::CountedSprite;
constexpr auto OneColour = testing_support::OneColourSprite;

// A 640 x 360 screen, 100 pixels a unit: a large one-colour ground over the whole view, a
// half-transparent band across it (both reaching past the page's edges), stand-ins and a
// counted sprite wholly under the page, a masked window across its top edge, and a counted
// sprite reaching past its left edge; over
// them a camera canvas with the page, a stand-in of 560 x 300 pixels in the middle.
struct PageOverLevel {
    HeadlessEngine e;
    Camera* camera = nullptr;
    Image* page = nullptr;
    CountedSprite* under = nullptr;
    CountedSprite* across = nullptr;

    PageOverLevel() {
        Screen::SetResolution(640, 360, false);
        auto& camGo = GameObject::Create("Main Camera");
        camGo.transform().SetPosition({0, 0, -10});
        camera = &camGo.AddComponent<Camera>();
        camera->SetOrthographicSize(1.8f);
        camera->SetBackgroundColor(Color::blue());
        Add("Ground", OneColour({40, 160, 60, 255}, 16, 2.0f), {0, 0, 0}, 0);
        Add("Band", OneColour({250, 220, 30, 128}, 8, 2.0f), {0.5f, -0.3f, 0}, 1).transform().SetLocalScale({1.6f, 0.3f, 1});
        Add("Cloud", Sprite::CreatePlaceholder("Cloud", {300, 120}), {-0.8f, 0.4f, 0}, 2);
        Add("Hill", Sprite::CreatePlaceholder("Hill", {120, 60}), {1.2f, -0.6f, 0}, 3);
        // A window: a mask across the page's top edge, the glass seen through it reaching past
        // the edge and a pane wholly under the page, in one masked run.
        auto& maskGo = GameObject::Create("WindowMask");
        maskGo.transform().SetPosition({-1.0f, 1.4f, 0});
        maskGo.AddComponent<SpriteMask>().SetSprite(OneColour({255, 255, 255, 255}, 8, 4.0f));
        Add("Glass", OneColour({120, 110, 150, 140}, 16, 8.0f), {-1.0f, 1.2f, 0}, 6)
            .SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        Add("Pane", OneColour({90, 90, 200, 200}, 4, 10.0f), {-1.0f, 0.9f, 0}, 7)
            .SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        under = &AddCounted("Under", {-0.5f, -0.5f, 0}, 4);
        across = &AddCounted("Across", {-2.9f, 0, 0}, 5);
        auto& canvasGo = GameObject::CreateWith<RectTransform>("UICanvas");
        auto& canvas = canvasGo.AddComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera);
        canvas.SetPlaneDistance(5);
        canvas.SetSortingOrder(100);
        auto& pageGo = GameObject::CreateWith<RectTransform>("Page", &canvasGo.transform());
        static_cast<RectTransform&>(pageGo.transform()).SetSizeDelta({560, 300});
        page = &pageGo.AddComponent<Image>();
        page->SetSprite(Sprite::CreatePlaceholder("Pages", {560, 300}));
        page->SetRaycastTarget(false);
        e.step(1);
    }

    SpriteRenderer& Add(const char* name, std::shared_ptr<Sprite> sprite, const Vector3& at, int order) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        r.SetSortingOrder(order);
        return r;
    }
    CountedSprite& AddCounted(const char* name, const Vector3& at, int order) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<CountedSprite>();
        r.SetSprite(OneColour({200, 40, 40, 255}, 4, 10.0f));
        r.SetSortingOrder(order);
        return r;
    }

    std::vector<Color32> Frame() {
        FrameRender::Render();
        std::vector<Color32> pixels;
        pixels.reserve(640 * 360);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(Color32(Graphics::ScreenBuffer()->DevicePixel(x, y)));
        return pixels;
    }
};

}  // namespace

TEST(HiddenUnderCanvas, TheFrameIsTheSameAsWithEverythingDrawnUprightOrTurned) {
    PageOverLevel scene;
    // An empty material draws the stand-in alike but keeps the page from counting as opaque:
    // the level is then drawn whole beneath it.
    const auto drawnWhole = std::make_shared<Material>();
    for (const float degrees : {0.0f, 2.0f, 8.0f, 35.0f}) {
        SCOPED_TRACE(degrees);
        scene.page->transform().SetLocalRotation(Quaternion::Euler(0, 0, degrees));
        scene.page->SetMaterial(drawnWhole);
        const std::vector<Color32> whole = scene.Frame();
        scene.page->SetMaterial(nullptr);
        const std::vector<Color32> hidden = scene.Frame();
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != hidden[i];
        EXPECT_EQ(differing, 0);
    }
    // What moves beside the page while it is open shows where it moved.
    scene.page->transform().SetLocalRotation(Quaternion::identity());
    scene.Frame();
    scene.under->transform().SetPosition({3.0f, 0, 0});
    const std::vector<Color32> moved = scene.Frame();
    EXPECT_EQ(moved[static_cast<size_t>(180 * 640 + 620)], Color32(200, 40, 40, 255)) << "at its new place right of the page";
}

TEST(HiddenUnderCanvas, OnlyAnImageSurelyPaintedOpaqueHidesTheView) {
    struct Case {
        const char* what;
        void (*set)(Image&);
        bool hides;
    };
    const Case cases[] = {
        {"a plain stand-in", [](Image&) {}, true},
        {"no picture, one colour", [](Image& page) { page.SetSprite(nullptr); }, true},
        {"half transparent", [](Image& page) { page.SetColor(Color(1, 1, 1, 0.5f)); }, false},
        {"with a material", [](Image& page) { page.SetMaterial(std::make_shared<Material>()); }, false},
        {"showing a picture", [](Image& page) { page.SetSprite(OneColour({255, 255, 255, 255}, 8, 1.0f)); }, false},
        {"disabled", [](Image& page) { page.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageOverLevel scene;
        c.set(*scene.page);
        const Canvas& canvas = *scene.page->gameObject().GetComponentInParent<Canvas>();
        DrawContext context(nullptr, scene.camera->viewProjectionMatrix(), scene.camera->pixelRect(), scene.camera);
        Rect area;
        ASSERT_EQ(ui_render::OpaqueArea(context, canvas, area), c.hides);
        if (!c.hides) continue;
        // The page lies over x 40..600, y 30..330: the box is inside it, clear of a stand-in's
        // rounded corners (16 pixels) and outline.
        EXPECT_GE(area.xMin(), 40.0f);
        EXPECT_LE(area.xMax(), 600.0f);
        EXPECT_GE(area.yMin(), 30.0f);
        EXPECT_LE(area.yMax(), 330.0f);
        EXPECT_GT(area.width, 500.0f);
        EXPECT_GT(area.height, 250.0f);
    }
}
