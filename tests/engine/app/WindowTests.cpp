#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

using namespace engine;

namespace {

// An X server of its own on a free display, stopped with the test.
class Xvfb {
public:
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The display name (":N"), or empty with `why` set.
    std::string Start(std::string& why) {
        const char* binary = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(binary)) {
            why = "Xvfb is not installed (scripts/install-deps installs it)";
            return {};
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return {};
        }
        std::string fd = std::to_string(fds[1]);
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test process, even when that one dies, and keeps away
            // from the test's output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            close(fds[0]);
            execl(binary, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) {
            why = "Xvfb could not be started";
            pid_ = 0;
            close(fds[0]);
            close(fds[1]);
            return {};
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) why = "Xvfb started but named no display";
        return number.empty() ? std::string() : ":" + number;
    }

private:
    pid_t pid_ = 0;
};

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

uint32_t WindowWord(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    uint32_t word;
    std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
    return word | 0xFF000000u;  // the window's unused byte
}

}  // namespace

// The window shows the screen buffer drawn in memory: upright (its top row is the buffer's last),
// every pixel as drawn when the sizes match, and in the middle between black bars when the
// screen is narrower than the window.
TEST(WindowUnderXvfb, TheWindowShowsTheScreenBufferUpright) {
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
        struct Case {
            int screenWidth;  // the window stays 64 wide
            int barLeft;      // black columns on each side
        };
        for (const Case& c : {Case{64, 0}, Case{32, 16}}) {
            engine.screen().width = c.screenWidth;
            auto screen = Graphics::ScreenBuffer();
            ASSERT_EQ(screen->width(), c.screenWidth);
            auto& words = screen->CpuWords();
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < c.screenWidth; ++x)
                    words[static_cast<size_t>(x + y * c.screenWidth)] = Marked(x, y);
            screen->MarkCpuWritten();
            window.Present();
            SDL_Surface* shown = SDL_GetWindowSurface(window.sdlWindow());
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, 64);
            ASSERT_EQ(shown->h, 48);
            int wrong = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const int sx = x - c.barLeft;
                    const uint32_t want = sx >= 0 && sx < c.screenWidth ? Marked(sx, 47 - y) : 0xFF000000u;
                    if (WindowWord(shown, x, y) != want && ++wrong <= 3)
                        ADD_FAILURE() << "screen " << c.screenWidth << " wide: window pixel (" << x << ", " << y
                                      << ") is " << std::hex << WindowWord(shown, x, y) << ", not " << want;
                }
            EXPECT_EQ(wrong, 0) << "screen " << c.screenWidth << " wide";
        }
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
