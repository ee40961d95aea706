#pragma once
// Small helpers shared by the walks over a canvas's contents and by code that builds overlays.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// An object with an enabled canvas of its own sorting draws apart from the canvas above it: the
// walks that gather a canvas's graphics stop there.
inline bool HasOwnSortingCanvas(const GameObject& go) {
    for (Component* c : go.components()) {
        auto* canvas = dynamic_cast<Canvas*>(c);
        if (canvas && canvas->enabled() && canvas->overrideSorting()) return true;
    }
    return false;
}

// The object's canvas (added when it has none) as a screen overlay at the given sorting order.
inline Canvas& MakeOverlayCanvas(GameObject& go, int sortingOrder) {
    Canvas* existing = go.GetComponent<Canvas>();
    Canvas& canvas = existing ? *existing : go.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

}  // namespace engine
