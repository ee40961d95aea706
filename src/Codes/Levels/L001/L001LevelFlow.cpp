/*
 * Ties the states of level L001 to music, global volume and cameras: the first two through
 * overridden hooks, the cameras through handlers that send ChangeVcamCommand into the level's
 * container instead of touching a camera.
 */
#include "Codes/Levels/L001/L001LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"

namespace Codes::Levels::L001 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void L001LevelFlow::InitializeOnEntry() {
    Modules::AudioSystem::AudioKit::PlaySound(Sounds::L001_Music_Bridge, Modules::AudioSystem::EAudioPlayerType::Music);
}

void L001LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    // The base finishes its own handling of the state before the volume control is handed the
    // flow.
    LevelFlow::OnStateEntered(state);
    if (auto* volume = globalVolumeControl.get()) volume->FollowLevelState(*this);
}

void L001LevelFlow::OnEnterIntroductionState() {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeVcamCommand(Container::Model::EVcamState::Interaction));
}

void L001LevelFlow::OnEnterEndState() {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeVcamCommand(Container::Model::EVcamState::Ending));
}

}  // namespace Codes::Levels::L001
