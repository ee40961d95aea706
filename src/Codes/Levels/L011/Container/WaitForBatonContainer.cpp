#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L011 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::WaitForBatonModel;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

const char* CheerPoseClip(ECheerleaderAction action) {
    switch (CheckedEnum(action, 4, "action")) {
        case ECheerleaderAction::Up: return "CheerleaderPose_Up";
        case ECheerleaderAction::Down: return "CheerleaderPose_Down";
        case ECheerleaderAction::Left: return "CheerleaderPose_Left";
        case ECheerleaderAction::Right: return "CheerleaderPose_Right";
    }
    return "";
}

void WaitForBatonContainer::Init() { AttachModel(std::make_shared<WaitForBatonModel>()); }

WaitForBatonModel* WaitForBatonViewController::BatonModel() {
    if (!model_) model_ = ModelViewControllerExtension::GetModel<WaitForBatonModel>(*this);
    return model_;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForBatonModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForBatonModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchAdamStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->AdamState.SetValue(adamState);
}
void SwitchRefereeStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->RefereeState.SetValue(refereeState);
}
void MoveAdamCommand::OnExecute() { Send(*this, Event::NotifyMoveAdamArgs(position, adamType)); }
void PickUpAdamCommand::OnExecute() { Send(*this, Event::NotifyPickupAdamArgs()); }
void StartUntieShoelacesCommand::OnExecute() { Send(*this, Event::NotifyStartUntieShoelacesArgs(lane)); }
void UntieShoelacesCommand::OnExecute() { Send(*this, Event::NotifyUntieShoelacesArgs(lane)); }
void BatonStolenCommand::OnExecute() { Send(*this, Event::NotifyBatonStolenArgs(lane)); }
void SeekCheerCommand::OnExecute() { Send(*this, Event::NotifySeekCheerArgs(action)); }
void AdamCheerCommand::OnExecute() { Send(*this, Event::NotifyAdamCheerArgs(action)); }
void BeatUpAdamCommand::OnExecute() { Send(*this, Event::NotifyBeatUpAdamArgs()); }
void CallMedicalCommand::OnExecute() { Send(*this, Event::NotifyCallMedicalArgs(position)); }
void PeterArrivesCommand::OnExecute() { Send(*this, Event::NotifyPeterArrivesArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L011
