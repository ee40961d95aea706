#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/GamePause/GamePauseMesh.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using Codes::Levels::Common::GamePause::GamePauseMesh;

namespace {

constexpr double kFrame = 0.05;

struct PauseMesh : ::testing::Test {
    engine::HeadlessEngine e;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::MeshRenderer* renderer = nullptr;
    GamePauseMesh* mesh = nullptr;

    void SetUp() override {
        auto& go = engine::GameObject::Create("Pause Mesh");
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        mesh = &go.AddComponent<GamePauseMesh>();
        mesh->meshRenderer = renderer;
        e.step(1, kFrame);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    float IsPaused() { return renderer->material()->GetFloat("_IsPaused"); }
};

}  // namespace

// The blends take 0.5 s of real time with the game's time scale at 0; the material copy carries
// the picture and "_IsPaused", the shared material is left alone; hiding deactivates the object
// before it calls back.
TEST_F(PauseMesh, BlendsInAndOutOnRealTimeWhileTheGameStandsStill) {
    EXPECT_NE(renderer->material(), shared) << "its own copy since its first frame";
    auto picture = std::make_shared<engine::RenderTexture>(8, 8);
    mesh->SetRenderTexture(picture);
    EXPECT_EQ(renderer->material()->GetTexture("_RenderTex"), picture);
    EXPECT_EQ(shared->GetTexture("_RenderTex"), nullptr);

    engine::Time::SetTimeScale(0.0f);
    mesh->gameObject().SetActive(false);
    engine::LogCapture log;
    int shown = 0;
    mesh->ShowPauseEffect([&] { ++shown; });
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "show pause effect"));
    EXPECT_TRUE(mesh->gameObject().activeSelf());
    EXPECT_EQ(IsPaused(), 0.0f);
    e.step(5, kFrame);
    EXPECT_GT(IsPaused(), 0.0f);
    EXPECT_LT(IsPaused(), 1.0f);
    e.step(4, kFrame);
    EXPECT_EQ(shown, 0) << "0.45 s";
    e.step(2, kFrame);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(IsPaused(), 1.0f);
    EXPECT_EQ(mesh->isPausedValue(), 1.0f);

    bool activeAtCallback = true;
    mesh->HidePauseEffect([&] { activeAtCallback = mesh->gameObject().activeSelf(); });
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "hide pause effect"));
    e.step(9, kFrame);
    EXPECT_TRUE(mesh->gameObject().activeSelf());
    e.step(2, kFrame);
    EXPECT_FALSE(mesh->gameObject().activeSelf());
    EXPECT_FALSE(activeAtCallback) << "hidden before the callback";
    EXPECT_EQ(IsPaused(), 0.0f);
    EXPECT_FALSE(shared->HasProperty("_IsPaused"));
}

// A hide that comes while the show still blends takes over: the show's end no longer pushes the
// value back up once the mesh is hidden.
TEST_F(PauseMesh, AHideDuringTheShowTakesOver) {
    int shown = 0;
    mesh->ShowPauseEffect([&] { ++shown; });
    e.step(3, kFrame);
    mesh->HidePauseEffect();
    e.step(15, kFrame);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(mesh->gameObject().activeSelf());
    EXPECT_EQ(IsPaused(), 0.0f);
}
