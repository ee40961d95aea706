#pragma once
// What the stencilled and sprite-masked run tests draw: pictures of many colours and of one, a quad
// over a rectangle of the unit square, and the stencil states that write and test a value.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Stencil.h"
#include "engine/render/Texture.h"

namespace testing_support {

// Every texel its own colour and alpha (red x, green y, blue 255 - x, alpha 255 - 2 y).
inline std::shared_ptr<engine::Texture2D> GradientPicture(int size, engine::FilterMode filter) {
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    tex->filterMode = filter;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(engine::Color32(static_cast<uint8_t>(x * 255 / size), static_cast<uint8_t>(y * 255 / size),
                                             static_cast<uint8_t>(255 - x * 255 / size),
                                             static_cast<uint8_t>(255 - 2 * y * 127 / size)));
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

inline std::shared_ptr<engine::Texture2D> OneColourPicture(int size, const engine::Color32& colour, engine::FilterMode filter) {
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    tex->filterMode = filter;
    tex->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(size * size), colour));
    tex->Apply();
    return tex;
}

// A quad over (x0, y0)-(x1, y1) of the unit square, its picture's whole.
inline void UnitSquareQuad(engine::DrawContext& context, float x0, float y0, float x1, float y1,
                           const engine::DrawState& state, const engine::Color& color = engine::Color::white()) {
    using engine::Vector3;
    context.DrawQuad({Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)}, {0, 0}, {1, 1},
                     color, engine::Matrix4x4::identity(), state);
}

// Writes `value` where drawn, no colour.
inline engine::StencilTest StencilWrites(uint8_t value) {
    engine::StencilTest t;
    t.enabled = true;
    t.reference = value;
    t.pass = engine::StencilOp::Replace;
    t.colorWrite = false;
    return t;
}

// Draws where the stencil compares to `value` as `compare` says.
inline engine::StencilTest StencilTests(engine::CompareFunction compare, uint8_t value) {
    engine::StencilTest t;
    t.enabled = true;
    t.reference = value;
    t.compare = compare;
    return t;
}

// The frames drawn three ways (0: the device alone, 1: with workers, 2: no workers) agree pixel for
// pixel, and the green item drawn after the rest covers the middle of the `size`-pixel square target.
inline void ExpectTheThreeWaysAgree(const std::vector<uint32_t> (&drawn)[3], int size, const char* over) {
    for (int way : {1, 2}) {
        int differ = 0;
        for (size_t i = 0; i < drawn[0].size(); ++i) differ += drawn[0][i] != drawn[way][i] ? 1 : 0;
        EXPECT_EQ(differ, 0) << (way == 1 ? "with workers" : "with no workers");
    }
    EXPECT_EQ(drawn[1][static_cast<size_t>(size / 2 + size / 2 * size)], 0xFF00FF00u) << "the later item is over " << over;
}

}  // namespace testing_support
