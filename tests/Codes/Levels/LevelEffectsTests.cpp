// The particle effects the levels name, as a player sees them in the real scenes at 1280 x 720:
// once the level plays, each effect started where its scene puts it covers a patch of the drawn
// frame that a person notices (not a few specks), told apart by drawing the same frame without
// the effect's renderers. The pictures are kept under <build>/tests/artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L002/Container/ViewController/ToasterController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"
#include "Codes/Levels/L040/Container/ViewController/InspirationControllers.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "support/Artefacts.h"

namespace {

struct EffectCase {
    const char* scene;
    const char* object;  // the effect's object; its particle systems and those below it play
    const char* what;
    int minPixels;       // the drawn pixels it changes at the least
    // Starts it as the game does (null: the level's camera stays, every system plays).
    void (*start)(engine::GameObject& effect) = nullptr;
    float after = 0.4f;  // seconds from the start to the picture
    // Brings the view where the effect is seen, before it starts (null: the level's first view).
    void (*view)() = nullptr;
};

void PlayAll(engine::GameObject& effect) {
    for (auto* system : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) system->Play(false);
}
// The toast browned far enough to steam, or through and burning: the toaster plays its effect.
void BrownedTo(float indicator) {
    auto* toaster = engine::FindObjectOfType<Codes::Levels::L002::Container::ViewController::ToasterController>();
    ASSERT_NE(toaster, nullptr);
    toaster->toastColorIndicator = indicator;
}
void Steaming(engine::GameObject&) { BrownedTo(0.31f); }
void Smoking(engine::GameObject&) { BrownedTo(1.0f); }
// The hand dipping into the milk, the spoon's throw: a few particles at once.
void EmitFive(engine::GameObject& effect) { effect.GetComponent<engine::ParticleSystem>()->Emit(5); }
void EmitTwo(engine::GameObject& effect) { effect.GetComponent<engine::ParticleSystem>()->Emit(2); }
// L004's board and teacher are seen in the top view.
void ToTopView() {
    using namespace Codes::Levels::L004::Container;
    Command::ChangeHandAreaCommand up(Model::EGameView::Top);
    WaitInClassContainer::Container()->SendCommand(up);
}
// L040's bulb lights as the end lights it: its stars come with the fade-in a second later.
void LightTheBulb(engine::GameObject& stars) {
    auto* bulb = stars.GetComponentInParent<Codes::Levels::L040::Container::ViewController::InspirationBulb>();
    ASSERT_NE(bulb, nullptr);
    bulb->Activate();
}
void Poof(engine::GameObject& effect) { effect.GetComponent<engine::ParticleSystem>()->Play(); }
void Scold(engine::GameObject& effect) {
    effect.GetComponent<Codes::Levels::L004::Container::ViewController::WordParticleViewController>()->StartScoldingWords(2.0f);
}

// The drawn frame, row by row.
std::vector<engine::Color> DrawnFrame(int width, int height) {
    engine::FrameRender::Render();
    const auto& screen = engine::Graphics::ScreenBuffer();
    std::vector<engine::Color> frame;
    frame.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.push_back(screen->DevicePixel(x, y));
    return frame;
}

float Distance(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A connected patch of changed pixels (8-neighbours): its bounding box and size.
struct Patch {
    int left, top, right, bottom;
    int pixels;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

std::vector<Patch> Patches(const std::vector<bool>& changed, int width, int height) {
    std::vector<Patch> patches;
    std::vector<bool> seen(changed.size(), false);
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (!changed[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) continue;
        Patch patch{width, height, -1, -1, 0};
        seen[static_cast<size_t>(start)] = true;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width, y = at / width;
            patch.left = std::min(patch.left, x);
            patch.right = std::max(patch.right, x);
            patch.top = std::min(patch.top, y);
            patch.bottom = std::max(patch.bottom, y);
            ++patch.pixels;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const auto n = static_cast<size_t>(nx + ny * width);
                    if (changed[n] && !seen[n]) {
                        seen[n] = true;
                        stack.push_back(static_cast<int>(n));
                    }
                }
        }
        patches.push_back(patch);
    }
    return patches;
}

class LevelRain : public Tests::Levels::LevelScenarioFixture {};

// The rain over L005's street while Adam waits: what it adds to the drawn frame (the same moment
// drawn with the street rain's renderer off) is many separate falling streaks, each tens of pixels
// tall and several times taller than wide, spread over the width of the view, and every pixel it
// changes moves towards the rain's pale blue. Drops drawn as specks or blobs, or in a colour other
// than the rain's, fail it.
TEST_F(LevelRain, TheStreetRainFallsAsPaleBlueStreaksAcrossTheView) {
    constexpr int kWidth = 1280, kHeight = 720;
    engine::Screen::SetResolution(kWidth, kHeight, false);
    std::filesystem::create_directories(testsupport::ArtefactsDir());
    LoadLevel("L005");
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 30));
    StepSeconds(3);  // the camera has come to its playing view; the rain has long filled it
    auto* rain = engine::GameObject::Find("StreetRain");
    ASSERT_NE(rain, nullptr);
    auto* system = rain->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    const engine::Color rainColour = system->main.startColor.Evaluate(0.0f);

    const std::vector<engine::Color> with = DrawnFrame(kWidth, kHeight);
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "effect-L005-StreetRain.png").string()));
    const auto renderers = rain->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) r->SetEnabled(false);
    const std::vector<engine::Color> without = DrawnFrame(kWidth, kHeight);
    for (auto* r : renderers) r->SetEnabled(true);

    std::vector<bool> changed(with.size(), false);
    int changedPixels = 0, towardsRain = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        if (Distance(with[i], without[i]) <= 0.1f) continue;
        changed[i] = true;
        ++changedPixels;
        towardsRain += Distance(with[i], rainColour) < Distance(without[i], rainColour);
    }
    ASSERT_GT(changedPixels, 0) << "the rain changes nothing drawn";
    EXPECT_GE(towardsRain, changedPixels * 98 / 100)
        << towardsRain << " of the " << changedPixels << " pixels the rain changes move towards its colour";

    // A streak: at least 20 pixels tall (a drop is about 38 at this size) and at least twice as
    // tall as wide. Streaks that cross merge into one patch, which is then wider; that is rare.
    int streaks = 0, streakPixels = 0;
    std::set<int> bands;  // eighths of the view's width holding a streak
    const std::vector<Patch> patches = Patches(changed, kWidth, kHeight);
    for (const Patch& p : patches) {
        if (p.height() < 20 || p.height() < 2 * p.width()) continue;
        ++streaks;
        streakPixels += p.pixels;
        bands.insert((p.left + p.right) / 2 * 8 / kWidth);
    }
    const std::string summary = std::to_string(patches.size()) + " patches, " + std::to_string(streaks) + " streaks holding " +
                                std::to_string(streakPixels) + " of " + std::to_string(changedPixels) + " changed pixels, in " +
                                std::to_string(bands.size()) + " of 8 bands";
    EXPECT_GE(streaks, 20) << summary;
    EXPECT_GE(streakPixels, changedPixels * 7 / 10) << summary;
    EXPECT_GE(bands.size(), 6u) << summary;
}

