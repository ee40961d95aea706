#include "Codes/Levels/L001/Container/BirthContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L001 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::BirthModel;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container::Command {

void TellQueueChangeAdamStateCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyTellQueueChangeAdamStateEventArgs(adamState));
}
void ChangeAdamStateCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<BirthModel>(*this)) model->adamState.SetValue(adamState);
}
void ChangeVcamCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<BirthModel>(*this)) model->vcamState.SetValue(vcamState);
}
void IncreaseDropCountCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<BirthModel>(*this))
        model->dropCount.SetValue(model->dropCount.Value() + 1);
}
void HitBubbleInQueueCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyHitBubbleInQueueEventArgs());
}
void SetCameraUnfollowCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifySetCameraUnfollowEventArgs());
}
void AdamFinalJumpCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyAdamFinalJumpEventArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L001
