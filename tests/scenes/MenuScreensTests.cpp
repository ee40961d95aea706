// The menus a player meets first, as the game runs them in process (the real start-up into the
// start menu, the build's own data) on screens of three shapes: 1280 x 720, 800 x 600 (4:3) and
// 1920 x 1080. A player without consent opens the start menu, is refused the new game with the
// toast, opens the settings, ticks the agreement and opens the level selection; in L001 the pause
// menu opens. Each screen is checked by the pixels of the drawn frame at chosen points and by the
// rectangles of its parts (nothing drawn past the screen's edges), and kept as a picture under
// <build>/tests/artefacts/ ("<screen>-<width>x<height>.png"). The level selection is also played
// by keyboard and by gamepad alone: a level that is not built is refused, a built one is entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Levels/L000/Container/ViewController/GuideUnit/BaseGuideUnit.h"
#include "Codes/Levels/L000/Container/ViewController/TutorialFlowController.h"
#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Levels/L078/Gameplay/PacMan.h"
#include "Codes/Levels/L078/Gameplay/SpaceInvader.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"
#include "Codes/Levels/L000GameStart/GameStartInfoPanelController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"
#include "Codes/Levels/L000GameStart/GameStartMenuManager.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/QuerySystem/Gameplay/Data/QueryDataNodes.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/UISystem/Navigation/BackKeyCap.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/SDK/ToastView.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "Codes/StartupSequence.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/math/ColorUtility.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/WorldText.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/localization/Localization.h"
#include "support/TextPictureFrames.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "tests/Codes/GameProcessForTests.h"
#include "support/Artefacts.h"
#include "support/ScreenRects.h"
#include "scenes/L000/L000Scene.h"
#include "support/BuiltScenes.h"
#include "Codes/Debugger/LevelViewCheck.h"
#include "scenes/L006/L006Scene.h"

namespace {

namespace fs = std::filesystem;
namespace UI = Codes::Modules::UISystem;
using Codes::FlowMachine::LevelFlowBase;
using Codes::Levels::L000GameStart::GameStartMenuManager;

using testsupport::kArtefacts;

// The level selection's colours (scenes/Templates/LevelSelection.cpp) and the settings' card.
const engine::Color kPaper(0.97f, 0.94f, 0.87f, 1);
const engine::Color kButtonFace(0.84f, 0.78f, 0.68f, 1);
const engine::Color kOpenFace(0.99f, 0.86f, 0.62f, 1);
const engine::Color kLockedFace(0.80f, 0.78f, 0.75f, 1);
const engine::Color kAccent(0.86f, 0.45f, 0.2f, 1);
// The settings' ink (scenes/Templates/ConfigSettings.cpp).
const engine::Color kInk(0.2f, 0.16f, 0.13f, 1);

using testsupport::ScreenSize;

// Progress for the level selection: the tutorial and L001 to L006 played, L007 (listed by the
// level table, no scene yet) started and played last.
void StoreProgress() {
    using Codes::Modules::LinkingSystem::LevelStatus;
    std::string map = "{";
    auto add = [&](int id, bool cleared, int second) {
        if (map.size() > 1) map += ",";
        map += "\"" + std::to_string(id) + "\":{\"levelIndex\":" + std::to_string(id) + ",\"isCleared\":" + (cleared ? "true" : "false") +
               ",\"isStarted\":true,\"lastPlayed\":\"2026-12-30T10:00:" + (second < 10 ? "0" : "") + std::to_string(second) +
               ".0000000+00:00\"}";
    };
    add(11000, true, 1);
    for (int i = 1; i <= 6; ++i) add(10000 + i, true, 1 + i);
    add(10007, false, 30);
    map += "}";
    engine::SettingsStore::Current().SetString("LevelStatusMap", map);
    engine::SettingsStore::Current().SetString(
        "AchievementStatusMap", R"({"L001_A0":{"key":"L001_A0","progress":1.0,"lastProgressUpdate":0,"achieved":true}})");
    engine::SettingsStore::Current().Save();
    LevelStatus::ResetForTests();
}

class MenuScreens : public ::testing::Test {
protected:
    static void ResetRun() {
        if (Codes::Levels::L000GameStart::GameStartMenuContainer::HasInstance())
            Codes::Levels::L000GameStart::GameStartMenuContainer::Instance()->Clear();
        if (UI::UISystemContainer::HasInstance()) UI::UISystemContainer::Instance()->Clear();
        Codes::Levels::L000GameStart::DisclaimerWindowController::ResetForTests();
        Codes::SDK::UserAgreementStatus::ResetForTests();
    }
    void SetUp() override {
        ResetRun();
        GameProcessForTests::StartOnBuildData();
        auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
        settings->output = "record";
        engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
        Brinvale::Constants::SortingLayerName::ConfigureEngine();
        fs::create_directories(kArtefacts);
        sink_ = engine::Log::AddSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        e.engine().Shutdown();
        engine::SettingsStore::Current().DeleteAll();
        GameProcessForTests::ResetProcessState();
        ResetRun();
        Codes::StartupSequence::firstGameLevel = Codes::StartupSequence::kFirstGameLevel;
    }

    // The real start-up into `scene` on a screen of this size; a level also until its flow has
    // left "Entry".
    void Start(const std::string& scene, const ScreenSize& size) {
        // The shared draws from one seed, as a run with --seed makes them: the stickers' fall and
        // what a level places at random do not depend on the cases run before in the process.
        engine::Random::InitState(1);
        engine::Screen::SetResolution(size.width, size.height, false);
        engine::SettingsStore::Current().SetString("setting_resolution", std::to_string(size.width) + "x" + std::to_string(size.height));
        Codes::StartupSequence::firstGameLevel = scene;
        engine::SceneManager::LoadSceneNow("_Launch");
        ASSERT_TRUE(e.stepUntil([&] { return engine::SceneManager::GetSceneByName(scene).IsValid(); }, 60 * 20)) << scene;
        e.step(1);
        auto* flow = engine::FindObjectOfType<LevelFlowBase>();
        if (flow && flow->gameObject().scene().name() == scene) {
            engine::Ref<LevelFlowBase> ref(flow);
            ASSERT_TRUE(e.stepUntil([&] { return ref && !ref->IsInState("Entry"); }, 60 * 10)) << scene << "'s flow did not leave Entry";
        }
        e.step(2);
        ASSERT_EQ(engine::Screen::width(), size.width);
        ASSERT_EQ(engine::Screen::height(), size.height);
    }

    // A key (or, with `gamepad`, a button of the script's gamepad) pressed for a few frames, then
    // the frames until its action has run (menu presses act 0.1 s in).
    void Press(const std::string& name, bool gamepad = false, int afterFrames = 20) {
        const int at = engine::Time::frameCount();
        const std::string kind = gamepad ? " button " : " key ";
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(
            std::to_string(at + 1) + kind + name + " down\n" + std::to_string(at + 4) + kind + name + " up\n", "test input"));
        e.step(4 + afterFrames);
    }
    void Seconds(float seconds) { e.step(static_cast<int>(seconds * 60.0f)); }

    // A pixel of the drawn frame; a point past an edge reads the nearest pixel on the screen.
    static engine::Color Pixel(float x, float y) {
        const auto& screen = engine::Graphics::ScreenBuffer();
        return screen->DevicePixel(std::clamp(static_cast<int>(x), 0, screen->width() - 1),
                                   std::clamp(static_cast<int>(y), 0, screen->height() - 1));
    }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // Draws the frame and keeps its picture; the pixel checks read this frame.
    static void Keep(const std::string& screen, const ScreenSize& size) {
        engine::FrameRender::Render();
        EXPECT_TRUE(engine::Graphics::SaveScreenshot(
            (kArtefacts / (screen + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")).string()));
    }

    // A point of the UI canvas's 1280 x 720 layout (from its centre, y up) in screen pixels:
    // the layout is scaled to fit the screen whole and centred.
    static engine::Vector2 LayoutPoint(float x, float y) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        const float scale = std::min(w / 1280.0f, h / 720.0f);
        return {w / 2 + x * scale, h / 2 + y * scale};
    }
    static engine::Color LayoutPixel(float x, float y) {
        const auto p = LayoutPoint(x, y);
        return Pixel(p.x, p.y);
    }

    static engine::Rect ScreenRect(const engine::Transform& t) { return testsupport::ScreenRect(t); }
    static engine::Rect ScreenRectOfPoints(const engine::GameObject& on, std::vector<engine::Vector3> corners) {
        return testsupport::ScreenRectOfPoints(on, std::move(corners));
    }
    // The screen rectangle of a renderer's bounds, and of a text's drawn glyphs.
    static engine::Rect ScreenRectOf(const engine::Renderer& r) {
        const engine::Bounds b = r.bounds();
        return ScreenRectOfPoints(r.gameObject(), {b.min(), b.max(), {b.min().x, b.max().y, 0}, {b.max().x, b.min().y, 0}});
    }
    static engine::Rect ScreenRectOf(engine::UIText& text) {
        text.ForceMeshUpdate();
        const engine::Bounds b = text.textBounds();
        const engine::Transform& t = text.transform();
        return ScreenRectOfPoints(text.gameObject(), {t.TransformPoint(b.min()), t.TransformPoint(b.max()),
                                                      t.TransformPoint({b.min().x, b.max().y, 0}), t.TransformPoint({b.max().x, b.min().y, 0})});
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Pixels inside `r` (on the screen) within `tolerance` of `color`.
    static int PixelsNear(const engine::Rect& r, const engine::Color& color, float tolerance = 0.12f) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.width)); ++x)
                count += Distance(Pixel(static_cast<float>(x), static_cast<float>(y)), color) < tolerance ? 1 : 0;
        return count;
    }

