#pragma once
// What a group of pictures adds to the drawn frame: the frame (1280 x 720) is drawn with the
// pictures below an object and without them, and each pixel that differs is one they show.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// Calls `changed(x, y)` for each pixel of the frame that hiding the pictures below `go` changes.
template <class Changed>
void ForEachPixelShownBy(engine::GameObject& go, Changed changed) {
    const auto& screen = engine::Graphics::ScreenBuffer();
    engine::FrameRender::Render();
    std::vector<engine::Color> with;
    with.reserve(1280 * 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) with.push_back(screen->DevicePixel(x, y));
    const auto renderers = go.GetComponentsInChildren<engine::Renderer>(true);
    for (auto* r : renderers) r->SetEnabled(false);
    engine::FrameRender::Render();
    for (auto* r : renderers) r->SetEnabled(true);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const engine::Color a = with[static_cast<std::size_t>(x + y * 1280)], b = screen->DevicePixel(x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f) changed(x, y);
        }
}

// How many pixels of the frame the pictures below `go` show.
inline int PixelsShownBy(engine::GameObject& go) {
    int n = 0;
    ForEachPixelShownBy(go, [&](int, int) { ++n; });
    return n;
}

}  // namespace testing_support
