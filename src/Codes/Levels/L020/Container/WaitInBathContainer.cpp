#include "Codes/Levels/L020/Container/WaitInBathContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L020 {

using Container::Model::WaitInBathModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitInBathContainer::Init() { AttachModel(std::make_shared<WaitInBathModel>()); }

WaitInBathModel* WaitInBathContainerUser::Model() { return ModelViewControllerExtension::GetModel<WaitInBathModel>(*this); }

}  // namespace Container

namespace Container::Command {

void EnterSplitModeCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<WaitInBathModel>(*this)) m->IsSplitMode.SetValue(isSplitMode);
}

void EndingExecutionsCommand::OnExecute() {
    auto* m = ModelViewControllerExtension::GetModel<WaitInBathModel>(*this);
    if (!m) return;
    m->IsEnding.SetValue(true);
    m->IsWarmEnding = isWarmEnding;
    m->IsSplitMode.SetValue(false);
}

void ChangeTemperatureCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<WaitInBathModel>(*this))
        m->Temperature.SetValue(MorvLib::Types::MinMaxExtensions::Clamp(m->TemperatureRange, temperature));
}

void ChangeFrozenCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<WaitInBathModel>(*this)) m->IsFrozen.SetValue(isFrozen);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L020
