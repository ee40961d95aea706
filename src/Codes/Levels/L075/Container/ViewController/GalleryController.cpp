/*
 * Runs the photo gallery from events and two observed states. Most choices only send a command;
 * the pop-up opens and closes in OnGalleryStateChanged, once the new state arrives through the
 * model. The methods share activePhotoIndex, the photo that the cursor, the enlarged copy, the
 * arrows and a deletion refer to, and cursorSelection, which decides how the next input is
 * handled. Code that changes either one calls UpdateSelectionCursor afterwards, and the index has
 * to change before CreateExaminePhoto reads it. AddPhoto and DeleteActivePhoto both follow a
 * change of the list with ArrangePhotos and a refresh of the counter.
 */
#include "Codes/Levels/L075/Container/ViewController/GalleryController.h"

#include <algorithm>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L075::Container::ViewController {

namespace tween = engine::tween;
using Gameplay::ExodiaPiecePhoto;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {

void PlayGallerySound(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Sound); }

// Used for the log. A value outside the enum falls through the switch to the empty string.
const char* GalleryStateName(EGalleryState state) {
    switch (state) {
        case EGalleryState::NoMemory: return "NoMemory";
        case EGalleryState::BrowsingPhotos: return "BrowsingPhotos";
        case EGalleryState::ExaminingPhoto: return "ExaminingPhoto";
        case EGalleryState::DeleteConfirmation: return "DeleteConfirmation";
    }
    return "";
}

// Compares exactly, so (0, 1) is up, while (0.7, 0.7) or (0, 0.5) matches none of the four
// directions and the callers ignore it.
bool IsDirection(engine::Vector2 d, float x, float y) { return d.x == x && d.y == y; }

// Changes alpha alone and keeps the rest of the colour; an unset renderer is skipped.
void SetGalleryAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    auto c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

}  // namespace

// ---------------------------------------------------------------- the counter

void GalleryCapacityText::InitCapacityText(int photoCount, int newCapacity) {
    // Stored first, because UpdateCapacityText prints the capacity and picks the colour by it.
    capacity = newCapacity;
    UpdateCapacityText(photoCount);
}

void GalleryCapacityText::UpdateCapacityText(int photoCount) {
    auto* text = capacityText.get();
    if (!text) return;
    text->SetText(engine::Format("<mspace={0}em>{1:00}/{2}", monospaceVal, photoCount, capacity));
    // With a capacity of 16, 15 photos still get the first colour and 16 get the second.
    text->SetColor(photoCount < capacity ? underCapacityTextColor : atCapacityTextColor);
}

// ---------------------------------------------------------------- the gallery

void GalleryController::Start() {
    CheckSceneData();
    photos.clear();
    // The starting photos go in before the counter is set up below, which shows PhotoCount() as it
    // is at that moment.
    AddInitialPhotos();
    if (auto* head = exodiaHead.get()) head->SetVerticalStepDistance(verticalStepDist);
    // These five keys decide which targets are counted: AddPhoto and DeleteActivePhoto look a
    // target up here and leave the counts alone for any other, such as None.
    photoTargetCounts = {{EPhotoTarget::Cabin, 0}, {EPhotoTarget::Castle, 0}, {EPhotoTarget::Portal, 0},
                         {EPhotoTarget::Otter, 0}, {EPhotoTarget::LoneTree, 0}};
    // Whole rows of slots: 16 slots in rows of 4 give 4. The test keeps a row size of 0 from
    // dividing by zero.
    photoRowCount = verticalStepDist > 0 ? static_cast<int>(photoSlots.size()) / verticalStepDist : 0;
    if (auto* text = capacityText.get()) text->InitCapacityText(PhotoCount(), photoLimit);
    examinePopupOpen = false;
    // The pop-up starts shut, with a clear filter and scale 0, the same values that
    // CloseExaminePopup tweens back to.
    SetGalleryAlpha(backgroundFilter.get(), 0.0f);
    if (auto* popup = examinePhotoPopupTransform.get()) popup->SetLocalScale({0, 0, 0});

    if (auto* model = Model()) {
        model->CameraState.Subscribe(*this, [this](ECameraState s) { OnCameraStateChanged(s); });
        model->GalleryState.Subscribe(*this, [this](EGalleryState s) { OnGalleryStateChanged(s); });
    }
    MorvLib::MVCContainer::Listen<Event::NotifyTakePhotoArgs>(*this, [this](const Event::NotifyTakePhotoArgs& e) { AddPhoto(e.photoTarget); });
    MorvLib::MVCContainer::Listen<Event::NotifyDeletePhotoArgs>(*this, [this] { DeleteActivePhoto(); });
    MorvLib::MVCContainer::Listen<Event::NotifyNavigateGalleryArgs>(
        *this, [this](const Event::NotifyNavigateGalleryArgs& e) { OnNavigateGallery(e.direction); });
    MorvLib::MVCContainer::Listen<Event::NotifySelectGalleryOptionArgs>(*this, [this] { OnSelectGalleryOption(); });
}

