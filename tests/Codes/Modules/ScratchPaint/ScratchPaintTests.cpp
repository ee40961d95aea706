#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasPainter.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasRenderer.h"
#include "ScratchFixture.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

using namespace scratch_test;
using Codes::Modules::ScratchPaint::Core::ScratchCanvasPainter;
using Codes::Modules::ScratchPaint::Core::ScratchCanvasRenderer;
using Codes::Modules::ScratchPaint::Core::ScratchMode;
using Codes::Modules::ScratchPaint::Core::ScratchQuality;
using engine::Vector2;

namespace {

// A canvas that is not started, with a brush of `brushPixels` square, for driving a renderer.
struct RendererBench {
    engine::HeadlessEngine e;
    ScratchCanvas* canvas = nullptr;
    std::unique_ptr<ScratchCanvasRenderer> renderer;

    RendererBench(Vector2 imageSize, ScratchQuality quality, int brushPixels = 2) {
        auto& go = engine::GameObject::Create("Canvas");
        go.SetActive(false);
        canvas = &go.AddComponent<ScratchCanvas>();
        canvas->renderTextureQuality = quality;
        canvas->eraser = std::make_shared<engine::Material>(Core::ScratchShaders::Brush());
        canvas->eraser->SetMainTexture(Solid(brushPixels, brushPixels, 255, 255, 255, 255));
        canvas->scratchSurface = std::make_shared<engine::Material>(Core::ScratchShaders::Mask());
        canvas->progress = std::make_shared<engine::Material>(Core::ScratchShaders::MaskProgress());
        renderer = std::make_unique<ScratchCanvasRenderer>(*canvas, imageSize);
        renderer->CreateRenderTexture();
    }
    // Stamp centres of the last line, in image pixels.
    std::vector<Vector2> LineCentres() const {
        std::vector<Vector2> out;
        if (!renderer->lineMesh()) return out;
        const auto& v = renderer->lineMesh()->vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back({(v[i].x + v[i + 1].x) * 0.5f * renderer->textureSize().x,
                           (v[i].y + v[i + 2].y) * 0.5f * renderer->textureSize().y});
        return out;
    }
};

}  // namespace

// The mask is the image size divided by the quality, whole parts kept.
TEST(ScratchCanvasRenderer, MaskSizeFollowsTheQuality) {
    struct Case {
        Vector2 image;
        ScratchQuality quality;
        int w, h;
    };
    const Case cases[] = {{{1024, 512}, ScratchQuality::Low, 256, 128},
                          {{1001, 300}, ScratchQuality::Medium, 500, 150},
                          {{1024, 512}, ScratchQuality::High, 1024, 512},
                          {{7, 7}, ScratchQuality::Low, 1, 1}};
    for (const Case& c : cases) {
        RendererBench b(c.image, c.quality);
        ASSERT_NE(b.canvas->renderTexture, nullptr);
        EXPECT_EQ(b.canvas->renderTexture->width(), c.w) << c.image.x;
        EXPECT_EQ(b.canvas->renderTexture->height(), c.h) << c.image.y;
        // The mask is bound to the surface material and the progress material.
        EXPECT_EQ(b.canvas->scratchSurface->GetTexture("_MaskTex"), b.canvas->renderTexture);
        EXPECT_EQ(b.canvas->progress->GetTexture("_MainTex"), b.canvas->renderTexture);
    }
}

// One stamp per q image pixels from the start; the end point is not stamped.
TEST(ScratchCanvasRenderer, LineStampsAtEvenSteps) {
    struct Case {
        ScratchQuality quality;
        float length;
        std::vector<float> offsets;  // stamp centres along x from the start
    };
    const Case cases[] = {{ScratchQuality::Medium, 10.0f, {0, 2, 4, 6, 8}},
                          {ScratchQuality::High, 0.9f, {}},
                          {ScratchQuality::High, 1.0f, {0}},
                          {ScratchQuality::Low, 3.9f, {}},
                          {ScratchQuality::Low, 9.0f, {0, 4.5f}}};
    for (const Case& c : cases) {
        RendererBench b({40, 40}, c.quality);
        b.renderer->DrawLine({10, 20}, {10 + c.length, 20});
        EXPECT_EQ(b.renderer->isScratched, !c.offsets.empty()) << c.length;
        std::vector<Vector2> centres = c.offsets.empty() ? std::vector<Vector2>{} : b.LineCentres();
        ASSERT_EQ(centres.size(), c.offsets.size()) << c.length;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, 10 + c.offsets[i], 1e-4f) << c.length << " stamp " << i;
            EXPECT_NEAR(centres[i].y, 20, 1e-4f);
        }
    }
}

