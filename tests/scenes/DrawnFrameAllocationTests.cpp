// Drawing a frame allocates nothing per renderer: the draw order, its sort keys and the scene
// walk reuse their lists, and stand-ins reuse their pictures. A steady drawn frame of a level
// allocates nothing at all. This executable counts every operator new of the test's thread
// (support/AllocationCounter).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"
#include "Codes/Levels/L025/Container/App/BrowserApp.h"
#include "Codes/Levels/L025/Container/App/BrowserAppShopPages.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"
#include "support/BuiltScenes.h"
#include "support/TestPaths.h"

using namespace engine;

// "BenchCrowd1000": 1000 sprite renderers in five sorting orders, half of them stand-ins. A
// sort key or picture made per renderer would be 1000 or more allocations a frame; the frame
// makes none at all, drawn alone or after an engine frame.
TEST(DrawnFrameAllocationTest, AFrameOfAThousandSpritesAllocatesNothingPerSprite) {
    HeadlessEngine e;
    Screen::SetResolution(1280, 720, false);
    SceneManager::LoadSceneNow("BenchCrowd1000");
    e.step(2);
    for (int i = 0; i < 3; ++i) FrameRender::Render();  // pictures, batches and lists exist
    testing_support::AllocationScope drawing;
    for (int i = 0; i < 10; ++i) FrameRender::Render();
    const long long drawn = drawing.count();
    testing_support::AllocationScope stepped;
    for (int i = 0; i < 10; ++i) {
        e.step(1);
        FrameRender::Render();
    }
    const long long withFrames = stepped.count();
    EXPECT_GT(Graphics::lastFrameDrawCalls(), 0);
    EXPECT_EQ(drawn, 0) << "allocations over 10 drawn frames";
    EXPECT_EQ(withFrames, 0) << "allocations over 10 engine frames, each drawn";
}

// Eleven large rectangles of one plain picture, each of its own colour and size (a level's walls,
// floors, panels and the page's margins, drawn in turns with small pictures the device draws):
// each is laid from the words kept of its last drawing, so that a steady frame allocates nothing.
// With fewer kept pictures than a frame draws, each would push out the one drawn next and be
// sampled again, into new room, frame after frame.
TEST(DrawnFrameAllocationTest, AFrameOfElevenLargePicturesKeepsThemAllAndAllocatesNothing) {
    HeadlessEngine e;
    Screen::SetResolution(1280, 720, false);
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(9);  // 40 pixels a unit
    auto white = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) white->SetPixel(x, y, Color::white());
    white->Apply(false);
    // Sizes in units, all inside the view, drawn in this order.
    const Vector2 sizes[] = {{13, 14}, {7, 15}, {28, 11}, {19, 7}, {7, 11}, {7.5f, 11}, {20, 9}, {10, 12}, {25, 9}, {9, 14}, {27, 14}};
    int order = 0;
    for (const Vector2& size : sizes) {
        auto& area = GameObject::Create("LargeArea" + std::to_string(order));
        area.transform().SetLocalScale({size.x, size.y, 1});
        auto& r = area.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Create(white, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f));
        r.SetColor(Color(0.05f + 0.08f * static_cast<float>(order), 0.5f, 0.9f - 0.06f * static_cast<float>(order), 1));
        r.SetSortingOrder(2 * order);
        // A small sprite after each, which the device draws: the CPU stage draws each large one
        // in its own turn.
        auto& mark = GameObject::Create("SmallMark" + std::to_string(order));
        mark.transform().SetPosition({-14.0f + 2.0f * static_cast<float>(order), 7.5f, 0});
        auto& m = mark.AddComponent<SpriteRenderer>();
        m.SetSprite(Sprite::Create(white, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f));
        m.SetColor(Color(1, 1, 1, 1));
        m.SetSortingOrder(2 * order + 1);
        ++order;
    }
    e.step(2);
    for (int i = 0; i < 3; ++i) FrameRender::Render();
    testing_support::AllocationScope drawing;
    for (int i = 0; i < 10; ++i) FrameRender::Render();
    EXPECT_GT(Graphics::lastFrameDrawCalls(), 0);
    EXPECT_EQ(drawing.count(), 0) << "allocations over 10 drawn frames";
}

// Every level's frame, drawn again and again five seconds in (scratch surfaces kept or drawn,
// texts, overlay canvases and their masks, line renderers, skeletons' stand-ins, programmed
// sprites), allocates nothing at all. It is drawn through the game's render pipeline, as the game
// sets it up before the first scene: every camera's passes (the outline feature's) are gathered,
// put in order and run.
TEST(DrawnFrameAllocationTest, ASteadyDrawnLevelFrameAllocatesNothing) {
    for (const std::string& scene : testsupport::AllBuiltScenes()) {
        SCOPED_TRACE(scene);
        engine::LogCapture quiet;
        HeadlessEngine e;
        BrinvelOutLineRendererFeature::ConfigurePipeline();
        Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        Screen::SetResolution(1280, 720, false);
        SceneManager::LoadSceneNow(scene);
        e.step(1);
        auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        // (The title screen runs without a level flow.)
        ASSERT_TRUE(flow || Codes::StartupSequence::ScenesWithoutFlow().contains(scene));
        if (flow) Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        e.step(300);  // five seconds in: the level's opening is on the screen
        for (int i = 0; i < 3; ++i) FrameRender::Render();
        testing_support::AllocationScope drawing;
        for (int i = 0; i < 10; ++i) FrameRender::Render();
        EXPECT_GT(Graphics::lastFrameDrawCalls(), 0);
        const long long count = drawing.count();
        MOMENTS_EXPECT_OR_KNOWN(count == 0, scene, "drawn frame allocation", "*") << count << " allocations over 10 drawn frames";
    }
}

