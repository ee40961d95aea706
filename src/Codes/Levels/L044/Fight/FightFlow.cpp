/*
 * Runs the fight from the moment the console is used until input returns to Adam. The model's
 * stageNumber joins the parts: the flow writes it, the spawner answers by cancelling its routine
 * and filling the new stage, and the binding compares it with the spawner's progress each update.
 * Once a fully spawned stage has no living enemy, the binding asks the flow for the next one,
 * which either raises stageNumber or sets isGameOver. Stage indexes count from 0 while stageNumber
 * counts from 1, so the two are converted wherever they meet.
 */
#include "Codes/Levels/L044/Fight/FightFlow.h"

#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L044::Fight {

using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;

// ---------------------------------------------------------------- flow

void FightFlowController::StartFlow() {
    auto* model = FightGameContainer::StartingModel();
    gameConfig = model->GetGameConfig();
    currentStageIndex = 0;
    // Throws when the config has no stages, before the hero or the model is touched.
    currentStageConfig = gameConfig->stages.at(0);
    ResetHero();
    D::Info("Switch to fight stage " + std::to_string(currentStageIndex));
    model->isGameOver.SetValue(false);
    // Written last because the spawner reacts to this value; by then the config is loaded and the
    // hero reset.
    model->stageNumber.SetValue(currentStageIndex + 1);
}

void FightFlowController::ResetHero() {
    auto* hero = heroPlayer.get();
    if (!hero) return;
    // A stored position within about 0.00001 of the origin counts as not recorded yet. At (0, 0)
    // the squared length is 0 and the hero's present place is taken; at (3, 4) it is 25 and the
    // stored place is kept, so later fights reuse the first one.
    if (heroStartPosition.x * heroStartPosition.x + heroStartPosition.y * heroStartPosition.y < 1e-10f) {
        const engine::Vector3 p = hero->transform().position();
        heroStartPosition = {p.x, p.y};
    }
    hero->transform().SetPosition({heroStartPosition.x, heroStartPosition.y, 0});
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    hero->InitializeCharacterData(gameConfig->heroConfig);
    hero->ReInitialize();
}

void FightFlowController::SwitchNextStage() {
    if (!gameConfig) {
        D::Err("fight game config is null.");
        return;
    }
    auto* model = FightGameContainer::StartingModel();
    // With three stages the index goes 0, 1, 2; the next call finds 2 < 2 false, leaves the index
    // alone and ends the game.
    if (currentStageIndex < static_cast<int>(gameConfig->stages.size()) - 1) {
        currentStageIndex += 1;
        currentStageConfig = gameConfig->stages[static_cast<size_t>(currentStageIndex)];
        D::Info("Switch to stage " + std::to_string(currentStageIndex));
        model->enemyCounter.SetValue(-1);
        model->stageNumber.SetValue(currentStageIndex + 1);
        return;
    }
    D::Info("Game Over: " + std::to_string(currentStageIndex));
    model->isGameOver.SetValue(true);
}

// ---------------------------------------------------------------- spawner

void StageSpawnController::Awake() {
    FightGameContainer::StartingModel()->stageNumber.Subscribe(*this, [this](int n) { OnStageNumberChanged(n); });
}

// The spawn routine uses this object's members after every wait, so it must be cancelled before
// the object goes.
void StageSpawnController::OnDestroy() { CancelSpawning(); }

void StageSpawnController::OnStageNumberChanged(int n) {
    // Converts between the two counts: with spawnStageIndex 1, n = 2 is the stage already spawned
    // and is ignored, while n = 3 gives index 2.
    if (n <= 0 || n == spawnStageIndex + 1) return;
    spawnStageIndex = n - 1;
    auto* model = FightGameContainer::StartingModel();
    std::shared_ptr<FightStageConfig> stage = model->GetGameConfig()->stages.at(static_cast<size_t>(spawnStageIndex));
    CancelSpawning();
    spawnCancellation_ = std::make_unique<engine::CancellationTokenSource>();
    SpawnStageAsync(spawnStageIndex, std::move(stage), spawnCancellation_->Token()).Forget();
}

