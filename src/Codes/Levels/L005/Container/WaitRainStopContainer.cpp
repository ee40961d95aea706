/*
 * Commands write the level's Adam and pug models, and the three chase commands then announce the
 * change as an event. Each looks its model up on execution and skips the write on null, but the
 * event still goes out.
 */
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"

namespace Codes::Levels::L005 {

using Container::Model::EAdamHoldingStatus;
using Container::Model::EPugState;
using Container::Model::WaitRainAdamModel;
using Container::Model::WaitRainPugModel;

void PlaySound(int soundTableId) {
    Modules::AudioSystem::AudioKit::PlaySound(soundTableId, Modules::AudioSystem::EAudioPlayerType::Sound);
}

namespace Container::Command {

void GetWetCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<WaitRainAdamModel>(*this)) {
        // The flag and the amount are set together, with 1.0 the top of the wetness range.
        m->isWet.SetValue(true);
        m->wetness.SetValue(1.0f);
    }
}
void SwitchAdamHoldingStatusCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<WaitRainAdamModel>(*this)) m->adamHoldingStatus.SetValue(holdingStatus);
    // Other statuses leave pugState alone: going from HoldingPug to EmptyHanded keeps the pug Held
    // until a chase command overwrites it.
    if (holdingStatus == EAdamHoldingStatus::HoldingPug)
        if (auto* p = Kit::ModelOf<WaitRainPugModel>(*this)) p->pugState.SetValue(EPugState::Held);
}
void DogAlertedCommand::OnExecute() {
    if (auto* p = Kit::ModelOf<WaitRainPugModel>(*this)) p->pugState.SetValue(EPugState::Chasing);
    Kit::SendEvent(*this, Event::NotifyDogAlertEvent());
}
void DropDogCommand::OnExecute() {
    if (auto* p = Kit::ModelOf<WaitRainPugModel>(*this)) p->pugState.SetValue(EPugState::Chasing);
    Kit::SendEvent(*this, Event::NotifyDropDogArgs(dropPosition));
}
void DogForceChaseCommand::OnExecute() {
    if (auto* p = Kit::ModelOf<WaitRainPugModel>(*this)) p->pugState.SetValue(EPugState::ForcedChasing);
    Kit::SendEvent(*this, Event::NotifyDogForceChaseArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L005
