#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/frame/CameraView.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// A camera looking at one red square on blue, drawn into a small texture.
struct RedSquareScene {
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(8, 8);
    Camera* camera = nullptr;

    RedSquareScene() {
        auto& camGo = GameObject::Create("Camera");
        camGo.transform().SetPosition({0, 0, -10});
        camera = &camGo.AddComponent<Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color::blue());
        camera->SetTargetTexture(target);
        auto tex = std::make_shared<Texture2D>(4, 4);
        tex->SetPixels32(std::vector<Color32>(16, Color32(255, 0, 0, 255)));
        tex->Apply();
        auto& go = GameObject::Create("Red");
        go.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    }

    Color32 Centre() {
        RenderTexture::SetActive(target);
        Texture2D shot(8, 8, TextureFormat::RGB24, false);
        shot.ReadPixels(Rect(0, 0, 8, 8), 0, 0);
        shot.Apply();
        RenderTexture::SetActive(nullptr);
        return shot.GetPixels32()[4 + 4 * 8];
    }
};

// Puts the installed pass back whatever the test does.
struct ViewPassGuard {
    Camera::ViewPass saved = Camera::viewPass();
    ~ViewPassGuard() { Camera::SetViewPass(saved); }
};

}  // namespace

TEST(CameraViewPass, TheFrameModuleInstallsItBeforeAnyTestRuns) {
    // Nothing in this program names the frame module's installer: the engine library keeps it.
    EXPECT_EQ(Camera::viewPass(), &frame::DrawCameraView);
    HeadlessEngine e;
    RedSquareScene scene;
    scene.camera->Render();
    EXPECT_EQ(scene.Centre(), Color32(255, 0, 0, 255));
}

TEST(CameraViewPass, RenderWithoutAPassClearsOnlyAndWarnsOnceUntilOneIsSet) {
    ViewPassGuard guard;
    HeadlessEngine e;
    RedSquareScene scene;
    LogCapture log;
    Camera::SetViewPass(nullptr);
    scene.camera->Render();
    scene.camera->Render();
    EXPECT_EQ(scene.Centre(), Color32(0, 0, 255, 255));  // the clear, no renderer
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no view pass is installed"));

    // Setting a pass (even none again) re-arms the warning; the real pass draws the square.
    Camera::SetViewPass(nullptr);
    scene.camera->Render();
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    Camera::SetViewPass(guard.saved);
    scene.camera->Render();
    EXPECT_EQ(scene.Centre(), Color32(255, 0, 0, 255));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}
