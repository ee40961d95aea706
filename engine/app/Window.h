#pragma once
// The desktop window (SDL2): it shows the screen buffer the renderer drew (scaled to fit, with
// black bars), feeds the real devices to the input system, and follows the engine's screen
// state both ways:
//   - the game's Screen::SetResolution / SetFullScreen resize the window or switch it to
//     full screen (on the desktop's own mode; the picture keeps the game's resolution);
//   - a window the player resizes gives the engine its new size; Alt+Enter switches full
//     screen; F3 switches the debug overlay (see DebugOverlay.h);
//   - closing the window asks the application to quit, as Application::Quit(0) does.
// Screen::resolutions() becomes the display's modes. The frame is drawn in memory exactly as
// without a window; presenting copies it into the window's surface (one plain copy of its rows
// when the sizes match, scaled smoothly otherwise). On X11 the window's picture goes to the
// server through shared memory without waiting for it (X11Present.h): the next frame is drawn
// while the server copies the last one. Frames are paced by sleeping to the target frame rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Engine;
class SdlInputSource;
class X11Present;

struct WindowOptions {
    std::string title = "moments";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // On X11, frames go to the server through shared memory without waiting for it
    // (X11Present); false shows them through SDL's window surface, as on other systems.
    bool sharedMemoryPresent = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window, switches the drawing device to it and adds the device source to the
    // engine's input system. False, with an error logged, when no window can be opened.
    bool Open(Engine& engine, const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Takes the pending SDL events; false once the window was asked to close.
    bool PumpEvents();
    // Brings the window to the engine's screen size and full-screen flag.
    void ApplyScreenState();
    // Shows the screen buffer (on X11 it may still be on its way to the server on return).
    void Present();
    // Waits until the window shows every frame presented.
    void WaitForPresent();
    // True when frames go to the X server through shared memory (X11Present), false when
    // through SDL's window surface.
    bool presentsThroughSharedMemory() const { return present_ != nullptr; }
    double Seconds() const;
    // Sleeps for what is left of a frame of `frameSeconds`.
    void WaitForFrame(double frameSeconds);

    bool fullscreen() const { return fullscreen_; }
    SDL_Window* sdlWindow() const { return window_; }
    SdlInputSource& input() { return *input_; }

private:
    void ToggleFullscreen();
    void TakeWindowSize();
    void UpdateResolutions();

    Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SdlInputSource> input_;
    int sourceId_ = 0;
    bool fullscreen_ = false;
    int appliedWidth_ = 0, appliedHeight_ = 0;  // the engine screen size the window last matched
    // Where the picture lies in the window, in window points.
    float viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
    double frameStart_ = 0;
    bool quitAsked_ = false;
    std::unique_ptr<X11Present> present_;  // null: presenting through SDL's window surface
    SDL_Surface* upright_ = nullptr;     // the frame upright, when it is scaled into the window
    bool presentFailed_ = false;
};

}  // namespace engine
