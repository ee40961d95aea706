/*
 * Carries the level's messages: most commands only wrap their fields in an event and send it, and
 * the three switch commands write a property of the model instead. Parts of the level therefore
 * never call each other directly. Model lookups come in two kinds, one that may return null late
 * in the level's life and one meant for a component's start.
 */
#include "Codes/Levels/L026/Container/SneakOutContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L026 {

using Container::Model::SneakOutModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    // The manager may be absent; the unlock is then skipped, but the log line is still handed to
    // the settings store.
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void SneakOutContainer::Init() { AttachModel(std::make_shared<SneakOutModel>()); }

SneakOutModel* LiveModel() {
    return SneakOutContainer::HasInstance() ? SneakOutContainer::Instance()->GetModel<SneakOutModel>() : nullptr;
}

// Unlike LiveModel this does not ask HasInstance first, because a component may start before
// anything else has made the container. Using it during teardown would defeat the null that
// LiveModel gives there.
SneakOutModel* StartingModel() { return SneakOutContainer::Instance()->GetModel<SneakOutModel>(); }

void SneakOutContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    // Late timers and callbacks can still send after the container is gone; their commands end
    // here.
    if (!SneakOutContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
SneakOutModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<SneakOutModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void BreakoutCommand::OnExecute() { Send(*this, Event::NotifyBreakoutArgs()); }
void DoIntroWalkCommand::OnExecute() { Send(*this, Event::NotifyDoIntroWalkArgs(enterInteraction)); }
void DropCoverItemCommand::OnExecute() { Send(*this, Event::NotifyDropCoverItemArgs(hallItemType, position)); }
void FadeToBlackCommand::OnExecute() { Send(*this, Event::NotifyFadeToBlackArgs()); }
void GettingOverItInputCommand::OnExecute() { Send(*this, Event::NotifyGettingOverItInputArgs(input)); }
void InteractHallItemCommand::OnExecute() { Send(*this, Event::NotifyInteractHallItemArgs(hallItemType)); }
void MoveCoverCommand::OnExecute() { Send(*this, Event::NotifyMoveCoverArgs(isMoving)); }
void OpenDoorCommand::OnExecute() { Send(*this, Event::NotifyOpenDoorArgs(door)); }
void ResetAdamCommand::OnExecute() { Send(*this, Event::NotifyResetAdamArgs(spotLockout, moveAdam)); }
void ResetStageCommand::OnExecute() { Send(*this, Event::NotifyResetLevelArgs()); }
void ShatterPotCommand::OnExecute() { Send(*this, Event::NotifyShatterPotArgs(position, moveAdam)); }
void ShellDestroyedCommand::OnExecute() { Send(*this, Event::NotifyShellDestroyedArgs()); }
void SwitchAdamStateCommand::OnExecute() {
    // Subscribers react inside SetValue, so leaving InPot has already hidden and reset the pot
    // climb when the command returns.
    if (auto* m = ModelOf(*this)) m->AdamState.SetValue(adamState);
}
void SwitchParentsAsleepCommand::OnExecute() {
    // Takes no value: the command can only put the parents to sleep, never wake them.
    if (auto* m = ModelOf(*this)) m->ParentsAsleep.SetValue(true);
}
void SwitchPotStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->PotState.SetValue(potState);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L026
