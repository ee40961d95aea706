/*
 * Keeps the shown gallery and Adam's mirror image in step with the model's CurrentGallery. Both
 * controllers first hide all their variants and then subscribe; each change hides one variant and
 * shows one. This relies on the galleries changing in the cycle MiddleAge, Adult, Teen, Young and
 * back to MiddleAge. The reflection also takes its position and walking input from
 * NotifySyncReflectionArgs.
 */
#include "Codes/Levels/L100/Container/ViewController/GalleryControllers.h"

#include <stdexcept>

#include "MorvLib/MVCContainer/Listen.h"

namespace Codes::Levels::L100::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;

namespace {

// Switches a GameObject directly and a component through the object it sits on. An empty reference
// is skipped, so callers need no null check.
template <class T>
void Show(engine::Ref<T>& ref, bool shown) {
    if (auto* p = ref.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            p->SetActive(shown);
        else
            p->gameObject().SetActive(shown);
    }
}

}  // namespace

void GalleryController::Start() {
    for (auto* ref : {&middleAgeGallery, &adultGallery, &teenGallery, &youngGallery})
        if (auto* g = ref->get()) g->transform().SetLocalPosition({0, 0, 0});
    // With everything off first, hiding one predecessor per change is enough to leave a single
    // gallery on.
    for (auto* ref : {&middleAgeGallery, &adultGallery, &teenGallery, &youngGallery}) Show(*ref, false);
    LookBackLifeContainer::StartingModel()->CurrentGallery.Subscribe(*this, [this](EGallery g) { OnGalleryChanged(g); });
}

// Only the predecessor in the cycle is hidden: a change to Teen switches Adult off. A jump from
// MiddleAge straight to Teen would leave MiddleAge showing, so changes have to follow the cycle.
void GalleryController::OnGalleryChanged(EGallery gallery) {
    switch (gallery) {
        case EGallery::MiddleAge:
            Show(youngGallery, false);
            Show(middleAgeGallery, true);
            return;
        case EGallery::Adult:
            Show(middleAgeGallery, false);
            Show(adultGallery, true);
            return;
        case EGallery::Teen:
            Show(adultGallery, false);
            Show(teenGallery, true);
            return;
        case EGallery::Young:
            Show(teenGallery, false);
            Show(youngGallery, true);
            return;
    }
    throw std::out_of_range("gallery");
}

void ReflectionController::Start() {
    for (auto* ref : {&middleAgeSpine, &adultSpine, &teenSpine, &youngSpine}) Show(*ref, false);
    auto* model = LookBackLifeContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->CurrentGallery.Subscribe(*this, [this](EGallery g) { OnGalleryChanged(g); });
    Listen<Event::NotifySyncReflectionArgs>(*this, [this](const Event::NotifySyncReflectionArgs& e) { OnSyncReflection(e); });
}

void ReflectionController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::SwitchingGalleries) return;
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Direction::Right);
}

void ReflectionController::OnGalleryChanged(EGallery gallery) {
    engine::Ref<engine::SkeletonAnimation>* hidden = nullptr;
    engine::Ref<engine::SkeletonAnimation>* shown = nullptr;
    switch (gallery) {
        case EGallery::MiddleAge: hidden = &youngSpine, shown = &middleAgeSpine; break;
        case EGallery::Adult: hidden = &middleAgeSpine, shown = &adultSpine; break;
        case EGallery::Teen: hidden = &adultSpine, shown = &teenSpine; break;
        case EGallery::Young: hidden = &teenSpine, shown = &youngSpine; break;
        default: throw std::out_of_range("gallery");
    }
    Show(*hidden, false);
    Show(*shown, true);
    if (auto* spine = spineController.get()) {
        // The new skeleton has to be in place before the facing is set, or the call would be made
        // with the previous age's skeleton.
        spine->skeletonAnimation = shown->get();
        spine->SetFaceDirection(Direction::Right);
    }
}

void ReflectionController::OnSyncReflection(const Event::NotifySyncReflectionArgs& e) {
    // The offset is added to the sent position and does not build up: x 3 with an offset of 0.5
    // gives 3.5 each time.
    transform().SetPosition(e.Position + showOffset);
    if (auto* mover = spineMover.get()) mover->Move(e.MoveInput);
}

}  // namespace Codes::Levels::L100::Container::ViewController
