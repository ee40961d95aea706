#pragma once
// The fight game's tuning, all read from authored data assets: one FightGameConfig (the hero and
// the stages, in play order) at "LevelConfigs/L044/FightGameConfig", which names the stage,
// character and item assets it uses. An object template is named by its prefab key (resolved
// when it is used, so the scene that registers it may come later than the asset's load).
//
// Every field starts at the value a new asset has; a JSON asset sets only what it names. The
// configs are read only once loaded.
#include <memory>
#include <string>
#include <vector>

#include "MorvLib/Module/ScriptableObject/UlmScriptableObject.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/resources/Resources.h"

namespace engine {
class Prefab;
}

namespace Codes::Levels::L044::Fight {

using MorvLib::Types::MinMaxFloat;
using MorvLib::Types::MinMaxInt;

// An object template by its prefab key.
struct FightTemplate {
    std::string key;
    // The registered prefab; null when none has this key.
    std::shared_ptr<engine::Prefab> Get() const;
    // The key's last part ("L044/Fight/Enemy" -> "Enemy"), the name spawned objects carry.
    std::string Name() const;
};

class FightWeaponItemConfig : public engine::Asset {
public:
    FightTemplate itemPrefab;
    std::string weaponName;
    int powerUp = 10;
    float moveSpeedChange = 4.5f;
    float throwWeaponSpeed = 3.0f;
};

class FightFoodItemConfig : public engine::Asset {
public:
    FightTemplate itemPrefab;
    int hpRecovery = 10;
};

class FightCharacterConfig : public engine::Asset {
public:
    FightTemplate characterPrefab;
    bool isCanEatFood = false;
    float carryingWeaponProbability = 0.5f;
    std::vector<std::shared_ptr<FightWeaponItemConfig>> carryingWeaponItems;
    float dropItemProbability = 0.5f;
    std::vector<std::shared_ptr<FightFoodItemConfig>> dropFoodItems;
    int hp = 100;
    int attackPower = 10;
    int moveSpeed = 455;
    int chargeMoveSpeed = 150;
    float hitStunTime = 0.5f;
    float hitStunTimeScale = 2.0f;
    MinMaxFloat hardKnockdownTimeRange{1.0f, 2.0f};
    float hardKnockdownTimeScale = 1.0f;
    float hardKnockdownLaunchForce = 100.0f;
    std::string boxLightAtkName = "BoxLightAtk";
    std::string boxLightAtkFinisherName = "BoxLightAtk";
    std::string boxLightAtkFinisherRecoveryName = "BoxLightAtk";
    std::string boxHeavyAtkName = "BoxHeavyAtk";
    std::string weaponLightAtkName = "WeaponLightAtk";
    std::string weaponHeavyAtkName = "WeaponHeavyAtk";
    int lightAttackBasePower = 0;
    MinMaxInt lightAttackPowerAddRange{1, 2};
    float lightAttackTimeScale = 1.0f;
    float lightAttackTimeInterval = 0.2f;
    int lightAttackComboMaxCount = 3;
    MinMaxFloat lightAttackComboWindow{0.4f, 1.0f};
    int lightAttackFinisherBasePower = 3;
    MinMaxInt lightAttackFinisherPowerAddRange{1, 3};
    float lightAttackFinisherTimeScale = 1.0f;
    float lightAttackFinisherRecoveryTimeScale = 1.0f;
    int lightAttackFinisherForceMoveX = 4;
    int heavyAttackPowerAdd = 10;
    MinMaxInt heavyAttackPowerAddRange{2, 3};
    float heavyAttackEndLag = 2.0f;
    float heavyAttackGazeDurationTime = 3.5f;
    float heavyAttackGazeForceMoveX = 1500.0f;
    int heavyAttackGazePowerAdd = 15;
    float weaponLightAttackTimeInterval = 0.2f;
    MinMaxInt weaponLightAttackPowerAddRange{2, 3};
    float weaponLightAttackEndLag = 1.0f;
    MinMaxInt weaponHeavyAttackPowerAddRange{3, 5};
    float weaponHeavyAttackEndLag = 2.0f;
    float weaponHeavyAttackGazeDurationTime = 3.5f;
    float weaponHeavyAttackGazeThrowSpeedAdd = 2.0f;
    int weaponHeavyAttackGazePowerAdd = 15;
};

class FightStageConfig : public engine::Asset {
public:
    int maxEnemyGenerateNumber = 4;
    float enemySpawnInterval = 5.0f;
    int enemyGenerateNumber = 1;
    std::vector<std::shared_ptr<FightCharacterConfig>> enemyConfigs;
    int maxWeaponGenerateNumber = 3;
    std::vector<std::shared_ptr<FightWeaponItemConfig>> weaponItemConfigs;
    int maxFoodGenerateNumber = 3;
    std::vector<std::shared_ptr<FightFoodItemConfig>> foodItemConfigs;
};

class FightGameConfig : public MorvLib::Module::ScriptableObject::UlmScriptableObject {
public:
    std::string ResourcePath() const override { return "LevelConfigs/L044/FightGameConfig"; }
    std::shared_ptr<FightCharacterConfig> heroConfig;
    std::vector<std::shared_ptr<FightStageConfig>> stages;

    // The JSON readers of the five config types (once; later calls do nothing).
    static void RegisterResourceLoaders();
};

}  // namespace Codes::Levels::L044::Fight