    // Every active graphic below `root` lies on the screen (a pixel of slack for rounding),
    // except those below an object of one of the `skipped` names.
    static void ExpectAllOnScreen(const engine::Transform& root, const std::vector<std::string>& skipped) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        int checked = 0;
        for (auto* graphic : root.gameObject().GetComponentsInChildren<engine::Graphic>(false)) {
            bool skip = false;
            for (const engine::Transform* t = &graphic->transform(); t && !skip; t = t->parent())
                skip = std::find(skipped.begin(), skipped.end(), t->gameObject().name()) != skipped.end();
            if (skip || !graphic->isActiveAndEnabled()) continue;
            const auto r = ScreenRect(graphic->transform());
            ++checked;
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1)
                << graphic->gameObject().name() << " at (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height
                << " on a " << w << " x " << h << " screen";
        }
        EXPECT_GT(checked, 0);
    }
    // The contrast ratio of two colours by their relative luminance (sRGB), 1 to 21; text is
    // readable from 4.5.
    static float Contrast(const engine::Color& a, const engine::Color& b) { return engine::ColorUtility::ContrastRatio(a, b); }
    // The pixel of `r` (on the screen) that stands out most against `background`.
    static engine::Color StrongestAgainst(const engine::Rect& r, const engine::Color& background) {
        engine::Color best = background;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.height + 1)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.width + 1)); ++x) {
                const engine::Color c = Pixel(static_cast<float>(x), static_cast<float>(y));
                if (Contrast(c, background) > Contrast(best, background)) best = c;
            }
        return best;
    }
    // The settings as drawn: every row's title and every shown value stands out against the card
    // it is drawn on (contrast 4.5 or more), each value lies between its arrows and is drawn
    // (ink inside its glyphs' box), and nothing behind the panel shows: the start menu's buttons'
    // places and the screen's corners show the card or the dimmer.
    static void ExpectSettingsReadable(UI::ConfigSettingsController& settings, const std::vector<engine::Vector2>& behind) {
        const engine::Color dimmer(0.16f, 0.14f, 0.13f, 1);
        int titles = 0, values = 0;
        for (auto* text : settings.gameObject().GetComponentsInChildren<engine::UIText>(false)) {
            const std::string& name = text->gameObject().name();
            if ((name != "Title" && name != "Choice") || text->text().empty()) continue;
            SCOPED_TRACE(text->transform().parent()->gameObject().name() + "/" + name + " \"" + text->text() + "\"");
            const engine::Rect glyphs = ScreenRectOf(*text);
            ASSERT_GT(glyphs.width, 2.0f);
            // The card just left of the glyphs is the text's background.
            const engine::Color background = Pixel(glyphs.x - 3, glyphs.y + glyphs.height / 2);
            EXPECT_LT(Distance(background, kPaper), 0.05f) << "drawn on the card";
            const float contrast = Contrast(StrongestAgainst(glyphs, background), background);
            EXPECT_GE(contrast, 4.5f) << "the text's strongest pixel against the card";
            if (name == "Title") {
                ++titles;
                continue;
            }
            ++values;
            for (const char* arrow : {"LeftArrow", "RightArrow"}) {
                engine::Transform* a = text->transform().parent()->Find(arrow);
                ASSERT_NE(a, nullptr) << arrow;
                EXPECT_FALSE(Overlap(ScreenRect(*a), glyphs)) << "the value is clear of the " << arrow;
            }
            EXPECT_GT(PixelsNear(glyphs, kInk, 0.3f), 10) << "the value's ink is drawn, not covered";
        }
        EXPECT_EQ(titles, 7) << "the page's, and music, sound, language, full screen, resolution, return";
        EXPECT_EQ(values, 3) << "language, full screen, resolution";
        ASSERT_FALSE(behind.empty());
        for (const engine::Vector2& p : behind) {
            const engine::Color c = Pixel(p.x, p.y);
            EXPECT_TRUE(Distance(c, kPaper) < 0.05f || Distance(c, dimmer) < 0.05f)
                << "the start menu's button at (" << p.x << ", " << p.y << ") shows through: " << c.r << " " << c.g << " " << c.b;
        }
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        for (auto [x, y] : {std::pair{2.0f, 2.0f}, {w - 3, 2.0f}, {2.0f, h - 3}, {w - 3, h - 3}, {2.0f, h / 2}, {w - 3, h / 2}})
            EXPECT_LT(Distance(Pixel(x, y), dimmer), 0.05f) << "the dimmer at (" << x << ", " << y << ")";
    }
    int LinesHolding(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    engine::HeadlessEngine e;
    std::vector<std::string> lines;
    int sink_ = 0;
};

// A real start shows the opening card while it loads: its name in light ink on the dark ground a
// second in, faded in from black; the card has faded to black again before the start menu comes.
TEST_F(MenuScreens, TheOpeningCardShowsTheGamesNameAndFadesOutBeforeTheStartMenu) {
    const ScreenSize size{"wide1280x720", 1280, 720};
    engine::Screen::SetResolution(size.width, size.height, false);
    engine::SettingsStore::Current().SetString("setting_resolution", "1280x720");
    engine::SceneManager::LoadSceneNow("_Launch");
    const int launch = engine::Time::frameCount();
    const engine::Color ground(0.09f, 0.08f, 0.08f, 1), ink(0.96f, 0.92f, 0.84f, 1);
    const engine::Rect name(340, 360 + 36 - 60, 600, 120);  // around "片刻人生", above the centre
    auto inkPixels = [&] {
        engine::FrameRender::Render();
        return PixelsNear(name, ink, 0.15f);
    };
    auto startMenuLoaded = [] { return engine::SceneManager::GetSceneByName("L000GameStart").IsValid(); };

    e.step(6);
    ASSERT_TRUE(engine::SceneManager::GetSceneByName("_OpeningScene").IsValid());
    const int fadingIn = inkPixels();
    Seconds(1.2f);
    ASSERT_FALSE(startMenuLoaded());
    const int shown = inkPixels();
    Keep("opening-card", size);
    EXPECT_GT(shown, 2000) << "the name is drawn";
    EXPECT_LT(fadingIn, shown / 4) << "the card fades in from black";
    EXPECT_LT(Distance(Pixel(20, 20), ground), 0.05f) << "the dark ground fills the screen";
    EXPECT_LT(Distance(Pixel(size.width - 20, size.height - 20), ground), 0.05f);

    // The last frame of the opening scene is black again.
    int lastInk = -1;
    engine::Color lastCorner;
    for (int frame = 0; frame < 60 * 20 && !startMenuLoaded(); ++frame) {
        if (engine::SceneManager::GetSceneByName("_OpeningScene").IsValid() && engine::Time::frameCount() - launch > 150) {
            lastInk = inkPixels();
            lastCorner = Pixel(20, 20);
        }
        e.step(1);
    }
    ASSERT_TRUE(startMenuLoaded());
    ASSERT_GE(lastInk, 0) << "the opening scene lasted past 2.5 s";
    EXPECT_EQ(lastInk, 0) << "the name is gone before the start menu";
    EXPECT_LT(Distance(lastCorner, engine::Color(0, 0, 0, 1)), 0.02f) << "the card has faded to black";
}

class EachScreenSize : public MenuScreens, public ::testing::WithParamInterface<ScreenSize> {};

// From the first start to the level selection, as a keyboard player goes: the agreement tips
// confirmed with Enter, the disclaimer with Space; the start menu; Space on "New Game" without
// consent shows the toast; S S Space opens the settings, Escape twice closes them; S reaches the
// agreement tick box, Space ticks it, Up goes back, W selects "Chapters" and Space opens it.
TEST_P(EachScreenSize, TheStartMenusScreensAreWholeOnTheScreen) {
    const ScreenSize size = GetParam();
    StoreProgress();
    Start("L000GameStart", size);
    auto* menu = GameStartMenuManager::StartMenuInstance();
    ASSERT_NE(menu, nullptr);
    // ---- the agreement's tips over the disclaimer: beside the card nothing of the disclaimer's
    // words shows through the dimmer (one even colour left and right of the card, at its middle).
    Seconds(0.6f);
    {
        engine::Transform* card = nullptr;
        for (auto* tips : engine::FindObjectsOfType<Codes::Levels::L000GameStart::UserAgreementTipsPanelController>())
            card = tips->transform().Find("Content");
        ASSERT_NE(card, nullptr) << "the agreement's tips are open";
        Keep("agreement-tips", size);
        const engine::Rect r = ScreenRect(*card);
        const float midY = r.y + r.height / 2;
        for (auto [x0, x1] : {std::pair{2.0f, r.x - 4}, {r.x + r.width + 4, size.width - 3.0f}}) {
            const engine::Color first = Pixel(x0, midY);
            int off = 0;
            for (float y = midY - 60; y <= midY + 60; y += 1)
                for (float x = x0; x < x1; x += 1) off += Distance(Pixel(x, y), first) > 0.12f ? 1 : 0;
            EXPECT_EQ(off, 0) << "pixels beside the card from x " << x0 << " to " << x1 << " differ from the dimmer";
        }
    }
    Press("enter");
    Press("space");
    Seconds(3.6f);  // the info panel fades in after 3 s

    // ---- the start menu: its buttons on screen, drawn over the paper; the tick box on screen.
    Keep("start-menu", size);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Color paper = Pixel(4, static_cast<float>(size.height) / 2);
    int buttons = 0;
    std::vector<engine::Vector2> startMenuButtons;
    for (auto* item : engine::FindObjectsOfType<Codes::Levels::L000GameStart::GameStartMenuClickableItem>()) {
        if (!item->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = camera->WorldToScreenPoint(item->transform().position());
        startMenuButtons.emplace_back(p.x - 60 * size.height / 720.0f, p.y);
        SCOPED_TRACE(item->gameObject().name());
        EXPECT_TRUE(p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height) << p.x << ", " << p.y;
        EXPECT_GT(Distance(Pixel(p.x - 60 * size.height / 720.0f, p.y), paper), 0.1f) << "the button is drawn";
        ++buttons;
    }
    EXPECT_EQ(buttons, 3) << "new game, chapters, settings";
    // The edition title's subtitle reads against the title picture it is drawn on (small text:
    // contrast 4.5 or more).
    int subtitles = 0;
    for (auto* words : engine::FindObjectsOfType<engine::WorldText>()) {
        if (words->text() != "MOMENTS" || !words->gameObject().activeInHierarchy()) continue;
        ++subtitles;
        const engine::Bounds b = words->bounds();
        const engine::Vector3 low = camera->WorldToScreenPoint(b.min()), high = camera->WorldToScreenPoint(b.max());
        const engine::Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
        ASSERT_GT(box.width, 10.0f);
        const engine::Color behind = Pixel(box.x + 2, box.y + 2);
        EXPECT_GE(Contrast(StrongestAgainst(box, behind), behind), 4.5f) << "the subtitle MOMENTS";
    }
    EXPECT_EQ(subtitles, 1) << "the edition title's subtitle";
    auto* toggle = engine::FindObjectOfType<engine::Toggle>();
    ASSERT_NE(toggle, nullptr) << "the agreement tick box";
    const auto box = ScreenRect(toggle->transform());
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= size.width && box.y + box.height <= size.height);

    // ---- the toast, whole, near the bottom.
    Press("space", false, 30);
    auto* toast = Codes::SDK::ToastView::Current();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->group(), nullptr);
    EXPECT_GT(toast->group()->alpha, 0.9f);
    Keep("toast", size);
    EXPECT_EQ(LinesHolding("请勾选同意协议"), 1);
    ExpectAllOnScreen(toast->transform(), {});
    const auto bar = ScreenRect(toast->group()->transform());
    EXPECT_LT(bar.y, size.height / 2.0f) << "in the lower half";
    EXPECT_LT(Distance(Pixel(bar.x + 6, bar.y + bar.height / 2), engine::Color(0.12f, 0.12f, 0.14f, 1)), 0.3f) << "the dark bar";
    Seconds(2.5f);

    // ---- the settings: the card whole, every row on screen.
    Press("s");
    Press("s");
    Press("space", false, 40);
    auto* settings = engine::FindObjectOfType<UI::ConfigSettingsController>();
    ASSERT_TRUE(settings && settings->gameObject().activeInHierarchy()) << "the settings are open";
    Keep("settings", size);
    ExpectAllOnScreen(settings->transform(), {"Dimmer"});
    for (auto [x, y] : {std::pair{-505.0f, 315.0f}, {505.0f, 315.0f}, {-505.0f, -315.0f}, {505.0f, -315.0f}})
        EXPECT_LT(Distance(LayoutPixel(x, y), kPaper), 0.05f) << "the card's corner (" << x << ", " << y << ")";
    ExpectSettingsReadable(*settings, startMenuButtons);
    Press("escape");
    Press("escape", false, 40);
    EXPECT_FALSE(settings->gameObject().activeInHierarchy()) << "closed";

    // ---- consent, then the level selection.
    Press("s");
    Press("space");
    Press("upArrow");
    Press("w");
    Press("space", false, 40);
    auto* panel = engine::FindObjectOfType<UI::LevelChoosePanelController>(true);
    ASSERT_TRUE(panel && panel->isOpened) << "the level selection is open";
    Keep("level-selection", size);
    ExpectAllOnScreen(panel->transform(), {"Dimmer", "LevelList"});
    ExpectAllOnScreen(*panel->scroller->transform().parent(), {"Content"});
    // The paper's corners, the labelled buttons' faces beside their labels.
    for (auto [x, y] : {std::pair{-615.0f, 340.0f}, {615.0f, 340.0f}, {-615.0f, -340.0f}, {615.0f, -340.0f}})
        EXPECT_LT(Distance(LayoutPixel(x, y), kPaper), 0.05f) << "the paper's corner (" << x << ", " << y << ")";
    EXPECT_LT(Distance(LayoutPixel(-500 - 88, 300 + 22), kButtonFace), 0.05f) << "Return";
    EXPECT_LT(Distance(LayoutPixel(500 + 88, 300 + 22), kButtonFace), 0.05f) << "Reset";
    // The cells: an open level, the selected one (L007, played last) framed, a locked one.
    auto cellPixel = [&](int index, float fx, float fy) {
        for (auto* cell : engine::FindObjectsOfType<UI::LevelChooseViewItem>())
            if (cell->data && cell->data->index == index) {
                const auto r = ScreenRect(cell->container->transform());
                return Pixel(r.x + r.width * fx, r.y + r.height * fy);
            }
        ADD_FAILURE() << "no cell shows level " << index;
        return engine::Color();
    };
    EXPECT_LT(Distance(cellPixel(0, 0.95f, 0.9f), kOpenFace), 0.05f) << "L001 is open";
    EXPECT_LT(Distance(cellPixel(7, 0.95f, 0.9f), kLockedFace), 0.05f) << "L008 is locked";
    EXPECT_LT(Distance(cellPixel(6, 0.5f, 0.01f), kAccent), 0.05f) << "L007's selection frame";
    EXPECT_LT(Distance(cellPixel(6, 0.95f, 0.9f), kLockedFace), 0.05f) << "L007 is not built: locked";
    // The small note on a locked cell reads against its face (contrast 4.5 or more).
    int notes = 0;
    for (auto* cell : engine::FindObjectsOfType<UI::LevelChooseViewItem>()) {
        if (!cell->lockNote || !cell->lockNote->gameObject().activeInHierarchy()) continue;
        auto* text = cell->lockNote->gameObject().GetComponent<engine::UIText>();
        if (!text || text->text().empty()) continue;
        const engine::Rect glyphs = ScreenRectOf(*text);
        if (glyphs.y < 0 || glyphs.y + glyphs.height > size.height) continue;  // scrolled out of view
        ++notes;
        SCOPED_TRACE(text->text());
        EXPECT_GE(Contrast(StrongestAgainst(glyphs, kLockedFace), kLockedFace), 4.5f) << "a locked cell's note";
    }
    EXPECT_GT(notes, 0) << "the locked cells' notes";
    EXPECT_EQ(LinesHolding("sprite is null"), 0);
}

