// What the levels lay out fits where a player looks for it, at 1280 x 720 and at 1920 x 1080:
// L004's wall clock inside the frame and the screen (as the lesson starts and in the top view),
// L006's popup texts inside their panels and its buttons' words on their buttons, L001's bridge cut
// at the frame, and L010's eyelids, dark room and reaching hand. Each is checked by the bounds of
// what is drawn and
// by the drawn frame's pixels; the pictures are kept under <build>/tests/artefacts/.
//
// The page of every level (LevelPage, a table over the built levels): at the level's start, at
// moments of its own play and in each of its camera views (mid-blend and settled), only the
// page's colour shows outside the frame outline, the frame and page number lie whole on the
// screen, and the page number reads against what is drawn behind it. L002's opening zoom is
// followed through its blend: the frame and the title keep their place on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/StartupSequence.h"
#include "engine/math/ColorUtility.h"
#include "engine/camera/VirtualCamera.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGamePage.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Levels/L010/HandSubController.h"
#include "Codes/Levels/L010/L010LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "support/BuiltScenes.h"
#include "support/Artefacts.h"
#include "support/ScreenRects.h"

namespace {

namespace fs = std::filesystem;

using testsupport::kArtefacts;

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

// L002 opens on the toaster close up (half-height 5.5) and zooms out to the whole table (10) as
// "Interaction" starts. Through the zoom the frame keeps its place and size on the screen (its
// lines are drawn there), and the title and page number lie whole inside it, drawn.
TEST_P(LevelLayout, L002sOpeningZoomKeepsTheFrameAndTitleOnTheScreen) {
    LoadLevel("L002");
    MainCamera();
    auto* frameObject = camera->transform().Find("FrameOutlineGroup");
    ASSERT_NE(frameObject, nullptr);
    const auto* frame = frameObject->gameObject().GetComponent<FrameOutlineGroupControl>();
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_TRUE(frame && flow);
    auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
    auto* title = flow->titleText ? flow->titleText->gameObject().GetComponent<engine::WorldText>() : nullptr;
    ASSERT_TRUE(page && title);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const float perUnit = h / 20.0f;  // the table's view: half-height 10
    const engine::Color line(0.08f, 0.08f, 0.1f, 1);
    int midZoom = 0;
    auto check = [&](const std::string& moment) {
        SCOPED_TRACE(moment + " (camera size " + std::to_string(camera->orthographicSize()) + ")");
        const float size = camera->orthographicSize();
        if (size > 5.6f && size < 9.9f) ++midZoom;
        engine::FrameRender::Render();
        const engine::Transform& f = frame->transform();
        engine::Bounds box;
        box.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                      f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
        const ScreenRect at = OnScreen(box);
        // Where the frame lies at the table's view, whatever the camera's size now.
        const ScreenRect expected = {w * 0.5f - frame->width * 0.5f * perUnit, h * 0.5f - frame->height * 0.5f * perUnit,
                                     w * 0.5f + frame->width * 0.5f * perUnit, h * 0.5f + frame->height * 0.5f * perUnit};
        EXPECT_NEAR(at.x0, expected.x0, 1.5f);
        EXPECT_NEAR(at.y0, expected.y0, 1.5f);
        EXPECT_NEAR(at.x1, expected.x1, 1.5f);
        EXPECT_NEAR(at.y1, expected.y1, 1.5f);
        ExpectInside(at, Screen(), "the frame on the screen");
        // Its lines are drawn there: the top and left edges at their middles.
        EXPECT_LT(Distance(Pixel(w * 0.5f, expected.y1), line), 0.2f) << "the top line";
        EXPECT_LT(Distance(Pixel(expected.x0, h * 0.5f), line), 0.2f) << "the left line";
        page->ForceMeshUpdate();
        ExpectInside(OnScreen(page->bounds()), at, "the page number in the frame");
        title->ForceMeshUpdate();
        const ScreenRect words = OnScreen(title->bounds());
        ExpectInside(words, at, "the title in the frame");
        auto ink = [&](const engine::Color& c) { return Distance(c, title->color()) < 0.2f; };
        EXPECT_GT(Count(words, ink), 100) << "the title is drawn";
        Keep("l002-zoom-" + moment);
    };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 20));
    check("interaction-starts");
    double since = 0.0;
    for (double t : {0.3, 0.6, 1.0, 1.5, 4.0}) {
        StepSeconds(t - since);
        since = t;
        char name[32];
        std::snprintf(name, sizeof name, "interaction+%.1fs", t);
        check(name);
    }
    EXPECT_GE(midZoom, 2) << "moments in the middle of the zoom";
    EXPECT_NEAR(camera->orthographicSize(), 10.0f, 1e-3f) << "the zoom has ended at the table's view";
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLayout,
                         ::testing::Values(ScreenSize{"1280x720", 1280, 720}, ScreenSize{"1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the page of every level

// A built level and the moments of its own play to look at (seconds since "Introduction",
// ascending); after them each of its virtual cameras is made the live one in turn. `wholeFrom`:
// from when the frame lies whole on the screen (L000 opens on its frame seen close up, larger
// than the screen, and zooms it out itself).
struct LevelRow {
    const char* level;
    std::vector<double> times;
    double wholeFrom = 0.0;
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.level; }

// The moments worth a look in the levels whose play has its own (a level missing here is looked
// at at the default moments, kDefaultMoments).
const LevelRow kLevelMoments[] = {
    {"L000", {0.5, 3.0, 8.0}, 3.0},
    {"L001", {0.5, 3.0, 8.0}},
    {"L002", {0.5, 3.0, 4.5, 6.0}},  // the toaster close-up, then the zoom out to the table
    {"L003", {0.5, 4.0, 10.0}},
    {"L004", {0.5, 3.0, 6.0}},
    {"L005", {0.5, 6.0, 12.0}},       // 12 s: the rain, the cars and the passer-by all about
    {"L006", {0.5, 3.0, 6.0}},
    {"L010", {0.5, 3.0, 10.0}},      // the eyes look about the dark room with the light off
    {"L011", {0.5, 3.0, 8.0, 14.0}},  // the split for Peter's run, the top lane's hand-over
    {"L012", {0.5, 3.0, 8.0}},        // the field from the goal, the friends waiting
    {"L013", {0.5, 4.0, 8.0}},        // the first search's sweep, its call and cheer
    {"L014", {0.5, 3.0, 8.0, 16.0}},  // the intro picture, the split to the desk, a dark and the light phase
    {"L015", {0.5, 4.0, 12.0}},       // the teacher at the first row, then on her way to the second
    {"L016", {0.5, 4.0, 8.0}},        // the calendars alone, the window sliding in, the split page
    {"L017", {0.5, 4.0, 10.0, 14.0}},  // the opening picture, the street with its traffic, the car inside
    {"L018", {0.5, 4.0, 20.0}},       // the carousel turning, its stars cycling, the ferris wheel on its way round
    {"L019", {0.5, 4.0, 33.0}},       // Adam on the bench, then the first crowd batch walking in
    {"L020", {0.5, 2.5, 4.0}},        // the bathroom whole, the split sliding, the two panels
    {"L021", {0.5, 4.0, 12.0}},       // the car park, then a car backing out and one coming in
    {"L022", {0.5, 3.0, 6.0}},        // Adam walking to bed, in bed, the eyes closed
    {"L023", {0.5, 4.0, 12.0}},       // the table from the intro shots, the split with Adam's panel, Dylan's deal
    {"L023SmallTable", {0.5, 4.0}},  // the same level on a table of three loose cards
    {"L024", {0.5, 4.0, 8.0}},        // the garden with the friends, the split sliding, the two panels
    {"L025", {0.5, 2.0, 6.0}},        // the browser opening on the shop's main page
    {"L025BadNetwork", {0.5, 2.0}},  // the same level where every page change fails
    {"L026", {0.5, 4.5, 8.0}},        // the phone by the left wall, the split sliding, the whole house
    {"L027", {0.5, 3.0, 8.0}},        // the sky in one panel, split on "Interaction", the sky
    {"L028", {0.5, 4.0, 15.0}},       // the table with Adam and his lecturing parents
    {"L029", {0.5, 6.0, 9.0}},        // the looking view, the street, the street again
    {"L029Long", {0.5, 6.0}},        // the same level with a longer countdown
    {"L031", {0.5, 4.0, 20.0}},       // the room alone, the split with the mail app, the mails arriving
    {"L031ManyMails", {0.5, 4.0}},   // the same level with eight mails in the box at the start
    {"L031DefaultTimes", {0.5, 4.0}},  // the same level with the mail app's own arrival times
    {"L032", {1.0, 5.0, 8.0}},        // the opening, the car with the panels parked, the car
    {"L033", {0.5, 3.0, 8.0}},        // the seat back with the screen on its Home page, the cup and the aisle
    {"L033Cheat", {0.5, 3.0}},       // the same level with an opponent that cheats at every random turn
    {"L034", {0.5, 4.0, 20.0}},       // the hall before the belt starts, the belt at full speed, bags on it
    {"L035", {0.3, 3.0, 8.0}},        // the street corner whole, the split with the road, the cars gone
    {"L036", {0.5, 3.0, 12.0}},       // the phone raised, the feed with Adam's post, the window at sunset
    {"L036Long", {3.0}},              // the same level played for 60 s
    {"L037", {0.5, 4.0, 9.0}},        // the room alone, the bed's panel split in, the split night
    {"L038", {0.5, 3.0, 20.0}},       // the car at the start, Adam on his handle, the first station
    {"L039", {0.5, 4.0, 9.0}},        // the lawn's intro view, the left view while the speech runs
    {"L045", {0.5, 3.0, 5.0}},        // the lanes at the start, the pile half scanned, its last pack (the end at 9.25 s)
    {"L054", {0.5, 2.5, 4.0}},        // the screen whole, its first cracks, three cracks (the end at 8 s)
    {"L078", {0.5, 4.0, 18.5}},       // the bedroom, then the first dream once its fade through black is over
    {"L078TwoAliens", {0.5, 4.0, 18.5}},  // the same level with the third dream's grid two viruses that hold their fire
};

const LevelRow kDefaultMoments{"", {0.5, 4.0, 8.0}};

// Every built level and variant (the one list of built scenes; the menus have no level frame),
// with its moments.
std::vector<LevelRow> LevelRows() {
    std::vector<LevelRow> rows;
    for (const std::string& scene : testsupport::PlayedLevels()) {
        const auto own = std::find_if(std::begin(kLevelMoments), std::end(kLevelMoments), [&](const LevelRow& r) { return scene == r.level; });
        LevelRow row = own != std::end(kLevelMoments) ? *own : kDefaultMoments;
        // (The names live as long as the list of built scenes.)
        row.level = Codes::StartupSequence::BuiltScenes().at(scene).name.c_str();
        rows.push_back(row);
    }
    return rows;
}

// The contrast of two colours (1 to 21). Large text, as a page number
// drawn 30 pixels and more high, reads from 3 on (small text from 4.5); white on L005's pale
// road was 1.6.
constexpr float kLargeTextContrast = 3.0f;
float Contrast(const engine::Color& a, const engine::Color& b) { return engine::ColorUtility::ContrastRatio(a, b); }

class LevelPage : public Tests::Levels::LevelScenarioFixture,
                  public ::testing::WithParamInterface<std::tuple<LevelRow, ScreenSize>> {
protected:
    using ScreenRect = testsupport::ScreenBox;

    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(Size().width, Size().height, false);
    }
    const LevelRow& Row() const { return std::get<0>(GetParam()); }
    const ScreenSize& Size() const { return std::get<1>(GetParam()); }
    float W() const { return static_cast<float>(Size().width); }
    float H() const { return static_cast<float>(Size().height); }

    // The level's main camera, frame and texts, once loaded.
    void Find() {
        camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        auto* frameObject = camera->transform().Find("FrameOutlineGroup");
        ASSERT_NE(frameObject, nullptr);
        frame = frameObject->gameObject().GetComponent<FrameOutlineGroupControl>();
        ASSERT_NE(frame, nullptr);
        auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
        ASSERT_NE(flow, nullptr);
        page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
        ASSERT_NE(page, nullptr);
        titles = dynamic_cast<Codes::Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get());
        ASSERT_NE(titles, nullptr);
    }

    ScreenRect OnScreen(const engine::Bounds& b) const { return testsupport::OnScreen(*camera, b); }
    // The frame's outer rectangle on the screen.
    ScreenRect FrameRect() const {
        const engine::Transform& f = frame->transform();
        engine::Bounds box;
        box.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                      f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
        return OnScreen(box);
    }
    // The width of the frame's lines on the screen (0.15 of the frame's own units).
    float LineWidth() const {
        return 0.15f * frame->transform().lossyScale().x * H() / (2.0f * camera->orthographicSize());
    }
    // What the title group (check box, title, slash) draws: it slides in from past the frame's
    // left edge, over the page, when the level shows its goal.
    std::vector<ScreenRect> TitleRects() const {
        std::vector<ScreenRect> rects;
        auto* root = camera->transform().Find("LevelTitle");
        if (!root) return rects;
        for (auto* r : root->gameObject().GetComponentsInChildren<engine::Renderer>())
            if (r->enabled()) rects.push_back(OnScreen(r->bounds()));
        return rects;
    }
    static engine::Color Pixel(int x, int y) { return engine::Graphics::ScreenBuffer()->DevicePixel(x, y); }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    static bool In(const ScreenRect& r, float x, float y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }
    void Keep(const std::string& moment) const {
        EXPECT_TRUE(engine::Graphics::SaveScreenshot(
            (testsupport::ArtefactsDir() / ("page-" + std::string(Row().level) + "-" + moment + "-" + Size().name + ".png")).string()));
    }

    // Draws the frame and checks the page at this moment; the page number's contrast where the
    // view is at rest (a blend sweeps pictures of every colour past it for a moment).
    void CheckPage(const std::string& moment, bool frameWhole, bool atRest) {
        SCOPED_TRACE(std::string(Row().level) + " " + moment + " (camera size " + std::to_string(camera->orthographicSize()) + ")");
        engine::FrameRender::Render();
        const ScreenRect frameRect = FrameRect();
        const float line = LineWidth() + 2.0f;
        const ScreenRect inner = {frameRect.x0 - line, frameRect.y0 - line, frameRect.x1 + line, frameRect.y1 + line};
        const ScreenRect screen = {0, 0, W(), H()};
        if (frameWhole) testsupport::ExpectInside(frameRect, screen, "the frame on the screen");

        // Outside the frame outline only the page's colour shows.
        const engine::Color pageColour = camera->backgroundColor();
        const std::vector<ScreenRect> title = TitleRects();
        int wrong = 0, firstX = -1, firstY = -1;
        engine::Color firstColour;
        for (int y = 0; y < Size().height; ++y)
            for (int x = 0; x < Size().width; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                if (In(inner, px, py)) {
                    x = std::max(x, static_cast<int>(inner.x1));  // on to the right of the frame
                    continue;
                }
                if (std::any_of(title.begin(), title.end(), [&](const ScreenRect& r) { return In(r, px, py); })) continue;
                const engine::Color c = Pixel(x, y);
                if (Distance(c, pageColour) > 0.03f) {
                    if (wrong++ == 0) firstX = x, firstY = y, firstColour = c;
                }
            }
        EXPECT_EQ(wrong, 0) << "pixels outside the frame that are not the page's colour; the first at (" << firstX << ", "
                            << firstY << ") is (" << firstColour.r << ", " << firstColour.g << ", " << firstColour.b << ")";

        // Between the two panels of a split frame (the gutter, clear of the outlines' lines) the
        // page shows too, not the level's pictures.
        const auto shown = [](const auto& outline) { return outline && outline->gameObject().activeInHierarchy(); };
        const FrameOutlineGroupControl::Drawn& drawn = frame->drawn();  // where the outlines are drawn now
        if (drawn.drawnOnce && drawn.clipValue > 0.0f && drawn.clipValue < 1.0f && shown(frame->frameOutlineL) &&
            shown(frame->frameOutlineR)) {
            const FrameOutlineGroupControl::Geometry& g = drawn.geometry;
            // In the frame's own units: a pixel, and half a line (0.15 world units wide, whatever
            // the frame's scale under a zoomed camera) and two pixels, across the slant.
            const float scale = frame->transform().lossyScale().x;
            const float pixel = 2.0f * camera->orthographicSize() / H() / scale;
            const float slant = std::sqrt(1.0f + drawn.tilt * drawn.tilt);
            const float line = 0.15f / scale;
            const float edge = (line * 0.5f + 2.0f * pixel) * slant;
            const float hw = drawn.width * 0.5f - line - 2.0f * pixel, hh = drawn.height * 0.5f - line - 2.0f * pixel;
            // The screen maps to the frame's units along each axis (the frame is upright): two
            // points give the map, and each row is looked at only across the band.
            const auto toLocal = [&](float px, float py) {
                return frame->transform().InverseTransformPoint(camera->ScreenToWorldPoint({px, py, 0}));
            };
            const engine::Vector3 o = toLocal(0, 0), u = toLocal(1, 1);
            const float kx = u.x - o.x, ky = u.y - o.y;  // frame units per pixel
            int gutterWrong = 0, gx = -1, gy = -1;
            engine::Color gutterColour;
            if (std::fabs(kx) > 1e-9f && std::fabs(ky) > 1e-9f) {
                for (int y = 0; y < Size().height; ++y) {
                    const float py = static_cast<float>(y) + 0.5f, ly = o.y + ky * py;
                    if (std::fabs(ly) > hh) continue;
                    // The band's ends on this row, in frame units and then in pixels.
                    const float a = g.leftOffset + edge + drawn.tilt * ly, b = g.rightOffset - edge + drawn.tilt * ly;
                    const float la = std::max(a, -hw), lb = std::min(b, hw);
                    if (la >= lb) continue;  // the band lies past the frame's side on this row
                    float xa = (la - o.x) / kx, xb = (lb - o.x) / kx;
                    if (xa > xb) std::swap(xa, xb);
                    for (int x = std::max(0, static_cast<int>(std::ceil(xa - 0.5f))); x < Size().width && x + 0.5f <= xb; ++x) {
                        const float px = static_cast<float>(x) + 0.5f;
                        if (std::any_of(title.begin(), title.end(), [&](const ScreenRect& r) { return In(r, px, py); })) continue;
                        const engine::Color c = Pixel(x, y);
                        if (Distance(c, pageColour) > 0.03f && gutterWrong++ == 0) gx = x, gy = y, gutterColour = c;
                    }
                }
            }
            EXPECT_EQ(gutterWrong, 0) << "pixels in the gutter between the panels that are not the page's colour; the first at ("
                                      << gx << ", " << gy << ") is (" << gutterColour.r << ", " << gutterColour.g << ", "
                                      << gutterColour.b << ")";
        }

        // The page number: whole inside the frame and the screen, drawn, and readable.
        page->ForceMeshUpdate();
        const ScreenRect number = OnScreen(page->bounds());
        testsupport::ExpectInside(number, frameRect, "the page number in the frame");
        testsupport::ExpectInside(number, screen, "the page number on the screen");
        const engine::Color ink = page->color();
        int inked = 0;
        std::map<int, int> behind;  // the colours around the glyphs, 5 bits a channel
        for (int y = std::max(0, static_cast<int>(number.y0)); y < std::min(Size().height, static_cast<int>(number.y1)); ++y)
            for (int x = std::max(0, static_cast<int>(number.x0)); x < std::min(Size().width, static_cast<int>(number.x1)); ++x) {
                const engine::Color c = Pixel(x, y);
                if (Distance(c, ink) < 0.15f) ++inked;
                else if (Distance(c, ink) > 0.6f) {
                    auto q = [](float v) { return std::clamp(static_cast<int>(v * 31.0f + 0.5f), 0, 31); };
                    ++behind[(q(c.r) << 10) | (q(c.g) << 5) | q(c.b)];
                }
            }
        EXPECT_GE(inked, 8) << "the page number \"" << page->text() << "\" is drawn in its ink";
        ASSERT_FALSE(behind.empty()) << "everything behind the page number is close to its ink";
        const int mode = std::max_element(behind.begin(), behind.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        const engine::Color back(((mode >> 10) & 31) / 31.0f, ((mode >> 5) & 31) / 31.0f, (mode & 31) / 31.0f, 1);
        if (atRest) {
            EXPECT_GE(Contrast(ink, back), kLargeTextContrast)
                << "the page number (" << ink.r << ", " << ink.g << ", " << ink.b << ") on (" << back.r << ", " << back.g << ", "
                << back.b << ")";
        }

        // The title, once shown, lies whole inside the frame.
        const auto* locator = titles->titleLocator.get();
        if (frameWhole && locator && std::fabs(locator->localPosition().x - titles->titleLocatorShowX) < 1e-3f && titles->title) {
            titles->title->ForceMeshUpdate();
            testsupport::ExpectInside(OnScreen(titles->title->bounds()), frameRect, "the title in the frame");
        }
        if (::testing::Test::HasFailure()) Keep(moment);
    }

    engine::Camera* camera = nullptr;
    FrameOutlineGroupControl* frame = nullptr;
    engine::WorldText* page = nullptr;
    Codes::Levels::Common::Title::LevelTitleController* titles = nullptr;
};

TEST_P(LevelPage, OnlyThePageShowsOutsideTheFrameAndThePageNumberReads) {
    LoadLevel(Row().level);
    ASSERT_NO_FATAL_FAILURE(Find());
    double at = 0.0;
    for (double t : Row().times) {
        StepSeconds(t - at);
        at = t;
        char name[32];
        std::snprintf(name, sizeof name, "%.1fs", t);
        ASSERT_NO_FATAL_FAILURE(CheckPage(name, t >= Row().wholeFrom, true));
    }
    Keep("play");
    // Each camera view of the level (L006 has only its main camera), as the brain blends to it
    // and once there.
    // A short level can reach its end (where its frame narrows) and turn the page to the next
    // one while its views are visited, before a view or within its 3.4 s visit (L023 ends 16.4 s
    // into its play, during its third view): the level is then loaded again (as far as its last
    // checked moment) and the view visited anew; a level that ends within one visit from there
    // fails.
    const auto group = [&]() -> engine::Transform* {
        return camera->transform().parent() ? camera->transform().parent()->Find("VcamGroup") : nullptr;
    };
    ASSERT_NE(group(), nullptr);
    const auto views = [&]() { return group()->gameObject().GetComponentsInChildren<engine::VirtualCamera>(true); };
    std::vector<std::string> names;
    for (engine::VirtualCamera* view : views()) names.push_back(view->gameObject().name());
    engine::Ref<engine::Camera> live(camera);
    const auto playing = [&] {
        auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        return live && engine::SceneManager::GetActiveScene().name() == Row().level && flow && !flow->IsInState("End") &&
               !flow->IsInState("Exit");
    };
    int priority = 1000;
    for (const std::string& name : names) {
        for (bool again = false;; again = true) {
            if (!playing()) {
                LoadLevel(Row().level);
                ASSERT_NO_FATAL_FAILURE(Find());
                StepSeconds(at);
                live = engine::Ref<engine::Camera>(camera);
            }
            engine::VirtualCamera* view = nullptr;
            for (engine::VirtualCamera* v : views())
                if (v->gameObject().name() == name) view = v;
            ASSERT_NE(view, nullptr) << name;
            view->gameObject().SetActive(true);
            view->SetPriority(++priority);
            StepSeconds(0.4);
            if (playing()) {
                ASSERT_NO_FATAL_FAILURE(CheckPage(name + "-blending", at >= Row().wholeFrom, false));
                StepSeconds(3.0);
                if (playing()) {
                    ASSERT_NO_FATAL_FAILURE(CheckPage(name, true, true));
                    break;
                }
            }
            ASSERT_FALSE(again) << Row().level << " ends within the visit of " << name << " from " << at << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPage,
                         ::testing::Combine(::testing::ValuesIn(LevelRows()),
                                            ::testing::Values(ScreenSize{"1280x720", 1280, 720}, ScreenSize{"1920x1080", 1920, 1080})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).level) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace

// L010: the eyelids cover the top and bottom of the view and leave its middle open; the light
// lifts the dark off the room; the hand that reaches out lies inside the frame and is drawn there.
TEST_P(LevelLayout, L010sEyelidsDarkRoomAndHandAreDrawnInsideTheFrame) {
    using namespace Codes::Levels::L010;
    LoadLevel("L010");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5));
    StepSeconds(2.5);  // the blend to the eyes' camera
    MainCamera();
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    auto brightness = [](const engine::Color& c) { return c.r + c.g + c.b; };
    engine::FrameRender::Render();
    Keep("l010-dark");
    const engine::Color lid = Pixel(w * 0.5f, h * 0.06f), open = Pixel(w * 0.5f, h * 0.5f);
    EXPECT_GT(Distance(lid, open), 0.05f) << "the upper eyelid differs from the room seen between the lids";
    EXPECT_GT(Distance(Pixel(w * 0.5f, h * 0.94f), open), 0.05f) << "and so does the lower one";
    auto* container = Container::SpookyNightContainer::Container();
    Container::Command::TurnOnLightCommand on;
    container->SendCommand(on);
    StepSeconds(0.1);
    engine::FrameRender::Render();
    Keep("l010-lit");
    EXPECT_GT(brightness(Pixel(w * 0.3f, h * 0.45f)), brightness(open) + 0.15f) << "the light lifts the dark";
    Container::Command::TurnOffLightCommand off;
    container->SendCommand(off);
    Container::Command::ChangePlayerControlTypeCommand hand(Container::EPlayerControlType::HandControl);
    container->SendCommand(hand);
    StepSeconds(1.2);
    engine::FrameRender::Render();
    Keep("l010-hand");
    auto* palm = engine::GameObject::Find("l010_adam_hand_palm");
    ASSERT_NE(palm, nullptr);
    const ScreenRect palmRect = OnScreen(palm->GetComponent<engine::SpriteRenderer>()->bounds());
    auto* flow = engine::FindObjectOfType<L010LevelFlow>();
    const auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    const engine::Transform& f = frame->transform();
    engine::Bounds frameBox;
    frameBox.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                       f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
    ExpectInside(palmRect, OnScreen(frameBox), "the hand in the frame");
    const float cx = (palmRect.x0 + palmRect.x1) * 0.5f, cy = (palmRect.y0 + palmRect.y1) * 0.5f;
    EXPECT_GT(Distance(Pixel(cx, cy), open), 0.1f) << "the hand is drawn";
}
