// A level keeps its 16:9 view whole on a screen of another shape: narrower than 16:9 (800 x 600)
// its camera draws into a full-width band centred on the screen, black above and below, so the
// frame's four sides, the title's first letter and the page number are all on the screen; at
// 16:9 the camera covers the screen as before. The band follows a change of the window's size.
// The pictures are kept under <build>/tests/artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Rendering/FitCameraToAspect.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "support/Artefacts.h"
#include "support/ScreenRects.h"

namespace {

namespace fs = std::filesystem;

struct BandCase {
    float width, height;
    engine::Rect band;
};

TEST(FitCameraToAspect, BandForScreenShapes) {
    const engine::Rect whole(0, 0, 1, 1);
    const BandCase cases[] = {
        {1280, 720, whole},                                 // 16:9 itself
        {1920, 1080, whole},                                //
        {1366, 768, whole},                                 // a hair wider than 16:9
        {2560, 1080, whole},                                // wider: as without the fit
        {800, 600, engine::Rect(0, 0.125f, 1, 0.75f)},      // 4:3: 800 x 450 in the middle
        {1280, 1024, engine::Rect(0, 0.1484375f, 1, 0.703125f)},
        {720, 1280, engine::Rect(0, 0.341796875f, 1, 0.31640625f)},  // portrait
        {0, 600, whole},                                    // no size yet
        {800, 0, whole},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const engine::Rect r = FitCameraToAspect::BandFor(c.width, c.height, 16.0f / 9.0f);
        EXPECT_FLOAT_EQ(r.x, c.band.x);
        EXPECT_NEAR(r.y, c.band.y, 1e-5f);
        EXPECT_FLOAT_EQ(r.width, c.band.width);
        EXPECT_NEAR(r.height, c.band.height, 1e-5f);
        // The band shows 16:9 exactly whenever it is narrowed.
        if (r.height < 1.0f) { EXPECT_NEAR(c.width / (c.height * r.height), 16.0f / 9.0f, 1e-3f); }
    }
}

struct LevelOnScreen {
    const char* name;
    const char* level;
    int width, height;
};
void PrintTo(const LevelOnScreen& c, std::ostream* os) { *os << c.name; }

class LevelViewAspect : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<LevelOnScreen> {
protected:
    using ScreenRect = testsupport::ScreenBox;
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        fs::create_directories(testsupport::ArtefactsDir());
    }
    void Load() {
        LoadLevel(GetParam().level);
        // Into play, and the camera has come to the play view with the title slid in.
        ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 30));
        StepSeconds(3.0);
        camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
    }
    ScreenRect OnScreen(const engine::Bounds& b) const { return testsupport::OnScreen(*camera, b); }
    static void ExpectInside(const ScreenRect& inner, const ScreenRect& outer, const char* what) {
        testsupport::ExpectInside(inner, outer, what);
    }
    ScreenRect FrameRect() const {
        auto* frameObject = camera->transform().Find("FrameOutlineGroup");
        EXPECT_NE(frameObject, nullptr);
        if (!frameObject) return {};
        const auto* frame = frameObject->gameObject().GetComponent<FrameOutlineGroupControl>();
        EXPECT_NE(frame, nullptr);
        if (!frame) return {};
        const engine::Transform& f = frame->transform();
        engine::Bounds box;
        box.SetMinMax(f.TransformPoint({-frame->width * 0.5f, -frame->height * 0.5f, 0}),
                      f.TransformPoint({frame->width * 0.5f, frame->height * 0.5f, 0}));
        return OnScreen(box);
    }
    ScreenRect TextRect(const char* name) const {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        auto* text = go ? go->GetComponent<engine::WorldText>() : nullptr;
        EXPECT_NE(text, nullptr) << name;
        if (!text) return {};
        EXPECT_FALSE(text->text().empty()) << name << " shows something";
        return OnScreen(text->bounds());
    }
    // Pixels near the frame's line colour within a screen rectangle.
    static int DarkPixels(const ScreenRect& r) {
        const auto& screen = *engine::Graphics::ScreenBuffer();
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(screen.height(), static_cast<int>(r.y1)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(screen.width(), static_cast<int>(r.x1)); ++x) {
                const engine::Color c = screen.DevicePixel(x, y);
                n += (c.r + c.g + c.b < 0.6f) ? 1 : 0;
            }
        return n;
    }
    static bool Black(int x, int y) {
        const engine::Color c = engine::Graphics::ScreenBuffer()->DevicePixel(x, y);
        return c.r + c.g + c.b < 0.02f;
    }
    // The frame, the title and the page number on the screen, inside the camera's band.
    void ExpectWholeView(const std::string& what) {
        engine::FrameRender::Render();
        EXPECT_TRUE(engine::Graphics::SaveScreenshot(
            (testsupport::ArtefactsDir() / ("level-view-" + what + "-" + GetParam().name + ".png")).string()));
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        const engine::Rect px = camera->pixelRect();
        const ScreenRect screen{0, 0, w, h}, band{px.xMin(), px.yMin(), px.xMax(), px.yMax()};
        // The band is the screen's width and 16:9 (the whole screen at 16:9).
        EXPECT_FLOAT_EQ(px.width, w);
        EXPECT_NEAR(px.width / px.height, std::max(16.0f / 9.0f, w / h), 0.01f);
        const ScreenRect frame = FrameRect();
        ExpectInside(frame, band, "the frame in the camera's band");
        ExpectInside(band, screen, "the band in the screen");
        ExpectInside(TextRect("LevelTitleText"), band, "the title");
        ExpectInside(TextRect("PageText"), band, "the page number");
        // Each of the frame's four sides is drawn: dark pixels of its line about its middle.
        const float midX = (frame.x0 + frame.x1) * 0.5f, midY = (frame.y0 + frame.y1) * 0.5f, d = 6.0f;
        const struct {
            const char* side;
            ScreenRect near;
        } sides[] = {{"left", {frame.x0 - d, midY - d, frame.x0 + d, midY + d}},
                     {"right", {frame.x1 - d, midY - d, frame.x1 + d, midY + d}},
                     {"bottom", {midX - d, frame.y0 - d, midX + d, frame.y0 + d}},
                     {"top", {midX - d, frame.y1 - d, midX + d, frame.y1 + d}}};
        for (const auto& s : sides) EXPECT_GT(DarkPixels(s.near), 0) << "the frame's " << s.side << " side is drawn";
        // Outside the band only black shows.
        if (px.yMin() >= 2.0f) {
            EXPECT_TRUE(Black(static_cast<int>(w / 2), 0)) << "below the band";
            EXPECT_TRUE(Black(static_cast<int>(w / 2), static_cast<int>(h) - 1)) << "above the band";
        }
    }

    engine::Camera* camera = nullptr;
};

