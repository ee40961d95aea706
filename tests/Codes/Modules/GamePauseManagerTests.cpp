#include "Codes/Modules/GamePauseManager.h"

#include <gtest/gtest.h>

#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {

using Codes::Modules::GamePauseManager;
using Codes::Modules::GamePauseMesh;

TEST(GamePauseManagerTests, ResumeRestoresTheScaleInForceAtPause) {
    engine::HeadlessEngine e;
    GamePauseManager pause;
    pause.Awake();
    engine::Time::SetTimeScale(0.5f);
    pause.PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.PauseGame();  // a second pause changes nothing
    pause.ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    pause.ResumeGame();  // resuming while running changes nothing
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST(GamePauseManagerTests, APauseAtScaleZeroResumesAtOne) {
    engine::HeadlessEngine e;
    GamePauseManager pause;
    pause.Awake();
    engine::Time::SetTimeScale(0.0f);
    pause.PauseGame();
    pause.ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GamePauseManagerTests, MeshesAreCollectedWithoutALevelCameraAndResumeTurnsThePauseCameraOff) {
    engine::HeadlessEngine e;
    auto& cameraObject = engine::GameObject::Create("PauseCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& meshObject = engine::GameObject::Create("PauseMesh");
    auto& mesh = meshObject.AddComponent<GamePauseMesh>();
    GamePauseManager pause;
    pause.Awake();
    ASSERT_EQ(pause.pauseMeshes.size(), 1u);  // no "Level Main Camera" in the scene
    EXPECT_FALSE(meshObject.activeSelf());
    EXPECT_FALSE(cameraObject.activeSelf());

    pause.PauseGame();
    EXPECT_TRUE(cameraObject.activeSelf());
    e.step(40);  // the meshes fade in on real time while game time stands still
    EXPECT_TRUE(meshObject.activeSelf());
    EXPECT_FLOAT_EQ(mesh.isPausedValue(), 1.0f);

    pause.ResumeGame();
    e.step(40);
    EXPECT_FALSE(meshObject.activeSelf());
    EXPECT_FALSE(cameraObject.activeSelf());
    EXPECT_FALSE(pause.pauseEffectOn);
}

TEST(GamePauseManagerTests, ResumeWithoutMeshesStillSwitchesThePauseCameraOff) {
    engine::HeadlessEngine e;
    auto& cameraObject = engine::GameObject::Create("PauseCamera");
    cameraObject.AddComponent<engine::Camera>();
    GamePauseManager pause;
    pause.Awake();
    pause.PauseGame();
    EXPECT_TRUE(cameraObject.activeSelf());
    pause.ResumeGame();
    EXPECT_FALSE(cameraObject.activeSelf());
}

struct ActorA : engine::Component {};
struct ActorB : engine::Component {};

TEST(GameManagerTests, GetMainActorOfAnotherTypeIsNull) {
    engine::HeadlessEngine e;
    Codes::Modules::GameManager manager;
    EXPECT_EQ(manager.GetMainActor<ActorA>(), nullptr);
    auto& actor = engine::GameObject::Create("Actor").AddComponent<ActorA>();
    manager.SetMainActor(&actor);
    EXPECT_EQ(manager.GetMainActor<ActorA>(), &actor);
    EXPECT_EQ(manager.GetMainActor<ActorB>(), nullptr);
}

}  // namespace
