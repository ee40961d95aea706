#pragma once
// The fight's flow, its stage spawner and the scene binding that runs them in L044's car.
//
// FightFlowController: StartFlow (re)starts a fight at stage 1: the hero back at its first start
// position with fresh data, "Switch to fight stage 0", isGameOver false, stageNumber 1.
// SwitchNextStage goes on to the next stage ("Switch to stage {i}", enemyCounter -1,
// stageNumber i + 1) or, after the last, logs "Game Over: {i}" and sets isGameOver (again on
// every later call); before any start it logs the error "fight game config is null.".
//
// StageSpawnController: from its creation it follows stageNumber. A new stage (n >= 1, not the
// one spawned last) cancels the running stage routine and starts its own: the old stage's
// objects are destroyed, the weapons and the food placed (the exact numbers), then the enemies
// come in waves (each 0.2 s of game time apart, the wave interval after every wave). Spawned
// objects are named "Enemy_{stage}_{i}_{template}", "WeaponItem_{i}_{template}",
// "FoodItem_{i}_{template}", shifted by [0, 1] in x, and kept under the spawner.
//
// FightGameBinding: the handheld console in the car. Used while Adam roams and no fight runs,
// it shows the fight, takes the input from Adam to the hero and starts the flow. It moves the
// flow on to the next stage once the stage has spawned all its enemies and every one of them is
// dead. When the game is over, or the hero is dead, the hero's input goes off and Adam's comes
// back; the console can start a new fight then.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Fight/Stage/StageSpawnPoint.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L044/Fight/FightActors.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::L044 {
class WaitInSubwayMainActorController;
}

namespace Codes::Levels::L044::Fight {

using Common::Fight::Stage::StageSpawnPoint;

class StageSpawnController : public FightGameViewController {
public:
    ENGINE_TYPE_NAME(StageSpawnController)

    // Scene data, by 0-based stage index.
    std::vector<engine::Ref<StageSpawnPoint>> stageWeaponSpawnPoints;
    std::vector<engine::Ref<StageSpawnPoint>> stageFoodSpawnPoints;
    std::vector<engine::Ref<StageSpawnPoint>> stageEnemySpawnPoints;

    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
    int spawnStageIndex = -1;

    void Awake() override;
    void OnDestroy() override;

    void OnStageNumberChanged(int n);
    // The enemies of the running stage, and whether all of them have been spawned.
    const std::vector<engine::Ref<FightEnemyActorController>>& SpawnedEnemies() const { return enemies_; }
    bool StageFullySpawned() const { return stageFullySpawned_; }

private:
    void CancelSpawning();
    engine::Task<> SpawnStageAsync(int stageIndex, std::shared_ptr<FightStageConfig> stage, engine::CancellationToken token);
    void ClearSpawnedObjects();
    void SpawnEnemy(int stageIndex, int spawnIndex, StageSpawnPoint& point, const FightStageConfig& stage);
    void SpawnWeaponItems(StageSpawnPoint& point, const FightStageConfig& stage);
    void SpawnFoodItems(StageSpawnPoint& point, const FightStageConfig& stage);
    engine::GameObject* Place(const FightTemplate& prefab, StageSpawnPoint& point, const std::string& name);
    StageSpawnPoint& PointsOf(const std::vector<engine::Ref<StageSpawnPoint>>& list, int stageIndex) const;

    std::unique_ptr<engine::CancellationTokenSource> spawnCancellation_;
    std::vector<engine::Ref<FightEnemyActorController>> enemies_;
    bool stageFullySpawned_ = false;
};

class FightFlowController : public FightGameViewController {
public:
    ENGINE_TYPE_NAME(FightFlowController)

    // Scene data.
    engine::Ref<FightHeroActorController> heroPlayer;
    engine::Ref<StageSpawnController> stageController;

    int currentStageIndex = -1;
    std::shared_ptr<FightGameConfig> gameConfig;
    std::shared_ptr<FightStageConfig> currentStageConfig;
    engine::Vector2 heroStartPosition;

    void StartFlow();
    void SwitchNextStage();

private:
    void ResetHero();
};

class FightGameBinding : public Container::WaitInSubwayInteractable {
public:
    ENGINE_TYPE_NAME(FightGameBinding)

    // Scene data.
    engine::Ref<engine::GameObject> fightRoot;
    engine::Ref<FightFlowController> flow;
    engine::Ref<StageSpawnController> spawner;
    engine::Ref<FightHeroActorController> hero;
    engine::Ref<WaitInSubwayMainActorController> adam;

    bool IsFightRunning() const { return running_; }

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Update() override;

private:
    void EndFight();
    bool running_ = false;
    bool subscribed_ = false;
    int switchedFromStage_ = 0;
};

}  // namespace Codes::Levels::L044::Fight
