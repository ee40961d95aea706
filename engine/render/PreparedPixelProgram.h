#pragma once
// A pixel program that looks its material up once per drawn item instead of at every pixel.
//
// `prepare` runs on the drawing thread when an item is drawn: it reads what the program needs
// from the material (and the item's own picture) into a PixelItem — samplers over the textures,
// colours, numbers. `shade` then colours each covered pixel from that PixelItem and the
// PixelInput alone; it must not read PixelInput::material (null when the item is drawn) nor
// anything else that can change, so the CPU stage draws such items on the worker threads, side
// by side with the items around them.
//
// A program that lays a colour over the target by that colour's own alpha gives `source`
// instead of `shade`: the colour alone, read from the PixelItem and the pixel's uv,
// vertexColor, world, x and y (never its destination, texture or material). The drawing code
// then blends it with SourceOver, and keeps the item's source colours between frames: an item
// drawn again with the same screen vertices, the same looked-up values and textures whose
// content has not changed is blended from the kept colours without sampling anything.
//
// Handed to Shader::SetPixelProgram as it is (it is a PixelProgram too: called on one pixel it
// prepares and shades that pixel); the drawing code finds it there and prepares once per item.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/TexelSampler.h"

namespace engine {

class Material;
class Texture;

// What a prepared program looked up for one item. `keep` holds the sampled textures so they
// stay alive while the item waits to be drawn (the material may be a copy made for the call).
struct PixelItem {
    static constexpr int kTextures = 4;
    static constexpr int kValues = 4;
    std::array<TexelSampler, kTextures> textures{};
    std::array<std::shared_ptr<const Texture>, kTextures> keep{};
    std::array<Color, kValues> colors{};
    std::array<float, kValues> floats{};
    std::array<int, kValues> ints{};

    // Samples `texture` as texture slot `slot` (an empty sampler for none).
    void SetTexture(int slot, std::shared_ptr<const Texture> texture) {
        textures[static_cast<size_t>(slot)] = texture ? TexelSampler::Of(*texture) : TexelSampler();
        keep[static_cast<size_t>(slot)] = std::move(texture);
    }
};

// The colour `s` laid over the destination `d` by its alpha (straight, not premultiplied).
inline Color SourceOver(const Color& s, const Color& d) {
    const float a = s.a;
    return Color(s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a), a + d.a * (1 - a));
}

// One row of an item's covered pixels, drawn at once by a program's `row`: pixels [first, first +
// count) of row y of a target kept as words (`words` is the first one's), the texture coordinate
// an affine function of the pixel (an orthographic view). UvAt gives a pixel's coordinate with
// the very arithmetic the drawing code gives PixelInput::uv, so a row drawn at once is the row
// drawn pixel by pixel.
struct PixelRow {
    uint32_t* words = nullptr;
    int y = 0, first = 0, count = 0;
    // The triangle's edge functions along the row and its corners' coordinates.
    double row0 = 0, row1 = 0, row2 = 0, ey0 = 0, ey1 = 0, ey2 = 0, x0 = 0, x1 = 0, x2 = 0, invArea = 0;
    Vector2 uv0, uv1, uv2;

    [[gnu::always_inline]] Vector2 UvAt(int x) const {
        const double px = x + 0.5;
        const double w0 = row0 - ey0 * (px - x1), w1 = row1 - ey1 * (px - x2), w2 = row2 - ey2 * (px - x0);
        const float c0 = static_cast<float>(w0 * invArea), c1 = static_cast<float>(w1 * invArea),
                    c2 = static_cast<float>(w2 * invArea);
        return uv0 * c0 + uv1 * c1 + uv2 * c2;
    }
};

// Pixels [from, to) of a row given the samples of `page` at their coordinates, as stored words
// (an empty sampler gives black). Where the pixels fall on the centres of a render texture's
// texels one for one (a page shown at its own size), its words are copied as they are: what
// sampling them there gives.
void SampleRowInto(const TexelSampler& page, const PixelRow& row, int from, int to);

struct PreparedPixelProgram {
    void (*prepare)(const Material& material, const Texture* itemTexture, PixelItem& item) = nullptr;
    Color (*shade)(const PixelItem& item, const PixelInput& in) = nullptr;
    Color (*source)(const PixelItem& item, const PixelInput& in) = nullptr;  // instead of shade
    // Optional, beside `shade` (a program whose colour is its item's and the pixel's uv alone):
    // a whole row of covered pixels at once, the same words `shade` gives them one by one. Used
    // where an item is drawn opaque, untested and unkept over a target kept as words.
    void (*row)(const PixelItem& item, const PixelRow& row) = nullptr;
    bool usesWorld = true;  // false: the program never reads PixelInput::world (it is not worked out)

    // The stored colour of one pixel of a prepared item.
    Color Shade(const PixelItem& item, const PixelInput& in) const {
        return source ? SourceOver(source(item, in), in.destination) : shade(item, in);
    }

    // One pixel on its own: prepared from the input's material, then shaded.
    Color operator()(const PixelInput& in) const {
        PixelItem item;
        if (in.material) prepare(*in.material, in.texture, item);
        return Shade(item, in);
    }
};

// The prepared program a shader's pixel program is, else null.
inline const PreparedPixelProgram* PreparedProgramOf(const PixelProgram& program) {
    return program.target<PreparedPixelProgram>();
}

}  // namespace engine
