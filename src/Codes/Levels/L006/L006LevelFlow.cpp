/*
 * Starts the level's music on entry and hands the two state entries on to the main actor's tap
 * sequences, each skipped when no main actor is found.
 */
#include "Codes/Levels/L006/L006LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"

namespace Codes::Levels::L006 {

void L006LevelFlow::InitializeOnEntry() {
    Modules::AudioSystem::AudioKit::PlaySound(Sounds::L006_Music_PhoneGame, Modules::AudioSystem::EAudioPlayerType::Music);
}

void L006LevelFlow::OnEnterIntroductionState() {
    if (auto* actor = GetMainActor()) actor->AutoClickBattleOnIntro();
}

void L006LevelFlow::OnEnterEndState() {
    if (auto* actor = GetMainActor()) actor->AutoClickBattleOnEnding();
}

}  // namespace Codes::Levels::L006
