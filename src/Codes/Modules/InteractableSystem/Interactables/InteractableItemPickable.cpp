/*
 * Toggles an item between held and put back, telling the actor, the audio source and the event
 * listeners in that order. The pick state alone decides the direction of a toggle, and one flag
 * per direction limits its event to a single firing unless it repeats. The item's own hooks are
 * attached as ordinary listeners, so they follow the same limit.
 */
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemPickable.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::InteractableSystem::Interactables {

using MorvLib::Core::Logger::D;

void InteractableItemPickable::Awake() {
    InteractableBase::Awake();
    interactionType = EInteractionType::Pickable;
    if (enableSounds && !gameObject().GetComponent<engine::AudioSource>()) {
        D::Err("[" + gameObject().name() + "] enable sound option but without any audio source attached");
    }
}

void InteractableItemPickable::OnInitialize() {
    if (OnPickupEvent) OnPickupEvent->AddListener(*this, [this](Actors::InteractableActor* a) { OnPickupHook(a); });
    if (OnPutBackEvent) OnPutBackEvent->AddListener(*this, [this](Actors::InteractableActor* a) { OnPutBackHook(a); });
}

void InteractableItemPickable::OnDestroy() {
    if (OnPickupEvent) OnPickupEvent->RemoveAllListeners();
    if (OnPutBackEvent) OnPutBackEvent->RemoveAllListeners();
    OnPickupEvent.reset();
    OnPutBackEvent.reset();
}

void InteractableItemPickable::PickPut(Actors::InteractableActor* actor) {
    if (pickState == EPickState::PickedUp) {
        // Changed before the actor and the listeners are called, so they already see the item as
        // no longer held.
        pickState = EPickState::BeingPutBack;
        if (actor) actor->Drop(this);
        if (enableSounds) PlayRandomClip(putBackSounds);
        if (!_putbackEventInvoked || _putbackRepeatMode == Utility::ERepeatMode::Repeat) {
            // Set before the call, so a listener that toggles the item again cannot raise a
            // one-time event twice.
            _putbackEventInvoked = true;
            // The local copy keeps the event alive through the call even if a listener destroys
            // the item and OnDestroy resets the member.
            if (auto event = OnPutBackEvent) event->Invoke(actor);
        }
        return;
    }
    InteractWith(engine::RaycastHit2D{}, actor);
    pickState = EPickState::PickedUp;
    if (actor) actor->PickedUpAItem(this);
    if (enableSounds) PlayRandomClip(pickupSounds);
    if (!_pickupEventInvoked || _pickupRepeatMode == Utility::ERepeatMode::Repeat) {
        _pickupEventInvoked = true;
        if (auto event = OnPickupEvent) event->Invoke(actor);
    }
}

void InteractableItemPickable::PlayRandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source || clips.empty()) return;
    if (source->isPlaying()) source->Stop();
    source->volume = 1.0f;
    // Relies on Range excluding its upper bound: with three clips the index must be 0, 1 or 2.
    source->clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

}  // namespace Codes::Modules::InteractableSystem::Interactables
