#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"

#include <string>

#include "engine/core/Log.h"

namespace Codes::Modules::AudioSystem::Units {

namespace {
bool warned = false;
}

std::uint32_t BaseAudioPlayableProviderUnit::PlayAudio(EAudioPlayerType playerType) {
    if (!warned) {
        warned = true;
        engine::Log::Warning("BaseAudioPlayableProviderUnit: sound-table row " + std::to_string(GetSoundTableId()) +
                             " on the " + engine::ToText(playerType) +
                             " emitter is not played: the audio units are not wired to the audio facade yet");
    }
    return 0;
}

}  // namespace Codes::Modules::AudioSystem::Units
