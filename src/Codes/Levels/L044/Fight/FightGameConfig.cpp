/*
 * Turns JSON assets into the fight's configuration objects. A reader starts from a freshly made
 * config, so its defaults hold, and overwrites just the fields the JSON names. Nested configs are
 * fetched through engine::Resources::LoadReference, so loading the game config pulls in the hero
 * and stages, and a stage pulls in its enemies and items. RegisterResourceLoaders ties the readers
 * to their types and has to run before the first config is loaded.
 */
#include "Codes/Levels/L044/Fight/FightGameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Prefab.h"

namespace Codes::Levels::L044::Fight {

std::shared_ptr<engine::Prefab> FightTemplate::Get() const { return key.empty() ? nullptr : engine::Prefab::Find(key); }

// A key without a slash is returned whole. For "L044/Fight/Enemy" the last slash is at index 10,
// so the name starts at index 11.
std::string FightTemplate::Name() const {
    const auto slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

namespace {

using nlohmann::json;

// An absent name leaves the field at its default. A value of the wrong JSON type makes get throw
// instead of falling back to that default.
template <class T>
void ReadField(const json& j, const char* name, T& field) {
    if (j.contains(name)) field = j.at(name).get<T>();
}
// Chosen over the template for ranges, which are stored as a two-element array: [0.4, 1.0] fills
// the two bounds in that order. A shorter array throws at the missing index, and further elements
// are ignored.
void ReadField(const json& j, const char* name, MinMaxFloat& field) {
    if (!j.contains(name)) return;
    const json& v = j.at(name);
    field = {v.at(0).get<float>(), v.at(1).get<float>()};
}
void ReadField(const json& j, const char* name, MinMaxInt& field) {
    if (!j.contains(name)) return;
    const json& v = j.at(name);
    field = {v.at(0).get<int>(), v.at(1).get<int>()};
}
// Keeps the key string alone. The prefab is looked up at each Get, so it need not be registered
// while the asset loads.
void ReadField(const json& j, const char* name, FightTemplate& field) {
    if (j.contains(name)) field.key = j.at(name).get<std::string>();
}
// Appends what LoadReference gives for each element, so the list keeps the order of the JSON
// array. A missing name adds nothing.
template <class T>
void ReadList(const json& j, const char* name, std::vector<std::shared_ptr<T>>& list) {
    if (!j.contains(name)) return;
    const json& items = j.at(name);
    for (size_t i = 0; i < items.size(); ++i) {
        // LoadReference takes an object and a member name, not a bare element, so each element is
        // wrapped as {"item": element} first.
        json holder = {{"item", items.at(i)}};
        list.push_back(engine::Resources::LoadReference<T>(holder, "item"));
    }
}

std::shared_ptr<FightWeaponItemConfig> WeaponFromJson(const json& j) {
    auto c = std::make_shared<FightWeaponItemConfig>();
    ReadField(j, "itemPrefab", c->itemPrefab);
    ReadField(j, "weaponName", c->weaponName);
    ReadField(j, "powerUp", c->powerUp);
    ReadField(j, "moveSpeedChange", c->moveSpeedChange);
    ReadField(j, "throwWeaponSpeed", c->throwWeaponSpeed);
    return c;
}

std::shared_ptr<FightFoodItemConfig> FoodFromJson(const json& j) {
    auto c = std::make_shared<FightFoodItemConfig>();
    ReadField(j, "itemPrefab", c->itemPrefab);
    ReadField(j, "hpRecovery", c->hpRecovery);
    return c;
}

std::shared_ptr<FightCharacterConfig> CharacterFromJson(const json& j) {
    auto c = std::make_shared<FightCharacterConfig>();
// The field name also becomes the JSON key, so renaming a field in FightCharacterConfig changes
// the key that assets must use.
#define L044_FIGHT_FIELD(name) ReadField(j, #name, c->name)
    L044_FIGHT_FIELD(characterPrefab);
    L044_FIGHT_FIELD(isCanEatFood);
    L044_FIGHT_FIELD(carryingWeaponProbability);
    L044_FIGHT_FIELD(dropItemProbability);
    L044_FIGHT_FIELD(hp);
    L044_FIGHT_FIELD(attackPower);
    L044_FIGHT_FIELD(moveSpeed);
    L044_FIGHT_FIELD(chargeMoveSpeed);
    L044_FIGHT_FIELD(hitStunTime);
    L044_FIGHT_FIELD(hitStunTimeScale);
    L044_FIGHT_FIELD(hardKnockdownTimeRange);
    L044_FIGHT_FIELD(hardKnockdownTimeScale);
    L044_FIGHT_FIELD(hardKnockdownLaunchForce);
    L044_FIGHT_FIELD(boxLightAtkName);
    L044_FIGHT_FIELD(boxLightAtkFinisherName);
    L044_FIGHT_FIELD(boxLightAtkFinisherRecoveryName);
    L044_FIGHT_FIELD(boxHeavyAtkName);
    L044_FIGHT_FIELD(weaponLightAtkName);
    L044_FIGHT_FIELD(weaponHeavyAtkName);
    L044_FIGHT_FIELD(lightAttackBasePower);
    L044_FIGHT_FIELD(lightAttackPowerAddRange);
    L044_FIGHT_FIELD(lightAttackTimeScale);
    L044_FIGHT_FIELD(lightAttackTimeInterval);
    L044_FIGHT_FIELD(lightAttackComboMaxCount);
    L044_FIGHT_FIELD(lightAttackComboWindow);
    L044_FIGHT_FIELD(lightAttackFinisherBasePower);
    L044_FIGHT_FIELD(lightAttackFinisherPowerAddRange);
    L044_FIGHT_FIELD(lightAttackFinisherTimeScale);
    L044_FIGHT_FIELD(lightAttackFinisherRecoveryTimeScale);
    L044_FIGHT_FIELD(lightAttackFinisherForceMoveX);
    L044_FIGHT_FIELD(heavyAttackPowerAdd);
    L044_FIGHT_FIELD(heavyAttackPowerAddRange);
    L044_FIGHT_FIELD(heavyAttackEndLag);
    L044_FIGHT_FIELD(heavyAttackGazeDurationTime);
    L044_FIGHT_FIELD(heavyAttackGazeForceMoveX);
    L044_FIGHT_FIELD(heavyAttackGazePowerAdd);
    L044_FIGHT_FIELD(weaponLightAttackTimeInterval);
    L044_FIGHT_FIELD(weaponLightAttackPowerAddRange);
    L044_FIGHT_FIELD(weaponLightAttackEndLag);
    L044_FIGHT_FIELD(weaponHeavyAttackPowerAddRange);
    L044_FIGHT_FIELD(weaponHeavyAttackEndLag);
    L044_FIGHT_FIELD(weaponHeavyAttackGazeDurationTime);
    L044_FIGHT_FIELD(weaponHeavyAttackGazeThrowSpeedAdd);
    L044_FIGHT_FIELD(weaponHeavyAttackGazePowerAdd);
#undef L044_FIGHT_FIELD
    // These hold references to other assets, so they go through ReadList rather than the macro.
    ReadList(j, "carryingWeaponItems", c->carryingWeaponItems);
    ReadList(j, "dropFoodItems", c->dropFoodItems);
    return c;
}

std::shared_ptr<FightStageConfig> StageFromJson(const json& j) {
    auto c = std::make_shared<FightStageConfig>();
    ReadField(j, "maxEnemyGenerateNumber", c->maxEnemyGenerateNumber);
    ReadField(j, "enemySpawnInterval", c->enemySpawnInterval);
    ReadField(j, "enemyGenerateNumber", c->enemyGenerateNumber);
    ReadField(j, "maxWeaponGenerateNumber", c->maxWeaponGenerateNumber);
    ReadField(j, "maxFoodGenerateNumber", c->maxFoodGenerateNumber);
    ReadList(j, "enemyConfigs", c->enemyConfigs);
    ReadList(j, "weaponItemConfigs", c->weaponItemConfigs);
    ReadList(j, "foodItemConfigs", c->foodItemConfigs);
    return c;
}

std::shared_ptr<FightGameConfig> GameFromJson(const json& j) {
    auto c = std::make_shared<FightGameConfig>();
    // The reference is already a named member here, so it needs no wrapper; without it heroConfig
    // stays null.
    if (j.contains("heroConfig")) c->heroConfig = engine::Resources::LoadReference<FightCharacterConfig>(j, "heroConfig");
    ReadList(j, "stages", c->stages);
    return c;
}

}  // namespace

// A new config type needs its reader added here as well, or LoadReference has no JSON loader from
// this code for it.
void FightGameConfig::RegisterResourceLoaders() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::AddJsonLoader<FightWeaponItemConfig>(&WeaponFromJson);
    engine::Resources::AddJsonLoader<FightFoodItemConfig>(&FoodFromJson);
    engine::Resources::AddJsonLoader<FightCharacterConfig>(&CharacterFromJson);
    engine::Resources::AddJsonLoader<FightStageConfig>(&StageFromJson);
    engine::Resources::AddJsonLoader<FightGameConfig>(&GameFromJson);
}

}  // namespace Codes::Levels::L044::Fight
