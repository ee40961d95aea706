/*
 * Runs the touchable things of the gallery: paintings and a mirror that Adam walks up to, and
 * stickers the close-up hand picks up. For the first two, a touch only starts the walk; the effect
 * waits in an arrival callback, which asks for a new Adam state. The mirror then waits once more,
 * for the finished screen split, before it changes the gallery. Stickers change parent instead:
 * home to hand and back, with two placement flags that hold only as of the last UpdateOverlaps.
 */
#include "Codes/Levels/L100/Interaction/GalleryInteractables.h"

#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Interactbles/WalkAdamThere.h"
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/ViewController/CloseUpControllers.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/LiveHandler.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"

namespace Codes::Levels::L100::Interaction {

namespace Command = Container::Command;
namespace Event = Container::Event;
namespace Locator = Container::Locator;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Interactables::InteractableItemStatic;
using MorvLib::MVCContainer::Listen;
namespace tween = engine::tween;

using Adam = AdamLookBackLifeMainActorController;
using Common::Interactbles::WalkAdamThere;

// ---------------------------------------------------------------- the painting

engine::Vector4 PaintingInteractable::NoiseScaleFor(float base, float sx, float sy) {
    // Widens the x scale by the object's aspect, so that the noise is not stretched on a mist that
    // is not square. Base 2 with scale 3 by 1.5 gives (4, 2). A zero sy falls back to the base on
    // both axes instead of dividing by zero.
    return {sy != 0.0f ? base * sx / sy : base, base, 0, 0};
}

void PaintingInteractable::Awake() {
    InteractableBase::Awake();
    if (auto* mist = mistRenderer.get()) {
        const auto scale = mist->transform().localScale();
        if (auto material = mist->material()) material->SetVector(kNoiseScale, NoiseScaleFor(baseNoiseScale, scale.x, scale.y));
    }
    // Each painting hears every dissolve event; OnDissolvePainting picks out its own.
    Listen<Event::NotifyDissolvePaintingArgs>(*this, [this](const Event::NotifyDissolvePaintingArgs& e) {
        OnDissolvePainting(e.FadeType, e.Gallery, e.PaintingId);
    });
    // Without this subscription OnEndEnter would not be reached and disableEffect would stay
    // false.
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

// Nothing opens at the touch itself: OnArrived is handed on as the callback of the walk.
void PaintingInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamThere<Adam>(*this, actor, [this](Adam*) { OnArrived(); });
}

// disableEffect is tested on arrival rather than at the touch, so a walk begun before "End" and
// finished after it opens nothing.
void PaintingInteractable::OnArrived() {
    if (disableEffect) return;
    Send<Command::SwitchAdamStateCommand>(EAdamState::LookingAtPainting);
    SendWhileLive(Command::ActivatePaintingCommand(Event::NotifyActivatePaintingArgs{paintingId}));
}

// Gallery and id must both match: painting 2 of Teen ignores an event for painting 2 of Adult.
// Fill changes nothing here, and a value outside the enum throws.
void PaintingInteractable::OnDissolvePainting(EFadeType fadeType, EGallery eventGallery, int eventPaintingId) {
    if (eventGallery != gallery || eventPaintingId != paintingId) return;
    switch (fadeType) {
        case EFadeType::Fill:
            return;
        case EFadeType::Outline:
            // The trigger goes off at once while the fades still take fadeTime, so a half-faded
            // painting can no longer be touched.
            if (auto* trigger = interactTrigger.get()) trigger->SetEnabled(false);
            if (auto* r = mistRenderer.get()) tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
            if (auto* r = mistBackRenderer.get()) tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
            return;
        case EFadeType::Frame:
            if (auto* r = frameRenderer.get()) tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
            return;
    }
    throw std::out_of_range("fadeType");
}

// ---------------------------------------------------------------- the mirror

void MirrorInteractable::OnInitialize() {
    InteractableItemStatic::OnInitialize();
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void MirrorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // The reflection is synced only if a walk came back with an Adam; the mirror's own position is
    // the target it is given. OnArrived ends the sync.
    if (auto* adam = WalkAdamThere<Adam>(*this, actor, [this](Adam* a) { OnArrived(a); }))
        adam->StartSyncReflectionUnderMoveToTarget(transform().position());
}

void MirrorInteractable::OnArrived(AdamLookBackLifeMainActorController* adam) {
    if (disableEffect) return;
    if (adam) adam->StopSyncReflectionUnderMoveToTarget();
    Send<Command::SwitchAdamStateCommand>(EAdamState::SwitchingGalleries);
    // Arms OnFinishCutsceneSplit. The gallery is not switched here, because the split asked for by
    // the state above has yet to finish.
    prepareSwitch = true;
}

// The four galleries form a ring, so repeated use from MiddleAge gives Adult, Teen, Young and
// MiddleAge again. A value outside the enum throws.
EGallery MirrorInteractable::NextGallery(EGallery gallery) {
    switch (gallery) {
        case EGallery::MiddleAge: return EGallery::Adult;
        case EGallery::Adult: return EGallery::Teen;
        case EGallery::Teen: return EGallery::Young;
        case EGallery::Young: return EGallery::MiddleAge;
    }
    throw std::out_of_range("gallery");
}

// Finished splits are announced for paintings and for the return to Walking too; prepareSwitch
// lets through only one that follows an arrival at this mirror. It is cleared before the model is
// looked up, so one arrival gives at most one switch.
void MirrorInteractable::OnFinishCutsceneSplit() {
    if (!prepareSwitch) return;
    prepareSwitch = false;
    auto* model = Model();
    if (!model) return;
    Send<Command::SwitchGalleryCommand>(NextGallery(model->CurrentGallery.Value()));
}

// ---------------------------------------------------------------- the sticker

void PaintingStickerInteractable::OnInitialize() {
    // Home is recorded before any hand can take the sticker, since PlaceSticker and ReturnHome
    // both rely on this parent.
    homeParent = transform().parent();
    homeLocalPosition_ = transform().localPosition();
    overlapFilter = engine::ContactFilter2D::NoFilter();
    // Must follow the assignment above, which replaces the whole filter. It lets the overlap test
    // report trigger colliders as well.
    overlapFilter.useTriggers = true;
}

void PaintingStickerInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    // The hand controller is looked for on the actor's direct parent. With no actor, no parent or
    // no such component there, the sticker stays where it is.
    auto* parent = actor->transform().parent();
    auto* hand = parent ? parent->gameObject().GetComponent<Container::ViewController::CloseUpHandController>() : nullptr;
    if (hand) hand->PickupSticker(this);
}