// Logs each problem with the object's name and changes nothing, so the gallery still runs with
// such data; the methods below carry their own guards for a missing slot or template.
void GalleryController::CheckSceneData() {
    const std::string where = gameObject().name();
    if (verticalStepDist <= 0)
        D::Err(engine::Format("L075: the gallery {0} has {1} photos a row; it needs at least one", where, verticalStepDist));
    if (static_cast<int>(photoSlots.size()) < photoLimit)
        D::Err(engine::Format("L075: the gallery {0} has {1} photo slots for a limit of {2} photos; the photos past the slots stay where they are",
                                where, photoSlots.size(), photoLimit));
    if (static_cast<int>(initialPhotos.size()) > static_cast<int>(photoSlots.size()))
        D::Err(engine::Format("L075: the gallery {0} starts with {1} photos in {2} slots", where, initialPhotos.size(), photoSlots.size()));
    // With both templates unset, the message names photoTemplate alone.
    if (!photoTemplate || !examinePhotoTemplate)
        D::Err(engine::Format("L075: the gallery {0} lacks its {1}", where, !photoTemplate ? "photoTemplate" : "examinePhotoTemplate"));
    // A gallery without a head photo is accepted with no message; the pieces are checked only when
    // a head is set.
    if (auto* head = exodiaHead.get()) {
        const auto missing = head->MissingPieces();
        if (!missing.empty())
            D::Err(engine::Format("L075: the head photo {0} has no {1}; the figure cannot be completed", head->gameObject().name(), missing));
    }
}

// Null both for an index outside photoSlots and for a slot left unset, so callers need to test
// only the result.
engine::Transform* GalleryController::SlotOf(int index) const {
    if (index < 0 || index >= static_cast<int>(photoSlots.size())) return nullptr;
    return photoSlots[static_cast<size_t>(index)].get();
}

// Null for an index outside the list and for an entry whose ref yields nothing. PhotoCount() still
// counts such an entry, so an index in range does not by itself promise a photo.
GalleryController::PhotoSnapshot* GalleryController::PhotoAt(int index) const {
    if (index < 0 || index >= PhotoCount()) return nullptr;
    return photos[static_cast<size_t>(index)].get();
}

void GalleryController::AddInitialPhotos() {
    for (size_t i = 0; i < initialPhotos.size(); ++i) {
        auto* photo = initialPhotos[i].get();
        if (!photo) continue;
        // Sets the position directly, where ArrangePhotos would tween it; a photo past the last
        // slot keeps its place.
        if (auto* slot = SlotOf(static_cast<int>(i))) photo->transform().SetLocalPosition(slot->localPosition());
        photos.push_back(initialPhotos[i]);
    }
}

