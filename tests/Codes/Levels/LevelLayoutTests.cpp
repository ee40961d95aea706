// What the levels lay out fits where a player looks for it, at 1280 x 720 and at 1920 x 1080:
// L004's wall clock inside the frame and the screen (as the lesson starts and in the top view),
// L006's popup texts inside their panels and its buttons' words on their buttons, and L001's bridge cut at the frame. Each is checked by the bounds of what is drawn and
// by the drawn frame's pixels; the pictures are kept under <build>/tests/artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGamePage.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "support/Artefacts.h"
#include "support/ScreenRects.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArtefacts = testsupport::ArtefactsDir();

using testsupport::ScreenSize;

class LevelLayout : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        fs::create_directories(kArtefacts);
    }
    engine::Camera& MainCamera() {
        camera = engine::Camera::FindEnabled("Level Main Camera");
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    // A world box's screen rectangle (x0, y0, x1, y1).
    using ScreenRect = testsupport::ScreenBox;
    ScreenRect OnScreen(const engine::Bounds& b) const { return testsupport::OnScreen(*camera, b); }
    static void ExpectInside(const ScreenRect& inner, const ScreenRect& outer, const char* what) {
        testsupport::ExpectInside(inner, outer, what);
    }
    ScreenRect Screen() const { return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }
    static engine::Color Pixel(float x, float y) {
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(x), static_cast<int>(y));
    }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // Pixels within a screen rectangle that pass the test.
    static int Count(const ScreenRect& r, const std::function<bool(const engine::Color&)>& test) {
        const auto& screen = *engine::Graphics::ScreenBuffer();
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(screen.height(), static_cast<int>(r.y1)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(screen.width(), static_cast<int>(r.x1)); ++x)
                n += test(screen.DevicePixel(x, y)) ? 1 : 0;
        return n;
    }
    void Keep(const std::string& what) const {
        EXPECT_TRUE(engine::Graphics::SaveScreenshot((kArtefacts / (what + "-" + GetParam().name + ".png")).string()));
    }

    engine::Camera* camera = nullptr;
};

// L004's wall clock: its face lies inside the level's frame (which lies inside the screen), clear
// of the frame's lines, as the lesson starts and in the top view, and it is drawn there.
TEST_P(LevelLayout, L004sClockIsInsideTheFrame) {
    LoadLevel("L004");
    auto* flow = engine::FindObjectOfType<Codes::Levels::L004::L004LevelFlow>();
    ASSERT_NE(flow, nullptr);
    engine::GameObject* clock = engine::GameObject::Find("WallClock");
    ASSERT_NE(clock, nullptr);
    auto* face = clock->transform().Find("l004_clock_face");
    ASSERT_NE(face, nullptr);
    auto* faceRenderer = face->gameObject().GetComponent<engine::SpriteRenderer>();
    MainCamera();
    auto check = [&](const char* moment) {
        SCOPED_TRACE(moment);
        engine::FrameRender::Render();
        Keep(std::string("l004-clock-") + moment);
        const auto* frame = flow->frameOutlineControl.get();
        ASSERT_NE(frame, nullptr);
        const engine::Transform& f = frame->transform();
        engine::Bounds frameBox;
        frameBox.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                           f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
        const ScreenRect frameRect = OnScreen(frameBox), faceRect = OnScreen(faceRenderer->bounds());
        ExpectInside(frameRect, Screen(), "the frame in the screen");
        // Clear of the frame's lines: a margin of 0.3 world units (a line is thinner).
        const float margin = 0.3f * static_cast<float>(GetParam().height) / (2.0f * camera->orthographicSize());
        ExpectInside(faceRect, {frameRect.x0 + margin, frameRect.y0 + margin, frameRect.x1 - margin, frameRect.y1 - margin},
                     "the clock in the frame, clear of its lines");
        // Drawn: the face's top differs from the wall just above it.
        const float midX = (faceRect.x0 + faceRect.x1) * 0.5f, h = faceRect.y1 - faceRect.y0;
        EXPECT_GT(Distance(Pixel(midX, faceRect.y1 - h * 0.1f), Pixel(midX, faceRect.y1 + h * 0.1f)), 0.1f) << "the clock is drawn";
    };
    e.step(1);
    check("lesson-start");
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 6));
    StepSeconds(1.2);
    Codes::Levels::L004::Container::Command::ChangeHandAreaCommand top(Codes::Levels::L004::Container::Model::EGameView::Top);
    Codes::Levels::L004::Container::WaitInClassContainer::Container()->SendCommand(top);
    StepSeconds(3.0);  // the camera's blend up to the classroom's front
    check("top-view");
}

