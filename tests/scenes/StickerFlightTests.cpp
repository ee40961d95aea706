// The persistent UI over a real level, as the game runs them: the notebook is drawn with its body
// and its stickers over the level's pictures, and an unlock flies the sticker's picture (its named
// stand-in) from the top bar in the screen's top-right corner to its slot, seen on the screen
// mid-flight and in the slot after.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "support/Artefacts.h"

namespace {

namespace AS = Codes::Modules::AchievementSystem;
using Codes::Modules::UISystem::UISystemManager;

class StickerFlightTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void TearDown() override {
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance()) {
            for (engine::Scene scene : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadSceneNow(scene.name());
        }
        LevelScenarioFixture::TearDown();
    }

    // Where a renderer's centre lands on the screen (its canvas draws it in screen pixels, or
    // through the camera it renders with).
    static engine::Vector2 OnScreen(const engine::Renderer& r) {
        const engine::Vector3 world = r.bounds().center;
        const engine::Canvas* canvas = r.gameObject().GetComponentInParent<engine::Canvas>()->rootCanvas();
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
        const engine::Vector3 p = canvas->worldCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.04f) {
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
    }
    static engine::Color ScreenAt(const engine::Vector2& p) {
        // Target pixels count from the bottom-left corner, as screen points do.
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static void Keep(const std::string& name) {
        EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / name).string()));
    }
};

TEST_F(StickerFlightTest, AnUnlockedStickerFliesOverTheLevelIntoItsSlot) {
    engine::SceneManager::LoadSceneNow("_Persistent");
    e.step(2);
    LoadLevel("L002");
    auto* ui = UISystemManager::Instance();
    ASSERT_TRUE(ui);
    // The debut: the notebook comes up half open and goes down again.
    ASSERT_TRUE(StepUntil([&] { return ui->GetTopStickerUnit("L002_A0") != nullptr; }, 5.0)) << "no notebook was loaded";
    StepSeconds(6.0);

    auto* top = dynamic_cast<AS::GeneralTopStickerUnit*>(ui->GetTopStickerUnit("L002_A0"));
    auto* slot = dynamic_cast<AS::GeneralMenuStickerUnit*>(ui->GetPauseMenuStickerUnit("L002_A0"));
    ASSERT_TRUE(top && slot);
    ASSERT_TRUE(top->stickerMesh && slot->sticker);
    ASSERT_TRUE(top->stickerMesh->material()->mainTexture()) << "the sticker has no picture";
    EXPECT_EQ(top->stickerMesh->material()->mainTexture()->name, "sticker_L002_A0");

    ASSERT_TRUE(AS::AchievementManager::Instance()->Unlock("L002_A0"));
    AS::FlyingStickerController* flying = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            flying = engine::FindObjectOfType<AS::FlyingStickerController>();
            return flying != nullptr;
        },
        2.0));
    // The copy starts where the top bar's sticker is, in the screen's top-right corner (it waits
    // there 0.2 s before it flies).
    {
        auto* copy = flying->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_TRUE(copy);
        const engine::Vector2 from = OnScreen(*copy), bar = OnScreen(*top->stickerMesh);
        EXPECT_NEAR(from.x, bar.x, 2.0f) << "the flight starts over the bar's sticker";
        EXPECT_NEAR(from.y, bar.y, 2.0f);
        EXPECT_GT(bar.x, engine::Screen::width() / 2.0f) << "the bar's sticker lies in the right half";
        EXPECT_GT(bar.y, engine::Screen::height() / 2.0f) << "and in the upper half";
    }
    // Mid-flight (the first leg, towards the screen's centre, lasts 1.5 s of real time).
    StepSeconds(1.0);
    flying = engine::FindObjectOfType<AS::FlyingStickerController>();
    ASSERT_TRUE(flying);
    auto* mesh = flying->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_TRUE(mesh);
    engine::FrameRender::Render();
    Keep("sticker_mid_flight.png");
    const engine::Color sticker = engine::DrawContext::PlaceholderColor("sticker_L002_A0");
    const engine::Vector2 at = OnScreen(*mesh);
    auto screen = engine::Graphics::ScreenBuffer();
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, screen->width());
    ASSERT_GT(at.y, 0);
    ASSERT_LT(at.y, screen->height());
    EXPECT_TRUE(Near(ScreenAt(at), sticker)) << "the flying sticker is not seen at (" << at.x << ", " << at.y << ")";

    // Landed, and the notebook closed again: opened, its page shows the picture in the slot.
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<AS::FlyingStickerController>() == nullptr; }, 5.0));
    StepSeconds(3.0);
    auto& model = *Codes::Modules::UISystem::UISystemContainer::Instance()->GetModel<Codes::Modules::UISystem::UISystemModel>();
    ASSERT_FALSE(model.isPauseMenuOpen.Value());
    Codes::Modules::UISystem::UISystemContainer::Instance()->GetModule<Codes::Modules::UISystem::UISystemModule>()->SwitchPauseMenu();
    for (int i = 0; i < 120; ++i) e.step(1);  // the notebook rises and opens (unscaled time)
    ASSERT_TRUE(model.isPauseMenuOpen.Value());
    engine::FrameRender::Render();
    Keep("sticker_in_its_slot.png");
    EXPECT_TRUE(slot->sticker->enabled() && slot->sticker->gameObject().activeInHierarchy());
    EXPECT_TRUE(Near(ScreenAt(OnScreen(*slot->sticker)), sticker)) << "the slot does not show the sticker";
}

