// The page transition between real levels, played with the transition asset the levels are built
// with: the arriving level is drawn on its side of the clip edge mid-slide, and once the
// transition is over the arriving level's frame outline hangs under its camera where it hangs in a
// level that was loaded directly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "engine/audio/SoundEngine.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/Artefacts.h"

namespace {

using Codes::Modules::Transition::LevelTransitionManager;
using Codes::Modules::Transition::MangaTransitionLoader;

class PageTransitionScenarioTest : public Tests::Levels::LevelScenarioFixture,
                                   public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

engine::Camera* MainCameraOf(const std::string& scene) { return MangaTransitionLoader::FindSceneMainCamera(scene); }

FrameOutlineGroupControl* FrameOf(const std::string& scene) {
    engine::Camera* camera = MainCameraOf(scene);
    return camera ? camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>(true) : nullptr;
}

// The frame group's place in its camera's space.
engine::Vector3 FrameInCamera(const std::string& scene) {
    FrameOutlineGroupControl* frame = FrameOf(scene);
    engine::Camera* camera = MainCameraOf(scene);
    return camera->transform().InverseTransformPoint(frame->transform().position());
}

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST_P(PageTransitionScenarioTest, TheArrivingLevelIsDrawnMidSlideAndItsFrameEndsInPlace) {
    const std::string from = GetParam().first, to = GetParam().second;

    // Where the arriving level's frame hangs when the level is loaded directly.
    LoadLevel(to);
    StepSeconds(1.0);
    const engine::Vector3 directFrame = FrameInCamera(to);

    LoadLevel(from);
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_TRUE(flow);
    ASSERT_TRUE(flow->mangaTransitionData) << from << " has no page transition";
    EXPECT_EQ(flow->mangaTransitionData, Scenes::Templates::DefaultMangaTransition());
    const engine::Vector3 offset = flow->mangaTransitionData->offsetInRoots;
    EXPECT_LT(offset.x, -18.0f) << "the levels' transition slides sideways";
    StepSeconds(1.0);

    LevelTransitionManager::Instance()->TransitLevel(from, to, flow->mangaTransitionData).Forget();
    auto clip = [] {
        MangaTransitionLoader* loader = LevelTransitionManager::Instance()->TransitionLoader();
        TransitionCameraControl* control = loader ? loader->transitionCamera() : nullptr;
        return control ? control->clipValue : -1.0f;
    };
    ASSERT_TRUE(StepUntil([&] { return clip() >= 0.5f; }, 10.0)) << "the slide did not reach its middle";

    MangaTransitionLoader* loader = LevelTransitionManager::Instance()->TransitionLoader();
    std::shared_ptr<engine::RenderTexture> arriving = loader->nextLevelRenderTexture();
    ASSERT_TRUE(arriving);
    engine::FrameRender::Render();
    // Kept for a person to look at.
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / ("transition_" + from + "_" + to + "_mid_slide.png")).string()));
    auto screen = engine::Graphics::ScreenBuffer();
    const int w = screen->width(), h = screen->height();
    const engine::Color background = MainCameraOf(to)->backgroundColor();
    // Direction 1 (an offset to the left): the arriving page comes in on the right. Count what
    // of its half shows more than the arriving camera's clear colour (its level's pictures)
    // and that it is the arriving level's picture that shows there.
    int drawn = 0, samples = 0, fromArriving = 0;
    const float edge = 1.0f - clip();
    for (int y = h / 10; y < h; y += h / 10) {
        for (int x = static_cast<int>(w * (edge + 0.05f)); x < w; x += w / 40) {
            ++samples;
            const engine::Color c = screen->DevicePixel(x, y);
            if (!Near(c, background) && !Near(c, engine::Color::black())) ++drawn;
            if (Near(c, arriving->DevicePixel(x, y))) ++fromArriving;
        }
    }
    ASSERT_GT(samples, 20);
    EXPECT_EQ(fromArriving, samples) << "the right-hand side is not the arriving level's picture";
    EXPECT_GT(drawn, samples / 5) << "the arriving half shows only its clear colour (" << drawn << " of " << samples << ")";

    ASSERT_TRUE(StepUntil([] { return !LevelTransitionManager::Instance()->IsTransiting(); }, 10.0));
    StepSeconds(0.5);
    ASSERT_FALSE(engine::SceneManager::IsLoaded(from));
    const engine::Vector3 ended = FrameInCamera(to);
    EXPECT_NEAR(ended.x, directFrame.x, 1e-3f);
    EXPECT_NEAR(ended.y, directFrame.y, 1e-3f);
    EXPECT_NEAR(ended.z, directFrame.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RealLevels, PageTransitionScenarioTest,
                         ::testing::Values(std::make_pair("L002", "L003"), std::make_pair("L003", "L004")),
                         [](const auto& info) { return std::string(info.param.first) + "To" + info.param.second; });

