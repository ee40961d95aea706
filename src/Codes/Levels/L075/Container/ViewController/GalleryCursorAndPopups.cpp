/*
 * Shows the gallery's cursor and two pop-ups, the memory notice and the delete confirmation. The
 * cursor follows move events: one handler changes its parent, draw order, place and corner spread.
 * The pop-ups watch GalleryState, open on their own state and end by sending a
 * SwitchGalleryStateCommand, so the gallery moves on after they have closed. Their steps are
 * chained through tween completions; where the pop-up transform is unset, the next step is called
 * directly, which keeps the chain from stopping half way.
 */
#include "Codes/Levels/L075/Container/ViewController/GalleryCursorAndPopups.h"

#include <string>

#include "Codes/Levels/L075/Gameplay/PhotoSnapshot.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L075::Container::ViewController {

namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {

void SetPopupAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    auto c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

// Reports an enum value that no case covers, for example "selection is out of range: 9". Because
// it does not return, ShouldSnap can end with it and needs no result there.
[[noreturn]] void PopupOutOfRange(const char* name, int value) {
    throw std::out_of_range(std::string(name) + " is out of range: " + std::to_string(value));
}

}  // namespace

// ---------------------------------------------------------------- the cursor

void SelectionCursorController::Awake() {
    MorvLib::MVCContainer::Listen<Event::NotifyMoveSelectionCursorArgs>(
        *this, [this](const Event::NotifyMoveSelectionCursorArgs& e) { OnMoveSelectionCursor(e); });
    // Only colliders that carry a GalleryHideTrigger hide or show the corners. Without a
    // toggleTrigger neither reaction is set up.
    if (auto* trigger = toggleTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::GalleryHideTrigger>()) OnEnterHideArea(other);
        });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::GalleryHideTrigger>()) OnExitHideArea(other);
        });
    }
}

void SelectionCursorController::OnMoveSelectionCursor(const Event::NotifyMoveSelectionCursorArgs& e) {
    // Under the new container at the same place on screen, at the cursor's own size: a container
    // that is still opening from scale 0 gives no place to keep and no scale to divide by.
    auto* container = e.cursorContainer.get();
    // Read before SetParent, because with false the cursor keeps its local values and its world
    // position changes with the parent.
    const auto world = transform().position();
    transform().SetParent(container, false);
    const auto scale = container ? container->lossyScale() : engine::Vector3(1, 1, 1);
    if (scale.x != 0.0f && scale.y != 0.0f) transform().SetPosition(world);
    UpdateSortingOrder(e.selection);
    const bool snap = ShouldSnap(e.selection);
    MoveCursor({e.localPosition.x, e.localPosition.y, 0}, snap);
    SetCornerSpread(e.selection, snap);
    // Stored last, since ShouldSnap above compares the new selection with the old one.
    previousSelection = e.selection;
}

// Gives the cursor the draw order of the part of the screen it is on. A value outside the enum
// throws, even when no sortingGroup is set.
void SelectionCursorController::UpdateSortingOrder(ECursorSelection selection) {
    int order = 0;
    switch (selection) {
        case ECursorSelection::GalleryBack: order = galleryTopBarOrder; break;
        case ECursorSelection::GalleryPhoto: order = galleryOrder; break;
        case ECursorSelection::ExamineBack:
        case ECursorSelection::ExamineDelete:
        case ECursorSelection::ExaminePhoto: order = examinePopupOrder; break;
        default: PopupOutOfRange("selection", static_cast<int>(selection));
    }
    if (auto* group = sortingGroup.get()) group->SetSortingOrder(order);
}

// Lets the cursor glide only within one area: from photo to photo, or among the three examine
// choices. ExamineBack to ExamineDelete gives false, ExamineBack to GalleryPhoto gives true, and
// leaving the gallery's back button always jumps.
bool SelectionCursorController::ShouldSnap(ECursorSelection selection) const {
    const bool inExamine = selection == ECursorSelection::ExamineBack || selection == ECursorSelection::ExamineDelete ||
                           selection == ECursorSelection::ExaminePhoto;
    switch (previousSelection) {
        case ECursorSelection::GalleryBack: return true;
        case ECursorSelection::GalleryPhoto: return selection != ECursorSelection::GalleryPhoto;
        case ECursorSelection::ExamineBack:
        case ECursorSelection::ExamineDelete:
        case ECursorSelection::ExaminePhoto: return !inExamine;
    }
    PopupOutOfRange("previousSelection", static_cast<int>(previousSelection));
}

void SelectionCursorController::MoveCursor(engine::Vector3 localPosition, bool snap) {
    // Needed before a jump too: a glide still running would pull the cursor away from its new
    // place.
    tween::Kill(transform(), false);
    if (snap)
        transform().SetLocalPosition(localPosition);
    else
        tween::LocalMove(transform(), localPosition, moveTime).SetEase(engine::Ease::InOutQuad);
}

