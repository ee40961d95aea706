/*
 * Checks what happens when a second GameInit appears while one already holds the static slot, and
 * which target frame rate start-up picks per platform. The slot, the startupSequence hook and the
 * simulated platform are static state that outlives a test, so the fixture resets them around each
 * one.
 */
#include <gtest/gtest.h>

#include "Codes/GameInit.h"
#include "MorvLib/Core/Game.h"
#include "engine/scene/Application.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::GameInit;

namespace {
struct GameInitTest : ::testing::Test {
    void SetUp() override { GameInit::ResetForTests(); }
    void TearDown() override {
        GameInit::ResetForTests();
        // The hook set below captures a local counter by reference, so leaving it installed would
        // let a later start-up write to a dead variable.
        GameInit::startupSequence = nullptr;
        engine::Application::ClearSimulatedPlatform();
    }
};
}  // namespace

TEST_F(GameInitTest, DuplicateLogsAndRemovesOnlyItsComponent) {
    engine::SceneRegistry::Register("TwoInits", [](engine::Scene) {
        engine::GameObject::Create("First").AddComponent<GameInit>();
    });
    engine::HeadlessEngine e;
    int runs = 0;
    GameInit::startupSequence = [&](GameInit&) { ++runs; };
    engine::SceneManager::LoadSceneNow("TwoInits");
    GameInit* first = GameInit::Instance();  // fills the slot
    ASSERT_NE(first, nullptr);
    engine::LogCapture log;
    auto& second = engine::GameObject::Create("Second");
    second.AddComponent<GameInit>();
    e.step();
    EXPECT_TRUE(log.Contains("<color=#FFFFFF>An instance of GameInit already exist : First, So destroy this instance : Second!!</color>"));
    EXPECT_EQ(second.GetComponent<GameInit>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Second"), nullptr);
    // Still 1: the hook ran for First and not again for Second.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(GameInitTest, FrameRateByPlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        int fps;
    };
    for (Case c : {Case{engine::RuntimePlatform::LinuxPlayer, 60}, Case{engine::RuntimePlatform::Android, 30},
                   Case{engine::RuntimePlatform::IPhonePlayer, 30}}) {
        // SetUp runs once per test, not per loop pass, so the slot is emptied here before Android
        // follows Linux.
        GameInit::ResetForTests();
        engine::HeadlessEngine e;
        engine::Application::SimulatePlatform(c.platform);
        engine::GameObject::Create("Init").AddComponent<GameInit>();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
    }
}