// May be called with no routine started; dropping the source makes a second call do nothing.
void StageSpawnController::CancelSpawning() {
    if (!spawnCancellation_) return;
    if (!spawnCancellation_->IsCancellationRequested()) spawnCancellation_->Cancel();
    spawnCancellation_.reset();
}

StageSpawnPoint& StageSpawnController::PointsOf(const std::vector<engine::Ref<StageSpawnPoint>>& list, int stageIndex) const {
    StageSpawnPoint* point = list.at(static_cast<size_t>(stageIndex)).get();
    if (!point) throw std::out_of_range("StageSpawnController: the spawn point of stage " + std::to_string(stageIndex) + " is gone");
    return *point;
}

engine::Task<> StageSpawnController::SpawnStageAsync(int stageIndex, std::shared_ptr<FightStageConfig> stage,
                                                     engine::CancellationToken token) {
    // The enemy list and the flag are reset along with the objects, so the last stage's dead
    // enemies can't count as this stage being cleared.
    ClearSpawnedObjects();
    enemies_.clear();
    stageFullySpawned_ = false;
    SpawnWeaponItems(PointsOf(stageWeaponSpawnPoints, stageIndex), *stage);
    SpawnFoodItems(PointsOf(stageFoodSpawnPoints, stageIndex), *stage);
    int spawnCount = 0;
    // With a maximum of 5 and waves of 2, the waves hold 2, 2 and 1 enemies. The fifth sets the
    // flag and breaks the inner loop; one more interval passes before the outer test ends the
    // routine.
    while (spawnCount < stage->maxEnemyGenerateNumber) {
        for (int i = 0; i < stage->enemyGenerateNumber; ++i) {
            if (token.IsCancellationRequested()) co_return;
            co_await engine::Delay(200, token);
            // The spawn point is looked up again after each wait, since the object behind the
            // reference may have gone meanwhile; PointsOf then throws instead of handing out a
            // dead reference.
            SpawnEnemy(stageIndex, spawnCount, PointsOf(stageEnemySpawnPoints, stageIndex), *stage);
            spawnCount += 1;
            if (auto* model = FightGameContainer::LiveModel()) model->enemyCounter.SetValue(spawnCount);
            if (spawnCount >= stage->maxEnemyGenerateNumber) {
                stageFullySpawned_ = true;
                break;
            }
        }
        // Seconds become whole milliseconds, rounded by adding a half before the cast: 1.2346 s
        // gives 1235.1, hence 1235.
        co_await engine::Delay(static_cast<int>(stage->enemySpawnInterval * 1000.0f + 0.5f), token);
    }
}

void StageSpawnController::ClearSpawnedObjects() {
    // References whose object has already gone are skipped.
    for (auto& object : spawnedObjects)
        if (object) engine::Destroy(object.get());
    spawnedObjects.clear();
}

// Picks one of the point's places at random and throws if the place or the template is missing.
// The sideways shift is applied before the object gets its parent, so it isn't measured in the
// spawner's axes. Recording the object in spawnedObjects is what lets the next stage remove it.
engine::GameObject* StageSpawnController::Place(const FightTemplate& prefab, StageSpawnPoint& point, const std::string& name) {
    engine::Transform* at = ListExtensions::GetRandomItem(point.points).get();
    std::shared_ptr<engine::Prefab> source = prefab.Get();
    if (!at || !source) throw std::runtime_error("StageSpawnController: no template \"" + prefab.key + "\" or no spawn place");
    engine::GameObject& object = engine::Instantiate(*source, at->position(), engine::Quaternion::identity());
    object.SetName(name);
    engine::Vector3 local = object.transform().localPosition();
    object.transform().SetLocalPosition({local.x + engine::Random::Range(0.0f, 1.0f), local.y, local.z});
    object.transform().SetParent(&transform(), true);
    spawnedObjects.emplace_back(&object);
    return &object;
}

void StageSpawnController::SpawnEnemy(int stageIndex, int spawnIndex, StageSpawnPoint& point, const FightStageConfig& stage) {
    const auto& config = ListExtensions::GetRandomItem(stage.enemyConfigs);
    const std::string name = "Enemy_" + std::to_string(stageIndex) + "_" + std::to_string(spawnIndex) + "_" + config->characterPrefab.Name();
    engine::GameObject* object = Place(config->characterPrefab, point, name);
    // An object without this controller still counts towards the stage's maximum but never enters
    // enemies_, so it can't hold the stage back.
    if (auto* enemy = object->GetComponent<FightEnemyActorController>()) {
        enemy->InitializeCharacterData(config);
        enemies_.emplace_back(enemy);
    }
}

