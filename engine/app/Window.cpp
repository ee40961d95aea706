#include "engine/app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/app/SdlInput.h"
#include "engine/app/X11Present.h"
#include "engine/frame/DebugOverlay.h"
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
    if (window_) return true;
    engine_ = &engine;
    SystemLibraryAllocations systemAllocations;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    SdlInputSource::LoadControllerMappings((StreamingAssets::ExecutableDir() / "gamecontrollerdb.txt").string());
    // The frame is drawn in memory and copied into the window's own surface: SDL is told not to
    // put a renderer (software OpenGL on a machine without a GPU) between the two.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(1, options.width), h = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    if (!RenderDevice::Get().AttachWindow(window_)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    auto& device = RenderDevice::Get();
    std::string why = "not asked for";
    if (options.sharedMemoryPresent) present_ = X11Present::Open(window_, why);
    Log::Info("Window " + std::to_string(w) + "x" + std::to_string(h) + " drawn by the " + device.backendName() +
              " renderer" + (device.accelerated() ? " (accelerated" : " (software") +
              (device.vsync() ? ", vsync)" : ", frame limiter)") +
              (present_ ? ", shown through shared memory" : ", shown through SDL's window surface (" + why + ")"));
    presentFailed_ = false;
    fullscreen_ = options.fullscreen;
    engine.screen().width = w;
    engine.screen().height = h;
    engine.fullScreen() = options.fullscreen;
    appliedWidth_ = w;
    appliedHeight_ = h;
    UpdateResolutions();
    // The screen buffer (and what is made with it) before the first frame, not in it; so is the
    // room for its CPU copy, which the first frame's CPU stage makes.
    Graphics::ScreenBuffer()->ReserveCpuWords();
    input_ = std::make_shared<SdlInputSource>();
    sourceId_ = InputSystem::Current().AddSource(input_);
    frameStart_ = Seconds();
    quitAsked_ = false;
    return true;
}

void Window::Close() {
    if (!window_) return;
    if (InputSystem* input = InputSystem::CurrentOrNull(); input && sourceId_) input->RemoveSource(sourceId_);
    sourceId_ = 0;
    input_.reset();
    if (upright_) SDL_FreeSurface(upright_);
    upright_ = nullptr;
    SystemLibraryAllocations systemAllocations;
    present_.reset();  // before the window goes: the server may still be reading a frame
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
        list.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    if (!list.empty()) engine_->resolutions() = std::move(list);
}

void Window::TakeWindowSize() {
    if (fullscreen_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    engine_->screen().width = w;
    engine_->screen().height = h;
    appliedWidth_ = w;
    appliedHeight_ = h;
}

void Window::ToggleFullscreen() { engine_->fullScreen() = !engine_->fullScreen(); }

bool Window::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    float screenW = static_cast<float>(engine_->screen().width), screenH = static_cast<float>(engine_->screen().height);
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
                else if (present_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN))
                    present_->ShowWhole();  // what the window showed is gone: the next frame goes whole
                break;
            case SDL_KEYDOWN:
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
                input_->Push(e, toScreen(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH)));
                break;
            default:
                input_->Push(e);
                break;
        }
    }
    return !quitAsked_;
}

