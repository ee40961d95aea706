#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L013 {

using Container::Model::WaitForAwardModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitForAwardContainer::Init() { AttachModel(std::make_shared<WaitForAwardModel>()); }

WaitForAwardModel* LiveModel() {
    return WaitForAwardContainer::HasInstance() ? WaitForAwardContainer::Instance()->GetModel<WaitForAwardModel>() : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForAwardModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForAwardModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchAdamStandingPlaceCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->AdamStandingPlace.SetValue(standingPlace);
}
void SwitchLightStatusCommand::OnExecute() {
    MorvLib::Core::Logger::D::Log(std::string("Light status became: ") + EngineEnumName(lightStatus));
    if (auto* m = ModelOf(*this)) m->LightStatus.SetValue(lightStatus);
}
void AddSpotlightForceCommand::OnExecute() { Send(*this, Event::NotifyAddSpotlightForceArgs(force)); }
void DropTrophyCommand::OnExecute() { Send(*this, Event::NotifyDropTrophyArgs()); }
void FinishResetMoveCommand::OnExecute() { Send(*this, Event::NotifyFinishResetMoveArgs()); }
void FoundSpecialAudienceCommand::OnExecute() { Send(*this, Event::NotifyFoundSpecialAudienceArgs()); }
void StoleTrophyCommand::OnExecute() { Send(*this, Event::NotifyStoleTrophyArgs(trophyType)); }
void CheerCommand::OnExecute() { Send(*this, Event::NotifyCheerArgs(cheerTime)); }
void FallImpactCommand::OnExecute() { Send(*this, Event::NotifyFallImpactArgs()); }
void ToggleFenceCommand::OnExecute() { Send(*this, Event::NotifyToggleFenceArgs()); }
void OpenDoorCommand::OnExecute() { Send(*this, Event::NotifyOpenDoorArgs(doorPlace)); }
void SpawnTrophyCommand::OnExecute() { Send(*this, Event::NotifySpawnTrophyArgs()); }
void ParentNomineeCommand::OnExecute() { Send(*this, Event::NotifyParentNomineeArgs(nominee.get())); }
void SetWinnerPlatformTargetCommand::OnExecute() {
    Send(*this, Event::NotifySetWinnerPlatformTargetArgs(walkTarget, jumpTarget, platformHeight));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L013