// Copies the template, tags and counts the copy, starts filling in its image and puts it at the
// front of the list. Without a template nothing is counted or added.
void GalleryController::AddPhoto(EPhotoTarget target) {
    if (!photoTemplate) return;
    auto& copy = engine::Instantiate(*photoTemplate, photoContainer.get(), false);
    auto* photo = copy.GetComponent<PhotoSnapshot>();
    if (!photo) {
        D::Err(engine::Format("L075: the photo template {0} has no PhotoSnapshot", photoTemplate->name()));
        // The copy already sits in photoContainer, so it has to be destroyed here; otherwise a
        // stray object would remain that the photos list does not know.
        engine::Destroy(copy);
        return;
    }
    photo->SetPhotoOf(target);
    if (auto it = photoTargetCounts.find(target); it != photoTargetCounts.end()) {
        ++it->second;
        // Once the flag is set, the unlock is not requested again.
        if (!acquiredAllPhotoTargets) CheckAllPhotoTargets();
    }
    engine::StartRoutine(*this, photo->SetImageFromRenderTexture(sourceTexture));
    // Inserting at 0 pushes the others one index up: the photo at 3 is now at 4, and ArrangePhotos
    // moves it to slot 4.
    photos.insert(photos.begin(), engine::Ref<PhotoSnapshot>(photo));
    ArrangePhotos();
    // Sent after the insert, so the list already holds the new photo when OnCameraStateChanged
    // selects index 0. With a limit of 16, the sixteenth photo triggers it.
    if (PhotoCount() >= photoLimit) SendWhileLive(Command::SwitchCameraStateCommand(ECameraState::Managing));
    if (auto* text = capacityText.get()) text->UpdateCapacityText(PhotoCount());
}

// The counts must be above 0 at the same time: 2, 1, 1, 1 and 0 unlock nothing. Deleting a photo
// lowers its count again, so photos thrown away do not help.
void GalleryController::CheckAllPhotoTargets() {
    for (const auto& [target, count] : photoTargetCounts)
        if (count <= 0) return;
    acquiredAllPhotoTargets = true;
    Common::Kit::UnlockAchievement("L075_A2", kUnlockRule);
}

// Sends each photo towards the slot of its index and tells the figure's pieces where they now
// stand. A photo without a slot is not moved, but a piece still gets its index.
void GalleryController::ArrangePhotos() {
    for (int i = 0; i < PhotoCount(); ++i) {
        auto* photo = PhotoAt(i);
        if (!photo) continue;
        if (auto* slot = SlotOf(i))
            tween::LocalMove(photo->transform(), slot->localPosition(), photoTweenTime).SetEase(engine::Ease::InOutQuad);
        if (auto* piece = dynamic_cast<ExodiaPiecePhoto*>(photo)) piece->UpdatePhotoIndex(i);
    }
    // Left until after the loop, so the pieces have received their new indexes before the head
    // checks the figure.
    if (auto* head = exodiaHead.get()) head->CheckExodia();
}

// Removes the photo at activePhotoIndex from the list, repairs the index, and only then destroys
// the object. p stays usable after the erase because the photo itself lives until the last line.
void GalleryController::DeleteActivePhoto() {
    auto* p = PhotoAt(activePhotoIndex);
    if (!p) return;
    photos.erase(photos.begin() + activePhotoIndex);
    if (auto* piece = dynamic_cast<ExodiaPiecePhoto*>(p)) piece->OnRemovedFromGallery();
    // True only when the photo at the end of the list was removed. With 5 photos, deleting index 4
    // leaves 4, so the index drops to 3. Deleting index 1 keeps the index, which now means the
    // photo that was at 2.
    if (activePhotoIndex == PhotoCount()) {
        if (PhotoCount() == 0) {
            // Nothing is left to mark: the back button takes the cursor.
            activePhotoIndex = 0;
            cursorSelection = ECursorSelection::GalleryBack;
            UpdateSelectionCursor();
        } else {
            activePhotoIndex -= 1;
            UpdateSelectionCursor();
            UpdatePhotoRowScroll();
        }
    }
    // The deleted photo has left the list by now, so no new move is started for it.
    ArrangePhotos();
    if (auto* text = capacityText.get()) text->UpdateCapacityText(PhotoCount());
    if (auto it = photoTargetCounts.find(p->GetPhotoOf()); it != photoTargetCounts.end()) --it->second;
    D::Info(engine::Format("L075: a photo of {0} is deleted, {1} left", PhotoTargetName(p->GetPhotoOf()), PhotoCount()));
    // Cuts a move to a slot that may still be running, so that no tween acts on the photo once it
    // is destroyed.
    tween::Kill(p->transform(), false);
    p->OnDestroyPhoto();
    engine::Destroy(p->gameObject());
}