// Works out both flags afresh on each call. Touching nothing leaves canPlace true and
// correctPlacement false, as does a missing collider.
void PaintingStickerInteractable::UpdateOverlaps() {
    correctPlacement = false;
    canPlace = true;
    auto* own = stickerCollider.get();
    if (!own) return;
    engine::Collider2D* found[kMaxOverlaps];
    // At most kMaxOverlaps (100) colliders are written to the array, and count tells how many of
    // its entries may be read.
    const int count = own->OverlapCollider(overlapFilter, found, kMaxOverlaps);
    for (int i = 0; i < count; ++i) {
        auto& object = found[i]->gameObject();
        if (object.GetComponent<PaintingStickerInteractable>() || object.GetComponent<Locator::BlockStickerZoneLocator>())
            canPlace = false;
        else if (object.GetComponent<Locator::TargetStickerZoneLocator>())
            correctPlacement = true;
    }
    // Done after the loop so that the order of the overlaps does not matter: a target zone found
    // before or after another sticker still ends with both flags false.
    if (!canPlace) correctPlacement = false;
}

// Passing true keeps the world position, so the sticker stays where the hand let go of it while it
// belongs to its painting again.
void PaintingStickerInteractable::PlaceSticker() { transform().SetParent(homeParent.get(), true); }

void PaintingStickerInteractable::ReturnHome() {
    // Unlike PlaceSticker, the world position is not kept here; the recorded local position then
    // puts the sticker back on its first spot. canPlace keeps its last value.
    transform().SetParent(homeParent.get(), false);
    transform().SetLocalPosition(homeLocalPosition_);
    correctPlacement = false;
}

}  // namespace Codes::Levels::L100::Interaction
