#pragma once
// A whole frame drawn with every text as its glyph quads and again with texts as kept pictures
// (text/GlyphDrawing.h), compared pixel by pixel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphDrawing.h"

namespace testsupport {

struct TextPictureDifference {
    int pixels = 0;   // pixels that differ
    int largest = 0;  // the largest step of a channel among them
    uint64_t built = 0;  // pictures made for the frame
};

// Draws the current frame both ways without stepping the engine: as quads, then with a picture for
// every text that can be one (the first drawing notes each text, the second makes its picture,
// the third draws it kept).
inline TextPictureDifference DrawTextsBothWays() {
    const engine::GlyphRunImageUse was = engine::GlyphRunImageUseNow();
    engine::SetGlyphRunImageUse(engine::GlyphRunImageUse::Never);
    engine::FrameRender::Render();
    const std::vector<uint32_t> quads = engine::Graphics::ScreenBuffer()->CpuWords();
    engine::SetGlyphRunImageUse(engine::GlyphRunImageUse::Always);  // every text that can be one
    const uint64_t before = engine::GlyphRunImageInfo().builds;
    engine::FrameRender::Render();
    engine::FrameRender::Render();
    engine::FrameRender::Render();
    const std::vector<uint32_t>& pictures = engine::Graphics::ScreenBuffer()->CpuWords();
    TextPictureDifference d;
    d.built = engine::GlyphRunImageInfo().builds - before;
    for (size_t i = 0; i < std::min(quads.size(), pictures.size()); ++i) {
        if (quads[i] == pictures[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8) {
            const int step = std::abs(static_cast<int>((quads[i] >> shift) & 0xFF) - static_cast<int>((pictures[i] >> shift) & 0xFF));
            d.largest = std::max(d.largest, step);
        }
    }
    engine::SetGlyphRunImageUse(was);
    return d;
}

}  // namespace testsupport
