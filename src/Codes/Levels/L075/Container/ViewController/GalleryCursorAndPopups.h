#pragma once
// The gallery's selection cursor and its two pop-ups.
//
// SelectionCursorController: four corner brackets that frame what the gallery selects. On each
// move it goes under the container the gallery names (keeping where it is on screen, and its own
// size: the examine pop-up's container may still be at scale 0), takes the
// sorting order of that layer, and glides (photo to photo in the grid, within the examine
// pop-up) or jumps (any change of layer, any move from the back button) to the element, its
// corners spread to the element's kind. Its corners hide while it overlaps a hide area.
//
// GalleryMemoryShortagePopupController: the memory-full notice, shown on every change to
// NoMemory: it opens (sound), holds, closes and hands the gallery back (BrowsingPhotos).
//
// GalleryDeleteConfirmationPopupController: Back or Delete, shown in DeleteConfirmation with
// Back highlighted. Once open, left and right move the highlight and a selection closes it; the
// choice is sent when it has closed: Delete returns to browsing and then deletes the photo, Back
// returns to examining it.
#include <stdexcept>

#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075::Container::ViewController {

class SelectionCursorController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(SelectionCursorController)
    // Scene data.
    engine::Ref<engine::Transform> cornerGroup;
    engine::Ref<engine::Transform> topLeftCorner;
    engine::Ref<engine::Transform> topRightCorner;
    engine::Ref<engine::Transform> bottomLeftCorner;
    engine::Ref<engine::Transform> bottomRightCorner;
    engine::Ref<engine::Collider2D> toggleTrigger;
    engine::Ref<engine::SortingGroup> sortingGroup;
    // Parameters.
    float moveTime = 0.4f;
    engine::Vector2 buttonScale{0, 0};
    engine::Vector2 galleryPhotoScale{0, 0};
    engine::Vector2 examinePhotoScale{0, 0};
    int galleryOrder = 0;
    int galleryTopBarOrder = 0;
    int examinePopupOrder = 0;
    // Run time.
    ECursorSelection previousSelection = ECursorSelection::GalleryBack;

    void Awake() override;
    void OnMoveSelectionCursor(const Event::NotifyMoveSelectionCursorArgs& e);
    // Throws std::out_of_range naming "selection" for a value outside the five.
    void UpdateSortingOrder(ECursorSelection selection);
    bool ShouldSnap(ECursorSelection selection) const;
    void MoveCursor(engine::Vector3 localPosition, bool snap);
    void SetCornerSpread(ECursorSelection selection, bool snap);
    void OnEnterHideArea(engine::Collider2D* other);
    void OnExitHideArea(engine::Collider2D* other);
};

class GalleryMemoryShortagePopupController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(GalleryMemoryShortagePopupController)
    engine::Ref<engine::Transform> popupTransform;
    engine::Ref<engine::SpriteRenderer> backgroundFilter;
    float tweenTime = 0.2f;
    float holdTime = 0.6f;
    float backgroundFilterTargetAlpha = 0.6f;

    void Start() override;
    void OnGalleryStateChanged(EGalleryState state);

private:
    void OpenPopup();
    void HoldPopup();
    void ClosePopup();
    void ReturnToBrowsing();
};

class GalleryDeleteConfirmationPopupController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(GalleryDeleteConfirmationPopupController)
    enum class EPopupButton { Back = 0, Delete = 1 };

    engine::Ref<engine::Transform> popupTransform;
    engine::Ref<engine::SpriteRenderer> backgroundFilter;
    engine::Ref<engine::SpriteRenderer> backButtonRenderer;
    engine::Ref<engine::SpriteRenderer> deleteButtonRenderer;
    float tweenTime = 0.4f;
    float backgroundFilterTargetAlpha = 0.6f;
    engine::Color inactiveButtonColor = engine::Color::white();
    engine::Color backButtonActiveColor = engine::Color::white();
    engine::Color deleteButtonActiveColor = engine::Color::white();
    bool active = false;
    EPopupButton activeButton = EPopupButton::Back;

    void Start() override;
    void OnGalleryStateChanged(EGalleryState state);
    void OnNavigateGallery(engine::Vector2 direction);
    void OnSelectGalleryOption();

private:
    void OpenPopup();
    void OnPopupOpened() { active = true; }
    void RefreshButtonColors();
    void ClosePopup();
    void OnPopupClosed();
};

}  // namespace Codes::Levels::L075::Container::ViewController
