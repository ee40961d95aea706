#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L006 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    D::Log(std::string("Achievement: ") + key + " is unlocked!");
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
}

namespace Container::Model {

void MobileGameModel::OnInit() {
    crashedGameStatus.SetValue(ECrashedGameStatus::NotBought);
    // The model owns the property, so the subscription lasts exactly as long as the model.
    adWaitCount.Subscribe([this](int count) { OnAdWaitCountChanged(count); });
}

void MobileGameModel::OnAdWaitCountChanged(int count) {
    if (count == 1)
        gameAdStatus.SetValue(GameAdStatus::ToStuck);
    else if (count == 2)
        gameAdStatus.SetValue(GameAdStatus::ToPass);
    else if (count >= 3)
        gameAdStatus.SetValue(GameAdStatus::ToFail);
}

}  // namespace Container::Model

namespace Container::Command {

using Model::MobileGameModel;

namespace {
template <class C>
MobileGameModel* ModelOf(C& command) {
    return ModelViewControllerExtension::GetModel<MobileGameModel>(command);
}
}  // namespace

void ChangePlayerCoinCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->playerCoin += amount;
}
void ChangePlayerGemCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->playerGem += amount;
}
void ChangePlayerBalanceCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->playerBalance += amount;
}
void AddPlayerLifeCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->playerLife = refillToMax ? 99 : m->playerLife + 1;
}
void PlayEndBattleAnimationCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->playerLife -= m->battleLifeCost;
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyEndBattleAnimationEventArgs());
    D::Log("end battle command");
}
void EnterWaitingAdsCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->adWaitCount.SetValue(m->adWaitCount.Value() + 1);
}
void ChangeGameAdStatusCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->gameAdStatus.SetValue(status);
}
void ChangeCrashedGameStatusCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->crashedGameStatus.SetValue(status);
}
void ChangeScreenPositionRatioCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) {
        m->screenHorizontalRatio = horizontalRatio;
        m->screenVerticalRatio = verticalRatio;
    }
}
void PressReflectionFingerCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPressReflectionFingerEventArgs(isPressed));
}
void ToggleGearPopupCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyToggleGearPopupArgs(buttonIndex));
}
void CreateNewPullCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyCreateNewPullEventArgs());
}
void GetFlyingCoinCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyGetFlyingCoinEventArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L006
