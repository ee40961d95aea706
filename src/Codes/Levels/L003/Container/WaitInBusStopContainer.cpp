#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L003 {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void CheckHoldingState(EHoldingState state, const char* parameter) {
    switch (state) {
        case EHoldingState::Flyer:
        case EHoldingState::MoneyBag:
        case EHoldingState::Nothing: return;
    }
    throw std::out_of_range(std::string(parameter) + ": the holding state " + std::to_string(static_cast<int>(state)) +
                            " is none of Flyer, MoneyBag, Nothing");
}

}  // namespace Container

namespace Container::Command {

void BlockEndingCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyBlockEndingArgs(isBlocked)); }
void CallBusCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyCallBusArgs()); }
void CoverFlyerCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyCoverFlyerArgs()); }
void FinishCutsceneSplitCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyFinishCutsceneSplitArgs());
}
void InteractOnBulletinCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyInteractOnBulletinArgs());
}
void PanCameraCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPanCameraArgs(cameraState)); }
void PetPugCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPetPugArgs()); }
void PlaceFlyerCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPlaceFlyerArgs(flyerLocalPosition, isOnBoard));
}
void MoveMoneyBagCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this,
                                            Event::NotifyMoveMoneyBagArgs(moneyBagPosition, dropPosition, flipX, sortingLayerId));
}
void SwitchHoldingStateCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<WaitInBusStopModel>(*this)) model->HoldingState.SetValue(holdingState);
}
void SwitchViewStateCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<WaitInBusStopModel>(*this)) model->ViewState.SetValue(viewState);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L003
