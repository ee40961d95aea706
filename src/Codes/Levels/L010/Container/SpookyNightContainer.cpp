/*
 * Creates the level's shared model and carries out the commands that act on it. A command either
 * looks the model up through the container and sets one value, or raises an event and leaves the
 * model alone. A setter that finds no model does nothing.
 */
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L010 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using Container::Model::SpookyNightModel;

// The key serves both the unlock and the log text: L010_A2 gives "Achievement: L010_A2 is
// unlocked!".
void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    // The line tells the player the unlock is kept: it is written once the store has it on disk.
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

// Each Init makes a new model, so no values carry over from an earlier one.
void SpookyNightContainer::Init() { AttachModel(std::make_shared<SpookyNightModel>()); }

SpookyNightModel* SpookyNightContainerUser::Model() { return ModelViewControllerExtension::GetModel<SpookyNightModel>(*this); }

}  // namespace Container

namespace Container::Command {

namespace {
// Templated on the command's type so that the setters below can share one lookup; they test the
// result for null.
template <class C>
SpookyNightModel* M(C& c) {
    return ModelViewControllerExtension::GetModel<SpookyNightModel>(c);
}
}  // namespace

void ChangePlayerControlTypeCommand::OnExecute() {
    if (auto* m = M(*this)) m->PlayerControlType.SetValue(controlType);
}
void SeeHugeBearCommand::OnExecute() {
    // A plain bool, unlike the reactive values: setting it notifies nobody, so readers have to
    // look it up.
    if (auto* m = M(*this)) m->HasSeenHugeBear = true;
}
void TurnOnLightCommand::OnExecute() {
    if (auto* m = M(*this)) m->IsLightOn.SetValue(true);
}
void TurnOffLightCommand::OnExecute() {
    if (auto* m = M(*this)) m->IsLightOn.SetValue(false);
}
void ShowNextLightSwitchGameLevelCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyShowNextLightSwitchGameLevelEventArgs());
}
void ChangeVisionBoxSizeCommand::OnExecute() {
    if (auto* m = M(*this)) m->VisionBox.SetValue(visionBox);
}
void ClickConcentrationLightSwitchCommand::OnExecute() {
    // The event carries a bare pointer to the switch and takes no ownership of it.
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyClickConcentrationLightSwitchEventArgs(lightSwitch));
}
void ForceToSeeSpookyItemCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyForceToSeeSpookyItemEventArgs(worldPoint));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L010
