#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L019 {

using Container::Model::WaitInAmusementModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitInAmusementContainer::Init() { AttachModel(std::make_shared<WaitInAmusementModel>()); }

WaitInAmusementModel* LiveModel() {
    return WaitInAmusementContainer::HasInstance() ? WaitInAmusementContainer::Instance()->GetModel<WaitInAmusementModel>()
                                                   : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitInAmusementModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitInAmusementModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchAdamStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Adam state became: ") + EngineEnumName(adamState));
    if (auto* m = ModelOf(*this)) m->AdamState.SetValue(adamState);
}
void SwitchAdamSideCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Adam side became: ") + EngineEnumName(adamSide));
    if (auto* m = ModelOf(*this)) m->AdamSide.SetValue(adamSide);
}
void SwitchCoinCountCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log("Num coins became: " + std::to_string(numCoins));
    if (auto* m = ModelOf(*this)) m->NumCoins.SetValue(numCoins);
}
void CallCrowdBatchCommand::OnExecute() { Send(*this, Event::NotifyCallCrowdBatchArgs(batchIndex)); }
void RequestItemCommand::OnExecute() { Send(*this, Event::NotifyRequestItemArgs(item)); }
void BuyItemCommand::OnExecute() { Send(*this, Event::NotifyBuyItemArgs(item)); }
void ServeHotDogCommand::OnExecute() { Send(*this, Event::NotifyServeHotDogArgs()); }
void ServeBalloonCommand::OnExecute() { Send(*this, Event::NotifyServeBalloonArgs(balloonJoint.get(), balloon.get())); }
void GiveHotDogCommand::OnExecute() { Send(*this, Event::NotifyGiveHotDogArgs(hotDog.get(), parent)); }
void TalkToDadCommand::OnExecute() { Send(*this, Event::NotifyTalkToDadArgs(giveCoins)); }
void ToggleClutchCommand::OnExecute() { Send(*this, Event::NotifyToggleClutchArgs(show)); }
void PetPugCommand::OnExecute() { Send(*this, Event::NotifyPetPugArgs(petDuration)); }
void PopBalloonCommand::OnExecute() { Send(*this, Event::NotifyPopBalloonArgs()); }
void LandOnPlatformCommand::OnExecute() { Send(*this, Event::NotifyLandOnPlatformArgs(position)); }
void FallFromPlatformCommand::OnExecute() { Send(*this, Event::NotifyFallFromPlatformArgs(position)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L019
