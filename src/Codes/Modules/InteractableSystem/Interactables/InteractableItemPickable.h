#pragma once
// InteractableItemPickable: the one item the actor can hold. Each PickPut toggles it: picked up
// (the base interaction plays the interact sound; the actor holds it; a random pick-up clip; the
// pick-up event) or put back (the actor drops it; a random put-back clip; the put-back event).
// The events fire the first time only, unless their repeat mode is Repeat. The state never
// returns to Idle: after a put-back it is BeingPutBack, and the next PickPut picks up again.
// A pickable never freezes the actor. Picking up moves nothing: the event's listeners show the
// item in the hand.
#include <memory>
#include <vector>

#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "engine/audio/AudioSource.h"

namespace Codes::Modules::InteractableSystem::Interactables {

class InteractableItemPickable : public Core::InteractableBase {
public:
    ENGINE_TYPE_NAME(InteractableItemPickable)
    using PickEvent = Utility::InteractionSystemEvent<Actors::InteractableActor>;

    enum class EPickState { Idle = 0, PickedUp = 1, BeingPutBack = 2 };

    // Scene data.
    bool enableSounds = true;
    std::vector<std::shared_ptr<engine::AudioClip>> pickupSounds;
    std::vector<std::shared_ptr<engine::AudioClip>> putBackSounds;
    // Created with the component (scene listeners allowed); null once it is destroyed.
    std::shared_ptr<PickEvent> OnPickupEvent = std::make_shared<PickEvent>();
    std::shared_ptr<PickEvent> OnPutBackEvent = std::make_shared<PickEvent>();
    Utility::ERepeatMode _pickupRepeatMode = Utility::ERepeatMode::Onetime;
    Utility::ERepeatMode _putbackRepeatMode = Utility::ERepeatMode::Onetime;
    bool _pickupEventInvoked = false;
    bool _putbackEventInvoked = false;
    EPickState pickState = EPickState::Idle;

    void PickPut(Actors::InteractableActor* actor);
    bool IsCurrentlyPickedUp() const { return pickState == EPickState::PickedUp; }

    void Awake() override;
    void OnInitialize() override;
    // Stops the item's audio source and plays a clip drawn from the list at volume 1. Without a
    // source, or with an empty list, nothing plays.
    virtual void PlayRandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    virtual void OnPutBackHook(Actors::InteractableActor* actor) {}
    void OnDestroy() override;
    virtual void OnPickupHook(Actors::InteractableActor* actor) {}
};

}  // namespace Codes::Modules::InteractableSystem::Interactables
