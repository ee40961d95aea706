#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/app/Runner.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/app/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "ShownPixels.h"
#include "support/XvfbServer.h"

using namespace engine;

namespace {

using testing_support::Xvfb;

// Presses and releases space through SDL's event queue once the window runs, then closes the
// window the way its close button does once the action fired.
class Driver : public Component {
public:
    ENGINE_TYPE_NAME(Driver)
    int* performed = nullptr;
    bool* quitSeen = nullptr;
    bool* fullscreenSeen = nullptr;
    int frames = 0;
    void Update() override {
        ++frames;
        if (frames == 3 || frames == 6) {
            SDL_Event e{};
            e.type = frames == 3 ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = SDL_SCANCODE_SPACE;
            e.key.keysym.sym = SDLK_SPACE;
            SDL_PushEvent(&e);
        }
        if (frames == 8) {  // Alt+Enter switches to full screen
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&e);
        }
        if (frames == 12) *fullscreenSeen = Screen::fullScreen();
        if (*performed > 0 && frames >= 12 && !closing) {
            closing = true;
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationQuit() override { *quitSeen = true; }
    bool closing = false;
};

}  // namespace

// The window under a virtual X server: a key sent through SDL fires an action, Alt+Enter switches
// to full screen, and closing the window ends the run with the normal quit and exit code 0.
TEST(WindowUnderXvfb, AKeyThroughSdlFiresAnActionAndClosingQuitsCleanly) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);

    EngineConfig config;
    config.headless = false;
    int performed = 0;
    bool quitSeen = false;
    bool fullscreenSeen = false;
    int frames = 0;
    {
        Engine engine(config);
        auto asset = InputActionAsset::Create("Test");
        InputAction& jump = asset->AddActionMap("Player").AddAction("Jump");
        jump.AddBinding("<Keyboard>/space");
        jump.performed += [&](InputAction::CallbackContext&) { ++performed; };
        asset->Enable();
        auto& driver = GameObject::Create("Driver").AddComponent<Driver>();
        driver.performed = &performed;
        driver.quitSeen = &quitSeen;
        driver.fullscreenSeen = &fullscreenSeen;
        RunOptions run;
        run.frames = 600;
        int code = RunMainLoop(engine, run);
        frames = Time::frameCount();
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(RenderDevice::Get().hasWindow());
    }
    unsetenv("DISPLAY");
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(quitSeen) << "closing the window runs the normal quit";
    EXPECT_TRUE(fullscreenSeen) << "Alt+Enter switched to full screen (and the window took it)";
    EXPECT_LT(frames, 600) << "the window's close ended the run";
}

namespace {

// Row y of the screen buffer (bottom row first) in a colour of its own, column x in another.
uint32_t Marked(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>((y * 5) & 0xFF) << 16 | static_cast<uint32_t>((x * 7) & 0xFF) << 8 | 0x40u;
}

// Fills the screen buffer with Marked (plus `tint` in its low byte) and leaves the frame where
// it is asked for: in the CPU copy alone (a frame that ended on the CPU stage), or on the device
// alone (a frame whose last draws were the device's).
void MarkScreen(int width, int height, uint32_t tint, bool onDevice) {
    auto screen = Graphics::ScreenBuffer();
    ASSERT_EQ(screen->width(), width);
    ASSERT_EQ(screen->height(), height);
    auto& words = screen->CpuWords();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) words[static_cast<size_t>(x + y * width)] = Marked(x, y) ^ tint;
    screen->MarkCpuWritten();
    if (onDevice) {
        ASSERT_NE(screen->DeviceTexture(), nullptr);  // uploaded
        screen->MarkDeviceWritten();                   // the CPU copy is out of date
    }
}

// How many of the window's pixels are not the screen buffer (drawn with `tint`) shown upright
// between black bars `barLeft` wide; the first few are reported.
int WrongPixels(Window& window, int screenWidth, int barLeft, uint32_t tint, const std::string& what) {
    int w = 0, h = 0;
    std::string why;
    window.WaitForPresent();
    std::vector<uint32_t> shown = window_test::ShownPixels(window.sdlWindow(), w, h, why);
    if (shown.empty()) {
        ADD_FAILURE() << what << ": " << why;
        return -1;
    }
    if (w != screenWidth + 2 * barLeft || h != 48) {
        ADD_FAILURE() << what << ": the window is " << w << "x" << h;
        return -1;
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - barLeft;
            const uint32_t want = sx >= 0 && sx < screenWidth ? (Marked(sx, h - 1 - y) ^ tint) : 0xFF000000u;
            const uint32_t got = shown[static_cast<size_t>(y * w + x)];
            if (got != want && ++wrong <= 3)
                ADD_FAILURE() << what << ": window pixel (" << x << ", " << y << ") is " << std::hex << got << ", not "
                              << want;
        }
    return wrong;
}

}  // namespace

