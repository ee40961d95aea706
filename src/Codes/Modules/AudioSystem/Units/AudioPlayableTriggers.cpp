/*
 * Plays a sound-table row when physics contacts reach the component's object. Awake subscribes to
 * the chosen 2D and 3D contact streams, whose differing arguments are reduced to the other game
 * object; OnContact filters on that object and PlayTriggerSound hands the row to AudioKit.
 */
#include "Codes/Modules/AudioSystem/Units/AudioPlayableTriggers.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"

namespace Codes::Modules::AudioSystem::Units {

void AudioTriggerHandler::Awake() {
    engine::GameObject& self = gameObject();
    const auto ofCollider2D = [this](engine::Collider2D* other) {
        // A missing collider is passed on as a null object, which fails the filter when
        // triggerObject is set and plays when it is not.
        OnContact(other ? &other->gameObject() : nullptr);
    };
    const auto ofCollision2D = [this](engine::Collision2D* c) { OnContact(c ? c->gameObject : nullptr); };
    const auto ofCollider = [this](engine::Collider* other) { OnContact(other ? &other->gameObject() : nullptr); };
    const auto ofCollision = [this](engine::Collision* c) { OnContact(c ? c->gameObject : nullptr); };
    // The flags are read only here, so changing onTriggerType after Awake adds or removes no
    // subscription.
    if (HasFlag(onTriggerType, OnTriggerType::OnTrigger2DEnter))
        engine::OnTriggerEnter2DAsObservable(self).Subscribe(*this, ofCollider2D);
    if (HasFlag(onTriggerType, OnTriggerType::OnTrigger2DExit))
        engine::OnTriggerExit2DAsObservable(self).Subscribe(*this, ofCollider2D);
    if (HasFlag(onTriggerType, OnTriggerType::OnCollision2dEnter))
        engine::OnCollisionEnter2DAsObservable(self).Subscribe(*this, ofCollision2D);
    if (HasFlag(onTriggerType, OnTriggerType::OnCollision2dExit))
        engine::OnCollisionExit2DAsObservable(self).Subscribe(*this, ofCollision2D);
    if (HasFlag(onTriggerType, OnTriggerType::OnTriggerEnter))
        engine::OnTriggerEnterAsObservable(self).Subscribe(*this, ofCollider);
    if (HasFlag(onTriggerType, OnTriggerType::OnTriggerExit))
        engine::OnTriggerExitAsObservable(self).Subscribe(*this, ofCollider);
    if (HasFlag(onTriggerType, OnTriggerType::OnCollisionEnter))
        engine::OnCollisionEnterAsObservable(self).Subscribe(*this, ofCollision);
    if (HasFlag(onTriggerType, OnTriggerType::OnCollisionExit))
        engine::OnCollisionExitAsObservable(self).Subscribe(*this, ofCollision);
}

void AudioTriggerHandler::OnContact(const engine::GameObject* other) {
    // Read at each contact, so the filter can be changed while the object lives, unlike the
    // contact kinds.
    if (triggerObject && other != triggerObject.get()) return;
    PlayTriggerSound();
}

// Virtual and called after the filter, so a derived class can replace what is played and keep the
// contact handling.
void AudioTriggerHandler::PlayTriggerSound() {
    if (!tableIdSelector) {
        engine::Log::Error("tableIdSelector is null");
        return;
    }
    AudioKit::PlaySound(tableIdSelector->soundTableId, eAudioPlayerType);
}

}  // namespace Codes::Modules::AudioSystem::Units
