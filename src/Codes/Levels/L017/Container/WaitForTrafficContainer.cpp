/*
 * Both sound helpers go through the same AudioKit call and differ only in the player type they
 * name; PourWaterCommand logs its note first and then sends its event, with no model change.
 */
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L017 {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

void PlaySound(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Sound); }
void PlayMusic(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Music); }

namespace Container::Command {

void PourWaterCommand::OnExecute() {
    MorvLib::Core::Logger::D::ToDo("The water truck's splash has no picture yet");
    Kit::SendEvent(*this, Event::NotifyPourWaterArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L017
