#pragma once
// The debug overlay (F3 in the window): the names of the objects under the pointer, drawn in a
// box beside it over the finished frame. It names every renderer the screen's cameras draw and
// every UI graphic whose rectangle holds the point, topmost first.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class RenderTexture;

class DebugOverlay {
public:
    static bool enabled();
    static void SetEnabled(bool on);
    static void Toggle() { SetEnabled(!enabled()); }
    // The pointer in screen pixels (bottom-left origin).
    static void SetPointer(const Vector2& screenPoint);

    // Object names under a screen point, topmost first (each object once).
    static std::vector<std::string> NamesAt(const Vector2& screenPoint);
    // Draws the overlay into the screen buffer.
    static void Draw(RenderTexture& screen, const Vector2& screenPoint);
};

}  // namespace engine
