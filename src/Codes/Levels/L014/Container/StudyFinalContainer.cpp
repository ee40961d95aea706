/*
 * Supplies the level's model, unlocks its achievements and relays level states as events; the
 * Interaction state sent this way is what starts the darkness cycle.
 */
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L014 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::StudyFinalModel;

void UnlockAchievement(const char* key) {
    // Without a manager the unlock is skipped, yet the line below is still handed to the settings
    // store.
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void StudyFinalContainer::Init() { AttachModel(std::make_shared<StudyFinalModel>()); }

StudyFinalModel* StudyFinalContainerUser::Model() { return ModelViewControllerExtension::GetModel<StudyFinalModel>(*this); }

}  // namespace Container

namespace Container::Command {

void ChangeLevelStateCommand::OnExecute() {
    // The command passes itself as the event's sender, and the state travels in the arguments.
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyLevelStateChangeArgs(levelState));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L014
