#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    window_ = w;
    renderer_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    frameStart_ = Seconds();
    return true;
}

void Window::Close() {
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        // Only what the window started: the sound output keeps the audio subsystem until it stops.
        SDL_QuitSubSystem(kSubsystems);
    }
    renderer_ = nullptr;
    window_ = nullptr;
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
    }
    return true;
}

void Window::Present() {
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    if (!r) return;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
}

double Window::Seconds() const { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

void Window::WaitForFrame(double frameSeconds) {
    double elapsed = Seconds() - frameStart_;
    if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
    frameStart_ = Seconds();
}

}  // namespace engine
