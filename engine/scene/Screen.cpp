/*
 * Passes screen queries and changes on to the current engine, which holds the size, the
 * full-screen flag and the resolution list.
 */
#include "engine/scene/Screen.h"

#include "engine/scene/Engine.h"

namespace engine {

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
bool Screen::fullScreen() { return Engine::Current().fullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Engine::Current().fullScreen() = fullScreen; }
void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& e = Engine::Current();
    // A size with a zero or negative side changes nothing, the full-screen flag included: 0 by 720
    // leaves all three values alone.
    if (width <= 0 || height <= 0) return;
    e.screen().width = width;
    e.screen().height = height;
    e.fullScreen() = fullScreen;
}
Resolution Screen::currentResolution() { return Engine::Current().screen(); }
std::vector<Resolution> Screen::resolutions() { return Engine::Current().resolutions(); }
void Screen::SetSupportedResolutions(std::vector<Resolution> list) { Engine::Current().resolutions() = std::move(list); }
float Screen::dpi() { return 96.0f; }

}  // namespace engine
