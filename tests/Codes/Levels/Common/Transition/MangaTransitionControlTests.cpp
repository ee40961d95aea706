/*
 * Runs a whole scene-to-scene slide from L901 to L902 on a headless engine and checks what is left
 * in the scenes afterwards. A shared fixture loads L901 and creates the control; each test then
 * starts TransitScene inside a small coroutine, lets it go with Forget and steps frames by hand
 * until it has ended. Results come back through captured locals: a done flag for the slide that
 * succeeds, the exception's text for the two that fail. The failing cases differ in how far the
 * set-up gets before it throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Transition/MangaTransitionControl.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/Test/TestPages.h"

using Codes::Modules::Transition::MangaTransitionLoader;

namespace {

std::shared_ptr<Codes::Scriptables::MangaTransitionData> Slide() {
    auto data = std::make_shared<Codes::Scriptables::MangaTransitionData>();
    data->offsetInRoots = {0, 12, 0};
    data->transitionAnimationDuration = 0.5f;
    return data;
}

// The engine member is constructed before the constructor body runs, so scenes can be loaded
// there. State events are held statically and could remain from an earlier test, hence the
// clearing before L901 loads. The control is kept across scene loads because the transition it
// runs unloads L901, the scene active when it was created.
struct Fixture {
    engine::HeadlessEngine e;
    MangaTransitionControl* control = nullptr;
    Fixture() {
        Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
        engine::SceneManager::LoadSceneNow("L901");
        // A negative delay is meant to keep the demo from turning the page by itself, leaving the
        // test's own call as the one transition.
        for (auto* demo : engine::FindObjectsOfType<Scenes::TestPages::PageTurnDemo>()) demo->turnAfterSeconds = -1;
        auto& go = engine::GameObject::Create("MangaTransitionControl");
        engine::DontDestroyOnLoad(go);
        control = &go.AddComponent<MangaTransitionControl>();
        e.step(2);
    }
};

}  // namespace

// The simpler transition: the active scene stays, both sides are restored in one step, the
// arriving root takes the leaving root's place; its three log lines.
TEST(MangaTransitionControl, SlidesAndPutsTheNewRootInPlace) {
    Fixture f;
    // Moved off the origin so that the final check at (-3, 1) can tell a root put in the leaving
    // one's place from one left at zero.
    MangaTransitionLoader::FindSceneRoot("L901", "L901")->SetPosition({-3, 1, 0});
    const int textures = engine::RenderDevice::Get().liveRenderTextureCount();
    engine::LogCapture log;
    bool done = false;
    // The captures live in the lambda object, not in the coroutine's frame, so it has to be a
    // named local that outlives the task.
    auto run = [&]() -> engine::Task<> {
        co_await f.control->TransitScene("L901", "L902", Slide());
        done = true;
    };
    run().Forget();
    f.e.step(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "L901") << "the active scene is left as it is";
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Scene Load Time Duration : "));
    ASSERT_TRUE(f.e.stepUntil([&] { return done; }, 100));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "finish move! "));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "finish unloading scene "));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L901"));
    auto* root = MangaTransitionLoader::FindSceneRoot("L902", "L902");
    EXPECT_NEAR(root->position().x, -3, 1e-4f);
    EXPECT_NEAR(root->position().y, 1, 1e-4f);
    engine::Camera* camera = MangaTransitionControl::FindSceneMainCamera("L902");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetTexture(), nullptr);
    for (int i = 0; i < root->Find("VcamGroup")->childCount(); ++i)
        EXPECT_EQ(root->Find("VcamGroup")->GetChild(i)->gameObject().layer(), 0);
    // One more frame before looking for leftovers: the transition camera must be gone and the live
    // render textures back at the count taken before the start.
    f.e.step(1);
    EXPECT_EQ(engine::FindObjectOfType<TransitionCameraControl>(true), nullptr);
    EXPECT_EQ(engine::RenderDevice::Get().liveRenderTextureCount(), textures);
}

// Its main camera is the one named "Level Main Camera": a scene whose "MainCamera" has another
// name cannot be transitioned, and the failure ends the task.
TEST(MangaTransitionControl, NeedsTheNamedMainCamera) {
    Fixture f;
    engine::GameObject::Find("Level Main Camera")->SetName("Main Camera");
    std::string failure;
    auto run = [&]() -> engine::Task<> {
        // Caught inside the coroutine, since nobody awaits the forgotten task and the test could
        // not see the exception otherwise.
        try {
            co_await f.control->TransitScene("L901", "L902", Slide());
        } catch (const std::exception& e) {
            failure = e.what();
        }
    };
    run().Forget();
    f.e.step(3);
    EXPECT_NE(failure.find("the scene L901 has no camera named Level Main Camera"), std::string::npos) << failure;
}

// A failure at the last step of the set-up (no transition camera template) comes after the
// layers, the masks, the parked root, the detached frames and the moved group: all of them are
// back as they were when the task ends with the error.
TEST(MangaTransitionControl, AFailureLateInTheSetUpPutsBackWhatItChanged) {
    Fixture f;
    // Read from L901 before anything changes and later compared with both scenes' cameras, so the
    // test relies on the two starting with the same mask.
    const int mask = MangaTransitionControl::FindSceneMainCamera("L901")->cullingMask();
    auto saved = engine::Prefab::Find(MangaTransitionLoader::kTransitionCameraResource);
    ASSERT_NE(saved, nullptr);
    engine::Prefab::Unregister(MangaTransitionLoader::kTransitionCameraResource);
    std::string failure;
    bool checked = false;
    auto run = [&]() -> engine::Task<> {
        try {
            co_await f.control->TransitScene("L901", "L902", Slide());
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Looked at as the task ends, before any frame could change them.
        for (const char* id : {"L901", "L902"}) {
            SCOPED_TRACE(id);
            engine::Camera* camera = MangaTransitionControl::FindSceneMainCamera(id);
            // A fatal assertion would expand to a plain return, which a coroutine does not allow,
            // so a missing camera is recorded and the loop moves on.
            if (!camera) {
                ADD_FAILURE() << "no main camera";
                continue;
            }
            EXPECT_EQ(camera->cullingMask(), mask);
            EXPECT_EQ(camera->targetTexture(), nullptr);
            EXPECT_NE(camera->gameObject().GetComponentInChildren<FrameOutlineGroupControl>(false), nullptr)
                << "the frame is back under its camera";
            engine::Transform* root = MangaTransitionLoader::FindSceneRoot(id, id);
            EXPECT_NEAR(root->position().x, 0, 1e-4f) << "not parked";
            engine::Transform* group = root->Find("VcamGroup");
            EXPECT_NEAR(group->localPosition().y, 0, 1e-4f) << "the group is where it was";
            for (int i = 0; i < group->childCount(); ++i) EXPECT_EQ(group->GetChild(i)->gameObject().layer(), 0);
        }
        // Nothing is awaited between the catch and here, so the checks finish in the same
        // resumption that sets the failure text.
        checked = true;
    };
    run().Forget();
    f.e.stepUntil([&] { return !failure.empty(); }, 20);
    // Registered again before the expectations, with no early return since the removal, so later
    // tests find the template even when this one fails.
    engine::Prefab::Register(MangaTransitionLoader::kTransitionCameraResource, saved->builder());
    EXPECT_NE(failure.find("there is no transition camera template"), std::string::npos) << failure;
    EXPECT_TRUE(checked);
    EXPECT_EQ(engine::FindObjectOfType<TransitionCameraControl>(true), nullptr);
}