// Turns cursorSelection into a place and a container and sends both to the cursor. The place is
// the target's local position, which the cursor applies unchanged under the container, so target
// and container have to share the same local space.
void GalleryController::UpdateSelectionCursor() {
    // Guards the dereference in the GalleryPhoto case below: an empty gallery, or an index that
    // yields no photo, falls back to the back button.
    if (cursorSelection == ECursorSelection::GalleryPhoto && !PhotoAt(activePhotoIndex)) cursorSelection = ECursorSelection::GalleryBack;
    engine::Transform* target = nullptr;
    engine::Transform* container = nullptr;
    switch (cursorSelection) {
        case ECursorSelection::GalleryBack:
            target = galleryBackButtonTransform.get();
            container = topBarCursorContainer.get();
            break;
        case ECursorSelection::GalleryPhoto:
            target = &PhotoAt(activePhotoIndex)->transform();
            container = galleryPhotoCursorContainer.get();
            break;
        case ECursorSelection::ExamineBack:
            target = examineBackButtonTransform.get();
            container = examinePhotoCursorContainer.get();
            break;
        case ECursorSelection::ExamineDelete:
            target = examineDeleteButtonTransform.get();
            container = examinePhotoCursorContainer.get();
            break;
        case ECursorSelection::ExaminePhoto:
            // The target is a transform from the scene data and not the enlarged copy, so the
            // cursor does not travel with a sliding photo.
            target = examinePhotoTransform.get();
            container = examinePhotoCursorContainer.get();
            break;
    }
    PlayGallerySound(SoundEvent::L075_Cursor_Place);
    // An unset target puts the cursor at the container's origin.
    const auto at = target ? target->localPosition() : engine::Vector3(0, 0, 0);
    SendWhileLive(Command::MoveSelectionCursorCommand(engine::Vector2(at.x, at.y), cursorSelection, container));
}

// Returns true only if activePhotoIndex changed, which SlideExaminedPhoto relies on before it
// starts a slide. Left and right step through the list and not the row: with rows of 4, right from
// 3 gives 4, the first photo of the next row.
bool GalleryController::TryMoveActivePhoto(engine::Vector2 direction) {
    int candidate = 0;
    if (IsDirection(direction, 0, 1)) {
        candidate = activePhotoIndex - verticalStepDist;
    } else if (IsDirection(direction, 0, -1)) {
        candidate = activePhotoIndex + verticalStepDist;
    } else if (IsDirection(direction, -1, 0)) {
        candidate = activePhotoIndex - 1;
    } else if (IsDirection(direction, 1, 0)) {
        candidate = activePhotoIndex + 1;
    } else {
        return false;
    }
    // Up from index 2 in rows of 4 gives -2, and left from 0 gives -1. On the grid both lead to
    // the back button; with the pop-up open the selection stays, and the carousel stops at its
    // first photo.
    if (candidate < 0) {
        if (!examinePopupOpen) {
            cursorSelection = ECursorSelection::GalleryBack;
            UpdateSelectionCursor();
        }
        return false;
    }
    if (PhotoCount() == 0) return false;
    // A step past the end lands on the last photo: with 7 photos, down from 5 gives 9, which
    // becomes 6. From 6 itself nothing would change, so that counts as no move.
    if (candidate >= PhotoCount()) {
        candidate = PhotoCount() - 1;
        if (candidate == activePhotoIndex) return false;
    }
    activePhotoIndex = candidate;
    UpdateSelectionCursor();
    UpdatePhotoRowScroll();
    return true;
}

// Scrolls to photoScrollDist times (row - 1): with a distance of 4, row 1 gives 0, row 2 gives 4
// and row 3 gives 8. A move inside the same row starts no scroll.
void GalleryController::UpdatePhotoRowScroll() {
    if (verticalStepDist <= 0) return;
    const int row = activePhotoIndex / verticalStepDist;
    const int old = currentPhotoRow;
    // Recorded before the early returns, so the next call compares with the right row even when
    // this one does not scroll.
    currentPhotoRow = row;
    if (row == old || row == 0 || row == photoRowCount) return;
    auto* group = scrollGroup.get();
    if (!group) return;
    // An unfinished scroll is dropped where it stands, and the new one continues from there.
    tween::Kill(*group, false);
    tween::LocalMoveY(*group, photoScrollDist * static_cast<float>(row - 1), photoScrollTime).SetEase(engine::Ease::InOutQuad);
}

