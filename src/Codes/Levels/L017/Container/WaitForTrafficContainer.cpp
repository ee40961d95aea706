#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L017 {

using Container::Model::WaitForTrafficModel;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

void PlaySound(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Sound); }
void PlayMusic(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Music); }

namespace Container {

void WaitForTrafficContainer::Init() { AttachModel(std::make_shared<WaitForTrafficModel>()); }

WaitForTrafficModel* LiveModel() {
    return WaitForTrafficContainer::HasInstance() ? WaitForTrafficContainer::Instance()->GetModel<WaitForTrafficModel>() : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForTrafficModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForTrafficModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeCameraPositionPropCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->CameraPosition.SetValue(cameraPosition);
}
void ChangeIsInCarPropCommand::OnExecute() { Send(*this, Event::NotifyIfInCarArgs(isInCar)); }
void MoveHandToCrankCommand::OnExecute() { Send(*this, Event::NotifyMoveHandToCrankArgs(isToCrank)); }
void AdamBeingHitCommand::OnExecute() { Send(*this, Event::NotifyAdamBeingHitArgs(isBeingHit)); }
void CloseLeavingCarDoorCommand::OnExecute() { Send(*this, Event::NotifyCloseLeavingCarDoorArgs()); }
void DisableCarDoorSwitchInteractionCommand::OnExecute() { Send(*this, Event::NotifyDisableCarDoorSwitchInteractionArgs()); }
void MoveStreetViewCommand::OnExecute() { Send(*this, Event::NotifyStreetMoveArgs()); }
void ReachEndingCommand::OnExecute() { Send(*this, Event::NotifyReachEndingArgs()); }
void SpawnBirdPoopCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->IsBirdPoopSpawned.SetValue(true);
}
void PourWaterCommand::OnExecute() {
    MorvLib::Core::Logger::D::ToDo("The water truck's splash has no picture yet");
    Send(*this, Event::NotifyPourWaterArgs());
}
void CreateDropPoopCommand::OnExecute() { Send(*this, Event::NotifyCreateDropPoopEventArgs(isOnHand)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L017
