#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L033 {

using Container::Model::WaitInPlaneModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitInPlaneContainer::Init() { AttachModel(std::make_shared<WaitInPlaneModel>()); }

WaitInPlaneModel* LiveModel() {
    return WaitInPlaneContainer::HasInstance() ? WaitInPlaneContainer::Instance()->GetModel<WaitInPlaneModel>() : nullptr;
}

WaitInPlaneModel* StartingModel() { return WaitInPlaneContainer::Instance()->GetModel<WaitInPlaneModel>(); }

void WaitInPlaneContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitInPlaneContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitInPlaneModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitInPlaneModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchGameStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->GameState.SetValue(GameState);
}
void SwitchHomeButtonStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->HomeButtonState.SetValue(HomeButtonState);
}
void SwitchCupStateCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(std::string(kLogText) + engine::Format("{0}", CupState));
    if (auto* m = ModelOf(*this)) m->CupState.SetValue(CupState);
}
void CallAttendantCommand::OnExecute() { Send(*this, Event::NotifyCallAttendantArgs(IsRefill)); }
void AttendantReturnedCommand::OnExecute() { Send(*this, Event::NotifyAttendantReturnedArgs()); }
void ToggleCameraCommand::OnExecute() { Send(*this, Event::NotifyToggleCameraArgs(CamType, IsOn)); }
void OpenHomeCommand::OnExecute() { Send(*this, Event::NotifyOpenHomeArgs()); }
void FirstInteractionWithMapInteractableCommand::OnExecute() { Send(*this, Event::NotifyFirstInteractionWithMapInteractableArgs()); }
void PanMapCommand::OnExecute() { Send(*this, Event::NotifyPanMapArgs(Offset)); }
void FlingMapCommand::OnExecute() { Send(*this, Event::NotifyFlingMapArgs(Velocity)); }
void FireMissileCommand::OnExecute() { Send(*this, Event::NotifyFireMissileArgs(Coordinate, Shooter)); }
void MarkCellCommand::OnExecute() { Send(*this, Event::NotifyMarkCellArgs(Coordinate, Shooter, IsHit)); }
void SinkShipCommand::OnExecute() { Send(*this, Event::NotifySinkShipArgs(ShipType, Owner)); }
void BroadcastShipCoordsCommand::OnExecute() { Send(*this, Event::NotifyBroadcastShipCoordsArgs(ShipCoords)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L033
