/*
 * Starts the night music and then the lullaby when the level is entered; later, when the
 * interaction state begins, it sends the command that starts the story bubbles, keeping no state
 * of its own between the two.
 */
#include "Codes/Levels/L081/L081LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"

namespace Codes::Levels::L081 {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

void L081LevelFlow::InitializeOnEntry() {
    AudioKit::PlaySound(SoundEvent::L081_Music_Night, EAudioPlayerType::Music);
    AudioKit::PlaySound(SoundEvent::L081_Music_Lullaby, EAudioPlayerType::Music);
}

void L081LevelFlow::OnEnterInteractionState() { SendWhileLive(Container::Command::StartStoryBubbleCommand()); }

}  // namespace Codes::Levels::L081