TEST_P(LevelViewAspect, FrameTitleAndPageNumberAreOnTheScreen) {
    Load();
    if (HasFatalFailure()) return;
    const bool sixteenByNine = GetParam().width * 9 == GetParam().height * 16;
    if (sixteenByNine) { EXPECT_EQ(camera->rect(), engine::Rect(0, 0, 1, 1)) << "16:9 draws on the whole screen as before"; }
    ExpectWholeView("start");
}

// A resize to 4:3 and back: the band follows within a frame, and 16:9 gets the whole screen back.
TEST_P(LevelViewAspect, BandFollowsAResize) {
    Load();
    if (HasFatalFailure()) return;
    const int w = GetParam().width, h = GetParam().height;
    const bool narrow = w * 9 < h * 16;
    const int otherW = narrow ? 1280 : 800, otherH = narrow ? 720 : 600;
    engine::Screen::SetResolution(otherW, otherH, false);
    e.step(1);
    {
        SCOPED_TRACE("resized");
        if (narrow) {
            EXPECT_EQ(camera->rect(), engine::Rect(0, 0, 1, 1));
        }
        else EXPECT_LT(camera->rect().height, 1.0f);
        ExpectWholeView("resized");
    }
    engine::Screen::SetResolution(w, h, false);
    e.step(1);
    SCOPED_TRACE("back");
    ExpectWholeView("back");
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelViewAspect,
                         ::testing::Values(LevelOnScreen{"L001_800x600", "L001", 800, 600},
                                           LevelOnScreen{"L002_800x600", "L002", 800, 600},
                                           LevelOnScreen{"L001_1280x720", "L001", 1280, 720},
                                           LevelOnScreen{"L002_1280x720", "L002", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
