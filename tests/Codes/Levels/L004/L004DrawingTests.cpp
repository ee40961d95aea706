// The drawing in the real "L004" as a player sees it: the hand takes up the pencil, the pencil
// tip enters the inner book's page (the close-up drawing view), and a stroke from one dot to the
// other is drawn on the page: the pencil's grey shows where the tip went, and once the stroke
// joins the two dots the stroke turns green. In the close-up the level's frame, its title and
// its page number stay on the screen. Checked on the drawn frame's pixels; the pictures are kept
// under <build>/tests/artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Codes/Levels/L004/Hands/InClassHandMainActorController.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/ConnectivityCheck/DrawingConnectivityChecker.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "support/Artefacts.h"

namespace {

namespace fs = std::filesystem;
using Codes::Levels::L004::Hands::InClassHandMainActorController;

using testsupport::kArtefacts;

using testsupport::ScreenSize;

class L004Drawing : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        fs::create_directories(kArtefacts);
    }

    void Start() {
        LoadLevel("L004");
        flow = &Find<Codes::Levels::L004::L004LevelFlow>();
        hand = &Find<InClassHandMainActorController>();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
        StepSeconds(1.2);  // the hand comes down to the desk, its input on
        camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
    }
    static void Play(const std::string& script) {
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "drawing test"));
    }
    // Puts the hand where a world point of it (its tip, say) lands on `target`.
    void MoveHand(const engine::Vector3& point, const engine::Vector3& target) {
        engine::Transform& t = hand->transform();
        const engine::Vector3 p = t.position();
        t.SetPosition({p.x + target.x - point.x, p.y + target.y - point.y, p.z});
        e.step(2);
    }
    engine::Vector3 Tip() const { return hand->pencilTip->position(); }

    engine::Color Pixel(const engine::Vector3& world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // The drawing's background, seen through the stroke: a dark grey (the pencil), then green.
    static bool Grey(const engine::Color& c) {
        return std::fabs(c.r - c.g) < 0.08f && std::fabs(c.g - c.b) < 0.12f && c.r + c.g + c.b < 1.2f;
    }
    static bool Green(const engine::Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
    void Keep(const std::string& what) const {
        EXPECT_TRUE(engine::Graphics::SaveScreenshot((kArtefacts / ("l004-" + what + "-" + GetParam().name + ".png")).string()));
    }

    // Pixels of the text colour (a dark blue-grey) or of the frame's dark lines within a screen
    // rectangle.
    static int DarkPixels(int x0, int y0, int x1, int y1) {
        const auto& screen = *engine::Graphics::ScreenBuffer();
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(screen.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(screen.width(), x1); ++x) {
                const engine::Color c = screen.DevicePixel(x, y);
                n += c.r + c.g + c.b < 1.0f ? 1 : 0;
            }
        return n;
    }
    // A world box on the screen: inside it, and drawn in dark pixels.
    void ExpectOnScreenAndDrawn(const char* what, const engine::Vector3& lo, const engine::Vector3& hi, int atLeast) const {
        SCOPED_TRACE(what);
        const engine::Vector3 a = camera->WorldToScreenPoint(lo), b = camera->WorldToScreenPoint(hi);
        const int w = engine::Screen::width(), h = engine::Screen::height();
        EXPECT_GE(std::min(a.x, b.x), 0.0f);
        EXPECT_GE(std::min(a.y, b.y), 0.0f);
        EXPECT_LE(std::max(a.x, b.x), static_cast<float>(w));
        EXPECT_LE(std::max(a.y, b.y), static_cast<float>(h));
        EXPECT_GE(DarkPixels(static_cast<int>(std::min(a.x, b.x)) - 2, static_cast<int>(std::min(a.y, b.y)) - 2,
                             static_cast<int>(std::max(a.x, b.x)) + 3, static_cast<int>(std::max(a.y, b.y)) + 3),
                  atLeast);
    }
    // The level's frame (its top edge), title and page number inside the screen and drawn.
    void ExpectScreenPartsShown() const {
        const auto* frame = flow->frameOutlineControl.get();
        ASSERT_NE(frame, nullptr);
        const engine::Transform& f = frame->transform();
        ExpectOnScreenAndDrawn("the frame's top edge", f.TransformPoint({-frame->width * 0.4f, frame->height * 0.5f, 0}),
                               f.TransformPoint({frame->width * 0.4f, frame->height * 0.5f, 0}), GetParam().width / 2);
        ExpectOnScreenAndDrawn("the frame's left edge", f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.4f, 0}),
                               f.TransformPoint({-frame->width * 0.5f, frame->height * 0.4f, 0}), GetParam().height / 2);
        auto* title = flow->titleText->gameObject().GetComponent<engine::WorldText>();
        auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
        ASSERT_TRUE(title && page);
        ExpectOnScreenAndDrawn("the title", title->bounds().min(), title->bounds().max(), 30);
        ExpectOnScreenAndDrawn("the page number", page->bounds().min(), page->bounds().max(), 10);
    }

    engine::Ref<Codes::Levels::L004::L004LevelFlow> flow;
    engine::Ref<InClassHandMainActorController> hand;
    engine::Camera* camera = nullptr;
};

