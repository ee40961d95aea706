#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"

#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L034 {

using Container::Model::WaitForBaggageModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    std::shared_ptr<Modules::AchievementSystem::DataModel::AchievementStatus> status;
    const bool wasAchieved =
        Modules::AchievementSystem::DataModel::AchievementStatus::TryGetStatus(key, status) && status && status->achieved;
    auto* manager = Modules::AchievementSystem::AchievementManager::Instance();
    const bool unlocked = manager && manager->Unlock(key);
    if (wasAchieved || !unlocked) return;
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitForBaggageContainer::Init() { AttachModel(std::make_shared<WaitForBaggageModel>()); }

WaitForBaggageModel* LiveModel() {
    return WaitForBaggageContainer::HasInstance() ? WaitForBaggageContainer::Instance()->GetModel<WaitForBaggageModel>() : nullptr;
}

WaitForBaggageModel* StartingModel() { return WaitForBaggageContainer::Instance()->GetModel<WaitForBaggageModel>(); }

void WaitForBaggageContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitForBaggageContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForBaggageModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForBaggageModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ActivateAdamControlCommand::OnExecute() { Send(*this, Event::NotifyAdamControlActivationArgs(isActive)); }
void AdamJumpCommand::OnExecute() { Send(*this, Event::NotifyAdamJumpArgs()); }
void CallClaimerCommand::OnExecute() { Send(*this, Event::NotifyCallClaimerArgs(tagType)); }
void ChangeAdamInScreenCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->IsAdamInScreen.SetValue(inScreen);
}
// A change of Adam's place is logged ("L034: Adam is OnBackBelt"; a repeated value logs nothing):
// the level's playthroughs follow his ride from it.
void ChangeAdamStatusCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->AdamStatus.Value() == status) return;
    engine::Log::Info(engine::Format("L034: Adam is {0}", status));
    m->AdamStatus.SetValue(status);
}
// So is a change of what he carries ("L034: Adam holds L034Bag_backpack_star(Clone)", "L034: Adam
// holds nothing"): a playthrough checks a grab by it.
void ChangeHeldBaggageCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m) return;
    if (m->HeldBaggage.Value().get() != baggage)
        engine::Log::Info(std::string("L034: Adam holds ") + (baggage ? baggage->gameObject().name() : std::string("nothing")));
    m->HeldBaggage.SetValue(engine::Ref<ViewController::BaggageItemController>(baggage));
}
ChangeHeldBaggageCommand::ChangeHeldBaggageCommand(ViewController::BaggageItemController* b) : baggage(b) {}
ChangeHeldBaggageCommand::~ChangeHeldBaggageCommand() = default;
void CollectBaggageCommand::OnExecute() { Send(*this, Event::NotifyCollectBaggageArgs()); }
void SetAdamSitSlotCommand::OnExecute() { Send(*this, Event::NotifySetAdamSitSlotArgs(slot)); }
void ShakeHeldItemCommand::OnExecute() { Send(*this, Event::NotifyShakeHeldItemArgs()); }
void StartEndCutsceneCommand::OnExecute() { Send(*this, Event::NotifyStartEndCutsceneArgs(endingType)); }
void StealBaggageCommand::OnExecute() { Send(*this, Event::NotifyStealBaggageArgs()); }
void TalkWithClaimerCommand::OnExecute() { Send(*this, Event::NotifyTalkWithClaimerArgs(isTalking)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L034
