#include <gtest/gtest.h>

#include <algorithm>

#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"

namespace {

// The transition camera as the page transition makes it.
TransitionCameraControl& MakeTransitionCamera() {
    engine::GameObject* go = engine::Instantiate("Modules/Transition/TransitionCamera");
    EXPECT_NE(go, nullptr);
    return *go->GetComponentInChildren<TransitionCameraControl>(true);
}

}  // namespace

// The offset picks the direction: horizontal tests first, thresholds exclusive, z ignored; the
// default logs that the offset is too small.
TEST(TransitionCameraControl, ClipDirectionFromTheOffset) {
    engine::HeadlessEngine e;
    auto& control = MakeTransitionCamera();
    ASSERT_NE(control.clipMaterial, nullptr) << "the raw image's material, taken when the object was created";
    struct Case {
        engine::Vector3 offset;
        int direction;
        bool tooSmall;
    };
    const Case cases[] = {
        {{30, 0, 0}, 0, false},  {{-30, 0, 0}, 1, false}, {{0, 12, 0}, 2, false},  {{0, -12, 0}, 3, false},
        {{20, 30, 0}, 0, false}, {{-20, 30, 0}, 1, false}, {{5, 5, 0}, 0, true},    {{18, 0, 0}, 0, true},
        {{0, 10, 0}, 0, true},   {{0, 0, 99}, 0, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        control.clipValue = 0;
        control.TweenClip(1, engine::Ease::Linear, c.offset);
        EXPECT_EQ(control.clipMaterial->GetFloat("_ClipDirection"), static_cast<float>(c.direction))
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        EXPECT_EQ(log.Contains(engine::LogType::Info, TransitionCameraControl::kTooSmallOffsetText), c.tooSmall) << c.offset.x << "," << c.offset.y;
        control.clipTween.Kill();
    }
}

// The sweep runs the clip value from where it is to 1 over the duration on game time and writes
// every step into the material; the textures go to their two properties.
TEST(TransitionCameraControl, SweepsTheClipToOne) {
    engine::HeadlessEngine e;
    auto& control = MakeTransitionCamera();
    auto leaving = std::make_shared<engine::RenderTexture>(4, 4);
    auto arriving = std::make_shared<engine::RenderTexture>(4, 4);
    control.AssignRenderTexThisLevel(leaving);
    control.AssignRenderTexNextLevel(arriving);
    EXPECT_EQ(control.clipMaterial->GetTexture("_RenderTexThisLevel"), leaving);
    EXPECT_EQ(control.clipMaterial->GetTexture("_RenderTexNextLevel"), arriving);
    control.TweenClip(1.0f, engine::Ease::Linear, {30, 0, 0});
    e.step(30);
    EXPECT_NEAR(control.clipValue, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(control.clipMaterial->GetFloat("_Clip"), control.clipValue);
    e.step(31);
    EXPECT_FLOAT_EQ(control.clipValue, 1.0f);
    EXPECT_FLOAT_EQ(control.clipMaterial->GetFloat("_Clip"), 1.0f);
}

// Which level each side of the edge shows: the arriving page comes in from where the pages
// slide from.
TEST(TransitionCameraControl, TheEdgeFollowsTheSlide) {
    EXPECT_TRUE(TransitionCameraControl::ShowsNextLevel(0.2f, 0.5f, 0.3f, 0));
    EXPECT_FALSE(TransitionCameraControl::ShowsNextLevel(0.8f, 0.5f, 0.3f, 0));
    EXPECT_TRUE(TransitionCameraControl::ShowsNextLevel(0.8f, 0.5f, 0.3f, 1));
    EXPECT_FALSE(TransitionCameraControl::ShowsNextLevel(0.2f, 0.5f, 0.3f, 1));
    EXPECT_TRUE(TransitionCameraControl::ShowsNextLevel(0.5f, 0.2f, 0.3f, 2));
    EXPECT_TRUE(TransitionCameraControl::ShowsNextLevel(0.5f, 0.8f, 0.3f, 3));
    for (int d = 0; d < 4; ++d) {
        EXPECT_FALSE(TransitionCameraControl::ShowsNextLevel(0.5f, 0.5f, 0.0f, d)) << "clip 0: all leaving";
        EXPECT_TRUE(TransitionCameraControl::ShowsNextLevel(0.5f, 0.5f, 1.0f, d)) << "clip 1: all arriving";
    }
}

// The clip picture: each pixel shows the arriving page on its side of the edge and the leaving
// page on the other, a missing page black. The program is a prepared one (looked up once per
// drawn item), so the CPU stage draws the page turn on its workers.
TEST(TransitionCameraControl, ThePictureShowsEachPageOnItsSideOfTheEdge) {
    engine::HeadlessEngine e;
    auto& control = MakeTransitionCamera();
    ASSERT_NE(control.clipMaterial, nullptr);
    auto page = [](const engine::Color& c) {
        auto t = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
        t->Apply();
        return t;
    };
    const engine::Color leaving(1, 0, 0, 1), arriving(0, 0, 1, 1);
    engine::Material& m = *control.clipMaterial;
    m.SetTexture(TransitionCameraControl::kThisLevelProperty, page(leaving));
    m.SetTexture(TransitionCameraControl::kNextLevelProperty, page(arriving));
    const engine::PixelProgram& program = m.shader()->pixelProgram();
    EXPECT_NE(engine::PreparedProgramOf(program), nullptr);
    auto at = [&](float u, float v) {
        engine::PixelInput in;
        in.material = &m;
        in.uv = {u, v};
        return program(in);
    };
    m.SetFloat(TransitionCameraControl::kClipProperty, 0.3f);
    m.SetFloat(TransitionCameraControl::kClipDirectionProperty, 0.0f);
    EXPECT_EQ(at(0.2f, 0.5f), arriving);
    EXPECT_EQ(at(0.8f, 0.5f), leaving);
    m.SetFloat(TransitionCameraControl::kClipDirectionProperty, 3.0f);
    EXPECT_EQ(at(0.5f, 0.8f), arriving);
    EXPECT_EQ(at(0.5f, 0.2f), leaving);
    m.SetTexture(TransitionCameraControl::kNextLevelProperty, nullptr);
    EXPECT_EQ(at(0.5f, 0.8f), engine::Color::black()) << "no arriving page yet";
}

// FadeIn from nothing; FadeOut hides the renderer when done; a FadeIn right after a FadeOut
// stops it, so the renderer stays on.
TEST(FadePanelControl, FadesAndHides) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Panel");
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprite::CreatePlaceholder("panel", {100, 100}));
    sr.SetColor(engine::Color(0.2f, 0.3f, 0.4f, 1));
    sr.SetEnabled(false);
    auto& fade = go.AddComponent<FadePanelControl>();
    fade._sr = &sr;

    fade.FadeIn(0.5f, 0.25f);
    EXPECT_TRUE(sr.enabled());
    EXPECT_FLOAT_EQ(sr.color().a, 0.0f);
    EXPECT_FLOAT_EQ(sr.color().r, 0.2f) << "the colour keeps its red, green and blue";
    e.step(60);
    EXPECT_FLOAT_EQ(sr.color().a, 1.0f);

    fade.FadeOut(0.5f, 0);
    e.step(60);
    EXPECT_FLOAT_EQ(sr.color().a, 0.0f);
    EXPECT_FALSE(sr.enabled()) << "hidden at the end of the fade-out";

    sr.SetEnabled(true);
    sr.SetColor(engine::Color(0.2f, 0.3f, 0.4f, 1));
    fade.FadeOut(0.5f, 0);
    e.step(5);
    fade.FadeIn(0.5f, 0);
    e.step(60);
    EXPECT_TRUE(sr.enabled()) << "the fade-out was stopped before it completed";
    EXPECT_FLOAT_EQ(sr.color().a, 1.0f);
}

