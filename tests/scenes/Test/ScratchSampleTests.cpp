#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Modules::ScratchPaint::ScratchCanvas;
using Codes::Modules::ScratchPaint::ScratchManager;
using Codes::Modules::ScratchPaint::Core::ScratchMode;
using engine::Vector2;

namespace {

void MoveMouse(Vector2 at) {
    engine::InputSystem::Current().QueueValue(engine::Mouse::current().position(), at);
}

void Key(engine::Key key, bool down) { engine::InputSystem::Current().QueueKey(key, down); }

// The card spans screen x 212..428 and y 108..252 (6 x 4 units at 36 pixels a unit).
// A "Z" across it, sampled every few pixels: one step a frame.
std::vector<Vector2> ZPath() {
    std::vector<Vector2> points;
    auto leg = [&](Vector2 a, Vector2 b, int steps) {
        for (int i = 0; i <= steps; ++i) points.push_back(a + (b - a) * (static_cast<float>(i) / steps));
    };
    leg({235, 230}, {405, 230}, 20);
    leg({405, 230}, {235, 130}, 24);
    leg({235, 130}, {405, 130}, 20);
    return points;
}

}  // namespace

// A scripted scratch with the mouse and Space: the stroke erases a "Z" into the mask, progress
// lines go to the log, A switches to restoring and D back to erasing. The mask and the screen
// are written as PNGs beside the test binary to look at.
TEST(ScratchSample, ScriptedScratchWritesTheMask) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    engine::SceneManager::LoadSceneNow("ScratchSample");
    engine::LogCapture log;
    MoveMouse({235, 230});
    e.step(2);
    auto* manager = engine::FindObjectsOfType<ScratchManager>().front();
    ScratchCanvas* canvas = manager->canvas.get();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->renderTexture, nullptr);
    EXPECT_EQ(canvas->renderTexture->width(), 120) << "a 240-pixel image at medium quality";
    EXPECT_FALSE(manager->IsScratching());

    Key(engine::Key::Space, true);
    for (const Vector2& p : ZPath()) {
        MoveMouse(p);
        e.step(1);
    }
    EXPECT_TRUE(manager->IsScratching());
    Key(engine::Key::Space, false);
    e.step(1);
    EXPECT_FALSE(manager->IsScratching());

    // The mask: scratched along the Z's top bar and diagonal, intact in the corners it misses.
    auto mask = canvas->GetScratchTexture();
    ASSERT_NE(mask, nullptr);
    auto red = [&](float sx, float sy) {
        // Screen to mask pixel: image pixel = (screen - card corner) * 240 / 216, halved.
        const int x = static_cast<int>((sx - 212) * 240 / 216 / 2), y = static_cast<int>((sy - 108) * 240 / 216 / 2);
        return engine::Color32(mask->GetPixel(x, y)).r;
    };
    EXPECT_GT(red(320, 230), 200) << "top bar";
    EXPECT_GT(red(320, 180), 200) << "diagonal";
    EXPECT_GT(red(320, 130), 200) << "bottom bar";
    EXPECT_EQ(red(225, 180), 0) << "left of the diagonal";
    EXPECT_EQ(red(415, 180), 0) << "right of the diagonal";

    const float erased = manager->EraseProgress()->GetProgress();
    EXPECT_GT(erased, 0.1f);
    EXPECT_LT(erased, 0.9f);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "scratch onprogress: "));
    EXPECT_FALSE(log.Contains(engine::LogType::Info, "scratch complete"));

    // Beside the test binary (the build folder), whatever folder the tests run in.
    std::error_code error;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error || dir.empty()) dir = std::filesystem::temp_directory_path();
    const auto maskPath = (dir / "ScratchSample-mask.png").string();
    // The mask as an opaque grey picture: white where scratched away, black where intact.
    engine::Texture2D view(mask->width(), mask->height(), engine::TextureFormat::RGB24, false);
    for (int y = 0; y < mask->height(); ++y)
        for (int x = 0; x < mask->width(); ++x) {
            const float v = mask->GetPixel(x, y).r;
            view.SetPixel(x, y, engine::Color(v, v, v, 1));
        }
    const std::vector<uint8_t> png = view.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::ofstream(maskPath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
    engine::FrameRender::Render();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((dir / "ScratchSample-screen.png").string()));
    std::cout << "mask: " << maskPath << "\n";

    // A (PressLeft) restores; releasing it keeps the mode; D (PressRight) erases again.
    Key(engine::Key::A, true);
    e.step(1);
    EXPECT_EQ(canvas->Mode(), ScratchMode::Restore);
    Key(engine::Key::A, false);
    e.step(1);
    EXPECT_EQ(canvas->Mode(), ScratchMode::Restore);
    Key(engine::Key::D, true);
    e.step(1);
    EXPECT_EQ(canvas->Mode(), ScratchMode::Erase);
    Key(engine::Key::D, false);
    e.step(1);

    // Releasing Interact without a stroke only releases; the whole card scratched completes.
    Key(engine::Key::Space, true);
    e.step(1);
    Key(engine::Key::Space, false);
    e.step(1);
    manager->FulfillScratch();
    e.step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "scratch complete 1"));
}
