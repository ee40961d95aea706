#pragma once
// The food tower. Every piece carries a BuildTowerSingleFoodController (the piece adds it): it
// counts as building while it lies on the base (the FoodTowerMasterController's trigger) or
// touches a piece that counts, the mark passing through contacts one frame step at a time. Each
// frame it first sends AddFoodToTowerListCommand with last frame's mark, then works the mark out
// anew. The height zone (FoodTowerAchieveController) counts a piece that is marked as it stays in
// the zone and keeps it until it leaves; the zone held non-empty for holdTime seconds builds the
// tower: "Food tower is built!", TowerIsBuiltCommand, "L089_A2". Then the zone, the base and
// every piece stop.
//
// A piece that is destroyed (a dissolved one) ends its contacts first, so it leaves every
// neighbour's touchingFoods and the zone's list, and the lists hold live handles that drop a gone
// piece besides: a dissolved piece never keeps the zone's timer running. Only its own handler of
// the completion goes with it.
#include <vector>

#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L089::Container::ViewController {

class BuildTowerSingleFoodController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(BuildTowerSingleFoodController)

    std::vector<engine::Ref<BuildTowerSingleFoodController>> touchingFoods;
    bool isBuildingTower = false;
    bool isOnTowerBase = false;
    bool isTowerBuilt = false;

    bool IsBuildingTower() const { return isBuildingTower; }
    void OnTowerIsBuilt() { isTowerBuilt = true; }

    void Start() override;
    void Update() override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Forget(BuildTowerSingleFoodController* piece);
};

class FoodTowerMasterController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(FoodTowerMasterController)

    std::vector<engine::Ref<BuildTowerSingleFoodController>> towerFoods;
    bool isTowerBuilt = false;

    void Start() override;
    void OnFoodTowerListChange(const Event::NotifyFoodTowerListChangeArgs& e);
    void OnTowerIsBuilt() { isTowerBuilt = true; }
};

class FoodTowerAchieveController : public CookingViewController {
public:
    ENGINE_TYPE_NAME(FoodTowerAchieveController)

    std::vector<engine::Ref<BuildTowerSingleFoodController>> foodsInZone;
    float holdTimer = 0.0f;
    float holdTime = 2.0f;
    bool isTowerBuilt = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // One frame of the zone (what Update runs; public for tests).
    void Hold(float deltaTime);
};

}  // namespace Codes::Levels::L089::Container::ViewController
