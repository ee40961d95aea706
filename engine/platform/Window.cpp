/*
 * Owns the SDL window and ties it to the engine's screen state, input system and render device.
 * Open starts SDL, creates the window, attaches the device and registers an input source; Close
 * undoes this. PumpEvents feeds events to the input source and takes over sizes the user chose,
 * while ApplyScreenState carries the engine's wishes the other way. Present draws the screen
 * buffer centred in the window and records where it landed, and PumpEvents needs that rectangle to
 * turn pointer positions into screen coordinates. WaitForFrame paces the loop when vsync does not.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/StreamingAssets.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MOMENTS_LSAN 1
#endif

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// SDL's video start and stop allocate, in the system's display, D-Bus and GL libraries (some
// loaded and unloaded at run time), memory that is never freed: the leak checker of sanitizer
// builds is told not to count what those calls allocate.
struct SystemLibraryAllocations {
#ifdef MOMENTS_LSAN
    // Disabling and enabling must balance on the same thread; tying them to a scope keeps that
    // true on early returns.
    SystemLibraryAllocations() { __lsan_disable(); }
    ~SystemLibraryAllocations() { __lsan_enable(); }
#else
    ~SystemLibraryAllocations() {}  // a scope guard in every build, used or not
#endif
};
}  // namespace

Window::Window() = default;
Window::~Window() { Close(); }

bool Window::Open(Engine& engine, const WindowOptions& options) {
    // Opening an open window succeeds without applying the new options.
    if (window_) return true;
    engine_ = &engine;
    SystemLibraryAllocations systemAllocations;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    SdlInputSource::LoadControllerMappings((StreamingAssets::ExecutableDir() / "gamecontrollerdb.txt").string());
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A zero or negative size is raised to one pixel.
    int w = std::max(1, options.width), h = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    // From here on a failure must take down what was already built, window first and then the
    // subsystems, so that window_ is null again and Open can be retried.
    if (!RenderDevice::Get().AttachWindow(window_, options.vsync)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    auto& device = RenderDevice::Get();
    Log::Info("Window " + std::to_string(w) + "x" + std::to_string(h) + " drawn by the " + device.backendName() +
              " renderer" + (device.accelerated() ? " (accelerated" : " (software") +
              (device.vsync() ? ", vsync)" : ", frame limiter)"));
    fullscreen_ = options.fullscreen;
    engine.screen().width = w;
    engine.screen().height = h;
    engine.fullScreen() = options.fullscreen;
    // The applied size is the last one on which window and engine agreed. Setting it equal to
    // screen() keeps ApplyScreenState from seeing a difference straight away.
    appliedWidth_ = w;
    appliedHeight_ = h;
    UpdateResolutions();
    input_ = std::make_shared<SdlInputSource>();
    sourceId_ = InputSystem::Current().AddSource(input_);
    frameStart_ = Seconds();
    quitAsked_ = false;
    return true;
}

void Window::Close() {
    if (!window_) return;
    // The input system may already be gone when the destructor runs, so it is asked for in the
    // form that can return null.
    if (InputSystem* input = InputSystem::CurrentOrNull(); input && sourceId_) input->RemoveSource(sourceId_);
    sourceId_ = 0;
    input_.reset();
    SystemLibraryAllocations systemAllocations;
    // The device lets go of the window before the window is destroyed, and the subsystems stop
    // last.
    RenderDevice::Get().DetachWindow();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(kSubsystems);
}

void Window::UpdateResolutions() {
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) display = 0;
    std::vector<Resolution> list;
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        // SDL reports a refresh rate of 0 when it is unspecified; 60 stands in for it.
        list.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    // unique removes only neighbours, so it relies on the sort above. SDL can list one size and
    // rate several times with different pixel formats.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // If no mode could be read, the engine keeps the list it had.
    if (!list.empty()) engine_->resolutions() = std::move(list);
}

void Window::TakeWindowSize() {
    // The size in full screen is the desktop's; taking it would overwrite the windowed size to go
    // back to.
    if (fullscreen_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    engine_->screen().width = w;
    engine_->screen().height = h;
    appliedWidth_ = w;
    appliedHeight_ = h;
}

// Changes only the wish; the window itself switches at the next ApplyScreenState.
void Window::ToggleFullscreen() { engine_->fullScreen() = !engine_->fullScreen(); }

bool Window::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    float screenW = static_cast<float>(engine_->screen().width), screenH = static_cast<float>(engine_->screen().height);
    // Maps window coordinates, with y down, to screen coordinates, with y up, through the
    // rectangle Present stored. With a view at (0, 60) of 800x480 and an 800x480 screen, a click
    // at (400, 180) gives u 0.5 and v 0.25, so (400, 360). A point on the black bars falls outside
    // the screen's range. The floor of 1 prevents division by zero.
    auto toScreen = [&](float wx, float wy) {
        float u = (wx - viewX_) / std::max(viewW_, 1.0f), v = (wy - viewY_) / std::max(viewH_, 1.0f);
        return Vector2(u * screenW, (1.0f - v) * screenH);
    };
    auto poll = [&e] {
        SystemLibraryAllocations systemAllocations;
        return SDL_PollEvent(&e) != 0;
    };
    while (poll()) {
        switch (e.type) {
            case SDL_QUIT:
                quitAsked_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitAsked_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeWindowSize();
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, or holding the keys would flip the mode again and
                // again. The key press still reaches the input source below.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                    (e.key.keysym.mod & KMOD_ALT))
                    ToggleFullscreen();
                if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) DebugOverlay::Toggle();
                input_->Push(e);
                break;
            case SDL_MOUSEMOTION: {
                Vector2 p = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                DebugOverlay::SetPointer(p);
                input_->Push(e, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                input_->Push(e, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                // SDL gives finger positions as fractions of the window, so they are scaled to
                // window coordinates before the same mapping as the mouse.
                input_->Push(e, toScreen(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH)));
                break;
            default:
                input_->Push(e);
                break;
        }
    }
    // The request stays set until the next successful Open, so later calls keep returning false.
    return !quitAsked_;
}

void Window::ApplyScreenState() {
    if (!window_) return;
    bool wantFullscreen = engine_->fullScreen();
    if (wantFullscreen != fullscreen_) {
        if (SDL_SetWindowFullscreen(window_, wantFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullscreen_ = wantFullscreen;
            // Back in a window, the last agreed size is restored, including one requested during
            // full screen.
            if (!fullscreen_) SDL_SetWindowSize(window_, appliedWidth_, appliedHeight_);
        } else {
            Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
            // The wish is taken back, so a failed switch is not tried again on every call.
            engine_->fullScreen() = fullscreen_;
        }
    }
    int w = engine_->screen().width, h = engine_->screen().height;
    if (w > 0 && h > 0 && (w != appliedWidth_ || h != appliedHeight_)) {
        appliedWidth_ = w;
        appliedHeight_ = h;
        // In full screen the new size is only remembered, and is used on return to a window.
        if (!fullscreen_) SDL_SetWindowSize(window_, w, h);
    }
}

void Window::Present() {
    if (!window_) return;
    auto& device = RenderDevice::Get();
    SDL_Renderer* r = device.renderer();
    auto screen = Graphics::ScreenBuffer();
    SDL_Texture* picture = screen->DeviceTexture();
    // Drawing has to go to the window, unclipped, before the clear, so that black also covers the
    // bars around the picture.
    device.BindTarget(nullptr);
    device.ClearClip();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int outW = 1, outH = 1, winW = 1, winH = 1;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    float sw = static_cast<float>(screen->width()), sh = static_cast<float>(screen->height());
    // The smaller ratio keeps the whole picture visible and its proportions intact. An 800x480
    // screen on a 1600x1200 output gets min(2, 2.5) = 2, so 1600x960 with bars 120 high above and
    // below.
    float scale = std::min(static_cast<float>(outW) / sw, static_cast<float>(outH) / sh);
    SDL_Rect dst{0, 0, static_cast<int>(sw * scale + 0.5f), static_cast<int>(sh * scale + 0.5f)};
    dst.x = (outW - dst.w) / 2;
    dst.y = (outH - dst.h) / 2;
    // Output pixels can be finer than window coordinates on high-DPI displays, and mouse events
    // use the latter. If that 1600-wide output belongs to a window 800 wide, the factor is 0.5 and
    // the view is stored as y 60, height 480.
    float toPoints = winW > 0 ? static_cast<float>(winW) / static_cast<float>(outW) : 1.0f;
    viewX_ = static_cast<float>(dst.x) * toPoints;
    viewY_ = static_cast<float>(dst.y) * toPoints;
    viewW_ = static_cast<float>(dst.w) * toPoints;
    viewH_ = static_cast<float>(dst.h) * toPoints;
    if (picture) {
        // Scaled smoothly to the window; the texture's own sampling is set again when it is drawn.
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        screen->deviceHandle().scaleMode = -1;
        // Blend mode and modulation stay with the texture, so they are reset here; otherwise the
        // picture's alpha or an earlier tint would alter the final image.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        // The device keeps pictures bottom row first: the window shows them upright.
        SDL_RenderCopyEx(r, picture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
    }
    SystemLibraryAllocations systemAllocations;
    SDL_RenderPresent(r);
}

double Window::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::WaitForFrame(double frameSeconds) {
    // With vsync on, presenting already waits for the display, and a second delay could miss a
    // refresh.
    if (!RenderDevice::Get().vsync()) {
        double elapsed = Seconds() - frameStart_;
        // The delay is cut to whole milliseconds: with a 0.020 s frame and 0.0125 s used, 7.5
        // becomes 7.
        if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
    }
    // Taken after the wait, so the next frame's time counts from here.
    frameStart_ = Seconds();
}

}  // namespace engine
