#include "Codes/Levels/L027/Container/StarGazeContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L027 {

using Container::Model::StarGazeModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void StarGazeContainer::Init() { AttachModel(std::make_shared<StarGazeModel>()); }

StarGazeModel* LiveModel() {
    return StarGazeContainer::HasInstance() ? StarGazeContainer::Instance()->GetModel<StarGazeModel>() : nullptr;
}

StarGazeModel* StartingModel() { return StarGazeContainer::Instance()->GetModel<StarGazeModel>(); }

void StarGazeContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!StarGazeContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
StarGazeModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<StarGazeModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeMiniGameCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->CurrentMiniGame.SetValue(miniGameType);
}
void NextLightsOutLevelCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->LightsOutLevelIndex.SetValue(m->LightsOutLevelIndex.Value() + 1);
}
void FinishStarLinkingCommand::OnExecute() { Send(*this, Event::NotifyFinishStarLinkingEventArgs(skyGraph)); }
void ShowJessiResponseCommand::OnExecute() { Send(*this, Event::NotifyShowJessiResponseEventArgs(skyGraph)); }
void SwitchLightCommand::OnExecute() { Send(*this, Event::NotifySwitchLightEventArgs(unit)); }
void FinishAllLightsOutLevelsCommand::OnExecute() { Send(*this, Event::NotifyFinishAllLightsOutLevelsEventArgs()); }
void TalkingEndCommand::OnExecute() { Send(*this, Event::NotifyTalkingEndEventArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L027