// What the X server shows of the window is the screen buffer drawn in memory: upright (its top
// row is the buffer's last), every pixel as drawn when the sizes match, and in the middle
// between black bars when the screen is narrower than the window; whether the frame was last in
// the CPU copy or on the device, through shared memory or SDL's window surface.
TEST(WindowUnderXvfb, TheWindowShowsTheScreenBufferUpright) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);
    for (bool sharedMemory : {true, false}) {
        LogCapture log;
        EngineConfig config;
        config.headless = false;
        Engine engine(config);
        Window window;
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        options.sharedMemoryPresent = sharedMemory;
        const bool opened = window.Open(engine, options);
        // What the server and a connection of the test's own say, for a failure's message.
        auto serverState = [&] {
            std::string errors;
            for (const std::string& line : log.Texts(LogType::Error)) errors += line + "; ";
            return errors + "the X server on " + display + " is " + server.State() + "; " +
                   window_test::Reachability(display);
        };
        ASSERT_TRUE(opened) << (sharedMemory ? "the first window: " : "the second window: ") << serverState();
        // A video system other than X11 means SDL could not reach the server and fell back.
        const char* driver = SDL_GetCurrentVideoDriver();
        ASSERT_STREQ(driver ? driver : "none", "x11") << serverState();
        EXPECT_EQ(window.presentsThroughSharedMemory(), sharedMemory);
        struct Case {
            int screenWidth;  // the window stays 64 wide
            int barLeft;      // black columns on each side
            bool onDevice;
        };
        for (const Case& c : {Case{64, 0, false}, Case{64, 0, true}, Case{32, 16, false}, Case{32, 16, true}}) {
            const std::string what = std::string(sharedMemory ? "shared memory" : "SDL surface") + ", screen " +
                                     std::to_string(c.screenWidth) + " wide, frame " +
                                     (c.onDevice ? "on the device" : "in the CPU copy");
            engine.screen().width = c.screenWidth;
            MarkScreen(c.screenWidth, 48, 0, c.onDevice);
            window.Present();
            EXPECT_EQ(WrongPixels(window, c.screenWidth, c.barLeft, 0, what), 0) << what;
        }
        // A frame on the device went straight into the window's picture, not through the CPU copy.
        EXPECT_FALSE(log.Contains(LogType::Warning, "read back through its CPU copy"));
        window.Close();
    }
    unsetenv("DISPLAY");
}

// Frames presented one after another without waiting each show whole (the two shared buffers
// take turns, and one is written only once the server is done with it), and the last one stays;
// a window resized by the player gets buffers of its new size, and a hidden one still takes
// frames.
TEST(WindowUnderXvfb, FramesInARowResizingAndHidingShowTheLastFrame) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);
    {
        EngineConfig config;
        config.headless = false;
        Engine engine(config);
        Window window;
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        ASSERT_TRUE(window.Open(engine, options));
        ASSERT_TRUE(window.presentsThroughSharedMemory());
        for (uint32_t tint : {0x10u, 0x2000u, 0x300000u, 0x4040u, 0x50u}) {
            MarkScreen(64, 48, tint, tint & 1);
            window.Present();
        }
        EXPECT_EQ(WrongPixels(window, 64, 0, 0x50u, "the fifth of five frames"), 0);

        // The player makes the window wider: the screen follows it (the engine's size).
        SDL_SetWindowSize(window.sdlWindow(), 96, 48);
        window.PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(window.sdlWindow(), &w, &h);
        ASSERT_EQ(w, 96);
        EXPECT_EQ(engine.screen().width, 96);
        // A screen kept at 64 wide is shown between bars of 16.
        engine.screen().width = 64;
        MarkScreen(64, 48, 0x60u, false);
        window.Present();
        EXPECT_EQ(WrongPixels(window, 64, 16, 0x60u, "64 wide in a window of 96"), 0);

        // Hidden (what a minimised window is to the X server: not mapped): frames still go and
        // are reported done, so presenting does not stall.
        SDL_HideWindow(window.sdlWindow());
        window.PumpEvents();
        for (uint32_t tint : {0x70u, 0x71u, 0x72u}) {
            MarkScreen(64, 48, tint, tint & 1);
            window.Present();
        }
        window.WaitForPresent();
        SDL_ShowWindow(window.sdlWindow());
        window.PumpEvents();
        MarkScreen(64, 48, 0x80u, false);
        window.Present();
        EXPECT_EQ(WrongPixels(window, 64, 16, 0x80u, "after the window came back"), 0);
        window.Close();
    }
    unsetenv("DISPLAY");
}