// A stroke of many short moves (a pen moved slowly, one move a frame) keeps one stamp every q
// image pixels along the whole stroke, from the hole where it began, and its mask is filled
// without gaps; a line that does not go on from the stroke's end stands alone again.
TEST(ScratchCanvasRenderer, SlowStrokeStampsAlongTheWholeStroke) {
    struct Case {
        ScratchQuality quality;
        float move;  // image pixels per move
    };
    const Case cases[] = {{ScratchQuality::High, 0.5f},  {ScratchQuality::Medium, 1.5f}, {ScratchQuality::Low, 1.0f},
                          {ScratchQuality::Low, 3.0f},   {ScratchQuality::Low, 5.0f},    {ScratchQuality::Medium, 2.0f}};
    for (const Case& c : cases) {
        const int q = static_cast<int>(c.quality);
        RendererBench b({64, 16}, c.quality, 2 * q);
        b.renderer->DrawHole({4, 8});
        std::vector<float> xs{4};
        float x = 4;
        while (x + c.move <= 44.0f + 1e-4f) {
            b.renderer->DrawLine({x, 8}, {x + c.move, 8});
            if (b.renderer->lastLineStamps() > 0) {
                for (const Vector2& centre : b.LineCentres()) xs.push_back(centre.x);
            }
            x += c.move;
        }
        std::vector<float> expected;
        for (float e = 4; e < x - 1e-3f; e += static_cast<float>(q)) expected.push_back(e);
        ASSERT_EQ(xs.size(), expected.size()) << "q " << q << " move " << c.move;
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "q " << q << " move " << c.move << " stamp " << i;
        }
        // Every mask pixel the pen passed over is drawn.
        const int row = 8 / q;
        for (int px = 4 / q; px < 40 / q; ++px) {
            EXPECT_EQ(engine::Color32(b.canvas->renderTexture->DevicePixel(px, row)).r, 255)
                << "q " << q << " move " << c.move << " mask pixel " << px;
        }
    }
    // A line elsewhere after a stroke is a line of its own: stamps at even steps from its start.
    RendererBench b({40, 40}, ScratchQuality::Low);
    b.renderer->DrawHole({2, 2});
    b.renderer->DrawLine({2, 2}, {3, 2});
    b.renderer->DrawLine({10, 20}, {19, 20});
    const std::vector<Vector2> centres = b.LineCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0].x, 10, 1e-4f);
    EXPECT_NEAR(centres[1].x, 14.5f, 1e-4f);
}

// A stamp is drawn when it meets the mask at all: touching an edge, lying across it with no
// corner inside, or larger than the whole mask; one wholly outside is skipped.
TEST(ScratchCanvasRenderer, StampsMeetingTheMaskAreDrawn) {
    struct Case {
        const char* what;
        int brush;
        Vector2 centre;
        bool drawn;
    };
    const Case cases[] = {{"inside", 2, {10, 10}, true},
                          {"corner on the edge", 2, {-1, 10}, true},
                          {"wholly outside", 2, {-5, 10}, false},
                          {"larger than the mask, no corner inside", 60, {10, 10}, true}};
    for (const Case& c : cases) {
        RendererBench b({20, 20}, ScratchQuality::High, c.brush);
        b.renderer->DrawHole(c.centre);
        EXPECT_EQ(b.renderer->isScratched, c.drawn) << c.what;
    }
    // The large stamp really reaches the mask's pixels.
    RendererBench big({20, 20}, ScratchQuality::High, 60);
    big.renderer->DrawHole({10, 10});
    EXPECT_EQ(engine::Color32(big.canvas->renderTexture->DevicePixel(10, 10)).r, 255);
    // A thin stamp across the mask (a 40 x 1 pixel brush) has no corner inside either.
    RendererBench thin({20, 20}, ScratchQuality::High, 1);
    thin.canvas->brushScale = {40, 1};
    thin.renderer->DrawHole({10, 10.5f});
    EXPECT_TRUE(thin.renderer->isScratched);
    EXPECT_EQ(engine::Color32(thin.canvas->renderTexture->DevicePixel(3, 10)).r, 255);
    // A line whose stamps all lie outside draws nothing.
    RendererBench out({20, 20}, ScratchQuality::High);
    out.renderer->DrawLine({-10, -10}, {-10, -5});
    EXPECT_FALSE(out.renderer->isScratched);
}