// The open notebook's page at two screen sizes: every sticker's description starts and ends
// inside the screen (on the left page), its words are drawn there, and its slot is on the screen.
struct PauseScreen {
    const char* name;
    int width, height;
};
void PrintTo(const PauseScreen& s, std::ostream* os) { *os << s.name; }

class PausePageLayout : public StickerFlightTest, public ::testing::WithParamInterface<PauseScreen> {};

TEST_P(PausePageLayout, StickerDescriptionsLieInsideTheScreen) {
    if (Codes::Modules::UISystem::UISystemContainer::HasInstance()) Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
    engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
    engine::SceneManager::LoadSceneNow("_Persistent");
    e.step(2);
    LoadLevel("L002");
    auto* ui = UISystemManager::Instance();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(StepUntil([&] { return ui->GetPauseMenuStickerUnit("L002_A0") != nullptr; }, 5.0)) << "no notebook was loaded";
    StepSeconds(6.0);  // the debut, half open and down again
    auto& model = *Codes::Modules::UISystem::UISystemContainer::Instance()->GetModel<Codes::Modules::UISystem::UISystemModel>();
    Codes::Modules::UISystem::UISystemContainer::Instance()->GetModule<Codes::Modules::UISystem::UISystemModule>()->SwitchPauseMenu();
    for (int i = 0; i < 120; ++i) e.step(1);  // the notebook rises and opens (unscaled time)
    ASSERT_TRUE(model.isPauseMenuOpen.Value());
    engine::FrameRender::Render();
    Keep(std::string("pause_page_") + GetParam().name + ".png");
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    int checked = 0;
    for (const char* key : {"L002_A0", "L002_A1", "L002_A2"}) {
        SCOPED_TRACE(key);
        auto* unit = dynamic_cast<AS::GeneralMenuStickerUnit*>(ui->GetPauseMenuStickerUnit(key));
        ASSERT_TRUE(unit && unit->descriptionTextMesh && unit->sticker);
        engine::UIText& text = *unit->descriptionTextMesh;
        text.ForceMeshUpdate();
        ASSERT_FALSE(text.text().empty());
        const engine::Bounds b = text.textBounds();
        // The box on the screen: through the root canvas's rectangle, which covers the screen.
        const engine::Canvas* canvas = text.gameObject().GetComponentInParent<engine::Canvas>()->rootCanvas();
        const auto* rootRect = dynamic_cast<const engine::RectTransform*>(&canvas->transform());
        ASSERT_NE(rootRect, nullptr);
        auto toScreen = [&](const engine::Vector3& local) {
            const engine::Vector3 p = canvas->transform().InverseTransformPoint(text.transform().TransformPoint(local));
            const engine::Rect r = rootRect->rect();
            return engine::Vector3((p.x - r.x) / r.width * w, (p.y - r.y) / r.height * h, 0);
        };
        const engine::Vector3 lo = toScreen(b.min()), hi = toScreen(b.max());
        EXPECT_GE(std::min(lo.x, hi.x), 0.0f) << "the description starts inside the screen";
        EXPECT_LE(std::max(lo.x, hi.x), w) << "and ends inside it";
        EXPECT_GE(std::min(lo.y, hi.y), 0.0f);
        EXPECT_LE(std::max(lo.y, hi.y), h);
        // Its words are drawn: pixels of the text's colour within its box.
        const engine::Color ink = text.color();
        int inked = 0;
        for (int y = static_cast<int>(std::max(0.0f, std::min(lo.y, hi.y))); y < static_cast<int>(std::min(h, std::max(lo.y, hi.y))); ++y)
            for (int x = static_cast<int>(std::max(0.0f, std::min(lo.x, hi.x))); x < static_cast<int>(std::min(w, std::max(lo.x, hi.x))); ++x)
                inked += Near(ScreenAt({static_cast<float>(x), static_cast<float>(y)}), ink, 0.1f) ? 1 : 0;
        EXPECT_GT(inked, 30) << "the description's words are drawn in " << ink.r << " " << ink.g << " " << ink.b;
        const engine::Vector2 slot = OnScreen(*unit->sticker);
        EXPECT_TRUE(slot.x > 0 && slot.x < w && slot.y > 0 && slot.y < h) << "the slot at (" << slot.x << ", " << slot.y << ")";
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, PausePageLayout,
                         ::testing::Values(PauseScreen{"1280x720", 1280, 720}, PauseScreen{"1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
