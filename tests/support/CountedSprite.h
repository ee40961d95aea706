#pragma once
// A sprite renderer that counts its draws, and a sprite of one colour: what a frame test uses to
// see whether a camera drew a renderer at all.
#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace testing_support {

class CountedSprite : public engine::SpriteRenderer {
public:
    mutable int draws = 0;
    void Draw(engine::DrawContext& context) const override {
        ++draws;
        engine::SpriteRenderer::Draw(context);
    }
};

inline std::shared_ptr<engine::Sprite> OneColourSprite(const engine::Color32& color, int pixels, float ppu) {
    auto tex = std::make_shared<engine::Texture2D>(pixels, pixels);
    tex->filterMode = engine::FilterMode::Point;
    tex->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(pixels * pixels), color));
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels)), {0.5f, 0.5f}, ppu);
}

}  // namespace testing_support
