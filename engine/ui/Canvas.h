#pragma once
// UI canvases, their scaling and canvas groups.
//
// A root canvas sizes and places its rect transform every frame (late update) and whenever
// asked (ForceUpdateCanvases, raycasts):
//   - ScreenSpaceOverlay: the rectangle covers the screen; world units are screen pixels
//     (bottom-left at 0, 0), scaled by the scale factor;
//   - ScreenSpaceCamera: the rectangle fills the world camera's view at planeDistance in front
//     of it, facing it; without a camera it behaves as an overlay;
//   - WorldSpace: the rect transform is left as the scene sets it.
// A canvas under another canvas is nested: it takes the root's mode and is drawn with it,
// unless overrideSorting gives it its own sorting order.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    ENGINE_TYPE_NAME(Canvas)

    RenderMode renderMode() const;  // the root canvas's mode
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id) { sortingLayerId_ = id; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    // Canvas units to screen pixels (from a CanvasScaler on the object when there is one).
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f > 0.0f ? f : 1.0f; }
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    // The canvas that orders this one's graphics: the nearest at or above it that is a root or
    // overrides sorting.
    Canvas* sortingCanvas() const;
    RectTransform* rectTransform() const;
    // The camera screen points go through: none for an overlay (or a camera canvas without a
    // camera), else the world camera; a world-space canvas without one uses the main camera.
    Camera* eventCamera() const;

    // Sizes and places this root canvas's rectangle now.
    void UpdateLayout();
    // Every enabled root canvas's layout, then the automatic layouts (Layout.h).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool warnedNoRect_ = false;
};

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler : public Component {
public:
    ENGINE_TYPE_NAME(CanvasScaler)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                 // ConstantPixelSize
    Vector2 referenceResolution{800, 600};    // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;          // 0 width, 1 height
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;         // ConstantPhysicalSize
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The scale factor for a screen of this size and resolution.
    float ComputeScaleFactor(const Vector2& screenSize, float dpi) const;
    // The reference pixels per unit handed to the canvas.
    float ComputeReferencePixelsPerUnit() const;
};

// Fades and switches off the UI below it: alpha multiplies down the hierarchy; interactable
// and blocksRaycasts hold only when every group above (up to one that ignores its parents)
// allows them.
class CanvasGroup : public Component {
public:
    ENGINE_TYPE_NAME(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the enabled groups at and above `transform`.
    static float EffectiveAlpha(const Transform& transform);
    static bool EffectiveInteractable(const Transform& transform);
    static bool EffectiveBlocksRaycasts(const Transform& transform);
};

}  // namespace engine
