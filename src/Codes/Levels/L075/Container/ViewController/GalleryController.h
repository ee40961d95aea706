#pragma once
// The camera's gallery.
//
// GalleryController keeps the photos (index 0 is the front; photo i stands in slot i of
// photoSlots, rows of verticalStepDist), adds each photo taken at the front and opens the gallery
// (camera Managing, gallery NoMemory) when a photo fills it. While managing it moves the
// selection over the back button and the grid, scrolls the grid a row at a time, opens the
// examine pop-up with its carousel of enlarged copies, and deletes the examined photo once the
// delete pop-up confirms it. It places the cursor by MoveSelectionCursorCommand (with the cursor
// sound). Photos of the five landmarks held at once unlock "L075_A2".
//
// Choices: deleting the last photo left puts the cursor on the back button (no photo is left to
// mark), as does a gallery that starts empty. Too few slots for the limit, a row size of 0 and
// unset pieces of the five-piece figure are reported at load by name; a photo beyond the slots
// stays where it is.
//
// The gallery's own object stays active while its screen (galleryTransform) is hidden: it runs
// the captures of the photos taken while shooting.
//
// GalleryCapacityText shows "<mspace=0.4em>05/16" (the count with two digits at least) in the
// under-capacity colour, or in the at-capacity colour once the count reaches the capacity.
#include <map>
#include <memory>
#include <vector>

#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L075/Gameplay/PhotoSnapshot.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L075::Container::ViewController {

class GalleryCapacityText : public engine::Component {
public:
    ENGINE_TYPE_NAME(GalleryCapacityText)
    engine::Ref<engine::WorldText> capacityText;
    float monospaceVal = 0.4f;
    engine::Color underCapacityTextColor = engine::Color::white();
    engine::Color atCapacityTextColor = engine::Color::white();
    int capacity = 0;

    void InitCapacityText(int photoCount, int capacity);
    void UpdateCapacityText(int photoCount);
};

class GalleryController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(GalleryController)
    using PhotoSnapshot = Gameplay::PhotoSnapshot;

    // Scene data.
    engine::Ref<engine::Transform> galleryTransform;
    engine::Ref<engine::Transform> examinePhotoPopupTransform;
    engine::Ref<engine::Transform> galleryPhotoCursorContainer;
    engine::Ref<engine::Transform> topBarCursorContainer;
    engine::Ref<engine::Transform> galleryBackButtonTransform;
    engine::Ref<engine::Transform> examinePhotoCursorContainer;
    engine::Ref<engine::Transform> examineBackButtonTransform;
    engine::Ref<engine::Transform> examineDeleteButtonTransform;
    engine::Ref<engine::Transform> examinePhotoTransform;
    std::shared_ptr<engine::RenderTexture> sourceTexture;
    std::shared_ptr<engine::Prefab> photoTemplate;
    engine::Ref<engine::Transform> photoContainer;
    std::shared_ptr<engine::Prefab> examinePhotoTemplate;
    engine::Ref<engine::Transform> examinePhotoContainer;
    engine::Ref<engine::Transform> leftExamineSlotTransform;
    engine::Ref<engine::Transform> centerExamineSlotTransform;
    engine::Ref<engine::Transform> rightExamineSlotTransform;
    engine::Ref<engine::SpriteRenderer> examineLeftArrowRenderer;
    engine::Ref<engine::SpriteRenderer> examineRightArrowRenderer;
    engine::Ref<engine::SpriteRenderer> backgroundFilter;
    std::vector<engine::Ref<PhotoSnapshot>> initialPhotos;
    std::vector<engine::Ref<engine::Transform>> photoSlots;
    engine::Ref<GalleryCapacityText> capacityText;
    engine::Ref<Gameplay::ExodiaHeadPhoto> exodiaHead;
    engine::Ref<engine::Transform> scrollGroup;
    // Parameters.
    int photoLimit = 16;
    int verticalStepDist = 4;
    float photoTweenTime = 0.2f;
    float popupTweenTime = 0.4f;
    float lockoutTime = 0.05f;
    float examinedPhotoTweenTime = 0.5f;
    float photoScrollTime = 1.0f;
    float photoScrollDist = 4.0f;
    float backgroundFilterTargetAlpha = 0.6f;
    // Run time.
    std::vector<engine::Ref<PhotoSnapshot>> photos;
    int activePhotoIndex = 0;
    int currentPhotoRow = 0;
    engine::Ref<engine::Transform> currentExaminePhotoTransform;
    engine::Ref<engine::Transform> nextExaminePhotoTransform;
    bool inExamineTween = false;
    engine::Vector2 bufferedInput{0, 0};
    bool hasBufferedInput = false;
    ECursorSelection cursorSelection = ECursorSelection::GalleryBack;
    bool lockout = false;
    bool examinePopupOpen = false;
    bool acquiredAllPhotoTargets = false;
    std::map<EPhotoTarget, int> photoTargetCounts;
    int photoRowCount = 0;

    void Start() override;

    int PhotoCount() const { return static_cast<int>(photos.size()); }
    void AddPhoto(EPhotoTarget target);
    void DeleteActivePhoto();
    bool TryMoveActivePhoto(engine::Vector2 direction);
    void OnNavigateGallery(engine::Vector2 direction);
    void OnSelectGalleryOption();

private:
    void CheckSceneData();
    void AddInitialPhotos();
    void CheckAllPhotoTargets();
    void ArrangePhotos();
    void UpdateSelectionCursor();
    void UpdatePhotoRowScroll();
    void OnCameraStateChanged(ECameraState state);
    void OnGalleryStateChanged(EGalleryState state);
    void EndLockout() { lockout = false; }
    void OpenExaminePopup();
    engine::Transform* CreateExaminePhoto(const engine::Vector3& localPosition);
    void CloseExaminePopup();
    void OnExaminePopupClosed();
    void DestroyExaminePhotos();
    void UpdateExamineArrows();
    void NavigateFromBackButton(engine::Vector2 direction);
    void NavigateExaminePopup(engine::Vector2 direction);
    void SlideExaminedPhoto(engine::Vector2 direction);
    void OnExamineSlideComplete();
    engine::Transform* SlotOf(int index) const;
    PhotoSnapshot* PhotoAt(int index) const;
};

}  // namespace Codes::Levels::L075::Container::ViewController