// The part of each page a camera draws while the clip sweeps: every pixel the clip shows of that
// page lies inside it with the margin to spare towards the other page, and the part reaches no
// further than the margin (and a pixel of rounding) beyond the last shown pixel, in every
// direction and at either end of the sweep.
TEST(TransitionCameraControl, EachPagesPartHoldsWhatTheClipShowsOfItAndTheMargin) {
    constexpr int kW = 100, kH = 40, kMargin = 8;
    for (int direction = 0; direction < 4; ++direction) {
        for (const float clip : {0.0f, 0.03f, 0.37f, 0.5f, 0.91f, 1.0f}) {
            for (const bool next : {false, true}) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << ", clip " << clip << ", next " << next);
                const engine::Rect part = TransitionCameraControl::ShownPart(next, clip, direction, kW, kH, kMargin);
                EXPECT_GE(part.xMin(), 0.0f);
                EXPECT_GE(part.yMin(), 0.0f);
                EXPECT_LE(part.xMax(), static_cast<float>(kW));
                EXPECT_LE(part.yMax(), static_cast<float>(kH));
                int shown = 0;
                float lo = 1e9f, hi = -1e9f;  // the shown pixels' extent along the sweep
                const bool vertical = direction >= 2;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        const float u = (static_cast<float>(x) + 0.5f) / kW, v = (static_cast<float>(y) + 0.5f) / kH;
                        if (TransitionCameraControl::ShowsNextLevel(u, v, clip, direction) != next) continue;
                        ++shown;
                        const float along = static_cast<float>(vertical ? y : x);
                        lo = std::min(lo, along), hi = std::max(hi, along + 1.0f);
                    }
                if (shown == 0) continue;  // nothing of this page shows: any part will do
                const float from = vertical ? part.yMin() : part.xMin(), to = vertical ? part.yMax() : part.xMax();
                const float size = static_cast<float>(vertical ? kH : kW);
                // Whole across the sweep.
                EXPECT_EQ(vertical ? part.width : part.height, static_cast<float>(vertical ? kW : kH));
                // The shown pixels and the margin beyond them (cut at the page's border).
                EXPECT_LE(from, std::max(0.0f, lo - kMargin));
                EXPECT_GE(to, std::min(size, hi + kMargin));
                EXPECT_GE(from, lo - kMargin - 1.0f);
                EXPECT_LE(to, hi + kMargin + 1.0f);
            }
        }
    }
}

