/*
 * Connects an input detector to the game inputs of the loaded scenes, and finds and unlocks the
 * sticker for a play without input. The two halves do not call each other: the command does not
 * look at any detector, so its sender must decide first that no input was seen.
 */
#include "Codes/Modules/AchievementSystem/DoNothingDetectors.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AchievementSystem {

void GameInputDetectionDetector::RegisterToGameInputs() {
    for (auto* input : engine::FindObjectsOfType<InputSystem::GameInput>()) {
        // A UIInput is itself a GameInput, so the search returns it too and it has to be skipped
        // here.
        if (dynamic_cast<InputSystem::UIInput*>(input)) continue;
        input->RegisterCommand(static_cast<InputSystem::Actor::Base::IInputMoveActor*>(this));
    }
}

std::shared_ptr<DataModel::AchievementInfoItem> UnlockCurrentDoNothingCommand::DoNothingEntry(
    const UISystem::PauseMenuConfig* config) {
    // The empty test must come before back(), which is undefined on an empty vector.
    if (!config || config->achievementInfoItems.empty()) return nullptr;
    const auto& item = config->achievementInfoItems.back();
    return item && item->isDoNothingAchievement ? item : nullptr;
}

void UnlockCurrentDoNothingCommand::OnExecute() {
    auto* manager = GameManager::InstanceOrNull();
    auto* provider = manager ? dynamic_cast<UISystem::IPauseMenuProvider*>(manager->GetCurrentFlow()) : nullptr;
    if (!provider) return;
    auto config = provider->GetPauseConfigData();
    auto item = DoNothingEntry(config.get());
    if (!item) return;
    AchievementManager::Instance()->Unlock(item->key);
}

}  // namespace Codes::Modules::AchievementSystem
