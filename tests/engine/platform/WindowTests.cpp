/*
 * Runs the engine's main loop in a real window on a private X server and follows one key press
 * from SDL's event queue to an input action, then a window close through to the quit callback.
 * Driver feeds the events in from its Update and reports through pointers to the test's locals.
 * The server must be up and DISPLAY set before the engine is made, and the engine is gone before
 * the server stops. Where no display can be had, the test is skipped.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

extern char** environ;

using namespace engine;

namespace {

// An X server of its own on a free display, stopped with the test.
class Xvfb {
public:
    ~Xvfb() {
        // A pid of 0 means nothing was started; kill with 0 would signal the test's own process
        // group.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waits for the server to end, so that no zombie process is left behind.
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
        // With -displayfd the server picks a free display itself and writes its number to the
        // given descriptor, the pipe's write end, which the child inherits under the same number.
        const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
        if (posix_spawn(&pid_, binary, nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) {
            why = "Xvfb could not be started";
            // After a failed spawn the pid's content is unspecified, and the destructor must not
            // signal it.
            pid_ = 0;
            close(fds[0]);
            close(fds[1]);
            return {};
        }
        // Once this copy is closed the server holds the write end, so if it dies early the read
        // sees end of file at once instead of waiting out the timeout.
        close(fds[1]);
        std::string number;
        // Reads a byte at a time up to the newline, waiting at most 15 seconds for each: "57" and
        // a newline give ":57". A timeout or end of file before the first digit leaves the number
        // empty.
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
    int frames = 0;
    void Update() override {
        ++frames;
        // Key down goes in at frame 3 and key up at frame 6, so the key is held across several
        // frames.
        if (frames == 3 || frames == 6) {
            SDL_Event e{};
            e.type = frames == 3 ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = SDL_SCANCODE_SPACE;
            e.key.keysym.sym = SDLK_SPACE;
            SDL_PushEvent(&e);
        }
        // `closing` lets the close event go out once only. If the action never fires, no close is
        // sent and the run lasts to its frame limit.
        if (*performed > 0 && frames >= 10 && !closing) {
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

TEST(WindowUnderXvfb, AKeyThroughSdlFiresAnActionAndClosingQuitsCleanly) {
    Xvfb server;
    std::string why;
    std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << "The window test cannot run: " << why;
    setenv("DISPLAY", display.c_str(), 1);

    EngineConfig config;
    config.headless = false;
    // Declared outside the engine's block because the action's callback and Driver write to them
    // while the engine lives.
    int performed = 0;
    bool quitSeen = false;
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
        RunOptions run;
        // An upper bound that ends the run even if the close is never handled; the final check
        // tells the two endings apart.
        run.frames = 600;
        int code = RunMainLoop(engine, run);
        frames = Time::frameCount();
        EXPECT_EQ(code, 0);
        // Checked while the engine still exists: the window is expected to be gone once the main
        // loop returns.
        EXPECT_FALSE(RenderDevice::Get().hasWindow());
    }
    // The server stops when this test returns, so later code in the process must not find its
    // display name.
    unsetenv("DISPLAY");
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(quitSeen) << "closing the window runs the normal quit";
    EXPECT_LT(frames, 600) << "the window's close ended the run";
}
