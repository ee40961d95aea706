#pragma once
// The audio units an object carries so that code can play its sound without knowing ids:
// BaseAudioPlayableProviderUnit (PlayAudio by the unit's sound-table id), the selector-based
// AudioPlayableWithSelectorUnit (the ids chosen in the scene) and InteractableAudioPlayerUnit, the
// unit of an interactable's touch sound. The table-based AudioPlayableUnit is in
// AudioPlayableUnit.h, the trigger units in AudioPlayableTriggers.h.
// Every operation goes through the audio facade: PlayAudio plays the sound-table row, StopAudio
// stops the unit's event (a 300 ms linear fade), SetRtpcValue sets its real-time parameter.
#include <cstdint>

#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::AudioSystem::Units {

// What plays and stops a sound.
class IWwiseAudioPlayableProvider {
public:
    virtual ~IWwiseAudioPlayableProvider() = default;
    virtual std::uint32_t GetSoundEventId() = 0;
    virtual std::uint32_t PlayAudio(EAudioPlayerType playerType) = 0;
    virtual engine::audio::Result StopAudio(EAudioPlayerType playerType) = 0;
};

// What sets a real-time parameter.
class IWwiseRealtimeParameter {
public:
    virtual ~IWwiseRealtimeParameter() = default;
    virtual std::uint32_t GetRealtimeParameterId() = 0;
    virtual engine::audio::Result SetRtpcValue(float value, EAudioPlayerType playerType) = 0;
};

// Scene data: the sound-table row of a unit and the same sound's event id.
struct SoundEventTableSelector {
    int soundTableId = 0;
    std::uint32_t WwiseSoundEventId = 0;
};

// Scene data: the real-time parameter of a unit.
struct RealtimeParameterControlSelector {
    std::uint32_t RtpcId = 0;
};

class BaseAudioPlayableProviderUnit : public engine::Component,
                                      public IWwiseAudioPlayableProvider,
                                      public IWwiseRealtimeParameter {
public:
    ENGINE_TYPE_NAME(BaseAudioPlayableProviderUnit)

    // Plays the unit's sound-table row on the emitter of `playerType`; the playing id, 0 when
    // nothing started.
    std::uint32_t PlayAudio(EAudioPlayerType playerType) override;
    engine::audio::Result StopAudio(EAudioPlayerType playerType) override;
    engine::audio::Result SetRtpcValue(float value, EAudioPlayerType playerType) override;

    std::uint32_t GetSoundEventId() override = 0;
    std::uint32_t GetRealtimeParameterId() override = 0;
    virtual int GetSoundTableId() = 0;

protected:
    BaseAudioPlayableProviderUnit() = default;
};

class AudioPlayableWithSelectorUnit : public BaseAudioPlayableProviderUnit {
public:
    ENGINE_TYPE_NAME(AudioPlayableWithSelectorUnit)

    SoundEventTableSelector soundEventTableSelector;
    RealtimeParameterControlSelector rptcSelector;

    std::uint32_t GetSoundEventId() override { return soundEventTableSelector.WwiseSoundEventId; }
    std::uint32_t GetRealtimeParameterId() override { return rptcSelector.RtpcId; }
    int GetSoundTableId() override { return soundEventTableSelector.soundTableId; }
};

class InteractableAudioPlayerUnit : public AudioPlayableWithSelectorUnit {
public:
    ENGINE_TYPE_NAME(InteractableAudioPlayerUnit)
};

}  // namespace Codes::Modules::AudioSystem::Units