void StageSpawnController::SpawnWeaponItems(StageSpawnPoint& point, const FightStageConfig& stage) {
    for (int i = 0; i < stage.maxWeaponGenerateNumber; ++i) {
        const auto& config = ListExtensions::GetRandomItem(stage.weaponItemConfigs);
        engine::GameObject* object = Place(config->itemPrefab, point, "WeaponItem_" + std::to_string(i) + "_" + config->itemPrefab.Name());
        // The box carries the config drawn for this item; an object without such a box is still
        // placed.
        if (auto* box = object->GetComponentInChildren<WeaponItemBox>(true)) box->SetItemConfig(config);
    }
}

void StageSpawnController::SpawnFoodItems(StageSpawnPoint& point, const FightStageConfig& stage) {
    for (int i = 0; i < stage.maxFoodGenerateNumber; ++i) {
        const auto& config = ListExtensions::GetRandomItem(stage.foodItemConfigs);
        engine::GameObject* object = Place(config->itemPrefab, point, "FoodItem_" + std::to_string(i) + "_" + config->itemPrefab.Name());
        if (auto* box = object->GetComponentInChildren<FoodItemBox>(true)) box->SetItemConfig(config);
    }
}

// ---------------------------------------------------------------- the console

void FightGameBinding::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::WaitInSubwayInteractable::InteractWith(hit, actor);
    auto* level = Container::WaitInSubwayContainer::LiveModel();
    if (running_ || !level || level->AdamState.Value() != Container::EAdamState::Roaming) return;
    auto* fight = flow.get();
    if (!fight) return;
    // Subscribes on the first fight only, so replaying doesn't stack handlers. The running_ test
    // makes the handler ignore a game over that arrives when no fight is on.
    if (!subscribed_) {
        subscribed_ = true;
        FightGameContainer::StartingModel()->isGameOver.Subscribe(*this, [this](bool over) {
            if (over && running_) EndFight();
        });
    }
    D::Info("L044: Adam plays the fight game");
    running_ = true;
    // Stage numbers start at 1, so 0 means no stage of this fight has been left yet.
    switchedFromStage_ = 0;
    if (auto* root = fightRoot.get()) root->SetActive(true);
    if (auto* a = adam.get()) a->SwitchInputEnabled(false);
    fight->StartFlow();
    if (auto* h = hero.get()) h->SwitchInputEnabled(true);
}

void FightGameBinding::Update() {
    if (!running_) return;
    auto* h = hero.get();
    // The hero's death doesn't set isGameOver, so it is looked for here, ahead of any stage
    // change.
    if (h && h->isDead) {
        D::Info("L044: the hero is beaten; Adam puts the fight game away");
        EndFight();
        return;
    }
    auto* model = FightGameContainer::LiveModel();
    auto* stages = spawner.get();
    if (!model || !stages || !flow) return;
    const int stage = model->stageNumber.Value();
    // The flag is trusted only when the spawner's stage matches the model's, otherwise it may
    // describe the previous stage. The switchedFromStage_ test allows one switch per stage: after
    // the last stage the number stays the same, so SwitchNextStage isn't called again.
    if (stage == switchedFromStage_ || !stages->StageFullySpawned() || stages->spawnStageIndex + 1 != stage) return;
    // Enemies whose object is gone count as beaten; enemyCounter isn't consulted.
    for (const auto& enemy : stages->SpawnedEnemies())
        if (enemy && !enemy->isDead) return;
    switchedFromStage_ = stage;
    flow->SwitchNextStage();
}

void FightGameBinding::EndFight() {
    // Cleared first, so Update and the game over handler both stand still until the console starts
    // another fight.
    running_ = false;
    if (auto* h = hero.get()) h->SwitchInputEnabled(false);
    if (auto* a = adam.get()) a->SwitchInputEnabled(true);
}

}  // namespace Codes::Levels::L044::Fight