// Sets the corners at plus and minus the chosen size: a scale of (2, 1) puts the top left at (-2,
// 1) and the bottom right at (2, -1), a frame 4 wide and 2 high. They jump or glide together with
// the cursor, over the same moveTime.
void SelectionCursorController::SetCornerSpread(ECursorSelection selection, bool snap) {
    engine::Vector2 half{0, 0};
    switch (selection) {
        case ECursorSelection::GalleryBack:
        case ECursorSelection::ExamineBack:
        case ECursorSelection::ExamineDelete: half = buttonScale; break;
        case ECursorSelection::GalleryPhoto: half = galleryPhotoScale; break;
        case ECursorSelection::ExaminePhoto: half = examinePhotoScale; break;
    }
    const std::pair<engine::Ref<engine::Transform>*, engine::Vector3> corners[] = {
        {&topLeftCorner, {-half.x, half.y, 0}},
        {&topRightCorner, {half.x, half.y, 0}},
        {&bottomLeftCorner, {-half.x, -half.y, 0}},
        {&bottomRightCorner, {half.x, -half.y, 0}},
    };
    for (const auto& [ref, to] : corners) {
        auto* corner = ref->get();
        if (!corner) continue;
        tween::Kill(*corner, false);
        if (snap)
            corner->SetLocalPosition(to);
        else
            tween::LocalMove(*corner, to, moveTime).SetEase(engine::Ease::InOutQuad);
    }
}

// Switches off the corner group alone; move events are still handled, so the cursor keeps its
// place up to date while the corners are hidden.
void SelectionCursorController::OnEnterHideArea(engine::Collider2D*) {
    if (auto* group = cornerGroup.get()) group->gameObject().SetActive(false);
}

void SelectionCursorController::OnExitHideArea(engine::Collider2D*) {
    if (auto* group = cornerGroup.get()) group->gameObject().SetActive(true);
}

// ---------------------------------------------------------------- the memory notice

void GalleryMemoryShortagePopupController::Start() {
    if (auto* popup = popupTransform.get()) popup->SetLocalScale({0, 0, 0});
    SetPopupAlpha(backgroundFilter.get(), 0.0f);
    if (auto* model = Model()) model->GalleryState.Subscribe(*this, [this](EGalleryState s) { OnGalleryStateChanged(s); });
}

// Reacts to NoMemory alone. The notice is closed by its own timer and not by a change of state.
void GalleryMemoryShortagePopupController::OnGalleryStateChanged(EGalleryState state) {
    if (state == EGalleryState::NoMemory) OpenPopup();
}

// Opens, holds and closes without waiting for input, which takes twice tweenTime plus holdTime
// when the pop-up transform is set. The filter fades alongside and nothing waits for it.
void GalleryMemoryShortagePopupController::OpenPopup() {
    AudioKit::PlaySound(SoundEvent::L075_Memory_Shortage, EAudioPlayerType::Sound);
    if (auto* popup = popupTransform.get())
        tween::Scale(*popup, engine::Vector3(1, 1, 1), tweenTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] { HoldPopup(); });
    else
        HoldPopup();
    if (auto* filter = backgroundFilter.get()) tween::Fade(*filter, backgroundFilterTargetAlpha, tweenTime).SetEase(engine::Ease::OutQuad);
}

void GalleryMemoryShortagePopupController::HoldPopup() {
    RxTimerExtension::AttachRxTimer(*this, holdTime, [this] { ClosePopup(); });
}

void GalleryMemoryShortagePopupController::ClosePopup() {
    if (auto* popup = popupTransform.get())
        tween::Scale(*popup, engine::Vector3(0, 0, 0), tweenTime).SetEase(engine::Ease::InBack).OnComplete(*this, [this] {
            ReturnToBrowsing();
        });
    else
        ReturnToBrowsing();
    if (auto* filter = backgroundFilter.get()) tween::Fade(*filter, 0.0f, tweenTime).SetEase(engine::Ease::OutQuad);
}

// GalleryController ignores navigation and selection in NoMemory, so this command is what lets the
// player use the grid after the notice.
void GalleryMemoryShortagePopupController::ReturnToBrowsing() {
    SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::BrowsingPhotos));
}

// ---------------------------------------------------------------- the delete confirmation

void GalleryDeleteConfirmationPopupController::Start() {
    SetPopupAlpha(backgroundFilter.get(), 0.0f);
    if (auto* popup = popupTransform.get()) popup->SetLocalScale({0, 0, 0});
    if (auto* model = Model()) model->GalleryState.Subscribe(*this, [this](EGalleryState s) { OnGalleryStateChanged(s); });
    // GalleryController hears the same navigate and select events but returns early in
    // DeleteConfirmation; on this side the active flag does the filtering.
    MorvLib::MVCContainer::Listen<Event::NotifyNavigateGalleryArgs>(
        *this, [this](const Event::NotifyNavigateGalleryArgs& e) { OnNavigateGallery(e.direction); });
    MorvLib::MVCContainer::Listen<Event::NotifySelectGalleryOptionArgs>(*this, [this] { OnSelectGalleryOption(); });
}