// Erase adds the brush to the mask, restore takes it away; a new mask releases the old one.
TEST(ScratchCanvasRenderer, BlendOperationAndNewMask) {
    RendererBench b({8, 8}, ScratchQuality::High, 8);
    b.canvas->SetMode(ScratchMode::Erase);
    EXPECT_EQ(b.canvas->eraser->GetInt("_BlendOpValue"), 0);
    b.renderer->DrawHole({4, 4});
    EXPECT_EQ(engine::Color32(b.canvas->renderTexture->DevicePixel(3, 3)).r, 255);
    b.canvas->SetMode(ScratchMode::Restore);
    EXPECT_EQ(b.canvas->eraser->GetInt("_BlendOpValue"), 2);
    b.renderer->DrawHole({4, 4});
    EXPECT_EQ(engine::Color32(b.canvas->renderTexture->DevicePixel(3, 3)).r, 0);

    std::weak_ptr<engine::RenderTexture> old = b.canvas->renderTexture;
    b.renderer->CreateRenderTexture();
    EXPECT_TRUE(old.expired()) << "the old mask must go with the new one";
    EXPECT_EQ(b.canvas->scratchSurface->GetTexture("_MaskTex"), b.canvas->renderTexture);
}

// The painter's sequence: a hole when the pointer goes down or stays, a line when it moves.
TEST(ScratchCanvasPainter, HolesAndLinesInOrder) {
    ScratchCanvasPainter p;
    std::vector<std::string> calls;
    auto text = [](Vector2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); };
    p.onPaint = [&] { calls.push_back("paint"); };
    p.onHole = [&](const Vector2& at) { calls.push_back("hole " + text(at)); };
    p.onLine = [&](const Vector2& a, const Vector2& b) { calls.push_back("line " + text(a) + " " + text(b)); };
    p.positionConverter = [](const Vector2& s) -> std::optional<Vector2> { return Vector2(s.x * 2, s.y * 2); };

    p.StartStroke();
    EXPECT_FALSE(p.IsPainting());
    p.UpdateInput({1, 1});
    p.Paint();
    p.UpdateInput({3, 1});
    p.Paint();
    p.UpdateInput({3, 1});
    p.Paint();
    p.UpdateInput({3.000001f, 1});  // less than 0.00001 image pixels: no movement
    p.Paint();
    EXPECT_EQ(calls, (std::vector<std::string>{"paint", "hole 2,2", "paint", "line 2,2 6,2", "paint", "hole 6,2",
                                               "paint", "hole 6,2"}));
    p.EndStroke();
    EXPECT_FALSE(p.IsPainting());
    calls.clear();
    p.Paint();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(p.currentPositions[0], Vector2(6.000002f, 2));
}

// A position the converter cannot map skips the update, and the next one starts afresh with a
// hole instead of a line across the gap.
TEST(ScratchCanvasPainter, UnmappedPositionSkipsTheUpdate) {
    ScratchCanvasPainter p;
    std::vector<std::string> calls;
    p.onHole = [&](const Vector2& at) { calls.push_back("hole " + std::to_string(static_cast<int>(at.x))); };
    p.onLine = [&](const Vector2&, const Vector2&) { calls.push_back("line"); };
    p.positionConverter = [](const Vector2& s) -> std::optional<Vector2> {
        if (s.x < 0) return std::nullopt;
        return s;
    };
    p.StartStroke();
    EXPECT_TRUE(p.UpdateInput({5, 0}));
    p.Paint();
    EXPECT_FALSE(p.UpdateInput({-1, 0}));
    EXPECT_EQ(p.lastMappedPosition, Vector2(5, 0));
    EXPECT_TRUE(p.UpdateInput({9, 0}));
    p.Paint();
    EXPECT_EQ(calls, (std::vector<std::string>{"hole 5", "hole 9"}));
}