void GalleryController::OnCameraStateChanged(ECameraState state) {
    D::Info(engine::Format("L075: the camera is {0} with {1} photos", state == ECameraState::Managing ? "Managing" : "Shooting", PhotoCount()));
    switch (state) {
        case ECameraState::Managing:
            if (auto* gallery = galleryTransform.get()) gallery->gameObject().SetActive(true);
            // In NoMemory the gallery ignores navigation and selection, so the notice runs its
            // course before the grid takes input.
            SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::NoMemory));
            activePhotoIndex = 0;
            currentPhotoRow = 0;
            // Asks for the first photo; UpdateSelectionCursor turns this into the back button if
            // there is none.
            cursorSelection = ECursorSelection::GalleryPhoto;
            UpdateSelectionCursor();
            return;
        case ECameraState::Shooting:
            if (auto* gallery = galleryTransform.get()) gallery->gameObject().SetActive(false);
            return;
    }
}

void GalleryController::OnGalleryStateChanged(EGalleryState state) {
    D::Info(engine::Format("L075: the gallery shows {0}", GalleryStateName(state)));
    switch (state) {
        case EGalleryState::ExaminingPhoto: OpenExaminePopup(); break;
        case EGalleryState::BrowsingPhotos:
            // BrowsingPhotos also follows the memory notice, and then there is no examine pop-up
            // to close.
            if (examinePopupOpen) CloseExaminePopup();
            cursorSelection = ECursorSelection::GalleryPhoto;
            UpdateSelectionCursor();
            break;
        case EGalleryState::NoMemory:
        case EGalleryState::DeleteConfirmation: break;
    }
    // Set on each state change. OnSelectGalleryOption drops selections until the timer has run,
    // 0.05 by default, so a select that arrives together with the change is not taken as a choice
    // in the new state. Navigation is not held back.
    lockout = true;
    RxTimerExtension::AttachRxTimer(*this, lockoutTime, [this] { EndLockout(); });
}

void GalleryController::OpenExaminePopup() {
    examinePopupOpen = true;
    cursorSelection = ECursorSelection::ExamineBack;
    UpdateSelectionCursor();
    UpdateExamineArrows();
    if (auto* popup = examinePhotoPopupTransform.get()) tween::Scale(*popup, 1.0f, popupTweenTime).SetEase(engine::Ease::OutBack);
    if (auto* filter = backgroundFilter.get()) tween::Fade(*filter, backgroundFilterTargetAlpha, popupTweenTime).SetEase(engine::Ease::InQuad);
    // Coming back from the delete confirmation without deleting, the enlarged copy is still there.
    // It is kept, and neither a second copy nor the sound is made.
    if (!currentExaminePhotoTransform.get()) {
        const auto at = centerExamineSlotTransform.get() ? centerExamineSlotTransform->localPosition() : engine::Vector3(0, 0, 0);
        currentExaminePhotoTransform = CreateExaminePhoto(at);
        PlayGallerySound(SoundEvent::L075_Photo_Examine);
    }
}

// The copy shows the photo at activePhotoIndex at the time of the call. Without a template the
// result is null, which the callers accept: the pop-up then opens without a picture, and a slide
// ends at once.
engine::Transform* GalleryController::CreateExaminePhoto(const engine::Vector3& localPosition) {
    if (!examinePhotoTemplate) return nullptr;
    auto& copy = engine::Instantiate(*examinePhotoTemplate, examinePhotoContainer.get(), false);
    if (auto* snapshot = copy.GetComponent<PhotoSnapshot>()) {
        if (auto* source = PhotoAt(activePhotoIndex)) snapshot->SetImage(*source);
    }
    copy.transform().SetLocalPosition(localPosition);
    return &copy.transform();
}