// In L001 the menu key opens the notebook: its right-side options are whole on the screen, drawn
// over the level, each with its label and nothing white over it; the page's descriptions are drawn
// and no sticker covers them; each slot shows its sticker's outline; the selected option holds the
// focus with one mark, its selection circle, which follows the keys; the focus leaves with the menu.
TEST_P(EachScreenSize, ThePauseMenuIsWholeOnTheScreen) {
    const ScreenSize size = GetParam();
    Start("L001", size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    // The level's picture before the menu, on a grid of 8 pixels.
    constexpr int kStep = 8;
    const int columns = size.width / kStep, rows = size.height / kStep;
    std::vector<engine::Color> before(static_cast<size_t>(columns * rows));
    engine::FrameRender::Render();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) before[static_cast<size_t>(y * columns + x)] = Pixel(static_cast<float>(x * kStep), static_cast<float>(y * kStep));
    Press("escape");
    ASSERT_TRUE(e.stepUntil([&] { return LinesHolding("SwitchPauseMenu True") > 0; }, 60 * 5));
    Seconds(1.5f);
    auto* options = engine::FindObjectOfType<UI::MenuRightOptionsController>(true);
    ASSERT_NE(options, nullptr);
    Keep("pause-menu", size);
    for (auto* button : {options->buttonResume.get(), options->buttonRestart.get(), options->buttonConfig.get(), options->buttonExit.get()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->name());
        const auto r = ScreenRect(button->transform());
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.width && r.y + r.height <= size.height)
            << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
        const int gx = std::clamp(static_cast<int>((r.x + r.width * 0.2f) / kStep), 0, columns - 1);
        const int gy = std::clamp(static_cast<int>((r.y + r.height / 2) / kStep), 0, rows - 1);
        EXPECT_GT(Distance(Pixel(static_cast<float>(gx * kStep), static_cast<float>(gy * kStep)), before[static_cast<size_t>(gy * columns + gx)]), 0.1f)
            << "the option is drawn over the level";
        // Its label is drawn on it, in the label's ink; nothing white (a picture without its art)
        // lies on it.
        auto* label = button->GetComponentInChildren<engine::UIText>();
        EXPECT_NE(label, nullptr) << "the option has no label";
        if (label) {
            EXPECT_FALSE(label->text().empty());
            EXPECT_EQ(label->text().find("Label/"), std::string::npos) << "the term is translated: " << label->text();
            const float scale = std::min(size.width / 1280.0f, size.height / 720.0f);
            EXPECT_GT(PixelsNear(r, label->color()), static_cast<int>(150 * scale * scale)) << "the label's words are drawn on the bar";
        }
        EXPECT_EQ(PixelsNear(r, engine::Color::white(), 0.03f), 0) << "a white shape covers the option";
    }
    if (auto* resume = options->buttonResume->GetComponentInChildren<engine::UIText>()) {
        EXPECT_EQ(resume->text(), "Resume") << "the saved language is English";
    }

    // The page's descriptions: drawn, and no sticker (the top bar's, the slots' pictures and
    // outlines) lies over their words.
    std::vector<engine::Rect> stickers;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy())
            stickers.push_back(ScreenRectOf(*top->stickerMesh));
    int descriptions = 0;
    for (auto* unit : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralMenuStickerUnit>()) {
        if (!unit->gameObject().activeInHierarchy()) continue;
        if (unit->sticker && unit->sticker->enabled()) stickers.push_back(ScreenRectOf(*unit->sticker));
        if (unit->stickerBg) stickers.push_back(ScreenRect(unit->stickerBg->transform()));
    }
    EXPECT_GE(stickers.size(), 8u) << "L001's four stickers in the top bar and their four slots";
    for (auto* unit : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralMenuStickerUnit>()) {
        if (!unit->gameObject().activeInHierarchy() || !unit->descriptionTextMesh) continue;
        SCOPED_TRACE(unit->bindAchievementKey);
        engine::UIText& text = *unit->descriptionTextMesh;
        const engine::Rect words = ScreenRectOf(text);
        EXPECT_TRUE(words.x >= 0 && words.y >= 0 && words.x + words.width <= size.width && words.y + words.height <= size.height)
            << "the description (" << words.x << ", " << words.y << ") " << words.width << " x " << words.height << " is on the screen";
        for (const auto& s : stickers)
            EXPECT_FALSE(Overlap(words, s)) << "a sticker at (" << s.x << ", " << s.y << ") " << s.width << " x " << s.height
                                            << " covers the description at (" << words.x << ", " << words.y << ") " << words.width << " x "
                                            << words.height;
        EXPECT_GT(PixelsNear(words, text.color()), 30) << "the description's words are drawn";
        ++descriptions;
    }
    EXPECT_EQ(descriptions, 4);

    // The slots show the outline of the sticker each is for, in that sticker's colour.
    for (auto* unit : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralMenuStickerUnit>()) {
        if (!unit->gameObject().activeInHierarchy() || !unit->stickerBg || (unit->sticker && unit->sticker->enabled())) continue;
        SCOPED_TRACE(unit->bindAchievementKey);
        ASSERT_TRUE(unit->stickerBg->texture());
        EXPECT_EQ(unit->stickerBg->texture()->name, "sticker_" + unit->bindAchievementKey);
        const auto slot = ScreenRect(unit->stickerBg->transform());
        EXPECT_TRUE(slot.x >= 0 && slot.y >= 0 && slot.x + slot.width <= size.width && slot.y + slot.height <= size.height)
            << "the slot (" << slot.x << ", " << slot.y << ") " << slot.width << " x " << slot.height << " is whole on the screen";
        const engine::Color colour = engine::DrawContext::PlaceholderColor("sticker_" + unit->bindAchievementKey);
        EXPECT_GT(PixelsNear(slot, colour, 0.1f), static_cast<int>(slot.width * 0.5f)) << "the rim in the sticker's colour";
        EXPECT_GT(Distance(Pixel(slot.x + slot.width / 2, slot.y + slot.height / 2), colour), 0.2f) << "clear inside";
    }

    // The open notebook is smaller than the screen: its edges show with a margin of the level
    // around it on every side, and every slot lies left of the spine, clear of the right page.
    {
        auto* menu = engine::FindObjectOfType<UI::DefaultStickersPauseMenuController>(true);
        ASSERT_TRUE(menu && menu->menuLocator);
        const engine::Rect book = ScreenRect(*menu->menuLocator);
        const float scale = std::min(size.width / 1280.0f, size.height / 720.0f);
        const float margin = 8.0f * scale;
        EXPECT_TRUE(book.x >= margin && book.y >= margin && book.x + book.width <= size.width - margin &&
                    book.y + book.height <= size.height - margin)
            << "the notebook (" << book.x << ", " << book.y << ") " << book.width << " x " << book.height << " shows its edges";
        const float spine = book.x + book.width / 2;
        for (auto* unit : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralMenuStickerUnit>()) {
            if (!unit->gameObject().activeInHierarchy() || !unit->stickerBg) continue;
            SCOPED_TRACE(unit->bindAchievementKey);
            const auto slot = ScreenRect(unit->stickerBg->transform());
            EXPECT_LE(slot.x + slot.width, spine - 10 * scale) << "the slot keeps to the left page";
        }
    }

    // The option under the keys holds the UI focus and shows one mark, the selection circle, which
    // moves with the selection; the focus frame stays off the options.
    auto* focus = engine::FindObjectOfType<UI::UIFocusFrame>();
    ASSERT_NE(focus, nullptr);
    auto expectFocusOn = [&](engine::GameObject* button) {
        SCOPED_TRACE(button->name());
        ASSERT_NE(UI::UIFocusFrame::CurrentFocus(), nullptr) << "the option holds the focus";
        EXPECT_EQ(&UI::UIFocusFrame::CurrentFocus()->gameObject(), button);
        engine::FrameRender::Render();
        EXPECT_EQ(focus->focused(), nullptr) << "no focus frame beside the selection circle";
        EXPECT_FALSE(focus->frame()->gameObject().activeInHierarchy());
        const auto bar = ScreenRect(button->transform());
        const engine::Rect around{bar.x - 12, bar.y - 12, bar.width + 24, bar.height + 24};
        EXPECT_EQ(PixelsNear(around, UI::UIFocusFrame::kColor, 0.1f), 0) << "no frame is drawn round the option";
        ASSERT_TRUE(options->selectCircle);
        const auto dot = ScreenRect(options->selectCircle->transform());
        EXPECT_TRUE(dot.x >= bar.x && dot.y >= bar.y && dot.x + dot.width <= bar.x + bar.width && dot.y + dot.height <= bar.y + bar.height)
            << "the selection circle stands on the option";
    };
    expectFocusOn(options->buttonResume.get());
    Press("s");
    expectFocusOn(options->buttonRestart.get());
    Press("escape", false, 90);
    EXPECT_EQ(UI::UIFocusFrame::CurrentFocus(), nullptr) << "the focus leaves with the closed menu";
}