// A frame drawn on the CPU goes to the window only where it changed (rows compared with the last
// frame, the band of those that differ sent): through bands changed at the edges and in the
// middle, the same frame again, a frame back to the one before, a frame read from the device in
// between and the window hidden and shown again without a change, the window shows each frame
// whole.
TEST(WindowUnderXvfb, FramesThatChangeInBandsShowWhole) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);
    {
        EngineConfig config;
        config.headless = false;
        Engine engine(config);
        Window window;
        WindowOptions options;
        options.width = 64;
        options.height = 48;
        ASSERT_TRUE(window.Open(engine, options));
        ASSERT_TRUE(window.presentsThroughSharedMemory());
        constexpr int kW = 64, kH = 48;
        std::vector<uint32_t> frame(static_cast<size_t>(kW * kH));
        // Rows [from, to) of the frame (bottom row first) get `tint`.
        auto tintRows = [&](int from, int to, uint32_t tint) {
            for (int y = from; y < to; ++y)
                for (int x = 0; x < kW; ++x) frame[static_cast<size_t>(x + y * kW)] = Marked(x, y) ^ tint;
        };
        auto present = [&](bool onDevice) {
            auto screen = Graphics::ScreenBuffer();
            screen->CpuWords() = frame;
            screen->MarkCpuWritten();
            if (onDevice) {
                ASSERT_NE(screen->DeviceTexture(), nullptr);
                screen->MarkDeviceWritten();
            }
            window.Present();
        };
        auto wrongPixels = [&](const std::string& what) {
            int w = 0, h = 0;
            std::string error;
            window.WaitForPresent();
            std::vector<uint32_t> shown = window_test::ShownPixels(window.sdlWindow(), w, h, error);
            if (shown.empty() || w != kW || h != kH) {
                ADD_FAILURE() << what << ": " << error << " (" << w << "x" << h << ")";
                return -1;
            }
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t want = frame[static_cast<size_t>(x + (kH - 1 - y) * kW)];
                    const uint32_t got = shown[static_cast<size_t>(y * kW + x)];
                    if (got != want && ++wrong <= 3)
                        ADD_FAILURE() << what << ": window pixel (" << x << ", " << y << ") is " << std::hex << got
                                      << ", not " << want;
                }
            return wrong;
        };
        struct Step {
            int from, to;  // rows given `tint`
            uint32_t tint;
            bool onDevice;
            const char* what;
        };
        const Step steps[] = {
            {0, kH, 0x10u, false, "the first frame"},
            {10, 20, 0x2000u, false, "rows 10 to 19 changed"},
            {0, 0, 0, false, "the same frame again"},
            {10, 20, 0x10u, false, "back to the first frame"},
            {0, 1, 0x33u, false, "the bottom row changed"},
            {kH - 1, kH, 0x44u, false, "the top row changed"},
            {0, kH, 0x5050u, true, "a whole new frame read from the device"},
            {0, 0, 0, false, "the same frame from the CPU copy"},
            {30, 32, 0x600000u, false, "rows 30 and 31 changed"},
            {0, 0, 0, false, "the same frame again"},
        };
        for (const Step& step : steps) {
            tintRows(step.from, step.to, step.tint);
            present(step.onDevice);
            EXPECT_EQ(wrongPixels(step.what), 0) << step.what;
        }
        // Hidden and shown again: what the window showed is gone, and an unchanged frame restores it.
        SDL_HideWindow(window.sdlWindow());
        window.PumpEvents();
        window.WaitForPresent();
        SDL_ShowWindow(window.sdlWindow());
        for (int i = 0; i < 5; ++i) {
            SDL_Delay(20);
            window.PumpEvents();
        }
        present(false);
        EXPECT_EQ(wrongPixels("the same frame after the window came back"), 0);
        window.Close();
    }
    unsetenv("DISPLAY");
}

