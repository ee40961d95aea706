#pragma once
// The desktop window (SDL2). The drawing of render objects plugs in here.
#include <string>

namespace engine {

class Window {
public:
    Window() = default;
    ~Window();
    bool Open(const std::string& title, int width, int height);
    void Close();
    // Handles pending window events; false when the window was asked to close.
    bool PumpEvents();
    void Present();
    double Seconds() const;
    // Sleeps for what is left of a frame of `frameSeconds`.
    void WaitForFrame(double frameSeconds);

private:
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    double frameStart_ = 0;
};

}  // namespace engine
