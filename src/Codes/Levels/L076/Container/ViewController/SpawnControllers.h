#pragma once
// The water's traffic: FishAndRubbishSpawnController makes copies of its fish and rubbish
// templates at the left or right edge (in its own space) on request, gives each its speed, and
// destroys every copy whose local x (in its current parent's frame: a hooked, moved or thrown
// copy is still tested) lies beyond leftKillX or rightKillX.
//
// SpawnRandomFish: a side drawn from {left, right}, a height in [spawnMinY, spawnMaxY], a
// template drawn from fishPrefabList, its FishControl told its side and the hook. SpawnRandomRubbish:
// at rightSpawnX drifting left, or with switchRubbishDirection at leftSpawnX drifting right. An
// empty template list is reported at start naming the spawner and the list (no copy can be
// drawn from it); its spawns then make nothing.
//
// FishingSpawnSchedule calls the two spawns in the level: fish every fishInterval seconds and
// rubbish every rubbishInterval seconds of game time, from the scene's start.
#include <memory>
#include <vector>

#include "Codes/Levels/L076/Container/FishingContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L076::Container::ViewController {

class FishAndRubbishSpawnController : public FishingViewController {
public:
    ENGINE_TYPE_NAME(FishAndRubbishSpawnController)

    // Scene data.
    float leftSpawnX = -10.0f;
    float rightSpawnX = 10.0f;
    float spawnMinY = -5.0f;
    float spawnMaxY = 5.0f;
    float leftKillX = -15.0f;
    float rightKillX = 15.0f;
    bool switchRubbishDirection = false;
    std::vector<std::shared_ptr<engine::Prefab>> rubbishPrefabList;
    std::vector<std::shared_ptr<engine::Prefab>> fishPrefabList;
    engine::Ref<engine::Transform> fishHookTrigger;
    // Run time.
    std::vector<engine::Ref<engine::Transform>> spawnedItems;

    void SpawnRandomFish();
    void SpawnRandomRubbish();
    // Whether both template lists hold a template (checked at start).
    bool templatesChecked() const { return checked_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool checked_ = false;
};

class FishingSpawnSchedule : public engine::Component {
public:
    ENGINE_TYPE_NAME(FishingSpawnSchedule)

    engine::Ref<FishAndRubbishSpawnController> spawner;
    float fishInterval = 3.0f;
    float rubbishInterval = 5.0f;

    void Update() override;

private:
    float fishClock_ = 0.0f;
    float rubbishClock_ = 0.0f;
};

}  // namespace Codes::Levels::L076::Container::ViewController
