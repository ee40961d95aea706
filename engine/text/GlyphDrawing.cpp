#include "engine/text/GlyphDrawing.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Glyph images packed into shared atlas pages (white, alpha = coverage), placed once each: the
// images stay at one address for the whole run.
class GlyphAtlas {
public:
    static constexpr int kPage = 1024;
    struct Slot {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;
    };
    static GlyphAtlas& Get() {
        static GlyphAtlas atlas;
        return atlas;
    }
    const Slot& Place(const GlyphBitmap& glyph) {
        auto it = slots_.find(&glyph);
        if (it != slots_.end()) return it->second;
        Slot slot;
        if (glyph.width > 0 && glyph.height > 0 && glyph.width + 2 <= kPage && glyph.height + 2 <= kPage) {
            if (pages_.empty() || penX_ + glyph.width + 1 > kPage) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (pages_.empty() || penY_ + glyph.height + 1 > kPage) NewPage();
            slot = {static_cast<int>(pages_.size()) - 1, penX_, penY_, glyph.width, glyph.height};
            Texture2D& page = *pages_.back();
            auto raw = page.GetRawTextureData();  // RGBA, bottom row first
            for (int row = 0; row < glyph.height; ++row) {
                int y = penY_ + (glyph.height - 1 - row);  // the image's rows run top first
                for (int col = 0; col < glyph.width; ++col)
                    raw[(static_cast<size_t>(y) * kPage + penX_ + col) * 4 + 3] = glyph.At(col, row);
            }
            dirty_[pages_.size() - 1] = true;
            penX_ += glyph.width + 1;
            rowHeight_ = std::max(rowHeight_, glyph.height);
        }
        return slots_.emplace(&glyph, slot).first->second;
    }
    // The page ready to draw (its new glyphs uploaded).
    const Texture2D* Page(int index) {
        if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
        if (dirty_[static_cast<size_t>(index)]) {
            pages_[static_cast<size_t>(index)]->Apply(false, false);
            dirty_[static_cast<size_t>(index)] = false;
        }
        return pages_[static_cast<size_t>(index)].get();
    }

private:
    void NewPage() {
        auto page = std::make_shared<Texture2D>(kPage, kPage, TextureFormat::RGBA32, false);
        page->name = "GlyphAtlas" + std::to_string(pages_.size());
        page->filterMode = FilterMode::Bilinear;
        page->wrapMode = TextureWrapMode::Clamp;
        auto raw = page->GetRawTextureData();
        for (size_t i = 0; i < raw.size(); i += 4) raw[i] = raw[i + 1] = raw[i + 2] = 255, raw[i + 3] = 0;
        pages_.push_back(std::move(page));
        dirty_.push_back(true);
        penX_ = 1;
        penY_ = 1;
        rowHeight_ = 0;
    }
    std::vector<std::shared_ptr<Texture2D>> pages_;
    std::vector<bool> dirty_;
    std::unordered_map<const GlyphBitmap*, Slot> slots_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace

void DrawGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                    const Matrix4x4& objectToWorld) {
    auto& atlas = GlyphAtlas::Get();
    for (const GlyphQuad& q : quads)
        if (q.glyph) atlas.Place(*q.glyph);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPage);
    DrawState bar;
    for (const GlyphQuad& q : quads) {
        Color color = q.color * faceColor;
        float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
        std::array<Vector3, 4> corners{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
        if (q.glyph) {
            const auto& slot = atlas.Place(*q.glyph);
            const Texture2D* page = atlas.Page(slot.page);
            if (!page) continue;
            context.DrawQuad(corners, {slot.x * inv, slot.y * inv}, {(slot.x + slot.w) * inv, (slot.y + slot.h) * inv}, color,
                     objectToWorld, DrawState{page, nullptr, BlendMode::Alpha});
        } else if (q.sprite) {
            const Sprite& sp = *q.sprite;
            if (!sp.texture()) {
                context.DrawPlaceholder(sp.name, q.rect, color, objectToWorld);
                continue;
            }
            context.DrawQuad(corners, sp.uvMin(), sp.uvMax(), color, objectToWorld, DrawState{sp.texture().get(), nullptr, BlendMode::Alpha});
        } else {
            context.DrawQuad(corners, {0, 0}, {1, 1}, color, objectToWorld, bar);
        }
    }
}

}  // namespace engine