// examinePopupOpen stays true until the shrink has ended, which keeps OnSelectGalleryOption from
// opening another photo meanwhile. Without a pop-up transform the closing work runs directly.
void GalleryController::CloseExaminePopup() {
    if (auto* popup = examinePhotoPopupTransform.get())
        tween::Scale(*popup, 0.0f, popupTweenTime).SetEase(engine::Ease::InBack).OnComplete(*this, [this] { OnExaminePopupClosed(); });
    else
        OnExaminePopupClosed();
    if (auto* filter = backgroundFilter.get()) tween::Fade(*filter, 0.0f, popupTweenTime).SetEase(engine::Ease::OutQuad);
}

void GalleryController::OnExaminePopupClosed() {
    examinePopupOpen = false;
    // The slide flags are cleared by hand because DestroyExaminePhotos cuts a running slide, whose
    // completion would otherwise have cleared inExamineTween. Left set, they would make the next
    // pop-up only buffer its input.
    inExamineTween = false;
    hasBufferedInput = false;
    DestroyExaminePhotos();
}

void GalleryController::DestroyExaminePhotos() {
    // A close in mid-slide finds two copies, the one leaving and the one coming in, and both have
    // to go.
    for (auto* field : {&nextExaminePhotoTransform, &currentExaminePhotoTransform}) {
        if (auto* copy = field->get()) {
            tween::Kill(*copy, false);
            engine::Destroy(copy->gameObject());
        }
        *field = nullptr;
    }
}

// Index 0 hides the left arrow and the last index hides the right one; with a single photo both
// are hidden.
void GalleryController::UpdateExamineArrows() {
    if (auto* left = examineLeftArrowRenderer.get()) left->gameObject().SetActive(activePhotoIndex > 0);
    if (auto* right = examineRightArrowRenderer.get()) right->gameObject().SetActive(activePhotoIndex < PhotoCount() - 1);
}

// Routes the input by gallery state first and by cursor place second. In DeleteConfirmation the
// confirmation pop-up handles the same event itself.
void GalleryController::OnNavigateGallery(engine::Vector2 direction) {
    auto* model = Model();
    if (!model) return;
    switch (model->GalleryState.Value()) {
        case EGalleryState::NoMemory:
        case EGalleryState::DeleteConfirmation: return;
        case EGalleryState::BrowsingPhotos:
            if (cursorSelection == ECursorSelection::GalleryPhoto)
                TryMoveActivePhoto(direction);
            else if (cursorSelection == ECursorSelection::GalleryBack)
                NavigateFromBackButton(direction);
            return;
        case EGalleryState::ExaminingPhoto: NavigateExaminePopup(direction); return;
    }
}

// Only down leaves the button. activePhotoIndex is not touched, so the cursor goes to the photo
// the index still names.
void GalleryController::NavigateFromBackButton(engine::Vector2 direction) {
    if (!IsDirection(direction, 0, -1) || PhotoCount() == 0) return;
    cursorSelection = ECursorSelection::GalleryPhoto;
    UpdateSelectionCursor();
}

// Back and delete lie side by side with the photo below them. Up from the photo leads to back,
// even if the cursor came down from delete.
void GalleryController::NavigateExaminePopup(engine::Vector2 direction) {
    const bool up = IsDirection(direction, 0, 1), down = IsDirection(direction, 0, -1), left = IsDirection(direction, -1, 0), right = IsDirection(direction, 1, 0);
    auto select = [this](ECursorSelection s) {
        cursorSelection = s;
        UpdateSelectionCursor();
    };
    switch (cursorSelection) {
        case ECursorSelection::ExamineBack:
            if (down) select(ECursorSelection::ExaminePhoto);
            else if (right) select(ECursorSelection::ExamineDelete);
            return;
        case ECursorSelection::ExamineDelete:
            if (down) select(ECursorSelection::ExaminePhoto);
            else if (left) select(ECursorSelection::ExamineBack);
            return;
        case ECursorSelection::ExaminePhoto:
            if (up) select(ECursorSelection::ExamineBack);
            else if (left || right) SlideExaminedPhoto(direction);
            return;
        case ECursorSelection::GalleryBack:
        case ECursorSelection::GalleryPhoto: return;
    }
}