// The canvas's per-frame step: the first clear raises nothing, a held pointer stamps a hole a
// frame, a fill stays flagged until the next step, Clear waits for the step.
TEST(ScratchCanvas, PerFrameStep) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(4, 4, 255, 255, 255, 255));
    e.step(1);
    ASSERT_NE(card.canvas->renderTexture, nullptr);
    EXPECT_EQ(card.canvas->renderTexture->width(), 20);
    EXPECT_FALSE(card.canvas->IsScratched());
    EXPECT_FALSE(card.canvas->clearPending);

    // Screen (320 + 36 * 0.5, 180) is image pixel (15, 10).
    EXPECT_EQ(card.canvas->ScreenToTexturePosition(card.Screen(0.5f, 0)).value(), Vector2(15, 10));
    card.manager->StartDrawAtScreenPosition(card.Screen(0.5f, 0));
    e.step(1);
    EXPECT_TRUE(card.canvas->IsScratching());
    EXPECT_TRUE(card.canvas->IsScratched());
    EXPECT_EQ(card.MaskRed(15, 10), 255);
    EXPECT_EQ(card.MaskRed(5, 10), 0);
    // A second step in the same frame does nothing.
    const unsigned long version = card.canvas->maskVersion();
    card.canvas->Update();
    EXPECT_EQ(card.canvas->maskVersion(), version);

    card.manager->ReleaseDraw();
    e.step(1);
    EXPECT_FALSE(card.canvas->IsScratched());

    card.manager->FulfillScratch();
    EXPECT_TRUE(card.canvas->IsScratched());
    EXPECT_EQ(card.MaskRed(0, 0), 255);
    e.step(1);
    EXPECT_FALSE(card.canvas->IsScratched());

    card.canvas->Clear();
    EXPECT_EQ(card.MaskRed(0, 0), 255) << "Clear waits for the step";
    e.step(1);
    EXPECT_EQ(card.MaskRed(0, 0), 0);
    card.manager->FulfillScratch();
    card.manager->ClearScratch();
    EXPECT_EQ(card.MaskRed(0, 0), 0) << "ClearInstantly clears at once";
}

// Under a perspective camera a ray that misses the surface's plane maps nowhere: the frame
// draws nothing (no hole at the image corner) and the stroke goes on where it meets it again.
TEST(ScratchCanvas, PerspectiveMissDrawsNothing) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(2, 2, 255, 255, 255, 255), [](Card& c) {
        c.camera->SetOrthographic(false);
        c.camera->SetFieldOfView(60);
        // The card lies flat 2 units below the camera's eye line (the camera looks along +z
        // from z = -10): rays through the lower half of the screen meet its plane, rays through
        // the upper half never do. Screen y 118 meets it 10 units ahead, at the card's centre.
        c.meshSurface->transform().SetEulerAngles({90, 0, 0});
        c.meshSurface->transform().SetPosition({0, -2, 0});
    });
    e.step(1);
    ASSERT_FALSE(card.canvas->ScreenToTexturePosition({320, 350}).has_value()) << "above the horizon";
    const auto hit = card.canvas->ScreenToTexturePosition({320, 118});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, 10, 1.0f);
    EXPECT_NEAR(hit->y, 10, 1.0f);

    card.manager->StartDrawAtScreenPosition({320, 350});
    e.step(1);
    EXPECT_EQ(card.MaskRed(0, 0), 0) << "no stamp at the image corner";
    EXPECT_EQ(card.MaskRed(1, 1), 0);
    card.manager->DrawAtScreenPosition({320, 118});
    e.step(1);
    const int hx = static_cast<int>(hit->x), hy = static_cast<int>(hit->y);
    EXPECT_EQ(card.MaskRed(hx, hy), 255);
}

