#include "Codes/Levels/Common/FrameOutline/FramePageMargin.h"

#include <cmath>
#include <memory>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace {

// A square one unit wide in the page's colour, scaled to each strip. The colour is the
// picture's own (the renderer's stays white): a stretched picture drawn untinted gives the same
// bytes on the device and on the CPU stage.
std::shared_ptr<engine::Sprite> UnitSquare(const engine::Color& color) {
    auto tex = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
    tex->name = "frame_page_margin";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, color);
    tex->Apply(false);
    return engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
}

}  // namespace

void FramePageMargin::Awake() {
    frame_ = gameObject().GetComponent<FrameOutlineGroupControl>();
    const char* names[5] = {"PageMarginTop", "PageMarginBottom", "PageMarginLeft", "PageMarginRight", "PageMarginGutter"};
    const std::shared_ptr<engine::Sprite> square = UnitSquare(pageColor);
    for (int i = 0; i < 5; ++i) {
        auto& go = engine::GameObject::Create(names[i], &transform());
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(square);
        r.SetSortingLayerName(sortingLayerName);
        r.SetSortingOrder(sortingOrder);
        strips_[static_cast<size_t>(i)] = &r;
    }
    Apply();
}

void FramePageMargin::LateUpdate() { Apply(); }

void FramePageMargin::Apply() {
    const FrameOutlineGroupControl* frame = frame_.get();
    if (!frame) return;
    // The strips are on the frame's layer, so a render camera that leaves the frame's layer out
    // (a second table filmed into a panel's picture, away from the frame) leaves them out too.
    const int layer = gameObject().layer();
    for (auto& strip : strips_)
        if (auto* r = strip.get(); r && r->gameObject().layer() != layer) r->gameObject().SetLayer(layer);
    const float w = frame->width, h = frame->height, m = reach;
    struct Place {
        float x, y, sx, sy;
    };
    const Place places[4] = {{0, (h + m) * 0.5f, w + 2 * m, m},
                             {0, -(h + m) * 0.5f, w + 2 * m, m},
                             {-(w + m) * 0.5f, 0, m, h},
                             {(w + m) * 0.5f, 0, m, h}};
    for (size_t i = 0; i < 4; ++i) {
        engine::SpriteRenderer* r = strips_[i].get();
        if (!r) continue;
        r->transform().SetLocalPosition({places[i].x, places[i].y, 0});
        r->transform().SetLocalScale({places[i].sx, places[i].sy, 1});
    }
    PlaceGutter(*frame);
}

void FramePageMargin::PlaceGutter(const FrameOutlineGroupControl& frame) {
    engine::SpriteRenderer* gutter = strips_[4].get();
    if (!gutter) return;
    // Where the outlines were last drawn (they catch up with a running split at their next redraw).
    const FrameOutlineGroupControl::Drawn& drawn = frame.drawn();
    const auto shown = [](const engine::Ref<FrameOutlineControl>& outline) {
        return outline && outline->gameObject().activeInHierarchy();
    };
    const bool split = drawn.drawnOnce && drawn.clipValue > 0.0f && drawn.clipValue < 1.0f && drawn.splitSpace > 0.0f &&
                       shown(frame.frameOutlineL) && shown(frame.frameOutlineR);
    if (gutter->gameObject().activeSelf() != split) gutter->gameObject().SetActive(split);
    if (!split) return;
    // The outlines' lines run x = offset + tilt * y; the gutter is the band between them, its
    // middle line through ((left + right) / 2, 0). The strip stands along that line, a little
    // longer than the frame is high so that its square ends clear the frame's top and bottom
    // edges (past them it lies on the margin's own strips, in the same colour).
    const FrameOutlineGroupControl::Geometry& g = drawn.geometry;
    const float slant = std::sqrt(1.0f + drawn.tilt * drawn.tilt);
    const float length = drawn.height * slant + 2.0f * drawn.splitSpace * std::fabs(drawn.tilt) + drawn.splitSpace;
    gutter->transform().SetLocalPosition({(g.leftOffset + g.rightOffset) * 0.5f, 0, 0});
    gutter->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -std::atan(drawn.tilt) * 57.29578f));
    gutter->transform().SetLocalScale({drawn.splitSpace, length, 1});
}