// The start menu, its toast and its settings, in English, Chinese and Japanese: every text drawn
// as a kept picture gives the frame its glyph quads give, pixel for pixel.
TEST_F(MenuScreens, TheMenusTextsDrawnAsPicturesLookAsTheirGlyphsDo) {
    StoreProgress();
    Start("L000GameStart", {"1280x720", 1280, 720});
    Press("enter");
    Press("space");
    Seconds(3.6f);
    auto expectSame = [&](const char* screen, bool newTexts = true) {
        SCOPED_TRACE(screen);
        const auto d = testsupport::DrawTextsBothWays();
        if (newTexts) {
            EXPECT_GT(d.built, 0u) << "texts were drawn as pictures";
        }
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
    };
    expectSame("start menu");
    Press("space", false, 30);
    expectSame("the toast", false);
    Seconds(2.5f);
    Press("s");
    Press("s");
    Press("space", false, 40);
    auto* settings = engine::FindObjectOfType<UI::ConfigSettingsController>();
    ASSERT_TRUE(settings && settings->gameObject().activeInHierarchy()) << "the settings are open";
    expectSame("settings");
    for (const char* language : {"Chinese(Simplified)", "Japanese"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage(language));
        e.step(2);
        expectSame("settings, translated");
        Press("escape");
        e.step(10);
        expectSame("start menu, translated", false);
        Press("space", false, 40);
    }
}

// In L001 the notebook opens and its left cover turns about the spine, the book's middle: mid-turn
// its edge at the spine stays put and its free edge comes in by the cosine of the turn; along a
// row clear of the pages' contents the cover's colour lies only between the two edges.
TEST_F(MenuScreens, TheNotebooksCoverTurnsAboutItsSpine) {
    Start("L001", {"", 1280, 720});
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    Press("escape", false, 0);
    auto* menu = engine::FindObjectOfType<UI::DefaultStickersPauseMenuController>(true);
    ASSERT_TRUE(menu && menu->noteBookLeft && menu->menuLocator);
    auto turn = [&] { return menu->noteBookLeft->localEulerAngles().y; };
    ASSERT_TRUE(e.stepUntil([&] { return turn() > 25.0f && turn() < 65.0f; }, 60 * 3)) << "the cover turns";
    const float degrees = turn();
    engine::FrameRender::Render();
    Keep("notebook-cover-mid-turn", {"", 1280, 720});

    const engine::Rect book = ScreenRect(*menu->menuLocator);
    const float spine = book.x + book.width / 2;
    const engine::Rect cover = ScreenRect(*menu->noteBookLeft);
    const float freeEdge = spine + book.width / 2 * std::cos(degrees * 3.14159265f / 180.0f);
    EXPECT_NEAR(cover.x, spine, 2.0f) << "the edge at the spine stays put (" << degrees << " degrees)";
    EXPECT_NEAR(cover.x + cover.width, freeEdge, 4.0f) << "the free edge swings in";

    const engine::Color coverColour = engine::DrawContext::PlaceholderColor("pausemenu_notebook_cover");
    const float row = 360.0f - 210.0f;  // below the third sticker's slot, below the options
    auto coverPixels = [&](float x0, float x1) { return PixelsNear(engine::Rect(x0, row, x1 - x0, 1), coverColour, 0.08f); };
    EXPECT_EQ(coverPixels(0, spine - 4), 0) << "nothing of the cover left of the spine";
    EXPECT_GT(coverPixels(spine + 12, freeEdge - 12), static_cast<int>((freeEdge - spine - 24) * 0.9f)) << "the cover beside the spine";
    EXPECT_EQ(coverPixels(freeEdge + 6, 1280), 0) << "nothing of the cover past its free edge";
}

INSTANTIATE_TEST_SUITE_P(Sizes, EachScreenSize,
                         ::testing::Values(ScreenSize{"wide1280x720", 1280, 720}, ScreenSize{"square800x600", 800, 600},
                                           ScreenSize{"wide1920x1080", 1920, 1080}, ScreenSize{"tall600x900", 600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the top sticker bar in play

// In play the top sticker bar lies in the screen's top-right corner, whole on the screen, its
// stickers still to earn drawn in their colours, clear of the level's goal title (its check box
// and words, in the frame's top-left corner) and of the page number: none of their rectangles
// meet, and the texts' pixels are the same drawn with and without the bar. At 800 x 600 the
// level's view is letterboxed and the canvas, drawn through the level's camera, with it: the bar
// keeps to the corner of that 16:9 view, inside the window.
struct TopBarCase {
    const char* scene;
    ScreenSize size;
};
void PrintTo(const TopBarCase& c, std::ostream* os) { *os << c.scene << " " << c.size.name; }
// A level's screen rectangles through its camera.
class LevelRects : public MenuScreens {
protected:
    // The drawn words of a level's world text, on the screen through the level's camera.
    static engine::Rect GlyphsOnScreen(engine::WorldText& text, const engine::Camera& camera) {
        text.ForceMeshUpdate();
        const engine::Bounds b = text.textBounds();
        const engine::Transform& t = text.transform();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vector3& local : {b.min(), b.max(), engine::Vector3(b.min().x, b.max().y, 0), engine::Vector3(b.max().x, b.min().y, 0)}) {
            const engine::Vector3 p = camera.WorldToScreenPoint(t.TransformPoint(local));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
        if (a.width <= 0 && a.height <= 0) return b;
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return engine::Rect(x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0);
    }
    static std::vector<engine::Color> PixelsIn(const engine::Rect& r) {
        std::vector<engine::Color> out;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(engine::Screen::height(), static_cast<int>(r.y + r.height + 1)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(engine::Screen::width(), static_cast<int>(r.x + r.width + 1)); ++x)
                out.push_back(Pixel(static_cast<float>(x), static_cast<float>(y)));
        return out;
    }
    static engine::Rect ThroughCamera(const engine::Camera& camera, const engine::Bounds& b) {
        const testsupport::ScreenBox s = testsupport::OnScreen(camera, b);
        return engine::Rect(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
    }
};
class TopBarInPlay : public LevelRects, public ::testing::WithParamInterface<TopBarCase> {};

TEST_P(TopBarInPlay, TheTopStickerBarLiesInTheTopRightCornerClearOfTheLevelsTexts) {
    const TopBarCase c = GetParam();
    const ScreenSize size = c.size;
    Start(c.scene, size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    // The debut: the stickers fall into the bar (2 s) while the notebook shows half open (5 s).
    Seconds(6.5f);
    engine::FrameRender::Render();
    Keep(std::string("top-bar-") + c.scene, size);
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);

    // The UI canvas as drawn: the whole screen, or at 800 x 600 the level's letterboxed view,
    // through which the canvas is drawn while a level plays (1280 x 720 units either way).
    auto* canvas = UI::UISystemManager::Instance()->uiCanvas.get();
    ASSERT_NE(canvas, nullptr);
    const engine::Rect view = ScreenRect(canvas->transform());
    const float unit = view.width / canvas->rectTransform()->rect().width;
    // (The canvas follows the level's camera, which sways a little in L001.)
    EXPECT_TRUE(view.x >= -8 * unit && view.y >= -8 * unit && view.x + view.width <= w + 8 * unit && view.y + view.height <= h + 8 * unit)
        << "the canvas (" << view.x << ", " << view.y << ") " << view.width << " x " << view.height << " on the screen";
    std::vector<engine::Rect> bar;
    std::vector<engine::Renderer*> barRenderers;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>()) {
        if (!top->stickerMesh || !top->stickerMesh->enabled() || !top->gameObject().activeInHierarchy()) continue;
        SCOPED_TRACE(top->BindAchievementKey());
        const engine::Rect r = ScreenRectOf(*top->stickerMesh);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h)
            << "the sticker (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height << " is whole on the screen";
        EXPECT_TRUE(r.x >= view.x + view.width / 2 && r.y >= view.y + view.height / 2 && r.x + r.width <= view.x + view.width &&
                    r.y + r.height <= view.y + view.height)
            << "the sticker (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height << " lies in the top-right quarter";
        const engine::Color colour = engine::DrawContext::PlaceholderColor("sticker_" + top->BindAchievementKey());
        EXPECT_GT(PixelsNear(r, colour, 0.1f), static_cast<int>(r.width * r.height * 0.25f)) << "the sticker is drawn in its colour";
        bar.push_back(r);
        barRenderers.push_back(top->stickerMesh.get());
    }
    EXPECT_EQ(bar.size(), flow->pauseMenuConfig->achievementInfoItems.size()) << "a sticker for each achievement still to earn";
    ASSERT_FALSE(bar.empty());
    // The last sticker is nearest the corner: 100 units from the right edge and 100 below the top.
    const engine::Rect& last = bar.back();
    EXPECT_NEAR(last.x + last.width / 2, view.x + view.width - 100 * unit, 12 * unit) << "the last sticker's centre from the right edge";
    EXPECT_NEAR(last.y + last.height / 2, view.y + view.height - 100 * unit, 12 * unit) << "the last sticker's centre from the top";

    // The level's texts through its camera: the goal title (its check box and words) and the page.
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* title = engine::FindObjectOfType<Codes::Levels::Common::Title::LevelTitleController>();
    ASSERT_TRUE(title && title->title && title->titleLocator);
    ASSERT_FALSE(title->title->text().empty());
    engine::Rect goal = GlyphsOnScreen(*title->title, *camera);
    for (auto* r : title->titleLocator->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        if (!r->enabled() || r->gameObject().name() != "TitleCheckBox") continue;
        const engine::Bounds b = r->bounds();
        const engine::Vector3 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
        goal = Union(goal, engine::Rect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)));
    }
    auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->text().empty());
    const std::vector<std::pair<std::string, engine::Rect>> texts{{"the goal title", goal}, {"the page number", GlyphsOnScreen(*page, *camera)}};
    for (const auto& [name, r] : texts) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(r.width > 4 && r.height > 4 && r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h)
            << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
        for (const auto& s : bar)
            EXPECT_FALSE(Overlap(r, s)) << "a sticker at (" << s.x << ", " << s.y << ") " << s.width << " x " << s.height << " meets it at ("
                                        << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    }
    // Drawn without the bar, the texts' pixels are the same.
    std::vector<std::vector<engine::Color>> with;
    for (const auto& [name, r] : texts) with.push_back(PixelsIn(r));
    for (auto* r : barRenderers) r->SetEnabled(false);
    engine::FrameRender::Render();
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto without = PixelsIn(texts[i].second);
        ASSERT_EQ(without.size(), with[i].size());
        int changed = 0;
        for (size_t p = 0; p < without.size(); ++p) changed += Distance(without[p], with[i][p]) > 0.02f;
        EXPECT_EQ(changed, 0) << "the bar is drawn over " << texts[i].first;
    }
    for (auto* r : barRenderers) r->SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Corner, TopBarInPlay,
                         ::testing::Values(TopBarCase{"L001", {"wide1280x720", 1280, 720}}, TopBarCase{"L001", {"wide1920x1080", 1920, 1080}},
                                           TopBarCase{"L001", {"square800x600", 800, 600}}, TopBarCase{"L002", {"wide1280x720", 1280, 720}},
                                           TopBarCase{"L002", {"wide1920x1080", 1920, 1080}}, TopBarCase{"L002", {"square800x600", 800, 600}},
                                           TopBarCase{"L001", {"tall600x900", 600, 900}}),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.size.name; });

