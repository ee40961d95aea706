#pragma once
// The selector units for sounds driven by contacts, and AudioTriggerHandler.
//
// AudioTriggerHandler plays its sound-table row whenever a contact of a kind set in
// onTriggerType happens on its own object (each contact plays again; nothing stops when it
// ends). With triggerObject set, only contacts with that object play. It subscribes when its
// object is created, to the streams of the flags set, in the order 16, 8, 128, 256, 1, 4, 32, 64;
// the subscriptions end with the object. Without a selector every contact is the error line
// "tableIdSelector is null" and nothing plays.
#include <optional>

#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AudioSystem::Units {

class AudioPlayableBaseTrigger : public AudioPlayableWithSelectorUnit {
public:
    ENGINE_TYPE_NAME(AudioPlayableBaseTrigger)

protected:
    AudioPlayableBaseTrigger() = default;
};

class AudioPlayableTriggerEnter : public AudioPlayableBaseTrigger {
public:
    ENGINE_TYPE_NAME(AudioPlayableTriggerEnter)
};

// Contact kinds, combined as bit flags (2 is not used).
enum class OnTriggerType : int {
    None = 0,
    OnTriggerEnter = 1,
    OnTriggerExit = 4,
    OnTrigger2DExit = 8,
    OnTrigger2DEnter = 16,
    OnCollisionEnter = 32,
    OnCollisionExit = 64,
    OnCollision2dEnter = 128,
    OnCollision2dExit = 256,
};
constexpr OnTriggerType operator|(OnTriggerType a, OnTriggerType b) {
    return static_cast<OnTriggerType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(OnTriggerType value, OnTriggerType flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

class AudioTriggerHandler : public engine::Component {
public:
    ENGINE_TYPE_NAME(AudioTriggerHandler)

    OnTriggerType onTriggerType = OnTriggerType::None;
    // Only contacts with this object play, when set.
    engine::Ref<engine::GameObject> triggerObject;
    EAudioPlayerType eAudioPlayerType = EAudioPlayerType::Sound;
    std::optional<SoundEventTableSelector> tableIdSelector = SoundEventTableSelector{};

    virtual void PlayTriggerSound();

    void Awake() override;

private:
    void OnContact(const engine::GameObject* other);
};

}  // namespace Codes::Modules::AudioSystem::Units
