/*
 * Plays, stops and tunes one sound by looking up its ids on sibling components at call time and
 * handing them to AudioKit. Playing goes by table id but stopping needs an event id, so
 * GetSoundEventId turns the one into the other through the sound-event table. A missing setter
 * yields id 0, which is still passed on, so the outcome is left to AudioKit.
 */
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AudioSystem::Units {

AudioSoundHubSetter* AudioPlayableUnit::SoundHubSetter() {
    if (!soundHubSetter_) soundHubSetter_ = gameObject().GetComponent<AudioSoundHubSetter>();
    return soundHubSetter_.get();
}

AudioRTPCSetter* AudioPlayableUnit::RtpcSetter() {
    if (!rtpcSetter_) rtpcSetter_ = gameObject().GetComponent<AudioRTPCSetter>();
    return rtpcSetter_.get();
}

int AudioPlayableUnit::TableDataId() {
    AudioSoundHubSetter* setter = SoundHubSetter();
    return setter ? setter->soundTableId : 0;
}

std::uint32_t AudioPlayableUnit::PlayAudio(EAudioPlayerType playerType) {
    return AudioKit::PlaySound(TableDataId(), playerType);
}

engine::audio::Result AudioPlayableUnit::StopAudio(EAudioPlayerType playerType) {
    return AudioKit::StopEvent(GetSoundEventId(), playerType, 300, engine::audio::FadeCurve::Linear);
}

std::uint32_t AudioPlayableUnit::GetSoundEventId() {
    // Once a non-zero id is kept, a later change of the setter's soundTableId no longer reaches
    // StopAudio, while PlayAudio reads the table id afresh.
    if (cachedSoundEventId_ != 0 && cachedSoundEventHub_) return cachedSoundEventId_;
    cachedSoundEventHub_ = AudioSystemUtility::GetSoundEventHub(TableDataId());
    cachedSoundEventId_ =
        cachedSoundEventHub_ ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(cachedSoundEventHub_->SoundEventId)) : 0;
    return cachedSoundEventId_;
}

std::uint32_t AudioPlayableUnit::GetRealtimeParameterId() {
    if (!useRealtimeParameter) return 0;
    AudioRTPCSetter* setter = RtpcSetter();
    return setter ? setter->RtpcId : 0;
}

engine::audio::Result AudioPlayableUnit::SetRtpcValue(float value, EAudioPlayerType playerType) {
    return AudioKit::SetRtpcValue(GetRealtimeParameterId(), value, playerType);
}

}  // namespace Codes::Modules::AudioSystem::Units
