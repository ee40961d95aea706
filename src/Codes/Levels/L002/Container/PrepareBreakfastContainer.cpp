/*
 * Carries out the breakfast level's commands and its achievement unlocks. Senders put a value in
 * the command, and OnExecute writes it to the shared model: reactive properties through SetValue,
 * so that subscribers can react, fingerPokeState and fingerPointPosition by plain assignment. Two
 * commands leave the model alone and raise an event instead.
 */
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L002 {

using Container::Model::PrepareBreakfastModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// key is joined into a std::string, so it must not be null. The log line is requested on each
// call, whether or not the key was unlocked before.
void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container::Command {

namespace {
// Callers test the result for null, so a command that finds no model changes nothing.
PrepareBreakfastModel* ModelOf(MorvLib::MVCContainer::IModelGetter& command) {
    return ModelViewControllerExtension::GetModel<PrepareBreakfastModel>(command);
}
}  // namespace

void ChangeIsInteractionPressedCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->isInteractionPressed.SetValue(isInteractionPressed);
}
void ChangeFingerPokeStateCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->fingerPokeState = fingerPokeState;
}
void ChangeIsDrawingPropCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->isDrawingProp.SetValue(isDrawingProp);
}
void ChangeZoneTypeCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->zoneType.SetValue(zoneType);
}
void ChangeHeightLevelCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->heightLevel.SetValue(heightLevel);
}
void ChangeIsInNoDrawZoneCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->isInNoDrawZone.SetValue(isInNoDrawZone);
}
void BroadcastFingerPointPositionCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->fingerPointPosition = fingerPointPosition;
}
// The position travels in the event alone; each listening CerealUnit decides by its own distance
// whether it is pushed.
void AddRippleForceCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyAddRippleForceArgs(ripplePosition));
}
void ResumeFingerCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyResumeFingerArgs());
}
// Takes no value: the flag goes one way, as none of these commands writes false.
void FinishToastingCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->isToastingFinished.SetValue(true);
}
void ValidCerealCommand::OnExecute() {
    if (auto* model = ModelOf(*this)) model->isCerealValid.SetValue(true);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L002
