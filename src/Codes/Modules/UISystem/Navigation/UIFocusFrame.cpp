/*
 * Draws a four-bar frame around the currently selected UI item. Awake builds the frame once,
 * hidden, on an overlay canvas of its own; LateUpdate then looks up the focus again each frame,
 * converts the item's corners to screen pixels and moves, shows or hides the frame. Working in
 * screen pixels lets one frame serve items on overlay canvases and on canvases drawn by a camera.
 */
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"

#include <algorithm>
#include <limits>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Codes::Modules::UISystem {

namespace {

// A bar along one edge of the frame, inside it.
engine::RectTransform& Bar(const char* name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                           engine::Vector2 size, engine::Vector2 inward) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    // The size is added to the span between the anchors: for the top bar, anchors (0,1) to (1,1)
    // with size (0, kThickness) give the frame's full width and a height of kThickness, so bars
    // follow a resize by themselves.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(inward);
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(UIFocusFrame::kColor);
    // The frame lies over the item it marks, so its bars must not catch the pointer meant for that
    // item.
    image.SetRaycastTarget(false);
    return rect;
}

}  // namespace

// Returns the object's selectable only if it is active, interactable and reachable by navigation,
// else null; a null object is accepted.
engine::Selectable* UIFocusFrame::FocusableOf(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* selectable = object->GetComponent<engine::Selectable>();
    if (!selectable || !selectable->IsActive() || !selectable->IsInteractable()) return nullptr;
    if (selectable->navigation.mode == engine::Navigation::Mode::None) return nullptr;
    return selectable;
}

engine::Selectable* UIFocusFrame::CurrentFocus() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events ? FocusableOf(events->currentSelectedGameObject()) : nullptr;
}

void UIFocusFrame::Awake() {
    auto* root = dynamic_cast<engine::RectTransform*>(&transform());
    // Without a RectTransform frame_ stays unset, and LateUpdate then returns at once.
    if (!root) return;
    // Over the persistent UI's canvas too when that one is an overlay (a query opens it so): its
    // front-most sorting layer and order; made after it, the frame draws after it.
    engine::MakeOverlayCanvas(gameObject(), kSortingOrder).SetSortingLayerName(Brinvale::Constants::SortingLayerName::Foremost2);
    auto& frameObject = engine::GameObject::CreateWith<engine::RectTransform>("Focus", root);
    auto& frame = static_cast<engine::RectTransform&>(frameObject.transform());
    // Anchors and pivot at the bottom left make the anchored position the frame's lower left
    // corner in pixels, as LateUpdate relies on.
    frame.SetAnchorMin({0, 0});
    frame.SetAnchorMax({0, 0});
    frame.SetPivot({0, 0});
    // Bars are centred on their pivot, so moving each inward by half its thickness puts its outer
    // side flush with the frame's edge.
    const float half = kThickness / 2;
    Bar("Top", frame, {0, 1}, {1, 1}, {0, kThickness}, {0, -half});
    Bar("Bottom", frame, {0, 0}, {1, 0}, {0, kThickness}, {0, half});
    Bar("Left", frame, {0, 0}, {0, 1}, {kThickness, 0}, {half, 0});
    Bar("Right", frame, {1, 0}, {1, 1}, {kThickness, 0}, {-half, 0});
    frameObject.SetActive(false);
    frame_ = &frame;
}

void UIFocusFrame::LateUpdate() {
    engine::RectTransform* frame = frame_.get();
    if (!frame) return;
    engine::Selectable* selectable = CurrentFocus();
    auto* target = selectable ? dynamic_cast<engine::RectTransform*>(&selectable->transform()) : nullptr;
    engine::Canvas* canvas = target ? target->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // The camera stays null for an overlay canvas, whose world corners are already screen pixels.
    // For other canvases it is needed for the conversion, so without one the target is dropped.
    engine::Camera* camera = root && root->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? root->eventCamera() : nullptr;
    if (!root || (root->renderMode() != engine::RenderMode::ScreenSpaceOverlay && !camera)) target = nullptr;
    // An item that shows its own focus mark takes no frame.
    if (target && target->gameObject().GetComponent<UIOwnFocusMark>()) target = nullptr;
    if (!target) {
        // Cleared also for a selected item with its own mark, so focused_ names the item being
        // framed, not merely the selected one.
        focused_ = nullptr;
        if (frame->gameObject().activeSelf()) frame->gameObject().SetActive(false);
        return;
    }
    // Starting from the opposite extremes lets the first corner set all four bounds. Taking the
    // minimum and maximum over the corners gives an upright box even for a rotated item.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const engine::Vector3& corner : target->GetWorldCorners()) {
        engine::Vector3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // The frame's canvas has no scaler: its units are screen pixels.
    frame->SetAnchoredPosition({minX - kMargin, minY - kMargin});
    // The margin counts on both sides: an item from x = 100 to 300 gets a frame starting at 100 -
    // kMargin and 200 + 2 * kMargin wide.
    frame->SetSizeDelta({maxX - minX + 2 * kMargin, maxY - minY + 2 * kMargin});
    focused_ = selectable;
    // Shown only after it has been placed, so it doesn't appear at the previous item's position.
    if (!frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
}

}  // namespace Codes::Modules::UISystem