void GalleryDeleteConfirmationPopupController::OnGalleryStateChanged(EGalleryState state) {
    if (state == EGalleryState::DeleteConfirmation) {
        OpenPopup();
        // Each opening starts on Back, whatever was chosen the last time, so a select without a
        // move first deletes nothing.
        activeButton = EPopupButton::Back;
        RefreshButtonColors();
    } else {
        // Any other state stops this pop-up from taking input, however that state was reached.
        active = false;
    }
}

void GalleryDeleteConfirmationPopupController::OpenPopup() {
    auto* popup = popupTransform.get();
    auto* filter = backgroundFilter.get();
    // Cuts what is left of an earlier close; otherwise the old shrink would run against the new
    // growth, and its completion would still call OnPopupClosed.
    if (popup) tween::Kill(*popup, false);
    if (filter) tween::Kill(*filter, false);
    if (popup)
        tween::Scale(*popup, 1.0f, tweenTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] { OnPopupOpened(); });
    else
        OnPopupOpened();
    if (filter) tween::Fade(*filter, backgroundFilterTargetAlpha, tweenTime).SetEase(engine::Ease::OutQuad);
}

// Exactly one button has its active colour at a time, so the colours have to be refreshed after
// each change of activeButton.
void GalleryDeleteConfirmationPopupController::RefreshButtonColors() {
    auto* back = backButtonRenderer.get();
    auto* del = deleteButtonRenderer.get();
    switch (activeButton) {
        case EPopupButton::Back:
            if (back) back->SetColor(backButtonActiveColor);
            if (del) del->SetColor(inactiveButtonColor);
            return;
        case EPopupButton::Delete:
            if (del) del->SetColor(deleteButtonActiveColor);
            if (back) back->SetColor(inactiveButtonColor);
            return;
    }
}

// Only the sign of x matters here, unlike in the gallery's exact comparison: (0.5, 0.5) moves from
// Back to Delete. Moving further the same way changes nothing.
void GalleryDeleteConfirmationPopupController::OnNavigateGallery(engine::Vector2 direction) {
    if (!active) return;
    switch (activeButton) {
        case EPopupButton::Back:
            if (direction.x > 0) {
                activeButton = EPopupButton::Delete;
                RefreshButtonColors();
            }
            return;
        case EPopupButton::Delete:
            if (direction.x < 0) {
                activeButton = EPopupButton::Back;
                RefreshButtonColors();
            }
            return;
    }
    // Reached only by a value outside the enum, as both cases return.
    PopupOutOfRange("activeButton", static_cast<int>(activeButton));
}

// Closes the pop-up for either button. The choice stays in activeButton and is carried out in
// OnPopupClosed.
void GalleryDeleteConfirmationPopupController::OnSelectGalleryOption() {
    if (!active) return;
    ClosePopup();
}

void GalleryDeleteConfirmationPopupController::ClosePopup() {
    // Cleared first, so that during the shrink no move can change the choice and no second select
    // can start another close.
    active = false;
    auto* popup = popupTransform.get();
    auto* filter = backgroundFilter.get();
    if (popup) tween::Kill(*popup, false);
    if (filter) tween::Kill(*filter, false);
    if (filter) tween::Fade(*filter, 0.0f, tweenTime).SetEase(engine::Ease::OutQuad);
    if (popup)
        tween::Scale(*popup, 0.0f, tweenTime).SetEase(engine::Ease::InBack).OnComplete(*this, [this] { OnPopupClosed(); });
    AudioKit::PlaySound(SoundEvent::L075_Choice_Confirm, EAudioPlayerType::Sound);
    // With no pop-up there is no tween completion to wait for, so the choice is carried out here,
    // as the last step.
    if (!popup) OnPopupClosed();
}

void GalleryDeleteConfirmationPopupController::OnPopupClosed() {
    switch (activeButton) {
        case EPopupButton::Delete:
            // BrowsingPhotos is sent before the delete: its handler closes the examine pop-up and
            // sets the selection to GalleryPhoto. DeleteActivePhoto then corrects the index, or
            // moves the cursor to the back button if no photo is left.
            SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::BrowsingPhotos));
            SendWhileLive(Command::DeletePhotoCommand());
            return;
        // Returns to the examined photo; OpenExaminePopup puts the cursor back on ExamineBack.
        case EPopupButton::Back: SendWhileLive(Command::SwitchGalleryStateCommand(EGalleryState::ExaminingPhoto)); return;
    }
}

}  // namespace Codes::Levels::L075::Container::ViewController
