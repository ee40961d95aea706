#pragma once
// The debug surface: developer panels drawn over the finished frame, after the overlay canvases
// and before the debug overlay, in the window and in screenshots alike. A panel is a callback
// (bound to its component, so it is never called once that is gone) that fills a list of items
// each frame it is drawn: filled rectangles and single-line texts, in screen pixels with the
// origin at the top-left corner, drawn in list order.
#include <string>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class RenderTexture;

struct DebugSurfaceItem {
    Rect rect;             // top-left origin, pixels
    Color color;           // the fill, or the text's colour
    std::string text;      // empty: a filled rectangle
    float fontSize = 13.0f;
    bool centered = false;  // text centred in the rectangle (else from its left, centred vertically)
};

class DebugSurface {
public:
    using Panel = LiveHandler<void(std::vector<DebugSurfaceItem>&)>;
    static int Add(Panel panel);
    static void Remove(int id);
    static size_t panelCount();
    // The items every live panel gives now (dead panels are dropped).
    static std::vector<DebugSurfaceItem> Collect();
    // Draws the panels into the screen buffer.
    static void Draw(RenderTexture& screen);
};

}  // namespace engine
