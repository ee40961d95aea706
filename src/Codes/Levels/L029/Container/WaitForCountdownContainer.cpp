#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L029 {

using Container::Model::WaitForCountdownModel;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

bool ScheduleUnlock(engine::Component& owner, const char* key, float delay) {
    std::shared_ptr<Modules::AchievementSystem::DataModel::AchievementStatus> status;
    if (!Modules::AchievementSystem::DataModel::AchievementStatus::TryGetStatus(key, status) || !status || status->achieved)
        return false;
    std::string k = key;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(owner, delay, [k] {
        if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(k);
        engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, "Achievement: " + k + " is unlocked!");
    });
    return true;
}

namespace Container {

void WaitForCountdownContainer::Init() { AttachModel(std::make_shared<WaitForCountdownModel>()); }

WaitForCountdownModel* LiveModel() {
    return WaitForCountdownContainer::HasInstance() ? WaitForCountdownContainer::Instance()->GetModel<WaitForCountdownModel>() : nullptr;
}

WaitForCountdownModel* StartingModel() { return WaitForCountdownContainer::Instance()->GetModel<WaitForCountdownModel>(); }

void WaitForCountdownContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitForCountdownContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForCountdownModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForCountdownModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void BanishAdamFriendCommand::OnExecute() { Send(*this, Event::NotifyBanishAdamFriendArgs(adamFriend)); }
void ChangeFrameTiltCommand::OnExecute() { Send(*this, Event::NotifyChangeFrameTiltArgs()); }
void ClimbLadderCommand::OnExecute() { Send(*this, Event::NotifyClimbLadderArgs()); }
void FinishCountdownCommand::OnExecute() { Send(*this, Event::NotifyFinishCountdownArgs()); }
void JumpCommand::OnExecute() { Send(*this, Event::NotifyJumpArgs()); }
void LaunchFireworkCommand::OnExecute() { Send(*this, Event::NotifyLaunchFireworkArgs(fireworkId, position)); }
void MoveInSewerCommand::OnExecute() { Send(*this, Event::NotifyMoveInSewerArgs(moveInput)); }
void ShiftLookingCommand::OnExecute() { Send(*this, Event::NotifyShiftLookingArgs(adamX)); }
void StartCheerCommand::OnExecute() {
    D::Log("Cheer started (strong: {0})", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 0, 0, 0), strong);
    Send(*this, Event::NotifyStartCheerArgs(strong));
}
void StopAdamFriendCommand::OnExecute() { Send(*this, Event::NotifyStopAdamFriendArgs()); }
// The two model changes are logged when they change the value (a repeated value notifies
// nobody and logs nothing): the level's playthroughs read Adam's states and looks from them.
void SwitchAdamLookingSideCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->AdamLookingSide.Value() == lookingSide) return;
    engine::Log::Info(engine::Format("L029: Adam looks {0}", lookingSide));
    m->AdamLookingSide.SetValue(lookingSide);
}
void SwitchAdamStateCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->AdamState.Value() == adamState) return;
    engine::Log::Info(engine::Format("L029: Adam is {0}", adamState));
    m->AdamState.SetValue(adamState);
}
void SyncFriendCommand::OnExecute() { Send(*this, Event::NotifySyncFriendArgs(adamFriend, offsetX, isFacingLeft)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L029