// Erase progress: a held stroke raising the red byte by one a frame reports every value; 252
// is not complete, 253 completes exactly once, later changes report nothing until the mode
// changes.
TEST(ScratchEraseProgress, CompletesOnceAtTheThreshold) {
    engine::HeadlessEngine e;
    Card card;
    // An 8 x 8 image, a brush as large whose alpha byte is 1: each stamp adds 1/255 everywhere.
    card.Build(8, Solid(8, 8, 255, 255, 255, 1));
    std::vector<int> progress;
    std::vector<int> completed;
    card.progress->OnProgress.AddListener([&](float p) { progress.push_back(static_cast<int>(std::lround(p * 255))); });
    card.progress->OnCompleted.AddListener([&](float p) { completed.push_back(static_cast<int>(std::lround(p * 255))); });
    e.step(1);
    card.canvas->renderTexture->Clear(engine::Color(250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 250 / 255.0f));
    card.manager->StartDrawAtScreenPosition(card.Screen(0, 0));
    e.step(2);
    EXPECT_EQ(progress, (std::vector<int>{251, 252}));
    EXPECT_TRUE(completed.empty()) << "252 is not complete";
    e.step(1);
    EXPECT_EQ(progress, (std::vector<int>{251, 252, 253}));
    EXPECT_EQ(completed, (std::vector<int>{253}));
    EXPECT_TRUE(card.progress->isCompleted);
    e.step(3);
    EXPECT_EQ(progress.size(), 3u) << "nothing is measured once complete";
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_NEAR(card.progress->GetProgress(), 253 / 255.0f, 1e-6f);
    EXPECT_EQ(card.MaskRed(0, 0), 255);

    // Restore re-arms completion; restoring to 0 completes again.
    card.manager->ReleaseDraw();
    card.manager->SetScratchMode(ScratchMode::Restore);
    card.manager->SetEraseTexture(Solid(8, 8, 255, 255, 255, 255));
    card.manager->StartDrawAtScreenPosition(card.Screen(0, 0));
    e.step(1);
    EXPECT_EQ(completed, (std::vector<int>{253, 0}));
    EXPECT_EQ(progress.back(), 0);
}

// Without a completion listener, every frame with a change is measured, also past the target.
TEST(ScratchEraseProgress, NoCompletionListenerKeepsMeasuring) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(8, Solid(8, 8, 255, 255, 255, 255));
    int reports = 0;
    card.progress->OnProgress.AddListener([&](float) { ++reports; });
    e.step(1);
    card.manager->StartDrawAtScreenPosition(card.Screen(0, 0));
    e.step(3);
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(card.progress->isCompleted);
    EXPECT_FLOAT_EQ(card.progress->GetProgress(), 1.0f);
}

// A fill or clear made while no pointer is down is measured whichever per-frame step runs
// first: the progress component placed before the canvas and after it.
TEST(ScratchEraseProgress, FillsAreMeasuredWhateverTheOrder) {
    for (bool progressFirst : {true, false}) {
        engine::HeadlessEngine e;
        engine::Screen::SetResolution(640, 360, false);
        auto& cameraGo = engine::GameObject::Create("Main Camera");
        cameraGo.transform().SetPosition({0, 0, -10});
        auto& camera = cameraGo.AddComponent<engine::Camera>();
        auto& surface = engine::GameObject::Create("Surface");
        surface.AddComponent<engine::MeshFilter>().SetSharedMesh(
            MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({2, 2, 0}, {1, 1, 0}));
        surface.AddComponent<engine::MeshRenderer>();
        auto& a = engine::GameObject::Create("A");
        auto& b = engine::GameObject::Create("B");
        a.SetActive(false);
        b.SetActive(false);
        ScratchEraseProgress& progress = (progressFirst ? a : b).AddComponent<ScratchEraseProgress>();
        ScratchCanvas& canvas = (progressFirst ? b : a).AddComponent<ScratchCanvas>();
        auto& manager = (progressFirst ? b : a).AddComponent<ScratchManager>();
        progress.canvas = &canvas;
        manager.canvas = &canvas;
        manager.progress = &progress;
        manager.mainCamera = &camera;
        manager.meshCanvas = &surface;
        manager.scratchSurfaceSprite = SpriteOf(Solid(8, 8, 255, 255, 255, 255));
        manager.eraseTexture = Solid(2, 2, 255, 255, 255, 255);
        manager.maskShader = Core::ScratchShaders::Mask();
        manager.brushShader = Core::ScratchShaders::Brush();
        manager.maskProgressShader = Core::ScratchShaders::MaskProgress();
        a.SetActive(true);
        b.SetActive(true);
        int completions = 0;
        progress.OnCompleted.AddListener([&](float) { ++completions; });
        e.step(2);
        manager.FulfillScratch();
        e.step(2);
        EXPECT_EQ(completions, 1) << (progressFirst ? "progress first" : "canvas first");
        EXPECT_FLOAT_EQ(progress.GetProgress(), 1.0f);
        // A clear between strokes is measured as well, once the mode is restore.
        manager.SetScratchMode(ScratchMode::Restore);
        manager.ClearScratch();
        e.step(2);
        EXPECT_EQ(completions, 2) << (progressFirst ? "progress first" : "canvas first");
        EXPECT_FLOAT_EQ(progress.GetProgress(), 0.0f);
    }
}

