#pragma once
// AudioPlayableUnit: the unit that takes its ids from the setters on its own object: the
// sound-table id of its AudioSoundHubSetter and, when useRealtimeParameter is set, the parameter
// id of its AudioRTPCSetter (else 0, which the audio manager refuses). The event id that StopAudio
// stops is looked up in the sound-event table (its low 32 bits) and kept once a row was found;
// a missing row is looked up again at every call. The setters are fetched on first use and kept.
//
// AudioSoundHubSetter and AudioRTPCSetter only hold ids for the scene.
#include <cstdint>
#include <memory>

#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "cfg/SoundEventHub.h"
#include "engine/core/Ref.h"

namespace Codes::Modules::AudioSystem::Units {

class AudioSoundHubSetter : public engine::Component {
public:
    ENGINE_TYPE_NAME(AudioSoundHubSetter)
    int soundTableId = 0;
    std::uint32_t WwiseSoundEventId = 0;
};

class AudioRTPCSetter : public engine::Component {
public:
    ENGINE_TYPE_NAME(AudioRTPCSetter)
    std::uint32_t RtpcId = 0;
};

class AudioPlayableUnit : public engine::Component, public IWwiseAudioPlayableProvider, public IWwiseRealtimeParameter {
public:
    ENGINE_TYPE_NAME(AudioPlayableUnit)

    bool useRealtimeParameter = false;
    bool UseRealtimeParameter() const { return useRealtimeParameter; }
    // The sound-table id of the setter on this object (0 without one).
    int TableDataId();

    std::uint32_t PlayAudio(EAudioPlayerType playerType) override;
    engine::audio::Result StopAudio(EAudioPlayerType playerType) override;
    std::uint32_t GetSoundEventId() override;
    std::uint32_t GetRealtimeParameterId() override;
    engine::audio::Result SetRtpcValue(float value, EAudioPlayerType playerType) override;

private:
    AudioSoundHubSetter* SoundHubSetter();
    AudioRTPCSetter* RtpcSetter();

    engine::Ref<AudioSoundHubSetter> soundHubSetter_;
    engine::Ref<AudioRTPCSetter> rtpcSetter_;
    std::shared_ptr<const cfg::SoundEventHub> cachedSoundEventHub_;
    std::uint32_t cachedSoundEventId_ = 0;
};

}  // namespace Codes::Modules::AudioSystem::Units
