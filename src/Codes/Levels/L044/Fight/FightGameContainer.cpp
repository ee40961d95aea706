/*
 * Loads the fight configuration on first request, registering its JSON readers beforehand, and
 * sets the stage count when the model starts, zero if no configuration was obtained.
 */
#include "Codes/Levels/L044/Fight/FightGameContainer.h"

namespace Codes::Levels::L044::Fight {

std::shared_ptr<FightGameConfig> FightGameModel::GetGameConfig() {
    if (!gameConfig) {
        FightGameConfig::RegisterResourceLoaders();
        gameConfig = MorvLib::Module::ScriptableObject::UlmScriptableObject::GetInstance<FightGameConfig>();
    }
    return gameConfig;
}

void FightGameModel::OnInit() {
    GetGameConfig();
    stageCount = gameConfig ? static_cast<int>(gameConfig->stages.size()) : 0;
}

}  // namespace Codes::Levels::L044::Fight