// The manager's set-up: the three materials, the brush scale, the mode and the shown surface.
TEST(ScratchManager, SetUpBuildsMaterialsAndShowsTheSurface) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(4, 4, 255, 255, 255, 255), [](Card& c) {
        c.manager->stencilRef = 3;
        c.manager->eraseTextureScale = {2, 3};
        c.manager->mode = ScratchMode::Restore;
    });
    ScratchManager& m = *card.manager;
    ASSERT_NE(m.surfaceMaterial, nullptr);
    ASSERT_NE(m.eraserMaterial, nullptr);
    EXPECT_EQ(card.canvas->scratchSurface, m.surfaceMaterial);
    EXPECT_EQ(card.canvas->eraser, m.eraserMaterial);
    EXPECT_EQ(m.surfaceMaterial->shader(), m.maskShader);
    EXPECT_EQ(m.surfaceMaterial->mainTexture(), m.scratchSurfaceSprite->texture());
    EXPECT_EQ(m.surfaceMaterial->GetInt("_StencilRef"), 3);
    EXPECT_EQ(m.eraserMaterial->mainTexture(), m.eraseTexture);
    EXPECT_EQ(card.canvas->progress->shader(), m.maskProgressShader);
    EXPECT_EQ(card.canvas->brushScale, Vector2(2, 3));
    EXPECT_EQ(card.canvas->Mode(), ScratchMode::Restore);
    EXPECT_EQ(m.eraserMaterial->GetInt("_BlendOpValue"), 2);
    EXPECT_EQ(card.canvas->mainCamera.get(), card.camera);
    EXPECT_EQ(card.canvas->surface.get(), &card.meshSurface->transform());
    EXPECT_EQ(card.meshSurface->GetComponent<engine::MeshRenderer>()->sharedMaterial(), m.surfaceMaterial);
    EXPECT_FALSE(card.spriteSurface->activeSelf());

    // The cut-off progress shader for a surface image with transparent parts; a sprite surface.
    engine::HeadlessEngine e2;
    Card alpha;
    alpha.Build(20, Solid(4, 4, 255, 255, 255, 255), [](Card& c) {
        c.manager->scratchSurfaceSpriteHasAlpha = true;
        c.manager->renderType = ScratchManager::ScratchRenderType::SpriteRenderer;
    });
    EXPECT_EQ(alpha.canvas->progress->shader(), alpha.manager->maskProgressCutOffShader);
    EXPECT_FALSE(alpha.meshSurface->activeSelf());
    EXPECT_TRUE(alpha.spriteSurface->activeSelf());
    auto* sprite = alpha.spriteSurface->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite(), alpha.manager->scratchSurfaceSprite);
    EXPECT_EQ(sprite->sharedMaterial(), alpha.manager->surfaceMaterial);
    e2.step(1);
    EXPECT_EQ(alpha.canvas->surface.get(), &alpha.spriteSurface->transform());
    EXPECT_EQ(alpha.canvas->progress->GetTexture("_SourceTex"), alpha.manager->scratchSurfaceSprite->texture());
}

// Set-up faults: no canvas; a canvas that brings its own surface material keeps it and the
// surface shows it; a missing renderer is named.
TEST(ScratchManager, SetUpFaults) {
    engine::HeadlessEngine e;
    {
        engine::LogCapture log;
        auto& go = engine::GameObject::Create("NoCanvas");
        go.AddComponent<ScratchManager>();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Scratch Canvas is null!"));
    }
    auto own = std::make_shared<engine::Material>(Core::ScratchShaders::Mask());
    Card card;
    card.Build(20, Solid(4, 4, 255, 255, 255, 255), [&](Card& c) { c.canvas->scratchSurface = own; });
    EXPECT_EQ(card.manager->surfaceMaterial, nullptr);
    EXPECT_EQ(card.meshSurface->GetComponent<engine::MeshRenderer>()->sharedMaterial(), own);

    engine::LogCapture log;
    auto& bare = engine::GameObject::Create("Bare");
    Card other;
    other.Build(20, Solid(4, 4, 255, 255, 255, 255), [&](Card& c) { c.manager->meshCanvas = &bare; });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can't find Renderer component on Bare GameObject!"));
    EXPECT_EQ(other.canvas->surface.get(), &bare.transform());
}