// A sprite shown only inside a sprite mask draws through a masked run (the masks found, the run's
// layers read back and combined): L025's item page with its zoom window open, the large picture
// seen through the window's mask, allocates nothing in a steady drawn frame.
TEST(DrawnFrameAllocationTest, AMaskedSpriteDrawsWithoutAllocatingL025sZoomWindowOpen) {
    using namespace Codes::Levels::L025::Container;
    engine::LogCapture quiet;
    HeadlessEngine e;
    Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    Screen::SetResolution(1280, 720, false);
    SceneManager::LoadSceneNow("L025");
    e.step(1);
    auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(120);
    auto* manager = FindObjectOfType<App::BrowserAppManager>();
    auto* page = FindObjectOfType<App::BrowserAppItemPage>();
    ASSERT_TRUE(manager && page && page->hoverImage);
    manager->errorPageChance = -1.0f;
    manager->UnreliableSwitchPage(EBrowserPageType::ItemPage, true, false);
    e.step(30);
    page->OnHoverEnter();
    e.step(60);  // the window has popped open
    ASSERT_TRUE(page->hoverImage->gameObject().activeInHierarchy());
    ASSERT_TRUE(page->layoutHoverImage);
    auto* picture = page->layoutHoverImage->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->maskInteraction() == SpriteMaskInteraction::VisibleInsideMask && picture->gameObject().activeInHierarchy())
        << "the large picture draws masked";
    for (int i = 0; i < 3; ++i) FrameRender::Render();
    testing_support::AllocationScope drawing;
    for (int i = 0; i < 10; ++i) FrameRender::Render();
    EXPECT_GT(Graphics::lastFrameDrawCalls(), 0);
    EXPECT_EQ(drawing.count(), 0) << "allocations over 10 drawn frames with the zoom window open";
}

// Sprites seen in perspective, tilted away from the camera (each drawn perspective-correct
// through a staging picture, a large one on the workers), allocate nothing in a steady frame.
TEST(DrawnFrameAllocationTest, AFrameOfTiltedSpritesSeenInPerspectiveAllocatesNothing) {
    HeadlessEngine e;
    Screen::SetResolution(640, 360, false);
    auto& camGo = GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, -2.5f, -7.0f});
    camGo.transform().SetRotation(Quaternion::Euler(-20.0f, 0.0f, 0.0f));
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographic(false);
    auto tex = std::make_shared<Texture2D>(64, 64);
    tex->SetPixels32(std::vector<Color32>(64 * 64, Color32(200, 120, 40, 200)));
    tex->Apply();
    auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 10.0f);  // 6.4 units: a large one
    for (int i = 0; i < 50; ++i) {
        auto& go = GameObject::Create("S" + std::to_string(i));
        go.transform().SetPosition({-4.0f + 0.8f * static_cast<float>(i % 10), -2.0f + 0.8f * static_cast<float>(i / 10), 0.0f});
        go.transform().SetLocalScale(i == 0 ? Vector3(1, 1, 1) : Vector3(0.2f, 0.2f, 1));
        go.AddComponent<SpriteRenderer>().SetSprite(sprite);
    }
    e.step(1);
    for (int i = 0; i < 3; ++i) FrameRender::Render();
    testing_support::AllocationScope drawing;
    for (int i = 0; i < 10; ++i) FrameRender::Render();
    EXPECT_GE(Graphics::lastFrameDrawCalls(), 50);  // one a sprite: none batched, each mapped on its own
    EXPECT_EQ(drawing.count(), 0) << "allocations over 10 drawn frames";
}

// A stand-in whose colour changes every frame (a fade, a tint tweened) beside a steady one of the
// same size: the changing one paints a kept picture of its size anew each frame, so the frames
// allocate nothing, and both show their own colours.
TEST(DrawnFrameAllocationTest, AStandInFadingFrameAfterFrameAllocatesNothing) {
    HeadlessEngine e;
    Screen::SetResolution(640, 360, false);
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(4.5f);  // 40 pixels a unit
    camera.SetBackgroundColor(Color::black());
    auto place = [](const char* name, float x) -> SpriteRenderer& {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition({x, 0, 0});
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::CreatePlaceholder("box", {20, 20}, {0.5f, 0.5f}, 10.0f));  // 2 units: 80 pixels
        return r;
    };
    SpriteRenderer& fading = place("Fading", -3.0f);
    SpriteRenderer& steady = place("Steady", 3.0f);
    steady.SetColor(Color(0.2f, 0.9f, 0.4f, 1));
    auto shade = [](int i) { return Color(1, 0.3f + 0.01f * static_cast<float>(i), 0.2f, 1); };
    e.step(1);
    for (int i = 0; i < 3; ++i) {
        fading.SetColor(shade(i));
        FrameRender::Render();
    }
    testing_support::AllocationScope drawing;
    for (int i = 3; i < 63; ++i) {
        fading.SetColor(shade(i));
        FrameRender::Render();
    }
    const long long count = drawing.count();
    EXPECT_EQ(count, 0) << "allocations over 60 frames of a fading stand-in";
    const Color box = DrawContext::PlaceholderColor("box");
    auto near = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    const Color fadingNow = box * shade(62), steadyNow = box * Color(0.2f, 0.9f, 0.4f, 1);
    EXPECT_TRUE(near(Graphics::ScreenBuffer()->DevicePixel(200, 180), fadingNow)) << "the fading stand-in's last colour";
    EXPECT_TRUE(near(Graphics::ScreenBuffer()->DevicePixel(440, 180), steadyNow)) << "the steady stand-in's colour";
}