// L006's popups: each message lies inside its panel, and the refill offer's words are drawn
// there.
TEST_P(LevelLayout, L006sPopupTextsStayInsideTheirPanels) {
    LoadLevel("L006");
    StepSeconds(3.0);  // the introduction's taps, into the phone game
    for (const char* name : {"PopNoAp", "PopNoMoney", "PopShowAds", "PopAdsFails", "PopRefill", "PopPayWithCardSuccess",
                             "PopPayWithCardFail", "PopCrashedGame"}) {
        SCOPED_TRACE(name);
        auto* page = engine::GameObject::Find(name);
        ASSERT_NE(page, nullptr);
        auto* text = page->transform().Find(std::string(name) + "Text");
        auto* panel = page->transform().Find(std::string("l006_") + name + "_panel");
        ASSERT_TRUE(text && panel);
        auto* words = text->gameObject().GetComponent<engine::WorldText>();
        auto* box = panel->gameObject().GetComponent<engine::SpriteRenderer>();
        words->ForceMeshUpdate();
        // Measured in the page's own space, so a closed page (scale 0) counts as an open one.
        const engine::Bounds t = words->textBounds(), p = box->sprite()->bounds();
        const engine::Vector3 tp = text->localPosition(), pp = panel->localPosition();
        EXPECT_GE(tp.x + t.min().x, pp.x + p.min().x) << "left";
        EXPECT_LE(tp.x + t.max().x, pp.x + p.max().x) << "right";
        EXPECT_GE(tp.y + t.min().y, pp.y + p.min().y) << "bottom";
        EXPECT_LE(tp.y + t.max().y, pp.y + p.max().y) << "top";
    }
    auto* app = engine::FindObjectOfType<Codes::Levels::L006::Container::MobileGameApp::MobileGameAppManager>();
    ASSERT_NE(app, nullptr);
    app->OpenGamePage(Codes::Levels::L006::Container::EGamePageType::PopRefill);
    StepSeconds(1.0);
    MainCamera();
    engine::FrameRender::Render();
    Keep("l006-refill-popup");
    auto* page = engine::GameObject::Find("PopRefill");
    ASSERT_NE(page, nullptr);
    auto* words = page->transform().Find("PopRefillText")->gameObject().GetComponent<engine::WorldText>();
    auto* box = page->transform().Find("l006_PopRefill_panel")->gameObject().GetComponent<engine::SpriteRenderer>();
    const ScreenRect panel = OnScreen(box->bounds()), text = OnScreen(words->bounds());
    ExpectInside(panel, Screen(), "the panel in the screen");
    ExpectInside(text, panel, "the words in the panel");
    auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.6f; };
    EXPECT_GT(Count(text, dark), 50) << "the words are drawn";
    // Nothing of them past the panel's sides, along the text's lines.
    EXPECT_EQ(Count({panel.x1 + 1, text.y0, panel.x1 + 80, text.y1}, dark), 0) << "right of the panel";
    EXPECT_EQ(Count({panel.x0 - 80, text.y0, panel.x0 - 1, text.y1}, dark), 0) << "left of the panel";
}