// World positions go through the manager's camera, else the canvas's; with neither the call is
// skipped with an error. A move without a start draws nothing.
TEST(ScratchManager, WorldPositionsAndCameras) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(2, 2, 255, 255, 255, 255), [](Card& c) { c.manager->mainCamera = nullptr; });
    e.step(1);
    // The canvas got the engine's main camera; the manager falls back to it.
    ASSERT_EQ(card.canvas->mainCamera.get(), card.camera);
    card.manager->DrawAtWorldPosition({0.5f, 0, 0});
    e.step(1);
    EXPECT_EQ(card.MaskRed(15, 10), 0) << "no stroke was started";
    card.manager->StartDrawAtWorldPosition({0.5f, 0, 0});
    e.step(1);
    EXPECT_EQ(card.MaskRed(15, 10), 255);
    card.manager->ReleaseDraw();

    card.canvas->mainCamera = nullptr;
    engine::LogCapture log;
    card.manager->StartDrawAtWorldPosition({-0.5f, 0, 0});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no camera"));
    EXPECT_FALSE(card.canvas->isPainting);
}

// The mask read back is the mask; a new mask replaces the old one, which is let go.
TEST(ScratchCanvas, ReadBackAndReset) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(2, 2, 255, 255, 255, 255));
    e.step(1);
    card.canvas->ScratchHole({5, 5});
    auto image = card.canvas->GetScratchTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(image->mipmapCount(), 1);
    EXPECT_EQ(engine::Color32(image->GetPixel(5, 5)).r, 255);
    EXPECT_EQ(engine::Color32(image->GetPixel(15, 15)).r, 0);

    std::weak_ptr<engine::RenderTexture> old = card.canvas->renderTexture;
    card.manager->ResetScratchCanvas();
    EXPECT_TRUE(old.expired());
    EXPECT_TRUE(card.canvas->IsScratched());
    e.step(1);
    EXPECT_EQ(card.MaskRed(5, 5), 0);

    // An image of the mask's size goes into the mask and becomes the surface image.
    card.canvas->SetScratchTexture(image);
    EXPECT_EQ(card.MaskRed(5, 5), 255);
    EXPECT_EQ(card.canvas->scratchSurface->mainTexture(), image);
}

// An interface image on a screen-space overlay canvas: the manager dresses the image, the
// canvas sizes the mask by the rectangle and takes screen positions straight into the image's
// space, whatever the camera.
TEST(ScratchCanvas, OverlayImageTakesScreenPositions) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& imageGo = engine::GameObject::CreateWith<engine::RectTransform>("CardImage", &root.transform());
    auto& rt = static_cast<engine::RectTransform&>(imageGo.transform());
    rt.SetSizeDelta({200, 100});
    imageGo.AddComponent<engine::Image>();
    Card card;
    card.Build(20, Solid(4, 4, 255, 255, 255, 255), [&](Card& c) {
        c.manager->imageCanvas = &imageGo;
        c.manager->renderType = ScratchManager::ScratchRenderType::CanvasRenderer;
        c.camera->SetOrthographic(false);
    });
    auto* image = imageGo.GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite(), card.manager->scratchSurfaceSprite);
    EXPECT_EQ(image->material(), card.manager->surfaceMaterial);
    EXPECT_FALSE(card.meshSurface->activeSelf());
    e.step(1);
    EXPECT_TRUE(card.canvas->isOverlayCanvas);
    EXPECT_EQ(card.canvas->textureSize, Vector2(200, 100));
    ASSERT_NE(card.canvas->renderTexture, nullptr);
    EXPECT_EQ(card.canvas->renderTexture->width(), 200);
    const Vector2 centre = engine::Vector2(imageGo.transform().position().x, imageGo.transform().position().y);
    EXPECT_EQ(card.canvas->ScreenToTexturePosition(centre + Vector2(-60, 10)).value(), Vector2(40, 60));
    card.manager->StartDrawAtScreenPosition(centre + Vector2(-60, 10));
    e.step(1);
    EXPECT_EQ(card.MaskRed(40, 60), 255);
    EXPECT_EQ(card.MaskRed(160, 60), 0);
}