void Window::ApplyScreenState() {
    if (!window_) return;
    bool wantFullscreen = engine_->fullScreen();
    if (wantFullscreen != fullscreen_) {
        if (SDL_SetWindowFullscreen(window_, wantFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullscreen_ = wantFullscreen;
            if (!fullscreen_) SDL_SetWindowSize(window_, appliedWidth_, appliedHeight_);
        } else {
            Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
            engine_->fullScreen() = fullscreen_;
        }
    }
    int w = engine_->screen().width, h = engine_->screen().height;
    if (w > 0 && h > 0 && (w != appliedWidth_ || h != appliedHeight_)) {
        appliedWidth_ = w;
        appliedHeight_ = h;
        if (!fullscreen_) SDL_SetWindowSize(window_, w, h);
    }
}

void Window::Present() {
    if (!window_) return;
    auto screen = Graphics::ScreenBuffer();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_Surface* out = nullptr;
    if (present_) {
        int pixelW = 1, pixelH = 1;
        SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
        out = present_->Begin(pixelW, pixelH);
        if (!out) return;  // logged once by the presenter
    } else {
        out = SDL_GetWindowSurface(window_);
    }
    if (!out) {
        if (!presentFailed_) Log::Error(std::string("The window shows nothing: it has no surface: ") + SDL_GetError());
        presentFailed_ = true;
        return;
    }
    const int sw = screen->width(), sh = screen->height();
    float scale = std::min(static_cast<float>(out->w) / static_cast<float>(sw), static_cast<float>(out->h) / static_cast<float>(sh));
    SDL_Rect dst{0, 0, static_cast<int>(static_cast<float>(sw) * scale + 0.5f),
                 static_cast<int>(static_cast<float>(sh) * scale + 0.5f)};
    dst.w = std::min(dst.w, out->w);
    dst.h = std::min(dst.h, out->h);
    dst.x = (out->w - dst.w) / 2;
    dst.y = (out->h - dst.h) / 2;
    float toPoints = out->w > 0 ? static_cast<float>(winW) / static_cast<float>(out->w) : 1.0f;
    viewX_ = static_cast<float>(dst.x) * toPoints;
    viewY_ = static_cast<float>(dst.y) * toPoints;
    viewW_ = static_cast<float>(dst.w) * toPoints;
    viewH_ = static_cast<float>(dst.h) * toPoints;

    // ARGB words are what a 32-bit X window shows (its unused byte is where alpha is).
    const Uint32 format = out->format->format;
    const bool sameWords = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const bool wholeWindow = dst.x == 0 && dst.y == 0 && dst.w == sw && dst.h == sh;
    // The frame upright in `into` (a surface of the screen's size in the window's format). In
    // the window's own words it is one copy: from the screen buffer's CPU copy when that is up
    // to date (a frame that ended on the CPU stage), else read from the device straight into
    // `into`. Other formats are converted row by row from the CPU copy.
    auto upright = [&](SDL_Surface* into) {
        if (SDL_MUSTLOCK(into)) SDL_LockSurface(into);
        if (sameWords) {
            screen->CopyUpright(into->pixels, into->pitch);
        } else {
            const uint32_t* const frame = screen->CpuWords().data();
            auto* rows = static_cast<unsigned char*>(into->pixels);
            for (int y = 0; y < sh; ++y) {
                const uint32_t* from = frame + static_cast<size_t>(sh - 1 - y) * static_cast<size_t>(sw);
                unsigned char* to = rows + static_cast<size_t>(y) * static_cast<size_t>(into->pitch);
                SDL_ConvertPixels(sw, 1, SDL_PIXELFORMAT_ARGB8888, from, sw * 4, format, to, into->pitch);
            }
        }
        if (SDL_MUSTLOCK(into)) SDL_UnlockSurface(into);
    };
    if (wholeWindow && present_ && sameWords && out->w == sw && out->h == sh) {
        // The usual case through shared memory: a frame drawn on the CPU goes row by row, only
        // what changed since the last one.
        if (const uint32_t* words = screen->CurrentCpuWords()) {
            present_->SendFrame(words);
            return;
        }
    }
    if (wholeWindow) {
        // The usual case: one plain copy of every row into the window.
        upright(out);
    } else {
        // Scaled smoothly into the window's middle, with black bars.
        if (!upright_ || upright_->w != sw || upright_->h != sh || upright_->format->format != format) {
            if (upright_) SDL_FreeSurface(upright_);
            upright_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, format);
            if (!upright_) return;
        }
        upright(upright_);
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
        if (SDL_SoftStretchLinear(upright_, nullptr, out, &dst) != 0) SDL_BlitScaled(upright_, nullptr, out, &dst);
    }
    if (present_) {
        present_->Send();
        return;
    }
    SystemLibraryAllocations systemAllocations;
    SDL_UpdateWindowSurface(window_);
}

void Window::WaitForPresent() {
    if (present_) present_->Finish();
}

double Window::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::WaitForFrame(double frameSeconds) {
    if (!RenderDevice::Get().vsync()) {
        double elapsed = Seconds() - frameStart_;
        if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
    }
    frameStart_ = Seconds();
}

}  // namespace engine
