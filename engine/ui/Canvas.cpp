/*
 * Fits each root canvas's RectTransform to the screen or its camera's view, works out the scale
 * for that, and combines canvas group settings up the hierarchy. Awake, OnEnable and LateUpdate
 * run UpdateLayout, which gets its scale from scaleFactor and so from an enabled CanvasScaler on
 * the same object. A nested canvas takes its render mode, scale and event camera from the
 * outermost enabled canvas above it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine {

// ---------------------------------------------------------------- Canvas

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root && root != this ? root->renderMode_ : renderMode_;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    // A nested canvas only stores the mode, since renderMode() reports the root's; a root must be
    // laid out again at once.
    if (isRootCanvas() && isActiveAndEnabled()) UpdateLayout();
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        // The recursion is one step deep, because no enabled canvas lies above the one rootCanvas
        // returns.
        if (Canvas* root = rootCanvas()) return root->scaleFactor();
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled() && Engine::CurrentOrNull()) {
        Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // A camera may draw to only part of the screen, so the scale follows its pixel rectangle.
        if (renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera_) {
            Rect r = worldCamera_->pixelRect();
            screen = {r.width, r.height};
        }
        return scaler->ComputeScaleFactor(screen, Screen::dpi());
    }
    return scaleFactor_;
}

float Canvas::referencePixelsPerUnit() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeReferencePixelsPerUnit();
    return referencePixelsPerUnit_;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent and skips disabled canvases, so disabling an outer canvas
    // can turn a nested one into a root.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* canvas = dynamic_cast<Canvas*>(c);
            if (canvas && canvas->enabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* canvas = dynamic_cast<Canvas*>(c);
            // There is no early exit, so the topmost enabled canvas wins: with A above B above C,
            // C first finds B, then ends with A.
            if (canvas && canvas->enabled()) root = canvas;
        }
    }
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* canvas = dynamic_cast<Canvas*>(c);
            // Unlike rootCanvas, this stops at the nearest match, starting with this object
            // itself.
            if (canvas && canvas->enabled() && (canvas->overrideSorting_ || canvas->isRootCanvas())) return canvas;
        }
    }
    return const_cast<Canvas*>(this);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.get();
        case RenderMode::WorldSpace:
            // Only world space falls back to the main camera; a camera-space root without a camera
            // yields null, as overlay does.
            return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace || !Engine::CurrentOrNull()) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        if (!warnedNoRect_) {
            warnedNoRect_ = true;
            Log::Error("Canvas on '" + gameObject().name() +
                       "' has no RectTransform; create its object with GameObject::CreateWith<RectTransform>");
        }
        return;
    }
    float scale = scaleFactor();
    // The negated comparison also catches NaN, which would pass a plain "scale <= 0" test and
    // spoil the division below.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    // A camera-space canvas with no camera set leaves this null and is laid out like an overlay.
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Vector2 pixels(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera) {
        Rect r = camera->pixelRect();
        pixels = {r.width, r.height};
    }
    // The size is in canvas units, which the scale turns back into pixels: 1920x1080 at scale 1.5
    // gives 1280x720.
    Vector2 size = pixels / scale;
    if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
    if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (!camera) {
        rt->SetLocalScale(Vector3(scale, scale, scale));
        rt->SetRotation(Quaternion::identity());
        // The pivot is the centre, so half the pixel size puts the lower left corner at the
        // origin, with one world unit per pixel.
        rt->SetPosition(Vector3(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f));
        return;
    }
    const Transform& ct = camera->transform();
    float distance = planeDistance_;
    // Height of the camera's view at the plane distance. A perspective camera with a 60 degree
    // field of view sees about 115.5 units at distance 100.
    float worldHeight = camera->orthographic()
                            ? camera->orthographicSize() * 2.0f
                            : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    float unit = size.y > 0.0f ? worldHeight / size.y : 1.0f;
    rt->SetRotation(ct.rotation());
    rt->SetPosition(ct.position() + ct.forward() * distance);
    // The parent's scale is divided out so the canvas still fills the view: a unit of 0.01 under a
    // parent scaled by 2 becomes 0.005. A zero axis counts as 1 to avoid dividing by zero.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    rt->SetLocalScale(Vector3(unit / (parentScale.x != 0 ? parentScale.x : 1.0f),
                              unit / (parentScale.y != 0 ? parentScale.y : 1.0f),
                              unit / (parentScale.z != 0 ? parentScale.z : 1.0f)));
}

void Canvas::ForceUpdateCanvases() {
    // Roots get their size first, so that the rebuild works from current canvas sizes.
    for (Canvas* c : FindEnabledObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->UpdateLayout();
    LayoutRebuilder::RebuildAll();
}

void Canvas::Awake() { UpdateLayout(); }
void Canvas::OnEnable() { UpdateLayout(); }
// Repeating the layout picks up changes of screen size, camera or scaler settings without any
// notification.
void Canvas::LateUpdate() { UpdateLayout(); }

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ScaleWithScreenSize: {
            // Zero or negative sizes would break the divisions and logarithms below.
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
                return 1.0f;
            float w = screenSize.x / referenceResolution.x;
            float h = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5
                    // with a match of 0.5 give 1, where a plain average would give 1.25.
                    float logW = std::log2(w), logH = std::log2(h);
                    return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the canvas at least as large as the reference on
                    // both axes: 1920x1080 against 800x600 gives 1.8, a canvas about 1067x600.
                    // Shrink takes 2.4 instead, giving 800x450.
                    return std::min(w, h);
                case ScreenMatchMode::Shrink:
                    return std::max(w, h);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float current = dpi > 0 ? dpi : fallbackScreenDPI;
            float target = 1.0f;
            switch (physicalUnit) {
                case Unit::Centimeters: target = 2.54f; break;
                case Unit::Millimeters: target = 25.4f; break;
                case Unit::Inches: target = 1.0f; break;
                case Unit::Points: target = 72.0f; break;
                case Unit::Picas: target = 6.0f; break;
            }
            // Target is the number of units in an inch, so the result is pixels per unit: 96 dpi
            // in points gives about 1.33.
            return current / target;
        }
    }
    return 1.0f;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
    if (uiScaleMode != ScaleMode::ConstantPhysicalSize) return referencePixelsPerUnit;
    float target = 1.0f;
    switch (physicalUnit) {
        case Unit::Centimeters: target = 2.54f; break;
        case Unit::Millimeters: target = 25.4f; break;
        case Unit::Inches: target = 1.0f; break;
        case Unit::Points: target = 72.0f; break;
        case Unit::Picas: target = 6.0f; break;
    }
    // Sprite density is restated per chosen unit: 100 with points and a default sprite DPI of 96
    // gives 75.
    return referencePixelsPerUnit * target / defaultSpriteDPI;
}

// ---------------------------------------------------------------- CanvasGroup

namespace {
// Visits enabled groups from the given transform upwards. A group that ignores its parents ends
// the walk only after its whole object is done, so other groups on that object still count; a
// disabled group neither counts nor stops it.
template <class F>
void WalkGroups(const Transform& transform, F&& visit) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (!g || !g->enabled()) continue;
            visit(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& transform) {
    float a = 1.0f;
    // Alphas multiply, so 0.5 inside 0.5 gives 0.25; with no groups the result stays 1.
    WalkGroups(transform, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const Transform& transform) {
    bool v = true;
    // One group that is not interactable decides the result, and an inner group cannot turn it
    // back on except by ignoring its parents.
    WalkGroups(transform, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform& transform) {
    bool v = true;
    WalkGroups(transform, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

}  // namespace engine
