/*
 * Runs page transitions, restarts and component wiring frame by frame in a headless engine, and
 * compares scenes, cameras, layers, textures and log lines with what they were before. The fixture
 * clears the static state around each test and gathers errors and warnings through a log sink;
 * small lookups find a page's root, group and probe by scene name. A transition is started without
 * waiting for it, so the tests step a counted number of frames to look at it midway, or step until
 * the manager reports that it is over. Expected frame counts rest on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "engine/scene/Screen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/Test/TestPages.h"

using Codes::Modules::Loader::AssetKey;
using Codes::Modules::Loader::AssetsLoader;
using Codes::Modules::Transition::LevelTransitionManager;
using Codes::Modules::Transition::MangaTransitionLoader;
using engine::Vector3;
using namespace Scenes::TestPages;

namespace {

// Registered under the loader's asset key in SetUp, so the manager can find the prefab when its
// first transition makes the loader.
constexpr const char* kLoaderAddress = "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab";

// The ease is symmetric, so half the time is also half the way: 4 * 0.5^3 = 0.5. The midway checks
// below depend on that.
std::shared_ptr<Codes::Scriptables::MangaTransitionData> Slide(Vector3 offset, float seconds) {
    auto data = std::make_shared<Codes::Scriptables::MangaTransitionData>();
    data->offsetInRoots = offset;
    data->transitionAnimationDuration = seconds;
    data->xyPlaneMoveEase = engine::Ease::InOutCubic;
    return data;
}

// Compares each axis by itself, so a failure names the axis that is off; what tells which of the
// many positions was meant.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The manager, the asset loader, the pending state events and the time scale are static and
// outlive a test, so the fixture clears them on both sides of it. The engine is declared first and
// is therefore destroyed last, after the lists that the sink fills.
class PageTransition : public ::testing::Test {
protected:
    // The reset comes first, so the asset key and the sink are set up on cleared state. The small
    // screen of 320 x 180 is what the pixel checks measure against.
    void SetUp() override {
        Reset();
        AssetsLoader::SetAssetKeyForTests(AssetKey::MangaTransitionLoader, kLoaderAddress);
        engine::Screen::SetResolution(320, 180, false);
        // The sink holds a pointer to this fixture and writes into its lists, so it has to be
        // removed before the fixture goes away.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception) errors.push_back(line.text);
            if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
        });
    }
    // Runs after a failed ASSERT as well, so a test that stops early, for example while the time
    // scale is 0, does not pass that on to the next one.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        Reset();
    }
    static void Reset() {
        LevelTransitionManager::ResetForTests();
        AssetsLoader::ResetForTests();
        Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
        engine::Time::SetTimeScale(1);
    }
    // Loads a page as the only level; the hand-run page turn stays off.
    static void LoadPage(const std::string& name) {
        engine::SceneManager::LoadSceneNow(name);
        for (auto* demo : engine::FindObjectsOfType<PageTurnDemo>()) demo->turnAfterSeconds = -1;
    }
    // The scene name is given twice because a page's root object bears the name of its scene; a
    // scene without such a root makes the transition fail.
    static engine::Transform* Root(const std::string& scene) { return MangaTransitionLoader::FindSceneRoot(scene, scene); }
    // Goes through the root without a null check, so it is meant for loaded scenes that have a
    // page root.
    static engine::Transform* Group(const std::string& scene) { return Root(scene)->Find("VcamGroup"); }
    // Filters by scene because two levels are loaded during a transition and each can hold a
    // probe. The result is null while the scene is not loaded, so waits across a reload test it
    // first.
    static IntroductionProbe* Probe(const std::string& scene) {
        for (auto* probe : engine::FindObjectsOfType<IntroductionProbe>(true))
            if (probe->gameObject().scene().name() == scene) return probe;
        return nullptr;
    }
    // Counts the render textures alive in the whole device, so a test takes the number before a
    // transition and compares it afterwards to find one left behind.
    static int LiveTextures() { return engine::RenderDevice::Get().liveRenderTextureCount(); }
    LevelTransitionManager& Manager() { return *LevelTransitionManager::Instance(); }

    engine::HeadlessEngine e;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::Log::SinkId sink = 0;
};

// Samples the screen at a viewport point.
engine::Color32 ScreenAt(float u, float v) {
    // The fractions are cut to whole pixels: at 320 x 180, (0.03, 0.5) reads pixel (9, 90) and
    // (0.97, 0.5) reads (310, 90). Both must stay below 1, as u = 1 would give column 320, one
    // past the last.
    auto screen = engine::Graphics::ScreenBuffer();
    int x = static_cast<int>(u * static_cast<float>(screen->width()));
    int y = static_cast<int>(v * static_cast<float>(screen->height()));
    return engine::Color32(screen->DevicePixel(x, y));
}

// The wanted colour is turned into bytes first, so both sides are rounded alike; 4 steps of 255
// are allowed for blending, and alpha is not compared.
void ExpectColor(const engine::Color32& got, const engine::Color& want, const std::string& what) {
    engine::Color32 w(want);
    EXPECT_NEAR(got.r, w.r, 4) << what;
    EXPECT_NEAR(got.g, w.g, 4) << what;
    EXPECT_NEAR(got.b, w.b, 4) << what;
}

}  // namespace

// "L901" -> "L902" with an offset of (30, 0, 0) over 1 s, then back with the same loader.
TEST_F(PageTransition, SlidesFromOnePageToTheNextAndBack) {
    LoadPage("L901");
    // Moves the root away from the origin, so that the later check at (5, 2, 0) proves the
    // position was handed over and is not merely the default.
    Root("L901")->SetPosition({5, 2, 0});
    e.step(2);
    ASSERT_EQ(Probe("L901")->introductions, 0) << "the flow stands in \"Entry\"";
    engine::Camera* leavingCamera = MangaTransitionLoader::FindSceneMainCamera("L901");
    const int leavingMask = leavingCamera->cullingMask();
    engine::Graphics::ScreenBuffer();  // drawn below: it exists before the count
    MangaTransitionLoader::PreparePageTextures();  // as the start-up does: the pages are kept
    const int texturesBefore = LiveTextures();

    // The call runs up to its first wait before it returns, so the loader exists and is shown
    // without a single frame stepped.
    Manager().TransitLevel("L901", "L902", Slide({30, 0, 0}, 1.0f)).Forget();
    MangaTransitionLoader* loader = Manager().TransitionLoader();
    ASSERT_NE(loader, nullptr) << "the first transition makes the loader";
    EXPECT_TRUE(loader->gameObject().activeSelf()) << "shown while it runs";
    int hiddenFrame = -1;
    // Notes the frame in which the loader is hidden, which marks the end of the transition; the
    // introduction is measured against it later. It stays -1 if that never happens.
    loader->gameObject().AddActiveListener([&](bool active) {
        if (!active) hiddenFrame = engine::Time::frameCount();
    });
    // A second request while this one runs is refused.
    Manager().TransitLevel("L901", "L902", Slide({30, 0, 0}, 1.0f)).Forget();
    // Exactly one warning also shows that the first request gave none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is refused"), std::string::npos) << warnings[0];

    e.step(1);  // the next page is in, beside this one, and active; both render into textures
    ASSERT_TRUE(engine::SceneManager::IsLoaded("L902"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L902");
    // The arriving group travels from the offset to 0 while the leaving one travels from 0 to
    // minus the offset, so the two stay 30 units apart throughout.
    ExpectNear(Group("L902")->localPosition(), {30, 0, 0}, "the arriving group starts at the offset");
    ExpectNear(Root("L902")->position(), Vector3(5, 2, 0) + Vector3(9999, 0, 0), "parked out of sight");
    engine::Camera* arrivingCamera = MangaTransitionLoader::FindSceneMainCamera("L902");
    // The mask expected at the end is built by hand, every layer but these five, because by now
    // the transition has already changed the arriving camera's own mask.
    const int arrivingMask = ~(Brinvale::Constants::LayerMaskOf(Brinvale::Constants::LayerId::RenderTextureLayerA) |
                               Brinvale::Constants::LayerMaskOf(Brinvale::Constants::LayerId::RenderTextureLayerB) |
                               Brinvale::Constants::LayerMaskOf(Brinvale::Constants::LayerId::RenderTextureLayerA_Transition) |
                               Brinvale::Constants::LayerMaskOf(Brinvale::Constants::LayerId::RenderTextureLayerB_Transition) |
                               Brinvale::Constants::LayerMaskOf(Brinvale::Constants::LayerId::TransitionSprite));
    // Each page's camera leaves out the rig layer of the other page, so neither follows the
    // virtual cameras of its neighbour while both scenes are loaded.
    EXPECT_EQ(arrivingCamera->cullingMask() & Brinvale::Constants::LayerMaskValue::TransitionCameraRigLayerA, 0);
    EXPECT_EQ(leavingCamera->cullingMask() & Brinvale::Constants::LayerMaskValue::TransitionCameraRigLayerB, 0);
    EXPECT_EQ(leavingCamera->targetTexture(), engine::Graphics::KeptScreenTexture(0)) << "the kept pages, not new ones";
    EXPECT_EQ(arrivingCamera->targetTexture(), engine::Graphics::KeptScreenTexture(1));
    TransitionCameraControl* control = loader->transitionCamera();
    ASSERT_NE(control, nullptr);
    ExpectNear(control->transform().position(), {0, 9999, 0}, "the transition camera");
    // The leaving page's sub-camera draws into its own copy of the shared texture.
    auto* subCamera = engine::GameObject::Find("L901 SubCamera")->GetComponent<engine::Camera>();
    // Both pages' sub-cameras aim at the same shared texture; without the copy, one page would
    // show what the other's sub-camera drew.
    EXPECT_NE(subCamera->targetTexture(), SharedPageTexture());
    EXPECT_EQ(engine::GameObject::Find("L902 SubCamera")->GetComponent<engine::Camera>()->targetTexture(), SharedPageTexture());

    e.step(30);  // half way: both groups are half way along the eased slide
    // The cubic ease is fastest in the middle, about 30 * 3 / 60 = 1.5 units a frame, so a
    // tolerance of 0.6 still catches a slide that is one frame early or late.
    ExpectNear(Group("L901")->localPosition(), {-15, 0, 0}, "leaving half way", 0.6f);
    ExpectNear(Group("L902")->localPosition(), {15, 0, 0}, "arriving half way", 0.6f);
    EXPECT_NEAR(control->clipValue, 0.5f, 0.05f);
    engine::FrameRender::Render();
    // The pages slide right: the arriving one shows at the left edge, the leaving one at the right.
    ExpectColor(ScreenAt(0.03f, 0.5f), engine::DrawContext::PlaceholderColor("Park lawn"), "the arriving page");
    ExpectColor(ScreenAt(0.97f, 0.5f), engine::DrawContext::PlaceholderColor("Classroom wall"), "the leaving page");
    // Each camera draws only the part of its page the clip shows, and a margin beyond the edge.
    {
        const engine::Rect* leavingPart = engine::Graphics::KeptScreenTexture(0)->usedArea();
        const engine::Rect* arrivingPart = engine::Graphics::KeptScreenTexture(1)->usedArea();
        ASSERT_TRUE(leavingPart && arrivingPart);
        // With the clip at about 0.5 the edge lies near column 160 of 320: the arriving page draws
        // from 0 to the edge plus the margin, the leaving one from the edge minus the margin to
        // 320. The min and max below keep both parts on the screen when the edge is near a side.
        const float w = static_cast<float>(engine::Graphics::ScreenBuffer()->width()), edge = control->clipValue * w;
        const float margin = static_cast<float>(TransitionCameraControl::kPageMargin);
        EXPECT_FLOAT_EQ(arrivingPart->xMin(), 0.0f);
        EXPECT_NEAR(arrivingPart->xMax(), std::min(w, edge + margin), 1.0f);
        EXPECT_NEAR(leavingPart->xMin(), std::max(0.0f, edge - margin), 1.0f);
        EXPECT_FLOAT_EQ(leavingPart->xMax(), w);
        EXPECT_FLOAT_EQ(leavingPart->height, static_cast<float>(engine::Graphics::ScreenBuffer()->height()));
    }

    // 30 + 31 = 61 frames, one more than the 60 that a slide of 1 s takes.
    e.step(31);  // the slide is over
    ExpectNear(Group("L901")->localPosition(), {-30, 0, 0}, "the leaving group ends at minus the offset");
    ExpectNear(Group("L902")->localPosition(), {0, 0, 0}, "the arriving group ends at 0");
    EXPECT_FLOAT_EQ(control->clipValue, 1.0f);
    // Has to be read before the wait below: the old scene is unloaded there, and this camera
    // pointer goes with it.
    EXPECT_EQ(leavingCamera->targetTexture(), nullptr) << "the leaving side is restored at once";

    ASSERT_TRUE(e.stepUntil([&] { return !Manager().IsTransiting(); }, 100));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L901"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L902");
    // During the slide the new root was parked 9999 units away; it takes the old root's place only
    // once the pages are done.
    ExpectNear(Root("L902")->position(), {5, 2, 0}, "the new root stands where the old one was");
    EXPECT_FALSE(loader->gameObject().activeSelf()) << "hidden between transitions";
    ASSERT_GT(hiddenFrame, 0);
    IntroductionProbe* arriving = Probe("L902");
    EXPECT_EQ(arriving->introductions, 1);
    EXPECT_EQ(arriving->introductionFrame, hiddenFrame + 1) << "one frame after the page transition completed";
    EXPECT_EQ(arrivingCamera->targetTexture(), nullptr) << "renders to the screen again";
    EXPECT_EQ(arrivingCamera->cullingMask(), arrivingMask) << "with its mask of before";
    // The virtual cameras were moved to rig layers for the slide; left there, they would no longer
    // be on the layer an ordinary page uses.
    for (auto* vcam : Group("L902")->gameObject().GetComponentsInChildren<engine::VirtualCamera>(true))
        EXPECT_EQ(vcam->gameObject().layer(), Brinvale::Constants::LayerId::Default);
    e.step(1);  // the transition camera's destruction lands at the end of its frame
    EXPECT_EQ(engine::FindObjectOfType<TransitionCameraControl>(true), nullptr);
    EXPECT_EQ(LiveTextures(), texturesBefore) << "no render texture of the transition is left but the kept pages";
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(engine::Graphics::KeptScreenTexture(page)->usedArea(), nullptr) << "page " << page << " is whole again";
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Back again: the same loader, not made again.
    const engine::GameObject* loaderObject = &loader->gameObject();
    // This time the offset is vertical and the slide half as long, so neither the axis nor the
    // duration is tied to the first run.
    Manager().TransitLevel("L902", "L901", Slide({0, -12, 0}, 0.5f)).Forget();
    EXPECT_EQ(Manager().TransitionLoader(), loader);
    ASSERT_TRUE(e.stepUntil([&] { return !Manager().IsTransiting(); }, 200));
    EXPECT_EQ(Manager().loaderCreations, 1);
    EXPECT_EQ(&Manager().TransitionLoader()->gameObject(), loaderObject);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L901");
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L902"));
    ExpectNear(Root("L901")->position(), {5, 2, 0}, "back in place");
    EXPECT_EQ(Probe("L901")->introductions, 1);
    // This camera belongs to a freshly loaded scene; its mask has to match the one read before the
    // first transition.
    EXPECT_EQ(MangaTransitionLoader::FindSceneMainCamera("L901")->cullingMask(), leavingMask);
    e.step(1);
    EXPECT_EQ(LiveTextures(), texturesBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A transition that fails (the next scene has no page root) is logged, puts back what it had
// changed, switches plainly and still gives the new scene "Introduction"; the next transition
// is accepted again.
TEST_F(PageTransition, AFailedTransitionIsLoggedRestoredAndStillHandsOver) {
    LoadPage("L901");
    e.step(2);
    auto kept = SharedPageTexture();  // outlives the page that holds it
    // Counted while kept already holds the shared texture: unloading L901 then cannot lower the
    // number, which would make the comparison at the end fail or hide a leftover texture.
    const int texturesBefore = LiveTextures();
    Manager().TransitLevel("L901", "TestWiringLevel", Slide({30, 0, 0}, 1.0f)).Forget();
    ASSERT_TRUE(e.stepUntil([&] { return !Manager().IsTransiting(); }, 100));
    ASSERT_FALSE(errors.empty());
    // The first error has to name both the transition and its cause, so that the log alone tells
    // which scene lacks its root.
    EXPECT_NE(errors[0].find("the transition L901 -> TestWiringLevel failed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("has no root object named TestWiringLevel"), std::string::npos) << errors[0];
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L901"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TestWiringLevel");
    EXPECT_FALSE(Manager().TransitionLoader()->gameObject().activeSelf());
    e.step(2);
    // The probe is looked up after the switch and two more frames, as the introduction is given to
    // the new scene only after the plain load.
    IntroductionProbe* probe = Probe("TestWiringLevel");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->introductions, 1) << "the new scene still gets \"Introduction\"";
    EXPECT_EQ(LiveTextures(), texturesBefore);
    // Nothing is left running: the next request is taken.
    warnings.clear();
    // Only the acceptance and the end of this request are checked, not whether its slide succeeds.
    Manager().TransitLevel("TestWiringLevel", "L901", Slide({30, 0, 0}, 1.0f)).Forget();
    EXPECT_TRUE(Manager().IsTransiting());
    EXPECT_TRUE(warnings.empty());
    ASSERT_TRUE(e.stepUntil([&] { return !Manager().IsTransiting(); }, 100));
}

// A failure late in the set-up (no transition camera template): the layers, masks, textures,
// the render-texture swap, the parked root, the detached frames and the moved group were all
// changed before it, and all are put back while the leaving scene is still loaded.
TEST_F(PageTransition, AFailureRestoresWhatItChanged) {
    LoadPage("L901");
    e.step(2);
    // Camera and frame are held through Ref because the sink below can also run after L901 is
    // gone; it tests the camera before it touches anything.
    engine::Ref<engine::Camera> camera = MangaTransitionLoader::FindSceneMainCamera("L901");
    const int mask = camera->cullingMask();
    engine::Ref<FrameOutlineGroupControl> frame = camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>();
    auto saved = engine::Prefab::Find(MangaTransitionLoader::kTransitionCameraResource);
    ASSERT_NE(saved, nullptr);
    // Taking the template away makes the set-up fail at the step that needs it. The saved pointer
    // keeps the prefab, so it can be registered again below.
    engine::Prefab::Unregister(MangaTransitionLoader::kTransitionCameraResource);
    auto kept = SharedPageTexture();
    const int texturesBefore = LiveTextures();

    // The failure is logged before anything else happens: the state is looked at right then.
    bool checked = false;
    // Runs inside the logging call itself, when the restoring is done but both scenes are still
    // loaded. The flag is set before the checks, so only the first error is examined and a later
    // one cannot repeat them on an unloaded page.
    auto probe = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (checked || line.type != engine::LogType::Error || !camera) return;
        checked = true;
        EXPECT_TRUE(engine::SceneManager::IsLoaded("L901"));
        EXPECT_EQ(camera->cullingMask(), mask);
        EXPECT_EQ(camera->targetTexture(), nullptr);
        EXPECT_EQ(frame->transform().parent(), &camera->transform()) << "the frame is back under its camera";
        for (auto* vcam : Group("L901")->gameObject().GetComponentsInChildren<engine::VirtualCamera>(true))
            EXPECT_EQ(vcam->gameObject().layer(), 0);
        for (auto* vcam : Group("L902")->gameObject().GetComponentsInChildren<engine::VirtualCamera>(true))
            EXPECT_EQ(vcam->gameObject().layer(), 0);
        // The group had been moved to the offset (30, 0, 0) and the root parked far off; both have
        // to be back at 0, since the plain switch that follows shows this scene as it stands.
        ExpectNear(Group("L902")->localPosition(), {0, 0, 0}, "the arriving group is back");
        ExpectNear(Root("L902")->position(), {0, 0, 0}, "no longer parked");
        auto* sub = engine::GameObject::Find("L901 SubCamera")->GetComponent<engine::Camera>();
        EXPECT_EQ(sub->targetTexture(), SharedPageTexture()) << "the render-texture swap is undone";
        // The sub-camera's mask is changed together with its texture, so undoing the swap has to
        // bring back both.
        EXPECT_EQ(sub->cullingMask(), Brinvale::Constants::LayerMaskValue::RenderTextureLayerA);
    });
    Manager().TransitLevel("L901", "L902", Slide({30, 0, 0}, 1.0f)).Forget();
    // The result is not asserted on purpose of order: an ASSERT that failed here would return
    // before the sink is removed and the template registered again.
    e.stepUntil([&] { return !Manager().IsTransiting(); });
    // The sink refers to local variables of this test, so it must not outlive them.
    engine::Log::RemoveSink(probe);
    // The prefab registry is not part of the fixture's reset; without this line later transitions
    // in the same process would find no template.
    engine::Prefab::Register(MangaTransitionLoader::kTransitionCameraResource, saved->builder());
    // Without this check the test would pass even if no error had been logged and none of the
    // sink's expectations had run.
    EXPECT_TRUE(checked);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("there is no transition camera template"), std::string::npos) << errors[0];
    e.step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L902");
    EXPECT_EQ(Probe("L902")->introductions, 1);
    EXPECT_EQ(LiveTextures(), texturesBefore);
}

// A restart reloads the active scene and gives "Introduction" 3 frames and 0.02 s of game time
// after the reload; at time scale 0 it waits.
TEST_F(PageTransition, RestartTiming) {
    LoadPage("L901");
    e.step(2);
    engine::LogCapture log;
    int loadedFrame = -1;
    float loadedTime = 0;
    // Takes frame and time at the moment of the reload, the zero point for the timing below. It
    // also switches off the page turn of the reloaded scene, which LoadPage could only do for the
    // first one.
    int listener = engine::SceneManager::AddLoadedListener([&](engine::Scene scene, engine::LoadSceneMode) {
        if (scene.name() != "L901") return;
        loadedFrame = engine::Time::frameCount();
        loadedTime = engine::Time::time();
        for (auto* demo : engine::FindObjectsOfType<PageTurnDemo>()) demo->turnAfterSeconds = -1;
    });
    Manager().RestartCurrentLevel().Forget();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Switch scene buildIndex -1 to level scene L901"));
    // The probe is missing or new while the scene is exchanged, so it is looked up again at each
    // step instead of being kept.
    ASSERT_TRUE(e.stepUntil([&] { return Probe("L901") && Probe("L901")->introductions > 0; }, 50));
    engine::SceneManager::RemoveLoadedListener(listener);
    IntroductionProbe* probe = Probe("L901");
    ASSERT_GT(loadedFrame, 0);
    EXPECT_GE(probe->introductionFrame - loadedFrame, 4) << "3 frames, then the game time";
    // The wait is 3 / 60 + 0.02 = 0.07 s, and the introduction falls on the first frame at or
    // after it. Four frames make 0.067 s, too early; five make 0.083 s, which lies below the upper
    // limit of 0.087 s.
    EXPECT_GE(probe->introductionTime - loadedTime, 3.0f / 60.0f + 0.02f - 1e-4f);
    EXPECT_LT(probe->introductionTime - loadedTime, 3.0f / 60.0f + 0.02f + 1.0f / 60.0f);

    // Paused: the frames pass, the 0.02 s does not.
    Manager().RestartCurrentLevel().Forget();
    engine::Time::SetTimeScale(0);
    // Far more than the 3 frames of the wait, so what still holds the introduction back is the
    // game time.
    e.step(60);
    ASSERT_NE(Probe("L901"), nullptr);
    EXPECT_EQ(Probe("L901")->introductions, 0) << "waits while time stands still";
    engine::Time::SetTimeScale(1);
    // Three frames give 0.05 s of game time, enough for the 0.02 s that was left.
    e.step(3);
    EXPECT_EQ(Probe("L901")->introductions, 1);
}

// A reload request without a name changes nothing.
TEST_F(PageTransition, RestartWithoutAName) {
    LoadPage("L901");
    engine::LogCapture log;
    // Two requests, each lacking one half: first a valid scene with an empty name, then an empty
    // scene with a valid name. Each has its own error line.
    Manager().ReloadSceneAsync(engine::SceneManager::GetActiveScene(), "").Forget();
    Manager().ReloadSceneAsync(engine::Scene(), "L901").Forget();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadSceneName is null"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CurrScene is null, Scene buildIndex -1 False"));
    // Clears the counter, so that any introduction counted afterwards comes from the refused
    // requests; 10 frames are more than the 5 a real restart takes.
    Probe("L901")->introductions = 0;
    e.step(10);
    EXPECT_EQ(Probe("L901")->introductions, 0);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("L901"));
}

// Every path to "Introduction" after a load wires the components still queued first: a level
// queueing 20 gets all of them told, although wiring takes one a frame.
TEST_F(PageTransition, TwentyQueuedComponentsAllSeeIntroduction) {
    engine::SceneManager::LoadSceneNow("TestWiringLevel");
    e.step(2);
    Manager().RestartCurrentLevel().Forget();
    // The introduction comes a few frames after the reload, while wiring 20 components at one a
    // frame takes 20, so the rest have to be wired at once before the state is given.
    ASSERT_TRUE(e.stepUntil([&] { return Probe("TestWiringLevel") && Probe("TestWiringLevel")->introductions > 0; }, 50));
    auto props = engine::FindObjectsOfType<WiredProp>();
    // The number is checked first, as the loop below would pass on an empty list.
    ASSERT_EQ(props.size(), static_cast<size_t>(WiringLevelFlow::kComponents));
    for (WiredProp* prop : props) EXPECT_EQ(prop->introductions, 1) << prop->gameObject().name();
    // An empty list shows that no state event is still waiting for a component to be wired.
    EXPECT_TRUE(Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().empty());
}

// While two levels are loaded, each flow wires only its own scene's components.
TEST_F(PageTransition, EachFlowWiresItsOwnScene) {
    engine::SceneManager::LoadSceneNow("LTestLevel");
    e.step(3);  // the test level's flow is wiring
    // Additive loading keeps the first level in place, so two flows and the components of both
    // scenes exist side by side.
    engine::SceneManager::LoadSceneNow("TestWiringLevel", engine::LoadSceneMode::Additive);
    e.step(5);
    auto* other = engine::FindObjectOfType<Codes::FlowMachine::LevelFlowBase>();
    ASSERT_NE(other, nullptr);
    // The search could return either flow; this makes sure that the state is triggered on the one
    // that does not own the props.
    ASSERT_EQ(other->gameObject().scene().name(), "LTestLevel");
    other->TriggerState("Introduction");
    for (WiredProp* prop : engine::FindObjectsOfType<WiredProp>()) EXPECT_EQ(prop->introductions, 0) << prop->gameObject().name();
    auto* wiring = engine::FindObjectOfType<WiringLevelFlow>();
    // No frame is stepped between this call and the check, so the wiring of the queued props and
    // their introduction both have to happen inside it.
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*wiring);
    for (WiredProp* prop : engine::FindObjectsOfType<WiredProp>()) EXPECT_EQ(prop->introductions, 1) << prop->gameObject().name();
}
