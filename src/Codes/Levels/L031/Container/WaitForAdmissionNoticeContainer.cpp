#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L031 {

using Container::Model::CandyGameModel;
using Container::Model::WaitMailModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container::Model {

WaitMailModel::~WaitMailModel() {
    currentMail.Dispose();
    currentPanel.Dispose();
    admissionNoticeReceived.Dispose();
    hasPaidPhishing.Dispose();
    unreadCount.Dispose();
    unreadFlagCount.Dispose();
    mailBoxScrollRatio.Dispose();
}

CandyGameModel::~CandyGameModel() {
    candyCount.Dispose();
    for (auto& level : propLevels) level.Dispose();
}

}  // namespace Container::Model

namespace Container {

void WaitForAdmissionNoticeContainer::Init() {
    AttachModel(std::make_shared<WaitMailModel>());
    AttachModel(std::make_shared<CandyGameModel>());
}

WaitMailModel* LiveMailModel() {
    return WaitForAdmissionNoticeContainer::HasInstance() ? WaitForAdmissionNoticeContainer::Instance()->GetModel<WaitMailModel>()
                                                          : nullptr;
}

CandyGameModel* LiveCandyModel() {
    return WaitForAdmissionNoticeContainer::HasInstance() ? WaitForAdmissionNoticeContainer::Instance()->GetModel<CandyGameModel>()
                                                          : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitMailModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitMailModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void CachePageCloseFlowTransform::OnExecute() { Send(*this, Event::NotifyPageCloseFlowTransformArgs(transformType, targetTransform)); }
void CheckActionVirusClearStateCommand::OnExecute() { Send(*this, Event::NotifyCheckActionVirusClearStateEventArgs()); }
void CheckPuzzleVirusClearStateCommand::OnExecute() { Send(*this, Event::NotifyCheckPuzzleVirusClearStateEventArgs(windowOrder)); }
void OpenMailCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->currentMail.SetValue(mailData);
}
void PayForPhishingMailCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->hasPaidPhishing.SetValue(true);
}
void ReceiveNewMailCommand::OnExecute() { Send(*this, Event::NotifyReceiveNewMailEventArgs(mailType, mailIndex)); }
void SpawnActionVirusCommand::OnExecute() { Send(*this, Event::NotifySpawnActionVirusEventArgs()); }
void ChangeDeletedSpamCountCommand::OnExecute() { Send(*this, Event::NotifyChangeDeletedSpamCountEventArgs(changeCount)); }
void AutoToDeleteTheMail::OnExecute() { Send(*this, Event::NotifyAutoToDeleteTheMailArgs(mailTransform)); }
void FinalEmailIsVisibleCommand::OnExecute() { Send(*this, Event::NotifyFinalEmailIsVisibleEventArgs()); }
void SpawnPuzzleVirusCommand::OnExecute() { Send(*this, Event::NotifySpawnPuzzleVirusEventArgs()); }
void WaitMailEndCommand::OnExecute() { Send(*this, Event::NotifyWaitMailEndEventArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L031
