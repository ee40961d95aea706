#pragma once
// How well a world text reads on the drawn frame: the contrast of its ink against what is drawn
// behind it (call after engine::FrameRender::Render()).
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame/FrameRender.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/text/WorldText.h"

namespace testing_support {

// The contrast of the text's ink against the picture just below its letters, at `along` (0 the
// left end, 1 the right) of its width.
inline float InkContrastBelow(const engine::WorldText& text, const engine::Camera& camera, float along) {
    const auto box = text.bounds();
    const engine::Vector3 at{box.min().x + (box.max().x - box.min().x) * along, box.min().y - 0.15f, 0};
    const engine::Vector3 p = camera.WorldToScreenPoint(at);
    const engine::Color behind = engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return engine::ColorUtility::ContrastRatio(text.color(), behind);
}

// The contrast of the text's ink against what is drawn behind it: over the pixels of its box that
// are not ink, the contrast that a quarter of them stay under (dark patches count, a few pixels
// of antialiased edge do not). 0 when the box shows no pixel.
inline float InkContrast(const engine::WorldText& text, const engine::Camera& camera) {
    const auto b = text.bounds();
    const engine::Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
    const auto& screen = *engine::Graphics::ScreenBuffer();
    const engine::Color ink = text.color();
    std::vector<float> contrasts;
    for (int y = std::max(0, static_cast<int>(std::min(lo.y, hi.y))); y < std::min(screen.height(), static_cast<int>(std::max(lo.y, hi.y))); ++y)
        for (int x = std::max(0, static_cast<int>(std::min(lo.x, hi.x))); x < std::min(screen.width(), static_cast<int>(std::max(lo.x, hi.x))); ++x) {
            const engine::Color c = screen.DevicePixel(x, y);
            if (std::fabs(c.r - ink.r) + std::fabs(c.g - ink.g) + std::fabs(c.b - ink.b) < 0.45f) continue;  // ink
            contrasts.push_back(engine::ColorUtility::ContrastRatio(c, ink));
        }
    if (contrasts.empty()) return 0.0f;
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() / 4];
}

// The contrast of the text's ink against what its letters cover: the frame is drawn with and
// without the text, and for each pixel of its box that the text changes, the ink is set against
// that pixel as drawn without it; the contrast a quarter of those pixels stay under. Unlike
// InkContrast it sees a background close to the ink (a dark patch under dark letters). 0 when
// the text changes no pixel. Draws the frame three times (the last as it is).
inline float InkContrastUnderLetters(engine::WorldText& text, const engine::Camera& camera) {
    const auto b = text.bounds();
    const engine::Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
    const engine::Color ink = text.color();
    auto drawnBox = [&] {
        engine::FrameRender::Render();
        const auto& screen = *engine::Graphics::ScreenBuffer();
        std::vector<engine::Color> out;
        for (int y = std::max(0, static_cast<int>(std::min(lo.y, hi.y))); y < std::min(screen.height(), static_cast<int>(std::max(lo.y, hi.y))); ++y)
            for (int x = std::max(0, static_cast<int>(std::min(lo.x, hi.x))); x < std::min(screen.width(), static_cast<int>(std::max(lo.x, hi.x))); ++x)
                out.push_back(screen.DevicePixel(x, y));
        return out;
    };
    const bool was = text.enabled();
    text.SetEnabled(true);
    const std::vector<engine::Color> with = drawnBox();
    text.SetEnabled(false);
    const std::vector<engine::Color> without = drawnBox();
    text.SetEnabled(was);
    engine::FrameRender::Render();
    std::vector<float> contrasts;
    for (size_t i = 0; i < with.size() && i < without.size(); ++i) {
        const engine::Color &a = with[i], &c = without[i];
        if (std::fabs(a.r - c.r) + std::fabs(a.g - c.g) + std::fabs(a.b - c.b) < 0.1f) continue;  // no letter here
        contrasts.push_back(engine::ColorUtility::ContrastRatio(c, ink));
    }
    if (contrasts.empty()) return 0.0f;
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() / 4];
}

// How many pixels of the text's box on the drawn frame show its ink (within 0.3 of its colour).
inline int InkPixels(const engine::WorldText& text, const engine::Camera& camera) {
    const auto b = text.bounds();
    const engine::Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
    const auto& screen = *engine::Graphics::ScreenBuffer();
    const engine::Color ink = text.color();
    int inked = 0;
    for (int y = std::max(0, static_cast<int>(std::min(lo.y, hi.y))); y < std::min(screen.height(), static_cast<int>(std::max(lo.y, hi.y))); ++y)
        for (int x = std::max(0, static_cast<int>(std::min(lo.x, hi.x))); x < std::min(screen.width(), static_cast<int>(std::max(lo.x, hi.x))); ++x) {
            const engine::Color c = screen.DevicePixel(x, y);
            inked += std::fabs(c.r - ink.r) + std::fabs(c.g - ink.g) + std::fabs(c.b - ink.b) < 0.3f;
        }
    return inked;
}

// True when the label lies inside its cap's picture and is drawn over it (a button's word or
// arrow on its face).
inline ::testing::AssertionResult LabelLiesOn(const engine::WorldText& label, const engine::Renderer& cap) {
    const auto box = cap.bounds(), text = label.bounds();
    if (text.min().x < box.min().x - 1e-3f || text.max().x > box.max().x + 1e-3f || text.min().y < box.min().y - 1e-3f ||
        text.max().y > box.max().y + 1e-3f)
        return ::testing::AssertionFailure() << "\"" << label.text() << "\" does not fit its cap " << cap.gameObject().name();
    if (label.sortingOrder() <= cap.sortingOrder())
        return ::testing::AssertionFailure() << "\"" << label.text() << "\" is not drawn over its cap " << cap.gameObject().name();
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
