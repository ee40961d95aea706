#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L037 {

using Container::Model::InsomniaGameModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const std::string& key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, "Achievement: " + key + " is unlocked!");
}

namespace Container {

void WaitInsomniaContainer::Init() { AttachModel(std::make_shared<InsomniaGameModel>()); }

InsomniaGameModel* LiveModel() {
    return WaitInsomniaContainer::HasInstance() ? WaitInsomniaContainer::Instance()->GetModel<InsomniaGameModel>() : nullptr;
}

InsomniaGameModel* StartingModel() { return WaitInsomniaContainer::Instance()->GetModel<InsomniaGameModel>(); }

void WaitInsomniaContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitInsomniaContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
InsomniaGameModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<InsomniaGameModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeOnBedStatusCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->OnBedStatus.Value() == status) return;
    engine::Log::Info(engine::Format("L037: Adam is {0}", status));
    m->OnBedStatus.SetValue(status);
}
void ChangeJohnySnoringCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->IsJohnnySnoring.Value()) return;
    engine::Log::Info("L037: Johnny snores");
    m->IsJohnnySnoring.SetValue(true);
}
void ChangeMorningCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->IsMorning.Value()) return;
    engine::Log::Info("L037: morning comes");
    m->IsMorning.SetValue(true);
}
void ChangeToggleWindowCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->IsWindowOpen = !m->IsWindowOpen;
}
void AutoMoveCommand::OnExecute() { Send(*this, Event::NotifyAutoMoveArgs(isAutoMoving)); }
void BubblePunchCommand::OnExecute() { Send(*this, Event::NotifyBubblePunchArgs(showBubble)); }
void SlapJohnnyCommand::OnExecute() { Send(*this, Event::NotifySlapJohnnyArgs()); }
void MusicNoteHitFeedbackCommand::OnExecute() { Send(*this, Event::NotifyMusicNoteHitFeedbackArgs(hitCondition)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L037
