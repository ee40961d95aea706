/*
 * Attaches the level's model to its container, gives components access to it and carries out the
 * level's commands. A command either writes one value into the model, whose reactive properties
 * then tell their subscribers, or sends one event and leaves the model alone. An event leaves
 * nothing to look up later, so a listener that needs the fact afterwards has to note it itself.
 */
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L032 {

using Container::Model::DriveToAirportModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// The log line is asked for even without an achievement manager, so it does not prove that Unlock
// ran.
void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void DriveToAirportContainer::Init() { AttachModel(std::make_shared<DriveToAirportModel>()); }

// Gives null when there is no container, so callers test the result and fall back to a default, as
// SplitDuration does with 2 s.
DriveToAirportModel* LiveModel() {
    return DriveToAirportContainer::HasInstance() ? DriveToAirportContainer::Instance()->GetModel<DriveToAirportModel>() : nullptr;
}

// Tests nothing, and its callers dereference the result at once: the container and its model must
// exist when a component starts.
DriveToAirportModel* StartingModel() { return DriveToAirportContainer::Instance()->GetModel<DriveToAirportModel>(); }

// Without a container the command is dropped silently, so callers in timers and tweens need no
// test of their own.
void DriveToAirportContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!DriveToAirportContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
DriveToAirportModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<DriveToAirportModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeSplitScreenCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->SplitScreen.SetValue(splitScreen);
}
void ChangeHandAreaCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->HandArea.SetValue(handArea);
}
void ChangeIsMainActorInteractedCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->IsMainActorInteracted.SetValue(IsInteracted);
}
void ChangeQuestionedItemCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->QuestionedItem = ItemType;
}
void PickItemCommand::OnExecute() { Send(*this, Event::NotifyPickItemArgs(item)); }
void FoundCorrectItemCommand::OnExecute() { Send(*this, Event::NotifyFoundCorrectItemArgs()); }
void HasReachedTunnelCommand::OnExecute() { Send(*this, Event::NotifyReachedTunnelArgs()); }
void EndLevelCommand::OnExecute() { Send(*this, Event::NotifyEndLevelArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L032