TEST_P(L004Drawing, TheStrokeShowsGreyThenGreenUnderThePencil) {
    Start();
    // Take up the pencil.
    MoveHand(hand->pencilInHandPosition->position(), hand->pencilOnDesk->position());
    Play("0 key space down\n2 key space up");
    StepSeconds(0.8);
    auto* checker = hand->drawingConnectivityChecker.get();
    ASSERT_NE(checker, nullptr);
    const engine::Vector3 from = checker->startingPoint->position(), to = checker->endPoint->position();
    // Into the drawing view, the tip on the first dot.
    MoveHand(Tip(), from);
    ASSERT_TRUE(StepUntil([&] { return hand->IsInDrawingView(); }, 1));
    StepSeconds(2.0);  // the close-up's blend
    engine::FrameRender::Render();
    Keep("drawing-view");
    ExpectScreenPartsShown();
    const engine::Vector3 early = from + (to - from) * 0.15f, half = from + (to - from) * 0.5f;
    const engine::Color page = Pixel(early);

    Play("0 key space down");
    StepSeconds(0.4);
    ASSERT_TRUE(hand->IsDrawing());
    for (float t = 0.0f; t <= 0.3f; t += 0.02f) MoveHand(Tip(), from + (to - from) * t);
    engine::FrameRender::Render();
    Keep("stroke-grey");
    EXPECT_GT(Distance(Pixel(early), page), 0.5f) << "the stroke shows on the page";
    EXPECT_TRUE(Grey(Pixel(early))) << "in the pencil's grey";
    EXPECT_FALSE(Logged("Achievements: L004_A0 is unlocked!")) << "not joined yet";
    for (float t = 0.3f; t <= 1.0f; t += 0.02f) MoveHand(Tip(), from + (to - from) * t);
    e.step(2);
    EXPECT_TRUE(Logged("Achievements: L004_A0 is unlocked!"));
    engine::FrameRender::Render();
    Keep("stroke-green");
    EXPECT_TRUE(Green(Pixel(early))) << "green once the dots are joined";
    EXPECT_TRUE(Green(Pixel(half)));
    EXPECT_TRUE(Green(Pixel(from + (to - from) * 0.9f)));
    Play("0 key space up");
    e.step(2);
}

// Only a stroke through the dots joins them: one that runs level with the dots but above them
// (as far as a hand's pencil stands above a dot when the hand first touches it) joins nothing.
TEST_P(L004Drawing, OnlyAStrokeThroughTheDotsJoinsThem) {
    Start();
    MoveHand(hand->pencilInHandPosition->position(), hand->pencilOnDesk->position());
    Play("0 key space down\n2 key space up");
    StepSeconds(0.8);
    auto* checker = hand->drawingConnectivityChecker.get();
    ASSERT_NE(checker, nullptr);
    const engine::Vector3 from = checker->startingPoint->position(), to = checker->endPoint->position();
    auto stroke = [&](const engine::Vector3& a, const engine::Vector3& b) {
        MoveHand(Tip(), a);
        ASSERT_TRUE(StepUntil([&] { return hand->IsInDrawingView(); }, 1));
        StepSeconds(0.3);
        Play("0 key space down");
        StepSeconds(0.4);
        ASSERT_TRUE(hand->IsDrawing());
        for (float t = 0.0f; t <= 1.0f; t += 0.02f) MoveHand(Tip(), a + (b - a) * t);
        e.step(2);
        Play("0 key space up");
        StepSeconds(0.4);
    };
    // 1.5 units above the dots (about 120 screen pixels in the close-up at 720 lines), then 0.9.
    for (float up : {1.5f, 0.9f}) {
        SCOPED_TRACE(up);
        stroke(from + engine::Vector3(0, up, 0), to + engine::Vector3(0, up, 0));
        EXPECT_EQ(checker->startCell(), checker->GetCellOf({from.x, from.y})) << "the start dot's cell, where the dot is now";
        EXPECT_EQ(checker->endCell(), checker->GetCellOf({to.x, to.y})) << "the end dot's cell";
        EXPECT_FALSE(checker->IsConnected()) << "a stroke above the dots joins nothing";
        EXPECT_FALSE(Logged("Achievements: L004_A0 is unlocked!"));
    }
    stroke(from, to);
    EXPECT_TRUE(checker->IsConnected());
    EXPECT_TRUE(Logged("Achievements: L004_A0 is unlocked!"));
}

INSTANTIATE_TEST_SUITE_P(Screens, L004Drawing,
                         ::testing::Values(ScreenSize{"1280x720", 1280, 720}, ScreenSize{"1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
