#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"

#include <string>

#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L005 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::EAdamHoldingStatus;
using Container::Model::EPugState;
using Container::Model::WaitRainAdamModel;
using Container::Model::WaitRainPugModel;

void PlaySound(int soundTableId) {
    Modules::AudioSystem::AudioKit::PlaySound(soundTableId, Modules::AudioSystem::EAudioPlayerType::Sound);
}

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitRainStopContainer::Init() {
    AttachModel(std::make_shared<WaitRainAdamModel>());
    AttachModel(std::make_shared<WaitRainPugModel>());
    RegisterModule(std::make_shared<Module::TriggerEventModule>());
}

WaitRainAdamModel* WaitRainStopViewController::AdamModel() {
    if (!adamModel_) adamModel_ = ModelViewControllerExtension::GetModel<WaitRainAdamModel>(*this);
    return adamModel_;
}
WaitRainPugModel* WaitRainStopViewController::PugModel() {
    if (!pugModel_) pugModel_ = ModelViewControllerExtension::GetModel<WaitRainPugModel>(*this);
    return pugModel_;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitRainAdamModel* Adam(C& c) {
    return ModelViewControllerExtension::GetModel<WaitRainAdamModel>(c);
}
template <class C>
WaitRainPugModel* Pug(C& c) {
    return ModelViewControllerExtension::GetModel<WaitRainPugModel>(c);
}
}  // namespace

void GetWetCommand::OnExecute() {
    if (auto* m = Adam(*this)) {
        m->isWet.SetValue(true);
        m->wetness.SetValue(1.0f);
    }
}
void SwitchViewStateCommand::OnExecute() {
    if (auto* m = Adam(*this)) m->viewState.SetValue(viewState);
}
void SwitchAdamHoldingStatusCommand::OnExecute() {
    if (auto* m = Adam(*this)) m->adamHoldingStatus.SetValue(holdingStatus);
    if (holdingStatus == EAdamHoldingStatus::HoldingPug)
        if (auto* p = Pug(*this)) p->pugState.SetValue(EPugState::Held);
}
void DogAlertedCommand::OnExecute() {
    if (auto* p = Pug(*this)) p->pugState.SetValue(EPugState::Chasing);
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyDogAlertEvent());
}
void DropDogCommand::OnExecute() {
    if (auto* p = Pug(*this)) p->pugState.SetValue(EPugState::Chasing);
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyDropDogArgs(dropPosition));
}
void DogForceChaseCommand::OnExecute() {
    if (auto* p = Pug(*this)) p->pugState.SetValue(EPugState::ForcedChasing);
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyDogForceChaseArgs());
}
void PetDogCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPetDogArgs(petDuration, flipPug));
}
void RainCollisionCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyRainCollisionArgs());
}
void InWindowInteractionCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyInWindowInteractionArgs());
}
void LeafBlownCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyLeafBlownArgs());
}
void ReleaseInteractionLockoutCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyReleaseInteractionLockoutArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L005
