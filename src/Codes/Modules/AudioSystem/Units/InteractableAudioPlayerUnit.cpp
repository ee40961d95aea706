/*
 * Turns a unit's three ids into AudioKit calls: the table id plays, the event id stops and the
 * parameter id tunes. The ids are asked of virtual getters at each call, so a derived unit need
 * only supply those.
 */
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"

namespace Codes::Modules::AudioSystem::Units {

std::uint32_t BaseAudioPlayableProviderUnit::PlayAudio(EAudioPlayerType playerType) {
    return AudioKit::PlaySound(GetSoundTableId(), playerType);
}

engine::audio::Result BaseAudioPlayableProviderUnit::StopAudio(EAudioPlayerType playerType) {
    return AudioKit::StopEvent(GetSoundEventId(), playerType, 300, engine::audio::FadeCurve::Linear);
}

engine::audio::Result BaseAudioPlayableProviderUnit::SetRtpcValue(float value, EAudioPlayerType playerType) {
    return AudioKit::SetRtpcValue(GetRealtimeParameterId(), value, playerType);
}

}  // namespace Codes::Modules::AudioSystem::Units
