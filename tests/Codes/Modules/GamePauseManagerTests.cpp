/*
 * Checks how the pause manager stops and restarts game time and drives the pause camera, the pause
 * meshes and the drawing effect, plus one check of the typed actor lookup in the game manager. A
 * headless engine is created first in each test, then the scene objects, and then Awake is called
 * by hand so that it can collect what already exists. After that PauseGame and ResumeGame change
 * the state, and stepping the engine lets the fades run before their results are read.
 */
#include "Codes/Modules/GamePauseManager.h"

#include <gtest/gtest.h>

#include "Codes/Modules/GameManager.h"
#include "Codes/Levels/Common/GamePause/GamePauseMesh.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {

using Codes::Modules::GamePauseManager;
using Codes::Levels::Common::GamePause::GamePauseMesh;

TEST(GamePauseManagerTests, ResumeRestoresTheScaleInForceAtPause) {
    engine::HeadlessEngine e;
    GamePauseManager pause;
    pause.Awake();
    // A scale other than 1 is used so that a resume that merely set 1 would fail. Were the second
    // pause to record the scale again, it would record 0 and the 0.5 would be lost.
    engine::Time::SetTimeScale(0.5f);
    pause.PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.PauseGame();  // a second pause changes nothing
    pause.ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    pause.ResumeGame();  // resuming while running changes nothing
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// Restoring a recorded 0 would leave the game standing still after the resume, so 1 takes its
// place.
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

    // The mesh and the camera are checked after further steps, not straight after this call,
    // because the fade out needs frames too.
    pause.ResumeGame();
    e.step(40);
    EXPECT_FALSE(meshObject.activeSelf());
    EXPECT_FALSE(cameraObject.activeSelf());
    EXPECT_FALSE(pause.pauseEffectOn);
}

// With no mesh there is no fade to wait for, so the camera is expected to be off straight after
// ResumeGame, with no engine step between.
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

// The lookup yields null both before an actor is set and when the one set is of another type, so a
// caller has to check the result.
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

// The pencil-drawing effect is a named feature of the pause camera's own renderer: told the
// screen size, on while paused, and its output picture handed to the pause meshes (again after
// a resize while paused).
TEST(GamePauseManagerTests, ThePauseEffectIsTheRendererFeatureOfThePauseCamera) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(320, 180, false);
    auto& cameraObject = engine::GameObject::Create("PauseCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& mesh = engine::GameObject::Create("PauseMesh").AddComponent<GamePauseMesh>();
    GamePauseManager pause;
    pause.Awake();
    auto feature = pause.pauseEffectFeature;
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->name(), "PencilDrawingFeature");
    EXPECT_NE(camera.renderer(), engine::RenderPipeline::defaultRenderer()) << "the other cameras do not run it";
    EXPECT_EQ(camera.renderer()->FindFeature("PencilDrawingFeature"), feature);
    EXPECT_EQ(feature->screenWidth(), 320);
    EXPECT_EQ(feature->screenHeight(), 180);
    ASSERT_NE(feature->outputTexture(), nullptr);
    EXPECT_EQ(feature->outputTexture()->width(), 320);
    EXPECT_FALSE(feature->isActive());

    pause.PauseGame();
    EXPECT_TRUE(feature->isActive());
    // The mesh receives the picture while frames run, so two steps come before the comparison.
    e.step(2);
    EXPECT_EQ(mesh.renderTexture(), feature->outputTexture());
    // The pause camera's picture reaches the output (plain, until the pencil look exists).
    camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(320, 180));
    // The red background fills the camera's picture, so a red pixel at (10, 10) of the output
    // shows that the picture went through the feature.
    camera.SetBackgroundColor(engine::Color(1, 0, 0, 1));
    camera.Render();
    EXPECT_EQ(feature->outputTexture()->DevicePixel(10, 10), engine::Color(1, 0, 0, 1));

    engine::Screen::SetResolution(640, 360, false);
    // The manager is a plain local object here, so the test calls its Update directly. That call
    // passes the new width, 640 in place of 320, to the same feature object, and the mesh must
    // then hold a picture of the new width.
    pause.Update();
    EXPECT_EQ(feature->screenWidth(), 640);
    e.step(2);
    ASSERT_NE(mesh.renderTexture(), nullptr);
    EXPECT_EQ(mesh.renderTexture()->width(), 640);

    pause.ResumeGame();
    e.step(40);
    EXPECT_FALSE(feature->isActive());
    EXPECT_FALSE(cameraObject.activeSelf());
}
