#pragma once
// A word target of many destination colours and alphas, in stripes: what a blend test draws over,
// so that every (x, y) meets a few destinations.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace testing_support {

inline void FillStripedDestinations(engine::RenderTexture& target) {
    const uint8_t colours[] = {0, 1, 37, 128, 200, 255};
    const uint8_t alphas[] = {0, 100, 255};
    std::vector<uint32_t>& words = target.CpuWords();
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const uint32_t d = colours[static_cast<size_t>((x / 7 + y) % 6)], dg = colours[static_cast<size_t>((x + y / 5) % 6)];
            const uint32_t da = alphas[static_cast<size_t>((x / 3 + y / 11) % 3)];
            words[static_cast<size_t>(x + y * target.width())] = da << 24 | d << 16 | dg << 8 | (255 - d);
        }
    target.MarkCpuWritten();
}

}  // namespace testing_support
