/*
 * Finds the canvas a graphic belongs to and its place in the drawing order, fades its
 * canvas-renderer colour, and tests whether screen points hit it. depth() looks up the canvas,
 * then searches the list made by one walk down from the sorting canvas. A fade lives in an engine
 * hook that runs each frame and writes rendererColor_; fadeHook_ and fadeEngine_ name the running
 * one, and StopFade clears both. For images, pixelsPerUnit() is the shared scale behind the
 * preferred sizes, SetNativeSize and the sliced alpha test.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/time/Time.h"

namespace engine {

// ---------------------------------------------------------------- Graphic

Graphic::~Graphic() { StopFade(); }

// The search starts at the object itself, so a canvas beside the graphic wins over one higher up.
// Only the canvas's own enabled flag is tested here, not whether its object is active.
Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* canvas = dynamic_cast<Canvas*>(c);
            if (canvas && canvas->enabled()) return canvas;
        }
    }
    return nullptr;
}

namespace {
void CollectDrawOrder(const Transform& node, const Transform& top, std::vector<Graphic*>& out) {
    const GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    // Cuts off the whole subtree of a nested canvas that sorts by itself. The starting node is
    // exempt, since a top canvas with its own sorting would otherwise end the walk at once.
    if (&node != &top && HasOwnSortingCanvas(go)) return;
    for (Component* c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (g && g->enabled()) out.push_back(g);
    }
    for (Transform* child : node.children()) CollectDrawOrder(*child, top, out);
}
}  // namespace

std::vector<Graphic*> Graphic::DrawOrder(const Canvas& sortingCanvas) {
    std::vector<Graphic*> out;
    CollectDrawOrder(sortingCanvas.transform(), sortingCanvas.transform(), out);
    return out;
}

// Every call rebuilds the canvas's whole list, so the cost grows with the number of objects under
// it; code comparing many graphics should call DrawOrder once.
int Graphic::depth() const {
    Canvas* c = canvas();
    if (!c || !isActiveAndEnabled()) return -1;
    auto order = DrawOrder(*c->sortingCanvas());
    auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

Color Graphic::drawnColor() const {
    Color c = color_ * rendererColor_;
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

void Graphic::StopFade() {
    // The engine may be gone before the graphic, so the stored pointer is used only after it
    // proves to be the current engine.
    if (fadeHook_ && fadeEngine_ && Engine::CurrentOrNull() == fadeEngine_) fadeEngine_->RemoveHook(fadeHook_);
    fadeHook_ = 0;
    fadeEngine_ = nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Starting from the colour shown now lets a new fade take over a half-finished one without a
    // jump. Channels not asked for get their present value as goal and so stay put.
    Color start = rendererColor_;
    Color goal = target;
    if (!useRGB) goal.r = start.r, goal.g = start.g, goal.b = start.b;
    if (!useAlpha) goal.a = start.a;
    // Comes before the equality test, so fading to the colour already shown still cancels a
    // running fade.
    StopFade();
    if (start == goal) return;
    Engine* engine = Engine::CurrentOrNull();
    // Written as a negated comparison so that a NaN duration also sets the colour at once.
    if (!(duration > 0.0f) || !engine || !gameObject().activeInHierarchy()) {
        rendererColor_ = goal;
        return;
    }
    struct Fade {
        Ref<Graphic> graphic;
        Color start, goal;
        float duration, elapsed = 0.0f;
        bool unscaled;
        Engine::HookId id = 0;
    };
    // Shared with the hook because the hook's id is known only after AddHook returns; it is filled
    // in below, and the callback reads it from here.
    auto fade = std::make_shared<Fade>(Fade{Ref<Graphic>(this), start, goal, duration, 0.0f, ignoreTimeScale});
    fadeEngine_ = engine;
    fadeHook_ = engine->AddHook(FramePhase::AfterUpdate, [fade, engine] {
        Graphic* g = fade->graphic.get();
        // The hook retires itself when the graphic is gone or another fade has taken its place.
        if (!g || g->fadeHook_ != fade->id) {
            engine->RemoveHook(fade->id);
            return;
        }
        fade->elapsed += fade->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        float t = Mathf::Clamp01(fade->elapsed / fade->duration);
        // The last step assigns the goal itself, leaving no rounding error. Halfway values are
        // plain blends: alpha 1 to 0 over 0.5 s stands at 0.75 after 0.125 s.
        g->rendererColor_ = t >= 1.0f ? fade->goal : Color::LerpUnclamped(fade->start, fade->goal, t);
        if (t >= 1.0f) g->StopFade();
    });
    fade->id = fadeHook_;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint, const Camera* eventCamera) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

// ---------------------------------------------------------------- Image

float Image::pixelsPerUnit() const {
    // With a 200 ppu sprite, a canvas reference of 100 and a multiplier of 1 this gives 2, so a
    // sprite 64 pixels wide prefers 32 canvas units.
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    float reference = 100.0f;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    return spritePpu / reference * pixelsPerUnitMultiplier_;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width / pixelsPerUnit() : 0.0f; }

float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height / pixelsPerUnit() : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    Vector2 size = sprite_->rect().size() / pixelsPerUnit();
    // sizeDelta is added to the span between the anchors, so it equals the size only once both
    // anchors coincide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

namespace {
// Maps a position along one axis of a sliced image to a sprite pixel: borders keep their scale,
// the middle stretches. With a 32-pixel sprite, borders of 8 and a rectangle of 100, 4 maps to 4,
// 96 to 28 and 50 to 16.
float MapSliced(float local, float rectSize, float borderLo, float borderHi, float spriteSize) {
    if (local <= borderLo) return local;
    if (rectSize - local <= borderHi) return spriteSize - (rectSize - local);
    return Mathf::LerpUnclamped(borderLo, spriteSize - borderHi,
                                Mathf::InverseLerp(borderLo, rectSize - borderHi, local));
}
}  // namespace

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    // Returning first keeps the default threshold of 0 from needing a readable texture.
    if (alphaHitTestMinimumThreshold_ <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold_ > 1.0f) return false;
    if (!sprite_ || !sprite_->texture()) return true;
    const Texture2D& tex = *sprite_->texture();
    if (!tex.isReadable()) {
        Log::Error("Image '" + gameObject().name() +
                   "': alphaHitTestMinimumThreshold above 0 needs a readable sprite texture; every point is taken");
        return true;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    Rect r = rt->rect();
    Vector2 spriteSize = sprite_->rect().size();
    // Shrinks the rectangle to the sprite's proportions, sharing the freed space by the pivot. A
    // square sprite in a 200 by 100 rectangle with a centred pivot gets width 100 and x moved by
    // 50.
    if (preserveAspect_ && (type_ == ImageType::Simple || type_ == ImageType::Filled) && spriteSize.y > 0 &&
        r.height > 0) {
        float spriteRatio = spriteSize.x / spriteSize.y;
        float rectRatio = r.width / r.height;
        Vector2 pivot = rt->pivot();
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    Vector2 inRect = local - r.min();
    Vector2 px;
    if (type_ == ImageType::Sliced) {
        float ppu = pixelsPerUnit();
        const Vector4& b = sprite_->border();
        // Scaled to sprite pixels so that positions can be compared with the borders, which are in
        // pixels.
        Vector2 pixelsLocal = inRect * ppu;
        Vector2 pixelsRect = r.size() * ppu;
        px = {MapSliced(pixelsLocal.x, pixelsRect.x, b.x, b.z, spriteSize.x),
              MapSliced(pixelsLocal.y, pixelsRect.y, b.y, b.w, spriteSize.y)};
    } else {
        px = {inRect.x / r.width * spriteSize.x, inRect.y / r.height * spriteSize.y};
    }
    // The sprite may be one part of a larger texture, so its own corner is added first: pixel 16
    // of a sprite at x 64 in a 256-wide texture gives u = 0.3125.
    float u = (sprite_->rect().x + px.x) / static_cast<float>(tex.width());
    float v = (sprite_->rect().y + px.y) / static_cast<float>(tex.height());
    return tex.GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold_;
}

}  // namespace engine
