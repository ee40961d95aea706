/*
 * Plays either of the two sounds the scene assigns; a sound whose reference is empty is passed
 * over without an error.
 */
#include "Codes/Levels/L034/Audio/L034SoundControl.h"

namespace Codes::Levels::L034::Audio {

using Modules::AudioSystem::EAudioPlayerType;

void L034SoundControl::PlayTouchPlantSound() {
    if (auto* u = touchPlantSound.get()) u->PlayAudio(EAudioPlayerType::Sound);
}

void L034SoundControl::PlayFixDisplaySound() {
    if (auto* u = fixDisplaySound.get()) u->PlayAudio(EAudioPlayerType::Sound);
}

}  // namespace Codes::Levels::L034::Audio