namespace {
// Records each frame's unscaled step, and raises a signal in the frame asked for.
class StepRecorder : public Component {
public:
    ENGINE_TYPE_NAME(StepRecorder)
    std::vector<double>* steps = nullptr;
    bool* quitSeen = nullptr;
    int raiseAt = -1;
    int signal = 0;
    void Update() override {
        steps->push_back(Time::unscaledDeltaTime());
        if (static_cast<int>(steps->size()) == raiseAt) ::raise(signal);
    }
    void OnApplicationQuit() override {
        if (quitSeen) *quitSeen = true;
    }
};

struct StopRun {
    int code = -1;
    std::vector<double> steps;
    bool quitSeen = false;
};

StopRun RunWithRecorder(bool headless, bool fixedStep, int raiseAt, int signal) {
    EngineConfig config;
    config.headless = headless;
    StopRun r;
    Engine engine(config);
    auto& recorder = GameObject::Create("Recorder").AddComponent<StepRecorder>();
    recorder.steps = &r.steps;
    recorder.quitSeen = &r.quitSeen;
    recorder.raiseAt = raiseAt;
    recorder.signal = signal;
    RunOptions run;
    run.frames = 40;
    run.fixedStep = fixedStep;
    r.code = RunMainLoop(engine, run);
    return r;
}
}  // namespace

// SIGINT and SIGTERM end a run as the game's own quit does: the frame ends, the quit sequence
// runs, the exit code is 0, and the run says which signal ended it.
TEST(StopSignals, EndAHeadlessRunAsTheQuitDoes) {
    for (int signal : {SIGINT, SIGTERM}) {
        LogCapture log;
        StopRun r = RunWithRecorder(true, false, 5, signal);
        EXPECT_EQ(r.code, 0) << signal;
        EXPECT_EQ(r.steps.size(), 5u) << "no frame after the one the signal came in";
        EXPECT_TRUE(r.quitSeen);
        EXPECT_TRUE(log.Contains(LogType::Info, signal == SIGINT ? "Quitting on SIGINT" : "Quitting on SIGTERM"));
        // The handlers are the process's own again once the run is over.
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

// In a window: a scripted run steps fixed frames of 1/60 s whatever the real time, and SIGTERM
// ends it as closing does.
TEST(WindowUnderXvfb, AScriptedRunStepsFixedFramesAndASignalQuitsIt) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);
    StopRun r = RunWithRecorder(false, true, 20, SIGTERM);
    unsetenv("DISPLAY");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.quitSeen);
    ASSERT_EQ(r.steps.size(), 20u);
    for (size_t i = 0; i < r.steps.size(); ++i) EXPECT_EQ(r.steps[i], static_cast<double>(static_cast<float>(1.0 / 60.0))) << "frame " << i + 1;
}

// A window run waits for each frame's moment at the frame rate; `unpaced` lets a scripted one
// (fixed steps) show its frames back to back, and leaves a run without a script paced.
TEST(WindowUnderXvfb, OnlyAScriptedRunGoesUnpaced) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);
    auto seconds = [](bool fixedStep, bool unpaced) {
        EngineConfig config;
        config.headless = false;
        Engine engine(config);
        Screen::SetResolution(160, 90, false);
        RunOptions run;
        run.frames = 30;
        run.fixedStep = fixedStep;
        run.unpaced = unpaced;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunMainLoop(engine, run), 0);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double paced = seconds(true, false), unscripted = seconds(false, true), unpaced = seconds(true, true);
    unsetenv("DISPLAY");
    // 30 frames at 60 a second: the first starts at once, each later one waits for its moment.
    EXPECT_GE(paced, 29.0 / 60.0 - 0.02);
    EXPECT_GE(unscripted, 29.0 / 60.0 - 0.02);
    EXPECT_LT(unpaced, paced / 2) << "30 frames of an empty scene, back to back";
}