class LevelEffects : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(LevelEffects, AnEffectTheLevelNamesIsSeen) {
    const EffectCase c = GetParam();
    engine::Screen::SetResolution(1280, 720, false);
    std::filesystem::create_directories(testsupport::ArtefactsDir());
    LoadLevel(c.scene);
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 30));
    StepSeconds(3);  // the camera has come to its playing view
    auto* effect = engine::GameObject::Find(c.object);
    ASSERT_NE(effect, nullptr) << c.object;
    ASSERT_FALSE(effect->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) << c.object << " has no particle system";
    if (c.view) {
        c.view();
        StepSeconds(2.5);  // the camera's blend
    }
    (c.start ? c.start : PlayAll)(*effect);
    StepSeconds(c.after);

    const auto& screen = engine::Graphics::ScreenBuffer();
    engine::FrameRender::Render();
    std::vector<engine::Color> with;
    with.reserve(static_cast<size_t>(1280 * 720));
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) with.push_back(screen->DevicePixel(x, y));
    EXPECT_TRUE(engine::Graphics::SaveScreenshot(
        (testsupport::ArtefactsDir() / (std::string("effect-") + c.scene + "-" + c.object + ".png")).string()));
    const auto renderers = effect->GetComponentsInChildren<engine::Renderer>(true);
    for (auto* r : renderers) r->SetEnabled(false);
    engine::FrameRender::Render();
    for (auto* r : renderers) r->SetEnabled(true);
    int changed = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const engine::Color a = with[static_cast<size_t>(x + y * 1280)], b = screen->DevicePixel(x, y);
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
        }
    EXPECT_GE(changed, c.minPixels) << c.what << " changes " << changed << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEffects,
    ::testing::Values(EffectCase{"L002", "ToastingSteam", "the steam of the toasting bread", 3000, Steaming, 1.2f},
                      EffectCase{"L002", "OverToastSmoke", "the smoke of the burning toast", 3000, Smoking, 1.2f},
                      EffectCase{"L002", "FingerRipple", "the ripple where the finger dips into the milk", 400, EmitFive, 0.2f},
                      EffectCase{"L002", "SpoonRipple", "the ripple of the spoon's throw", 200, EmitTwo, 0.2f},
                      EffectCase{"L004", "BoardPoof", "the puff when the board shows the next question", 3000, Poof, 0.3f, ToTopView},
                      EffectCase{"L004", "ScoldingWords", "the teacher's scolding words", 3000, Scold, 1.0f, ToTopView},
                      EffectCase{"L005", "HeadSplash", "the rain splashing on Adam's head", 600},
                      EffectCase{"L005", "PugSplash", "the rain splashing on the pug", 600},
                      EffectCase{"L011", "CorrectCheerParticles", "the burst over the cheerleaders at a correct cheer", 300},
                      EffectCase{"L040", "PaintingInspirationBulbStars", "the stars of the bulb lit over the seated Adam", 100, LightTheBulb,
                                 1.3f}),
    [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.object; });

}  // namespace