// L006's buttons: each caption's words lie inside its button, and on the world map and the status
// bar as drawn every pixel that a caption changes lies inside its button's picture (the frame
// drawn with and without the caption), however long the word ("GACHA" is the widest for its
// button).
TEST_P(LevelLayout, L006sButtonCaptionsStayInsideTheirButtons) {
    LoadLevel("L006");
    StepSeconds(3.0);  // the introduction's taps, into the phone game: the map and the bar show
    int captions = 0;
    for (auto* button : engine::FindObjectsOfType<Codes::Levels::L006::Container::MobileGameApp::MobileGameClickableItem>()) {
        auto* caption = button->transform().Find(button->gameObject().name() + "Caption");
        if (!caption) continue;
        ++captions;
        SCOPED_TRACE(button->gameObject().name());
        auto* words = caption->gameObject().GetComponent<engine::WorldText>();
        auto* box = button->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(words && box);
        words->ForceMeshUpdate();
        // In the button's own space, so a closed page (scale 0) counts as an open one.
        const engine::Bounds t = words->textBounds(), b = box->sprite()->bounds();
        const engine::Vector3 at = caption->localPosition();
        EXPECT_GE(at.x + t.min().x, b.min().x) << "left";
        EXPECT_LE(at.x + t.max().x, b.max().x) << "right";
        EXPECT_GE(at.y + t.min().y, b.min().y) << "bottom";
        EXPECT_LE(at.y + t.max().y, b.max().y) << "top";
    }
    EXPECT_GE(captions, 10) << "the level's buttons with words";

    MainCamera();
    for (const char* name : {"l006_map_gacha_button", "l006_map_battle_button", "l006_hud_refill_button", "l006_hud_ads_button",
                             "l006_hud_shop_button"}) {
        SCOPED_TRACE(name);
        auto* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr);
        auto* words = button->transform().Find(std::string(name) + "Caption")->gameObject().GetComponent<engine::WorldText>();
        const ScreenRect box = OnScreen(button->GetComponent<engine::SpriteRenderer>()->bounds());
        ExpectInside(box, Screen(), "the button in the screen");
        // Around the button, a button's width to each side and its height above and below.
        const float w = box.x1 - box.x0, h = box.y1 - box.y0;
        const auto& screen = *engine::Graphics::ScreenBuffer();
        const int x0 = std::max(0, static_cast<int>(box.x0 - w)), x1 = std::min(screen.width(), static_cast<int>(box.x1 + w));
        const int y0 = std::max(0, static_cast<int>(box.y0 - h)), y1 = std::min(screen.height(), static_cast<int>(box.y1 + h));
        words->SetEnabled(false);
        engine::FrameRender::Render();
        std::vector<engine::Color> without;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) without.push_back(screen.DevicePixel(x, y));
        words->SetEnabled(true);
        engine::FrameRender::Render();
        if (std::string(name) == "l006_map_gacha_button") Keep("l006-gacha-button");
        int inside = 0, outside = 0;
        size_t k = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++k) {
                if (Distance(screen.DevicePixel(x, y), without[k]) < 0.02f) continue;
                const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                (in ? inside : outside) += 1;
            }
        }
        EXPECT_GT(inside, 20) << "the caption is drawn on its button";
        EXPECT_EQ(outside, 0) << "pixels of the caption past its button";
    }
}

// L001's bridge runs far past the frame: inside the frame its deck is drawn, in the page around
// the frame only the page's colour shows, on both sides, and the frame lies inside the screen.
TEST_P(LevelLayout, L001sBridgeStopsAtTheFrame) {
    LoadLevel("L001");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
    StepSeconds(3.0);  // the camera has come to the play view
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_NE(flow, nullptr);
    MainCamera();
    engine::FrameRender::Render();
    Keep("l001-bridge");
    auto* frameObject = camera->transform().Find("FrameOutlineGroup");
    ASSERT_NE(frameObject, nullptr);
    const auto* frame = frameObject->gameObject().GetComponent<FrameOutlineGroupControl>();
    ASSERT_NE(frame, nullptr);
    const engine::Transform& f = frame->transform();
    engine::Bounds frameBox;
    frameBox.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                       f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
    const ScreenRect frameRect = OnScreen(frameBox);
    ExpectInside(frameRect, Screen(), "the frame in the screen");
    const engine::Color page = camera->backgroundColor();
    // The deck's row (its planks lie around y -0.4).
    const float deckY = camera->WorldToScreenPoint({0, -0.4f, 0}).y;
    ASSERT_GT(deckY, frameRect.y0);
    ASSERT_LT(deckY, frameRect.y1);
    for (float x : {frameRect.x0 * 0.5f, (frameRect.x1 + Screen().x1) * 0.5f}) {
        SCOPED_TRACE(x);
        EXPECT_LT(Distance(Pixel(x, deckY), page), 0.03f) << "only the page shows outside the frame";
    }
    for (float x : {frameRect.x0 + 20.0f, frameRect.x1 - 20.0f}) {
        SCOPED_TRACE(x);
        EXPECT_GT(Distance(Pixel(x, deckY), page), 0.1f) << "the deck is drawn inside the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLayout,
                         ::testing::Values(ScreenSize{"1280x720", 1280, 720}, ScreenSize{"1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