// A hand or pointer that stands at the scene's top level is parked with the arriving level and
// clamped into its screen ranges every frame: arriving by a page turn it must start where it
// starts in the level loaded directly, not at an edge of its ranges.
struct HandCase {
    const char* from;
    const char* to;
    const char* hand;
};
// A level played a second, then left for the next one by the page turn: the named object of the
// level arrived, half a second after the turn.
class PageTurnToALevelWithItsOwnSounds : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<bool> {};

class PageTurnFixture : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<HandCase> {
protected:
    // The named object of the level loaded directly, a second after its load.
    engine::GameObject* LoadedDirectly(const HandCase& c) {
        LoadLevel(c.to);
        StepSeconds(1.0);
        engine::GameObject* direct = engine::GameObject::Find(c.hand);
        EXPECT_TRUE(direct) << c.to << " has no " << c.hand;
        return direct;
    }
    engine::GameObject* ArriveByPageTurn(const HandCase& c) {
        LoadLevel(c.from);
        auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
        EXPECT_TRUE(flow && flow->mangaTransitionData);
        if (!flow || !flow->mangaTransitionData) return nullptr;
        StepSeconds(1.0);
        LevelTransitionManager::Instance()->TransitLevel(c.from, c.to, flow->mangaTransitionData).Forget();
        EXPECT_TRUE(StepUntil([] { return !LevelTransitionManager::Instance()->IsTransiting(); }, 20.0));
        StepSeconds(0.5);
        engine::GameObject* arrived = engine::GameObject::Find(c.hand);
        EXPECT_TRUE(arrived) << c.to << " has no " << c.hand << " after the page turn";
        return arrived;
    }
};
class HandAfterPageTurnTest : public PageTurnFixture {};

TEST_P(HandAfterPageTurnTest, TheHandStartsWhereItStartsInTheLevelLoadedDirectly) {
    const HandCase c = GetParam();
    engine::GameObject* direct = LoadedDirectly(c);
    ASSERT_TRUE(direct);
    const engine::Vector3 start = direct->transform().localPosition();

    engine::GameObject* arrived = ArriveByPageTurn(c);
    ASSERT_TRUE(arrived);
    const engine::Vector3 at = arrived->transform().localPosition();
    EXPECT_NEAR(at.x, start.x, 1e-3f) << c.hand << " of " << c.to;
    EXPECT_NEAR(at.y, start.y, 1e-3f) << c.hand << " of " << c.to;
}

INSTANTIATE_TEST_SUITE_P(RealLevels, HandAfterPageTurnTest,
                         ::testing::Values(HandCase{"L032", "L033", "AdamHand"}, HandCase{"L048", "L049", "Phone"},
                                           HandCase{"L060", "L061", "HairdresserHand"}, HandCase{"L069", "L070", "WeddingHand"},
                                           HandCase{"L071", "L072", "AdamWritingHand"}),
                         [](const auto& info) { return std::string(info.param.from) + "To" + info.param.to; });