// The transition camera draws the clip over the whole screen without clearing it first: every
// pixel is a page's (nothing of what the target held before shows through), as with the clear,
// and the earlier content is neither filled nor read back. A camera whose view is only a part of
// its target clears that part and leaves the rest as it was, even where only the device held it.
TEST(TransitionCameraControl, TheClipWritesEveryPixelOfTheScreenWithoutAClear) {
    engine::HeadlessEngine e;
    static constexpr int kW = 96, kH = 54;
    auto& control = MakeTransitionCamera();
    auto* camera = control.gameObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->coversView());
    auto page = [](const engine::Color& c) {
        auto t = std::make_shared<engine::RenderTexture>(kW, kH);
        t->Clear(c);
        return t;
    };
    const engine::Color leaving(1, 0, 0, 1), arriving(0, 0, 1, 1), before(1, 0, 1, 1);
    control.AssignRenderTexThisLevel(page(leaving));
    control.AssignRenderTexNextLevel(page(arriving));
    control.clipMaterial->SetFloat(TransitionCameraControl::kClipProperty, 0.4f);
    control.clipMaterial->SetFloat(TransitionCameraControl::kClipDirectionProperty, 0.0f);
    auto drawn = [&](bool covers, const engine::Rect& view) {
        // The earlier content on the device alone, its CPU copy out of date (another colour).
        auto target = std::make_shared<engine::RenderTexture>(kW, kH);
        target->Clear(engine::Color::green());
        target->CpuWords();
        {
            engine::DrawContext context(target.get(), engine::Graphics::UnitSquareProjection(), engine::Rect(0, 0, kW, kH));
            context.Clear(before);
        }
        camera->SetTargetTexture(target);
        camera->SetRect(view);
        camera->SetCoversView(covers);
        camera->Render();
        return target;
    };
    const engine::Rect whole(0, 0, 1, 1);
    auto& stats = engine::RenderDevice::Get().stats();
    const int readbacks = stats.readbacks;
    const auto uncleared = drawn(true, whole);
    EXPECT_EQ(stats.readbacks, readbacks);
    const auto cleared = drawn(false, whole);
    int others = 0, differing = 0, next = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const engine::Color32 c(uncleared->DevicePixel(x, y));
            if (c != engine::Color32(leaving) && c != engine::Color32(arriving)) ++others;
            if (c != engine::Color32(cleared->DevicePixel(x, y))) ++differing;
            if (c == engine::Color32(arriving)) ++next;
        }
    EXPECT_EQ(others, 0);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(next, 0);
    EXPECT_LT(next, kW * kH);
    // The left half alone: its clear is drawn, the right half keeps the device's content.
    const auto half = drawn(true, engine::Rect(0, 0, 0.5f, 1));
    EXPECT_EQ(engine::Color32(half->DevicePixel(kW - 2, kH / 2)), engine::Color32(before));
    EXPECT_NE(engine::Color32(half->DevicePixel(2, kH / 2)), engine::Color32(before));
    camera->SetTargetTexture(nullptr);
}