void GalleryController::SlideExaminedPhoto(engine::Vector2 direction) {
    const bool right = IsDirection(direction, 1, 0);
    if (!right && !IsDirection(direction, -1, 0)) return;
    // One input is remembered during a slide, and a later one overwrites it: right and then left
    // replays only left.
    if (inExamineTween) {
        bufferedInput = direction;
        hasBufferedInput = true;
        return;
    }
    // The index moves before the new copy is made. A refusal at either end leaves the carousel
    // still and inExamineTween false.
    if (!TryMoveActivePhoto(direction)) return;
    UpdateExamineArrows();
    inExamineTween = true;
    auto local = [](const engine::Ref<engine::Transform>& t) { return t.get() ? t->localPosition() : engine::Vector3(0, 0, 0); };
    // For right, the new copy starts in the right slot and moves to the centre while the old one
    // moves to the left slot; for left it is the mirror image.
    nextExaminePhotoTransform = CreateExaminePhoto(local(right ? rightExamineSlotTransform : leftExamineSlotTransform));
    if (auto* current = currentExaminePhotoTransform.get())
        tween::LocalMove(*current, local(right ? leftExamineSlotTransform : rightExamineSlotTransform), examinedPhotoTweenTime)
            .SetEase(engine::Ease::InOutQuad);
    // The end of the slide hangs on the incoming copy alone, so it also comes when there is no
    // outgoing one.
    if (auto* next = nextExaminePhotoTransform.get())
        tween::LocalMove(*next, local(centerExamineSlotTransform), examinedPhotoTweenTime)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete(*this, [this] { OnExamineSlideComplete(); });
    else
        OnExamineSlideComplete();
}

// Destroys the outgoing copy and makes the incoming one current, so that the next slide or the
// close finds it in the usual field.
void GalleryController::OnExamineSlideComplete() {
    if (auto* current = currentExaminePhotoTransform.get()) {
        tween::Kill(*current, false);
        engine::Destroy(current->gameObject());
    }
    currentExaminePhotoTransform = nextExaminePhotoTransform;
    nextExaminePhotoTransform = nullptr;
    // Has to be false before the replay below, or SlideExaminedPhoto would just buffer the same
    // input again.
    inExamineTween = false;
    if (hasBufferedInput) {
        hasBufferedInput = false;
        SlideExaminedPhoto(bufferedInput);
    }
}

void GalleryController::OnSelectGalleryOption() {
    auto* model = Model();
    if (!model || lockout) return;
    const auto state = model->GalleryState.Value();
    if (state == EGalleryState::NoMemory || state == EGalleryState::DeleteConfirmation) return;
    switch (cursorSelection) {
        case ECursorSelection::GalleryBack:
            // Going back to the camera needs free room: with 15 of 16 photos the camera returns to
            // shooting, with 16 the memory notice is shown again.
            if (PhotoCount() < photoLimit) {
                SendWhileLive(Command::SwitchCameraStateCommand(ECameraState::Shooting));
                PlayGallerySound(SoundEvent::L075_Choice_Confirm);
            } else {
                SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::NoMemory));
            }
            return;
        case ECursorSelection::GalleryPhoto:
            if (examinePopupOpen || !PhotoAt(activePhotoIndex)) return;
            SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::ExaminingPhoto));
            PlayGallerySound(SoundEvent::L075_Choice_Confirm);
            return;
        case ECursorSelection::ExamineBack:
            SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::BrowsingPhotos));
            PlayGallerySound(SoundEvent::L075_Choice_Confirm);
            return;
        case ECursorSelection::ExamineDelete:
            // Nothing is deleted yet; the photo goes only after the confirmation pop-up has sent
            // DeletePhotoCommand.
            SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::DeleteConfirmation));
            PlayGallerySound(SoundEvent::L075_Choice_Confirm);
            return;
        case ECursorSelection::ExaminePhoto: return;
    }
}

}  // namespace Codes::Levels::L075::Container::ViewController