// A body tied by a joint to a point of the world (a point set by hand, as the relay anchors'
// springs, or one the joint takes itself, as the cradle's hinge) is parked with its point: arriving
// by a page turn it stands and hangs as in the level loaded directly, not pulled the 9999 units
// back while parked (the anchors ran off at once) or swung away once the scene is back (the
// cradle rocked Julia awake).
class TiedBodyAfterPageTurnTest : public PageTurnFixture {};

TEST_P(TiedBodyAfterPageTurnTest, TheBodyStandsAsInTheLevelLoadedDirectly) {
    const HandCase c = GetParam();
    engine::GameObject* direct = LoadedDirectly(c);
    ASSERT_TRUE(direct);
    const engine::Vector3 start = direct->transform().localPosition();
    const float angle = direct->transform().localEulerAngles().z;

    engine::GameObject* arrived = ArriveByPageTurn(c);
    ASSERT_TRUE(arrived);
    const engine::Vector3 at = arrived->transform().localPosition();
    EXPECT_NEAR(at.x, start.x, 0.05f) << c.hand << " of " << c.to;
    EXPECT_NEAR(at.y, start.y, 0.05f) << c.hand << " of " << c.to;
    const float turned = std::fabs(std::remainder(arrived->transform().localEulerAngles().z - angle, 360.0f));
    EXPECT_LT(turned, 10.0f) << c.hand << " of " << c.to << " turned by " << turned << " degrees";
}

INSTANTIATE_TEST_SUITE_P(RealLevels, TiedBodyAfterPageTurnTest,
                         ::testing::Values(HandCase{"L010", "L011", "TopAnchor"}, HandCase{"L010", "L011", "BottomAnchor"},
                                           HandCase{"L080", "L081", "Cradle"}),
                         [](const auto& info) { return std::string(info.param.from) + "To" + info.param.to + "_" + info.param.hand; });

// A level with sounds of its own: its bank's clips decode from the "End" of the level before
// (or, when no "End" came, as the page turns to it), the bank staying unloaded with nothing
// recorded, and its first play loads the bank once from them.
TEST_P(PageTurnToALevelWithItsOwnSounds, DecodesTheLevelsBankBeforeItsFirstPlay) {
    const bool throughEnd = GetParam();
    LoadLevel("L059");
    auto* flow = dynamic_cast<Codes::FlowMachine::LevelFlowBase*>(Flow());
    ASSERT_TRUE(flow && flow->mangaTransitionData);
    StepSeconds(0.5);
    engine::audio::SoundEngine& sound = engine::audio::SoundEngine::Current();
    ASSERT_FALSE(sound.IsBankLoaded("L060"));
    ASSERT_FALSE(sound.IsBankPrepared("L060"));
    if (throughEnd) {
        flow->TriggerState("End");
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1.0));
        EXPECT_TRUE(sound.IsBankPrepared("L060")) << "from End";
    }
    LevelTransitionManager::Instance()->TransitLevel("L059", "L060", flow->mangaTransitionData).Forget();
    EXPECT_TRUE(sound.IsBankPrepared("L060"));
    EXPECT_FALSE(sound.IsBankLoaded("L060"));
    ASSERT_TRUE(StepUntil([] { return !LevelTransitionManager::Instance()->IsTransiting(); }, 20.0));
    ASSERT_TRUE(StepUntil([&] { return sound.IsBankLoaded("L060"); }, 5.0)) << "L060 played nothing of its own";
    EXPECT_FALSE(sound.IsBankPrepared("L060"));
    size_t loads = 0;
    for (const auto& call : sound.recorder()->Calls("LoadBank")) loads += call.ToString() == "LoadBank(L060) -> Success";
    EXPECT_EQ(loads, 1u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(From, PageTurnToALevelWithItsOwnSounds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("End") : std::string("TheTurnAlone"); });

}  // namespace