// The tutorial's frame line lies further in from the screen's edges than a level's: its top
// sticker bar keeps inside the line at every screen shape, once the debut has settled: nothing
// of a sticker's colour lies on or past the frame line's top and right sides.
class TutorialTopBar : public LevelRects, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(TutorialTopBar, TheStickersLieInsideTheFrameLine) {
    const ScreenSize size = GetParam();
    Start("L000", size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    Seconds(8.0f);  // the tutorial's debut (6 s) has settled
    Keep("tutorial-top-bar", size);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    auto* tutorial = engine::FindObjectOfType<Codes::Levels::L000::Container::ViewController::TutorialFlowController>();
    ASSERT_TRUE(camera && tutorial && tutorial->frameTransform);
    const engine::Transform& frame = *tutorial->frameTransform;
    ASSERT_NEAR(frame.localScale().x, 1.0f, 1e-3f) << "the frame has zoomed out";
    const float hw = Scenes::L000::kFrameWidth / 2, hh = Scenes::L000::kFrameHeight / 2;
    const engine::Vector3 lo = camera->WorldToScreenPoint(frame.TransformPoint({-hw, -hh, 0}));
    const engine::Vector3 hi = camera->WorldToScreenPoint(frame.TransformPoint({hw, hh, 0}));
    // The line's width and a little more, in pixels (the 1280-unit view spans the screen's width).
    const float clear = 8.0f * static_cast<float>(size.width) / 1280.0f;
    int stickers = 0;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>()) {
        if (!top->stickerMesh || !top->stickerMesh->enabled() || !top->gameObject().activeInHierarchy()) continue;
        SCOPED_TRACE(top->BindAchievementKey());
        ++stickers;
        const engine::Rect r = ScreenRectOf(*top->stickerMesh);
        const engine::Color colour = engine::DrawContext::PlaceholderColor("sticker_" + top->BindAchievementKey());
        EXPECT_GT(PixelsNear(r, colour, 0.1f), static_cast<int>(r.width * r.height * 0.25f)) << "the sticker is drawn in its colour";
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        const engine::Rect pastRight(hi.x - clear, lo.y, w - (hi.x - clear), h - lo.y);
        const engine::Rect pastTop(lo.x, hi.y - clear, w - lo.x, h - (hi.y - clear));
        EXPECT_EQ(PixelsNear(pastRight, colour, 0.1f), 0) << "the sticker on or past the frame's right line, at x " << hi.x;
        EXPECT_EQ(PixelsNear(pastTop, colour, 0.1f), 0) << "the sticker on or past the frame's top line, at y " << hi.y;
        EXPECT_GE(r.x, lo.x + clear);
        EXPECT_GE(r.y, lo.y + clear);
    }
    EXPECT_GT(stickers, 0) << "the tutorial's top bar shows its sticker";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialTopBar,
                         ::testing::Values(ScreenSize{"wide1280x720", 1280, 720}, ScreenSize{"square800x600", 800, 600},
                                           ScreenSize{"tall600x900", 600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a player must see and reach in a level lies clear of the top sticker bar: with the bar
// debuted at home, none of the bar's stickers meets on the screen the goal title (its words and
// check box), the page number, any interactable the hero or the hand can pick, press or use (the
// rectangle of its colliders, and of what it draws on its own object and the children that do not
// draw an interactable of their own), nor the marks a playthrough walks to. Level art behind them
// may lie under the bar.
struct CensusCase {
    const char* scene;
    ScreenSize size;
};
void PrintTo(const CensusCase& c, std::ostream* os) { *os << c.scene << " " << c.size.name; }
class TopBarCensusOf : public LevelRects, public ::testing::WithParamInterface<CensusCase> {};

TEST_P(TopBarCensusOf, NothingAPlayerMustReachLiesUnderTheTopStickerBar) {
    using Codes::Modules::InteractableSystem::Core::InteractableBase;
    const CensusCase c = GetParam();
    Start(c.scene, c.size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    // The bar debuts as the flow leaves "Introduction": its stickers fall home in 2 s.
    ASSERT_TRUE(e.stepUntil([&] { return !flow->IsInState("Entry") && !flow->IsInState("Introduction"); }, 60 * 30));
    Seconds(6.5f);
    engine::FrameRender::Render();
    Keep(std::string("top-bar-census-") + c.scene, c.size);

    std::vector<engine::Rect> bar;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy()) bar.push_back(ScreenRectOf(*top->stickerMesh));
    ASSERT_EQ(bar.size(), flow->pauseMenuConfig->achievementInfoItems.size()) << "the bar shows a sticker for each achievement";

    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> reached;

    auto* title = engine::FindObjectOfType<Codes::Levels::Common::Title::LevelTitleController>();
    ASSERT_TRUE(title && title->title && title->titleLocator);
    engine::Rect goal = GlyphsOnScreen(*title->title, *camera);
    for (auto* r : title->titleLocator->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->enabled() && r->gameObject().name() == "TitleCheckBox") goal = Union(goal, ThroughCamera(*camera, r->bounds()));
    reached.emplace_back("the goal title", goal);
    if (auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get()); page && !page->text().empty())
        reached.emplace_back("the page number", GlyphsOnScreen(*page, *camera));

    const std::string scene = c.scene;
    // What a thing of kind T covers: its colliders and what it draws, on its object and below it
    // where no other T owns them.
    auto cover = [&]<class T>(T* thing) {
        engine::Rect r;
        engine::GameObject& go = thing->gameObject();
        auto add = [&]<class C>(C*) {
            for (auto* part : go.GetComponentsInChildren<C>(false))
                if (part->enabled() && part->template GetComponentInParent<T>() == thing) r = Union(r, ThroughCamera(*camera, part->bounds()));
        };
        add(static_cast<engine::Collider2D*>(nullptr));
        add(static_cast<engine::Collider*>(nullptr));
        add(static_cast<engine::Renderer*>(nullptr));
        return r;
    };
    int things = 0;
    for (auto* item : engine::FindObjectsOfType<InteractableBase>()) {
        if (!item->enabled() || item->gameObject().scene().name() != scene) continue;
        ++things;
        reached.emplace_back(item->gameObject().name(), cover(item));
    }
    if (scene == "L001") {
        // Adam on the bridge and the queue's bubbles beside him, the ones he pushes off and jumps
        // past next (the slots are 5 units apart). Farther bubbles are the bridge's art ahead.
        auto* adam = engine::FindObjectOfType<Codes::Levels::L001::BirthMainActorController>();
        ASSERT_NE(adam, nullptr);
        reached.emplace_back("Adam", cover(adam));
        const float x = adam->transform().position().x;
        for (auto* bubble : engine::FindObjectsOfType<Codes::Levels::L001::Container::ViewController::BubbleUnitController>()) {
            if (std::fabs(bubble->transform().position().x - x) > 7.5f) continue;
            ++things;
            reached.emplace_back("a bubble beside Adam", cover(bubble));
        }
    }
    if (scene == "L006") {
        // Every page of the phone's game, and each of its buttons, lies on the phone's screen.
        auto* screen = engine::GameObject::Find("PhoneScreen");
        ASSERT_NE(screen, nullptr);
        reached.emplace_back("the phone's screen", ThroughCamera(*camera, engine::Bounds(screen->transform().position(),
                                                                                         {Scenes::L006::kScreenWidth, Scenes::L006::kScreenHeight, 0})));
    }
    if (scene == "L011") {
        // The referee and the false-start line ahead of the exchange zone: what Adam must keep
        // an eye on.
        for (const char* name : {"Referee", "FalseStartArea"}) {
            auto* go = engine::GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            engine::Rect r;
            for (auto* part : go->GetComponentsInChildren<engine::Renderer>(false))
                if (part->enabled()) r = Union(r, ThroughCamera(*camera, part->bounds()));
            reached.emplace_back(name, r);
        }
    }
    // The main actors (the hero, the car, the hands the level steers), as the view check reads them.
    for (const auto& t : Codes::Debugger::ReadLevelView().targets) {
        if (std::any_of(reached.begin(), reached.end(), [&](const auto& r) { return r.first == t.name; })) continue;
        ++things;
        reached.emplace_back(t.name, engine::Rect(t.rect.x0, t.rect.y0, t.rect.x1 - t.rect.x0, t.rect.y1 - t.rect.y0));
    }
    MOMENTS_EXPECT_OR_KNOWN(things > 0, scene, "top bar", "interactables") << "the level's interactables and main actors are found";

    for (const auto& [name, r] : reached) {
        SCOPED_TRACE(name);
        for (const auto& s : bar) {
            MOMENTS_EXPECT_OR_KNOWN(!Overlap(r, s), scene, "top bar", name)
                << name << " at (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height << " lies under a sticker at (" << s.x
                << ", " << s.y << ") " << s.width << " x " << s.height;
        }
    }
}

// The goal title keeps clear of the bar at every size it takes: its large size at the level's
// end, where the frame narrows and the ending suffix joins it (the bar debuted meanwhile). Every
// level ends here with the suffix "?" after its own title, as the levels with a special ending
// do, so a title that fills its room leaves none for the suffix.
TEST_P(TopBarCensusOf, TheGoalTitleKeepsClearOfTheBarAtItsEnd) {
    const CensusCase c = GetParam();
    Start(c.scene, c.size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return !flow->IsInState("Entry") && !flow->IsInState("Introduction"); }, 60 * 30));
    Seconds(6.5f);
    engine::Ref<LevelFlowBase> played(flow);
    const bool suffixed = !flow->IsInState("End");
    if (suffixed) {
        flow->ShowSpecialEndingTitle("?");
        flow->TriggerState("End");
    }
    Seconds(2.5f);
    ASSERT_TRUE(played) << "the level is still on the page";
    const auto view = Codes::Debugger::ReadLevelView();
    ASSERT_EQ(view.scene, c.scene);
    ASSERT_TRUE(view.hasTitle) << "the title shows at the end";
    if (suffixed && !view.stickerBar.empty()) {
        EXPECT_GE(view.titleWords.size(), 2u) << "the ending suffix shows after the title";
    }
    // (The tutorial's bar has left by its end: there is nothing for the title to run under.)
    if (view.stickerBar.empty()) return;
    for (const auto& f : Codes::Debugger::CheckViewGeometry(view, false))
        if (f.object == "the goal title") ADD_FAILURE() << c.scene << " at \"End\": " << f.what;

    // The slash line, sized as it starts to strike the title through (2.1 s after the mark), at
    // its full length: it ends with the title's last letter (the suffix's), not a title's width
    // further on under the bar.
    auto* title = engine::FindObjectOfType<Codes::Levels::Common::Title::LevelTitleController>();
    ASSERT_TRUE(title && title->slashLine && title->slashLinePivot && title->title);
    if (title->slashLine->size().x <= 0.0f) return;  // not drawn: the level marked its title late
    engine::tween::Kill(*title->slashLinePivot);
    title->slashLinePivot->SetLocalScale({1, 1, 1});
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    const engine::Rect slash = ThroughCamera(*camera, title->slashLine->bounds());
    engine::Rect words = GlyphsOnScreen(*title->title, *camera);
    if (suffixed && title->titleEndingSuffix && title->titleEndingSuffix->enabled())
        words = Union(words, GlyphsOnScreen(*title->titleEndingSuffix, *camera));
    const float scale = static_cast<float>(c.size.height) / 720.0f;
    EXPECT_LE(slash.x + slash.width, words.x + words.width + 8.0f * scale)
        << "the slash line ends at x " << slash.x + slash.width << ", the title's letters at " << words.x + words.width;
}

INSTANTIATE_TEST_SUITE_P(Census, TopBarCensusOf,
                         ::testing::ValuesIn([] {
                             std::vector<CensusCase> cases;
                             // Every built level and variant (the one list of built scenes).
                             for (const std::string& level : testsupport::PlayedLevels())
                                 for (const ScreenSize& size : {ScreenSize{"wide1280x720", 1280, 720}, ScreenSize{"wide1920x1080", 1920, 1080}})
                                     cases.push_back({Codes::StartupSequence::BuiltScenes().at(level).name.c_str(), size});
                             return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.size.name; });

// The pause menu's achievement list, in every built level and variant, on both wide screens and in
// every language the game ships: each entry's drawn description lies on the notebook's left page,
// no two entries' descriptions meet (an empty line parts them), and no entry's sticker slot covers
// another entry's words. The level starts in Traditional Chinese and the language then changes
// under the open menu, so the list must be laid out again for the new texts (English ones take
// more lines).
class PauseListCensusOf : public LevelRects, public ::testing::WithParamInterface<CensusCase> {};

TEST_P(PauseListCensusOf, EveryAchievementFitsTheLeftPageWithoutOverlap) {
    namespace AS = Codes::Modules::AchievementSystem;
    const CensusCase c = GetParam();
    // The tutorial's notebook opens only in its notebook lesson, not for the menu key (its routes
    // see that page).
    if (std::string(c.scene) == "L000") GTEST_SKIP() << "the tutorial's notebook opens in its lesson only";
    engine::SettingsStore::Current().SetString(Codes::Modules::Localization::Localized::LanguagePrefsKey, "Chinese(Traditional)");
    Start(c.scene, c.size);
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return !flow->IsInState("Entry") && !flow->IsInState("Introduction"); }, 60 * 30));
    ASSERT_TRUE(flow->pauseMenuConfig);
    const size_t listed = flow->pauseMenuConfig->achievementInfoItems.size();
    if (listed == 0) return;
    Seconds(1.0f);
    Press("escape");
    ASSERT_TRUE(e.stepUntil([&] { return LinesHolding("SwitchPauseMenu True") > 0; }, 60 * 5)) << "the pause menu opens";
    Seconds(1.5f);
    auto* menu = engine::FindObjectOfType<UI::DefaultStickersPauseMenuController>(true);
    ASSERT_TRUE(menu && menu->menuLocator);

    for (const char* language : {"Chinese(Traditional)", "Chinese(Simplified)", "English"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage(language));
        e.step(3);
        Keep(std::string("pause-list-") + c.scene + "-" + language, c.size);
        const engine::Rect book = ScreenRect(*menu->menuLocator);
        const engine::Rect page{book.x, book.y, book.width / 2, book.height};
        struct Entry {
            std::string key;
            engine::Rect words, slot;
        };
        std::vector<Entry> entries;
        for (auto* unit : engine::FindObjectsOfType<AS::GeneralMenuStickerUnit>()) {
            if (!unit->gameObject().activeInHierarchy() || !unit->descriptionTextMesh || !unit->stickerBg) continue;
            engine::UIText& text = *unit->descriptionTextMesh;
            EXPECT_EQ(text.text().find("Sticker/"), std::string::npos) << unit->bindAchievementKey << " is translated: " << text.text();
            entries.push_back({unit->bindAchievementKey, ScreenRectOf(text), ScreenRect(unit->stickerBg->transform())});
        }
        ASSERT_EQ(entries.size(), listed) << "a unit for each listed achievement";
        const auto inside = [&](const engine::Rect& r) {
            return r.x >= page.x - 1 && r.y >= page.y - 1 && r.x + r.width <= page.x + page.width + 1 && r.y + r.height <= page.y + page.height + 1;
        };
        const auto show = [](const engine::Rect& r) {
            return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
                   std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
        };
        // Down the page, an empty line parts each description from the next (the lines are 50
        // high, their glyphs less).
        std::vector<Entry> down = entries;
        std::sort(down.begin(), down.end(), [](const Entry& a, const Entry& b) { return a.words.y < b.words.y; });
        const float scale = std::min(c.size.width / 1280.0f, c.size.height / 720.0f);
        for (size_t i = 1; i < down.size(); ++i) {
            const float gap = down[i].words.y - (down[i - 1].words.y + down[i - 1].words.height);
            EXPECT_GE(gap, 45.0f * scale) << down[i].key << "'s description " << show(down[i].words) << " follows " << down[i - 1].key
                                          << "'s " << show(down[i - 1].words) << " without an empty line";
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& a = entries[i];
            EXPECT_TRUE(inside(a.words)) << a.key << "'s description " << show(a.words) << " lies on the left page " << show(page);
            EXPECT_TRUE(inside(a.slot)) << a.key << "'s slot " << show(a.slot) << " lies on the left page " << show(page);
            for (size_t j = 0; j < entries.size(); ++j) {
                if (i == j) continue;
                const Entry& b = entries[j];
                if (j > i) {
                    EXPECT_FALSE(Overlap(a.words, b.words)) << a.key << "'s description " << show(a.words) << " meets " << b.key << "'s "
                                                            << show(b.words);
                }
                EXPECT_FALSE(Overlap(a.slot, b.words)) << a.key << "'s slot " << show(a.slot) << " covers " << b.key << "'s description "
                                                       << show(b.words);
            }
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Census, PauseListCensusOf,
                         ::testing::ValuesIn([] {
                             std::vector<CensusCase> cases;
                             for (const std::string& level : testsupport::PlayedLevels())
                                 for (const ScreenSize& size : {ScreenSize{"wide1280x720", 1280, 720}, ScreenSize{"wide1920x1080", 1920, 1080}})
                                     cases.push_back({Codes::StartupSequence::BuiltScenes().at(level).name.c_str(), size});
                             return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.size.name; });

// The fever dream's three minigames show in the page's right panel, under the bar's corner: what
// their player steers, eats or shoots at as each game starts (the bird, the maze Adam, the dots
// and the ghosts, every alien and the ship) lies clear of the stickers.
class TopBarOverTheFeverGames : public LevelRects, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(TopBarOverTheFeverGames, WhatThePlayerReachesInEachGameLiesClearOfTheStickers) {
    namespace L078 = Codes::Levels::L078;
    using L078::Container::Command::PlayArcadeGameCommand;
    Start("L078", GetParam());
    auto* flow = engine::FindObjectOfType<L078::L078LevelFlow>();
    ASSERT_NE(flow, nullptr);
    L078::Container::WaitFeverContainerUser& user = *flow;
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 30));
    Seconds(6.5f);
    std::vector<engine::Rect> bar;
    for (auto* top : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralTopStickerUnit>())
        if (top->stickerMesh && top->stickerMesh->enabled() && top->gameObject().activeInHierarchy()) bar.push_back(ScreenRectOf(*top->stickerMesh));
    ASSERT_EQ(bar.size(), 3u);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto& games = *engine::FindObjectOfType<L078::Container::ViewController::DreamArcadeGamesController>();
    auto drawn = [&](engine::Component& thing) {
        engine::Rect r;
        for (auto* part : thing.gameObject().GetComponentsInChildren<engine::Renderer>(false))
            if (part->enabled()) r = Union(r, ThroughCamera(*camera, part->bounds()));
        return r;
    };
    const L078::ELevelStage stages[] = {L078::ELevelStage::Dream1, L078::ELevelStage::Dream2, L078::ELevelStage::Dream3};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* game = games.gameInstances[i].get();
        ASSERT_NE(game, nullptr);
        user.Send<PlayArcadeGameCommand>(stages[i], true);
        Seconds(0.1f);
        std::vector<std::pair<std::string, engine::Rect>> reached;
        for (auto* bird : game->GetComponentsInChildren<L078::Gameplay::AdamBirdController>()) reached.emplace_back("the bird", drawn(*bird));
        for (auto* maze : game->GetComponentsInChildren<L078::Container::ViewController::PacManGameController>()) {
            if (auto* adam = maze->pacManPlayer.get()) reached.emplace_back("the maze Adam", drawn(*adam));
            auto* dots = maze->waterDropHolder.get();
            ASSERT_NE(dots, nullptr);
            for (int d = 0; d < dots->childCount(); ++d) reached.emplace_back("a dot", drawn(*dots->GetChild(d)));
        }
        for (auto* ghost : game->GetComponentsInChildren<L078::Container::ViewController::PacManGhostController>())
            reached.emplace_back("a ghost", drawn(*ghost));
        for (auto* alien : game->GetComponentsInChildren<L078::Gameplay::SpaceInvaderAlien>()) reached.emplace_back("an alien", drawn(*alien));
        for (auto* ship : game->GetComponentsInChildren<L078::Container::ViewController::AdamSpaceInvaderController>()) reached.emplace_back("the ship", drawn(*ship));
        EXPECT_GT(reached.size(), 0u) << "game " << i;
        for (const auto& [name, r] : reached)
            for (const auto& s : bar)
                EXPECT_FALSE(Overlap(r, s)) << "game " << i << ": " << name << " at (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height
                                            << " lies under a sticker at (" << s.x << ", " << s.y << ") " << s.width << " x " << s.height;
        user.Send<PlayArcadeGameCommand>(stages[i], false);
        Seconds(3.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Census, TopBarOverTheFeverGames,
                         ::testing::Values(ScreenSize{"wide1280x720", 1280, 720}, ScreenSize{"wide1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keys alone

struct InputDevice {
    const char* name;
    bool gamepad;
    // The start menu's keys (the game's key map), then the level selection's.
    const char* menuConfirm;
    const char* menuDown;
    const char* confirm;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
};

class EachInputDevice : public MenuScreens, public ::testing::WithParamInterface<InputDevice> {};

// With consent stored, a player with keys alone confirms the disclaimer, goes down to "Chapters"
// and opens it: L007, played last, is selected, and it is not built, so confirming it opens
// nothing. Left and right step along the row; up twice reaches L001 and up once more the return
// button, down comes back to L001; confirming opens its description and confirming again enters
// it.
TEST_P(EachInputDevice, TheLevelSelectionRefusesALevelNotBuiltAndEntersABuiltOne) {
    const InputDevice device = GetParam();
    StoreProgress();
    engine::SettingsStore::Current().SetInt(Codes::SDK::UserAgreementStatus::kKey, 1);
    Start("L000GameStart", {"", 1280, 720});
    Press(device.menuConfirm, device.gamepad);  // the disclaimer
    Seconds(0.5f);
    Press(device.menuDown, device.gamepad);
    Press(device.menuConfirm, device.gamepad, 40);
    auto* panel = engine::FindObjectOfType<UI::LevelChoosePanelController>(true);
    ASSERT_TRUE(panel && panel->isOpened) << "the level selection is open";
    ASSERT_EQ(panel->currentIndex, 6) << "L007, played last";
    EXPECT_FALSE((*panel->levelItems)[6]->isBuilt);

    Press(device.confirm, device.gamepad);
    EXPECT_EQ(panel->selectedState.Value(), UI::ESelectedStates::LevelItems) << "L007 is not opened";
    EXPECT_EQ(LinesHolding("Enter the level"), 0);
    Press(device.left, device.gamepad);
    EXPECT_EQ(panel->currentIndex, 5);
    Press(device.right, device.gamepad);
    EXPECT_EQ(panel->currentIndex, 6);
    Press(device.up, device.gamepad);
    Press(device.up, device.gamepad);
    ASSERT_EQ(panel->currentIndex, 0);
    Press(device.up, device.gamepad);
    EXPECT_EQ(panel->selectedState.Value(), UI::ESelectedStates::Return) << "above the top row";
    Press(device.down, device.gamepad);
    ASSERT_EQ(panel->selectedState.Value(), UI::ESelectedStates::LevelItems);
    ASSERT_EQ(panel->currentIndex, 0);
    Press(device.confirm, device.gamepad);
    ASSERT_EQ(panel->selectedState.Value(), UI::ESelectedStates::LevelDescription);
    Press(device.confirm, device.gamepad);
    EXPECT_EQ(LinesHolding("Enter the level: L001"), 1);
    EXPECT_TRUE(e.stepUntil([] { return engine::SceneManager::GetSceneByName("L001").IsValid(); }, 60 * 20)) << "L001 is loaded";
    EXPECT_EQ(LinesHolding("sprite is null"), 0);
}

// A query over L001 (the persistent UI's query panel) answered with keys alone: the opened panel
// puts the focus frame on the highlighted first option; down moves the highlight and the frame
// one option at a time and stops at the last, up goes back; confirm answers at once, long before
// the automatic confirmation, and the focus leaves with the closed panel. The panel with its
// focus on the second option is kept as "query-<device>-1280x720.png".
TEST_P(EachInputDevice, AQueryOverALevelIsAnsweredWithTheKeys) {
    using namespace Codes::Modules::QuerySystem;
    const InputDevice device = GetParam();
    Start("L001", {"", 1280, 720});
    auto* service = engine::FindObjectOfType<Gameplay::QueryService>();
    auto* focus = engine::FindObjectOfType<UI::UIFocusFrame>();
    ASSERT_TRUE(service && service->queryController && focus);
    QueryPanelController& panel = *service->queryController;
    const auto dir = fs::temp_directory_path() / ("menu-screens-query-" + std::string(device.name));
    fs::create_directories(dir);
    std::ofstream(dir / "Ask.json") << R"({"name": "Ask", "nodes": [
        {"id": "e", "type": "EntryQueryNode"},
        {"id": "q", "type": "SequenceDataNode", "data": {"entries": [{"text": "Stay, go or wait?"}]}},
        {"id": "o", "type": "BranchOptionDataNode", "data": {"entries": [{"text": "Stay"}, {"text": "Go"}, {"text": "Wait"}]},
         "dynamicOutputs": [{"name": "Stay", "type": "QueryFlow"}, {"name": "Go", "type": "QueryFlow"}, {"name": "Wait", "type": "QueryFlow"}]}],
      "connections": [
        {"from": {"node": "e", "port": "Output"}, "to": {"node": "q", "port": "Input"}},
        {"from": {"node": "q", "port": "Output"}, "to": {"node": "o", "port": "Input"}}]})";
    auto graph = QueryDataGraph::LoadFile<QueryDataGraph>(dir / "Ask.json");
    fs::remove_all(dir);
    ASSERT_TRUE(graph);
    const double openedAt = engine::Time::unscaledTime();
    ASSERT_TRUE(service->Load(graph));
    e.step(40);
    ASSERT_TRUE(panel.isOpen);
    auto index = [] { return UI::UISystemContainer::Instance()->GetModel<UI::UISystemModel>()->queryOptionIndex.Value(); };
    auto focusedOption = [&]() -> int {
        for (int i = 0; i < QueryPanelController::kMaxOptions; ++i)
            if (focus->focused() && focus->focused() == panel.OptionSelectable(i)) return i;
        return -1;
    };
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(focusedOption(), 0) << "the focus frame is on the first option";
    ASSERT_NE(focus->frame(), nullptr);
    EXPECT_TRUE(focus->frame()->gameObject().activeInHierarchy()) << "and shown";
    struct Step {
        const char* key;
        int option;
    };
    for (const Step& step : {Step{device.down, 1}, Step{device.down, 2}, Step{device.down, 2}, Step{device.up, 1}}) {
        Press(step.key, device.gamepad);
        EXPECT_EQ(index(), step.option) << "after " << step.key;
        EXPECT_EQ(focusedOption(), step.option) << "the frame follows the highlight";
    }
    Keep(std::string("query-") + device.name, {"", 1280, 720});
    {
        const auto option = ScreenRect(*panel.GetOptionTransform(1));
        const auto frame = ScreenRect(*focus->frame());
        EXPECT_TRUE(frame.x < option.x && frame.y < option.y && frame.x + frame.width > option.x + option.width &&
                    frame.y + frame.height > option.y + option.height)
            << "the frame surrounds the option";
        EXPECT_LT(Distance(Pixel(frame.x + frame.width / 2, frame.y + frame.height - 2), UI::UIFocusFrame::kColor), 0.1f)
            << "the frame is drawn over the overlay panel";
    }
    EXPECT_EQ(LinesHolding("Selected Index"), 0);
    Press(device.confirm, device.gamepad, 10);
    EXPECT_LT(engine::Time::unscaledTime() - openedAt, panel.waitForConfirmTime - 1) << "the test ran past the automatic confirmation";
    EXPECT_EQ(LinesHolding("Selected Index: 1, Selected: Go"), 1);
    e.step(40);
    EXPECT_FALSE(panel.isOpen);
    EXPECT_EQ(focus->focused(), nullptr) << "the focus leaves with the panel";
    Seconds(6);
    EXPECT_EQ(LinesHolding("ConfirmQuerySelectionCommand"), 1) << "no automatic confirmation follows the player's";
}

INSTANTIATE_TEST_SUITE_P(Devices, EachInputDevice,
                         ::testing::Values(InputDevice{"keyboard", false, "space", "s", "space", "w", "s", "a", "d"},
                                           InputDevice{"arrows", false, "space", "s", "enter", "upArrow", "downArrow", "leftArrow", "rightArrow"},
                                           InputDevice{"gamepad", true, "buttonSouth", "dpad/down", "buttonSouth", "dpad/up", "dpad/down",
                                                       "dpad/left", "dpad/right"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- every menu's keys

struct MenuKeys {
    const char* name;
    bool gamepad;
    const char* up;
    const char* down;
    const char* confirm;
    const char* back;
    const char* backCap;  // what the Return item's key cap reads
};

class EveryMenuOf : public MenuScreens, public ::testing::WithParamInterface<MenuKeys> {
protected:
    static Codes::Levels::L000GameStart::GameStartMenuModel& StartMenuModel() {
        return *Codes::Levels::L000GameStart::GameStartMenuContainer::Container()
                    ->GetModel<Codes::Levels::L000GameStart::GameStartMenuModel>();
    }
    // The start menu's selection circles shown.
    static int ShownButtonMarks() {
        int shown = 0;
        for (auto* item : engine::FindObjectsOfType<Codes::Levels::L000GameStart::GameStartMenuClickableItem>())
            if (item->selectedCircle && item->selectedCircle->gameObject().activeInHierarchy()) ++shown;
        return shown;
    }
    // The back key's cap under `root`, when shown.
    static engine::UIText* ShownBackKeyCap(engine::Transform& root) {
        for (auto* cap : root.gameObject().GetComponentsInChildren<UI::BackKeyCap>(false))
            if (cap->gameObject().activeInHierarchy()) return cap->gameObject().GetComponent<engine::UIText>();
        return nullptr;
    }
};

// With consent stored, one player's keys alone do everything the menus offer: the disclaimer
// (framed by its focus mark) goes with the back key or the confirm key; up and down move the
// start menu's selection; down past the last button hands the focus to the agreement tick box
// and the button's circle hides (one mark), up gives both back; the settings move their rows with
// up and down, the first back selects Return, lit with the back key's cap, the second closes
// them; the level selection's first back selects Return with its cap, the second closes it. A
// menu that misses its keys is reached the way the mouse or Space reaches it, so that each later
// menu is still checked.
TEST_P(EveryMenuOf, KeysMoveConfirmAndGoBack) {
    const MenuKeys keys = GetParam();
    StoreProgress();  // the level selection opens on a level, L007
    engine::SettingsStore::Current().SetInt(Codes::SDK::UserAgreementStatus::kKey, 1);
    Start("L000GameStart", {"", 1280, 720});
    auto& model = StartMenuModel();
    using Codes::Levels::L000GameStart::EGameStartMenuButton;

    // ---- the disclaimer.
    ASSERT_FALSE(model.isDisclaimerClosed.Value());
    engine::Transform* mark = nullptr;
    for (auto* confirm : engine::FindObjectsOfType<Codes::Levels::L000GameStart::DemoDisclaimerConfirmClickableItem>())
        mark = confirm->transform().Find("FocusMark");
    EXPECT_NE(mark, nullptr) << "the disclaimer's button has a focus mark";
    Keep(std::string("disclaimer-") + keys.name, {"", 1280, 720});
    if (mark) {
        EXPECT_TRUE(mark->gameObject().activeInHierarchy()) << "the disclaimer's button shows the focus";
        auto* rim = mark->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(rim, nullptr);
        const engine::Bounds b = rim->bounds();
        const engine::Vector3 low = engine::Camera::main()->WorldToScreenPoint(b.min()), high = engine::Camera::main()->WorldToScreenPoint(b.max());
        EXPECT_GT(PixelsNear({low.x, low.y, high.x - low.x, high.y - low.y}, UI::UIFocusFrame::kColor, 0.1f), 100)
            << "the focus mark is drawn around the button";
    }
    Press(keys.name == std::string("keyboard") ? keys.back : keys.confirm, keys.gamepad);
    EXPECT_TRUE(model.isDisclaimerClosed.Value()) << "the disclaimer is confirmed";
    if (!model.isDisclaimerClosed.Value()) Press("space");
    ASSERT_TRUE(model.isDisclaimerClosed.Value());
    Seconds(3.6f);  // the info panel fades in after 3 s

    // ---- the start menu.
    EXPECT_EQ(model.selectedButton.Value(), EGameStartMenuButton::GameStart);
    Press(keys.down, keys.gamepad);
    EXPECT_EQ(model.selectedButton.Value(), EGameStartMenuButton::LevelSelection);
    Press(keys.up, keys.gamepad);
    EXPECT_EQ(model.selectedButton.Value(), EGameStartMenuButton::GameStart);
    EXPECT_EQ(ShownButtonMarks(), 1);
    Press(keys.down, keys.gamepad);
    Press(keys.down, keys.gamepad);
    EXPECT_EQ(model.selectedButton.Value(), EGameStartMenuButton::Config);
    while (model.selectedButton.Value() != EGameStartMenuButton::Config && engine::Time::frameCount() < 60 * 60) Press("s");
    Press(keys.down, keys.gamepad);
    auto* toggle = engine::FindObjectOfType<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(UI::UIFocusFrame::CurrentFocus(), toggle) << "the tick box has the focus";
    e.step(2);
    EXPECT_EQ(ShownButtonMarks(), 0) << "one focus mark: the frame on the tick box, no circle on a button";
    Press(keys.up, keys.gamepad);
    EXPECT_EQ(UI::UIFocusFrame::CurrentFocus(), nullptr);
    EXPECT_EQ(ShownButtonMarks(), 1) << "the button's circle is back";
    if (UI::UIFocusFrame::CurrentFocus()) Press("w");
    ASSERT_EQ(model.selectedButton.Value(), EGameStartMenuButton::Config);

    // ---- the settings.
    Press(keys.confirm, keys.gamepad, 40);
    auto* settings = engine::FindObjectOfType<UI::ConfigSettingsController>();
    EXPECT_TRUE(settings && settings->isOpened) << "the confirm key opens the settings";
    if (!settings || !settings->isOpened) {
        Press("space", false, 40);
        settings = engine::FindObjectOfType<UI::ConfigSettingsController>();
    }
    ASSERT_TRUE(settings && settings->isOpened) << "the settings are open";
    EXPECT_EQ(settings->CurrentSelection(), 0);
    Press(keys.down, keys.gamepad);
    EXPECT_EQ(settings->CurrentSelection(), 1);
    Press(keys.up, keys.gamepad);
    EXPECT_EQ(settings->CurrentSelection(), 0);
    EXPECT_EQ(ShownBackKeyCap(settings->transform()), nullptr) << "no cap while Return is not selected";
    Press(keys.back, keys.gamepad);
    EXPECT_TRUE(settings->isOpened) << "the first back only selects Return";
    EXPECT_EQ(settings->CurrentSelection(), static_cast<int>(UI::EConfigSettingsItem::Return));
    engine::UIText* cap = ShownBackKeyCap(settings->transform());
    EXPECT_NE(cap, nullptr) << "Return shows the back key's cap";
    Keep(std::string("settings-return-") + keys.name, {"", 1280, 720});
    if (cap) {
        EXPECT_EQ(cap->text(), keys.backCap);
        EXPECT_GT(PixelsNear(ScreenRect(*cap->transform().parent()), engine::Color(0.99f, 0.99f, 0.98f, 1), 0.05f), 100) << "the cap is drawn";
    }
    {
        auto* lit = settings->transform().Find("Rows/Return/SelectedCircle/ReturnHighlight");
        EXPECT_NE(lit, nullptr) << "the Return row has its highlight";
        if (lit) {
            const auto r = ScreenRect(*lit);
            EXPECT_GT(PixelsNear(r, kOpenFace, 0.05f), static_cast<int>(r.width * r.height / 3)) << "the Return row is lit";
        }
    }
    Press(keys.back, keys.gamepad, 40);
    EXPECT_FALSE(settings->gameObject().activeInHierarchy()) << "the second back closes the settings";
    for (int i = 0; i < 3 && settings->gameObject().activeInHierarchy(); ++i) Press("escape", false, 40);
    ASSERT_FALSE(settings->gameObject().activeInHierarchy());

    // ---- the level selection.
    Press(keys.up, keys.gamepad);
    EXPECT_EQ(model.selectedButton.Value(), EGameStartMenuButton::LevelSelection);
    while (model.selectedButton.Value() != EGameStartMenuButton::LevelSelection && engine::Time::frameCount() < 60 * 90) Press("w");
    Press(keys.confirm, keys.gamepad, 40);
    auto* panel = engine::FindObjectOfType<UI::LevelChoosePanelController>(true);
    EXPECT_TRUE(panel && panel->isOpened) << "the confirm key opens the level selection";
    if (!panel || !panel->isOpened) {
        Press("space", false, 40);
        panel = engine::FindObjectOfType<UI::LevelChoosePanelController>(true);
    }
    ASSERT_TRUE(panel && panel->isOpened) << "the level selection is open";
    ASSERT_EQ(panel->selectedState.Value(), UI::ESelectedStates::LevelItems) << "L007, played last";
    Press(keys.back, keys.gamepad);
    EXPECT_TRUE(panel->isOpened) << "the first back only selects Return";
    EXPECT_EQ(panel->selectedState.Value(), UI::ESelectedStates::Return);
    cap = ShownBackKeyCap(panel->transform());
    EXPECT_NE(cap, nullptr) << "Return shows the back key's cap";
    Keep(std::string("level-selection-return-") + keys.name, {"", 1280, 720});
    if (cap) {
        EXPECT_EQ(cap->text(), keys.backCap);
        EXPECT_GT(PixelsNear(ScreenRect(*cap->transform().parent()), engine::Color(0.99f, 0.99f, 0.98f, 1), 0.05f), 50) << "the cap is drawn";
    }
    Press(keys.back, keys.gamepad, 40);
    EXPECT_FALSE(panel->isOpened) << "the second back closes the level selection";
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryMenuOf,
                         ::testing::Values(MenuKeys{"keyboard", false, "w", "s", "space", "escape", "Esc"},
                                           MenuKeys{"arrows", false, "upArrow", "downArrow", "enter", "escape", "Esc"},
                                           MenuKeys{"gamepad", true, "dpad/up", "dpad/down", "buttonSouth", "buttonEast", "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A returning player (the story played, its stickers and cleared levels saved) who chooses "New
// Game" again plays the story from the tutorial on with all of it kept: the start menu wipes no
// saved progress; only the level selection's reset does.
TEST_F(MenuScreens, ASecondNewGameKeepsTheSavedStickersAndClearedLevels) {
    using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
    using Codes::Modules::LinkingSystem::LevelStatus;
    StoreProgress();  // the tutorial and L001 to L006 cleared, L007 started, L001_A0 achieved
    engine::SettingsStore::Current().SetInt(Codes::SDK::UserAgreementStatus::kKey, 1);
    Start("L000GameStart", {"", 1280, 720});
    Press("space");  // the disclaimer
    Seconds(3.6f);
    Press("space");  // "New Game", the button selected at first
    EXPECT_EQ(LinesHolding("Game Start"), 1);
    ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetSceneByName("L000").IsValid(); }, 60 * 20))
        << "the tutorial follows the start menu";
    Seconds(2.0f);
    // What is stored, read back afresh.
    LevelStatus::ResetForTests();
    AchievementStatus::ResetForTests();
    AchievementStatus::LoadAll();
    for (int id : {11000, 10001, 10002, 10003, 10004, 10005, 10006}) EXPECT_TRUE(LevelStatus::IsLevelCleared(id)) << id;
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10007));
    EXPECT_FALSE(LevelStatus::IsLevelCleared(10007));
    std::shared_ptr<AchievementStatus> sticker;
    ASSERT_TRUE(AchievementStatus::TryGetStatus("L001_A0", sticker));
    EXPECT_TRUE(sticker->achieved) << engine::SettingsStore::Current().GetString("AchievementStatusMap");
}

// A click on the agreement tick box leaves one focus mark: the tick box's frame, no circle on a
// start-menu button; choosing a button with the pointer afterwards gives the mark back to it.
TEST_F(MenuScreens, AClickOnTheTickBoxLeavesOneFocusMark) {
    engine::SettingsStore::Current().SetInt(Codes::SDK::UserAgreementStatus::kKey, 1);
    Start("L000GameStart", {"", 1280, 720});
    Press("space");
    Seconds(3.6f);
    auto* toggle = engine::FindObjectOfType<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    const auto box = ScreenRect(toggle->transform());
    const engine::Vector2 at{box.x + box.height / 2, box.y + box.height / 2};  // the box at its left end
    auto& input = engine::InputSystem::Current();
    for (auto action : {engine::InputEvent::PointerAction::Move, engine::InputEvent::PointerAction::Down, engine::InputEvent::PointerAction::Up}) {
        input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, action, at);
        e.step(1);
    }
    e.step(20);
    ASSERT_EQ(UI::UIFocusFrame::CurrentFocus(), toggle) << "the click selected the tick box";
    int shown = 0;
    for (auto* item : engine::FindObjectsOfType<Codes::Levels::L000GameStart::GameStartMenuClickableItem>())
        if (item->selectedCircle && item->selectedCircle->gameObject().activeInHierarchy()) ++shown;
    EXPECT_EQ(shown, 0) << "no button's circle beside the tick box's frame";
}

// The gamepad's Start opens the notebook in a level as Select does, and closes it again; the
// arrows move its options and Enter takes the highlighted one (Resume closes it).
TEST_F(MenuScreens, StartOpensThePauseMenuAndTheArrowsMoveIt) {
    Start("L001", {"", 1280, 720});
    auto* flow = engine::FindObjectOfType<LevelFlowBase>();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    auto& model = *UI::UISystemContainer::Instance()->GetModel<UI::UISystemModel>();
    Press("start", true);
    const bool byStart = e.stepUntil([&] { return model.isPauseMenuOpen.Value(); }, 60 * 5);
    EXPECT_TRUE(byStart) << "Start opened the notebook";
    if (byStart) {
        Seconds(1.5f);
        Press("start", true, 60);
        EXPECT_FALSE(model.isPauseMenuOpen.Value()) << "Start closed it";
        Seconds(1.0f);
    }
    // (The arrows and Enter are checked whatever Start did.)
    Press("escape");
    ASSERT_TRUE(e.stepUntil([&] { return model.isPauseMenuOpen.Value(); }, 60 * 5));
    Seconds(1.5f);
    EXPECT_EQ(model.menuRightOptionIndex.Value(), 0);
    Press("downArrow");
    EXPECT_EQ(model.menuRightOptionIndex.Value(), 1);
    Press("upArrow");
    EXPECT_EQ(model.menuRightOptionIndex.Value(), 0);
    Press("enter", false, 60);
    EXPECT_FALSE(model.isPauseMenuOpen.Value()) << "Enter on Resume closed the notebook";
}

// ---------------------------------------------------------------- the tutorial's prompts

struct PromptCase {
    const char* name;
    bool gamepad;
    const char* press;  // a press that does nothing else in the tutorial
    // The picture that shows in each lesson, below its guide, and its face colour.
    const char* toyPicture;
    const char* notebookPicture;
    engine::Color toyFace;
    engine::Color notebookFace;
};

class TutorialPromptsAfter : public MenuScreens, public ::testing::WithParamInterface<PromptCase> {};

// The toy and notebook lessons show the controls the player pressed last: after a gamepad press
// the gamepad's buttons (B for the toy, Select for the notebook), after a key the keyboard's
// keys (Tab, Esc); each lesson's picture is kept as "tutorial-<lesson>-<controls>-1280x720.png".
TEST_P(TutorialPromptsAfter, TheLessonsShowThoseControls) {
    const PromptCase c = GetParam();
    Start("L000", {"", 1280, 720});
    Press(c.press, c.gamepad, 2);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto expectShown = [&](const char* guideName, const char* picture, const engine::Color& face, const char* lesson) {
        SCOPED_TRACE(lesson);
        engine::GameObject* guide = nullptr;
        for (auto* unit : engine::FindObjectsOfType<Codes::Levels::L000::Container::ViewController::GuideUnit::BaseGuideUnit>())
            if (unit->gameObject().name() == guideName) guide = &unit->gameObject();
        ASSERT_NE(guide, nullptr);
        auto* unit = guide->GetComponent<Codes::Levels::L000::Container::ViewController::GuideUnit::BaseGuideUnit>();
        EXPECT_EQ(unit->gamepadGroup->gameObject().activeSelf(), c.gamepad);
        EXPECT_EQ(unit->keyboardGroup->gameObject().activeSelf(), !c.gamepad);
        EXPECT_FALSE(unit->touchscreenGroup->gameObject().activeSelf());
        engine::Transform* shown = guide->transform().Find(picture);
        ASSERT_NE(shown, nullptr) << picture;
        Keep(std::string("tutorial-") + lesson + "-" + c.name, {"", 1280, 720});
        auto* renderer = shown->gameObject().GetComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        const engine::Bounds b = renderer->bounds();
        const engine::Vector3 low = camera->WorldToScreenPoint(b.min()), high = camera->WorldToScreenPoint(b.max());
        const engine::Rect r{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_GT(PixelsNear(r, face, 0.08f), static_cast<int>(r.width * r.height / 4)) << picture << " is drawn in its colour";
    };
    ASSERT_TRUE(e.stepUntil([&] { return LinesHolding("Current input state: FidgetToy") > 0; }, 60 * 40));
    Seconds(1.0f);  // the cover has slid away
    expectShown("FidgetToyGuide", c.toyPicture, c.toyFace, "toy");
    ASSERT_TRUE(e.stepUntil([&] { return LinesHolding("Current input state: FidgetToyAndNotebook") > 0; }, 60 * 40));
    Seconds(1.0f);
    expectShown("NotebookGuide", c.notebookPicture, c.notebookFace, "notebook");
}

INSTANTIATE_TEST_SUITE_P(Controls, TutorialPromptsAfter,
                         ::testing::Values(PromptCase{"gamepad", true, "buttonNorth", "GamepadGroup/ButtonB/Face",
                                                      "GamepadGroup/SelectButton/Face", {0.85f, 0.28f, 0.28f, 1}, {0.55f, 0.5f, 0.7f, 1}},
                                           PromptCase{"keyboard", false, "x", "KeyboardGroup/KeyTab/ButtonBody/KeyCap",
                                                      "KeyboardGroup/KeyEsc/ButtonBody/KeyCap", {0.99f, 0.99f, 0.98f, 1},
                                                      {0.99f, 0.99f, 0.98f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