// A brush scaled to 0 draws nothing visible, but the stroke still raises the scratched flag.
TEST(ScratchCanvas, ZeroBrushStillFlagsTheStroke) {
    engine::HeadlessEngine e;
    Card card;
    card.Build(20, Solid(4, 4, 255, 255, 255, 255));
    e.step(1);
    card.manager->SetBrushScale(0);
    card.manager->StartDrawAtScreenPosition(card.Screen(0, 0));
    e.step(1);
    EXPECT_TRUE(card.canvas->IsScratched());
    EXPECT_EQ(card.MaskRed(10, 10), 0);
}

// The surface shader looks its textures up once per drawn item and shades on the workers; the
// picture is the one of looking everything up from the material at each pixel, pixel for pixel:
// a bilinear surface image tinted by the material and vertex colours, a mask with every level
// of red (a bilinear render texture), and a surface without a mask.
TEST(ScratchShaders, TheSurfaceDrawsAsLookingTheMaterialUpAtEveryPixel) {
    engine::HeadlessEngine e;
    auto surface = std::make_shared<engine::Texture2D>(6, 5);
    surface->filterMode = engine::FilterMode::Bilinear;
    std::vector<engine::Color32> px;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            px.push_back(engine::Color32(static_cast<uint8_t>(30 * x + 20), static_cast<uint8_t>(200 - 35 * y), 120,
                                         static_cast<uint8_t>(x == 2 ? 100 : 255)));
    surface->SetPixels32(px);
    surface->Apply();
    auto mask = std::make_shared<engine::RenderTexture>(8, 4, 0, engine::RenderTextureFormat::ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) mask->SetDevicePixel(x, y, engine::Color((x * 4 + y) / 31.0f, 0, 0, 1));
    static const int maskTex = engine::Shader::PropertyToID("_MaskTex");
    // The surface shader's pixels as written with every lookup made per pixel.
    auto perPixel = std::make_shared<engine::Shader>("Test/ScratchMaskPerPixel");
    perPixel->SetPixelProgram([](const engine::PixelInput& in) {
        const auto tex = in.material->mainTexture();
        const auto m = in.material->GetTexture(maskTex);
        engine::Color s = tex ? tex->Sample(in.uv) : engine::Color::white();
        const engine::Color tint = in.material->color();
        s = engine::Color(s.r * tint.r * in.vertexColor.r, s.g * tint.g * in.vertexColor.g,
                          s.b * tint.b * in.vertexColor.b, s.a * tint.a * in.vertexColor.a);
        const float hidden = m ? std::clamp(m->Sample(in.uv).r, 0.0f, 1.0f) : 0.0f;
        const float a = s.a * (1.0f - hidden);
        const engine::Color& d = in.destination;
        return engine::Color(s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a),
                             a + d.a * (1 - a));
    });
    auto draw = [&](const std::shared_ptr<engine::Shader>& shader, bool masked) {
        engine::Material material(shader);
        material.SetMainTexture(surface);
        if (masked) material.SetTexture(maskTex, mask);
        material.SetColor(engine::Color(0.9f, 1.0f, 0.8f, 0.95f));
        auto target = std::make_shared<engine::RenderTexture>(120, 90);
        engine::DrawContext context(target.get(), engine::Graphics::UnitSquareProjection(), engine::Rect(0, 0, 120, 90));
        context.Clear(engine::Color(0.2f, 0.5f, 0.1f, 1.0f));
        context.DrawQuad({engine::Vector3(0.05f, 0.02f, 0), engine::Vector3(0.05f, 0.97f, 0), engine::Vector3(0.93f, 0.97f, 0),
                          engine::Vector3(0.93f, 0.02f, 0)},
                         {0, 0}, {1, 1}, engine::Color(1.0f, 0.7f, 0.9f, 0.8f), engine::Matrix4x4::identity(),
                         engine::DrawState{nullptr, &material, engine::BlendMode::Alpha});
        return target;
    };
    for (bool masked : {true, false}) {
        auto got = draw(Core::ScratchShaders::Mask(), masked), want = draw(perPixel, masked);
        const auto& a = got->CpuWords();
        const auto& b = want->CpuWords();
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0) << (masked ? "masked" : "no mask");
        EXPECT_NE(a[30 + 40 * 120], a[119]) << "the surface was drawn";  // inside it, and the clear colour
    }
}
