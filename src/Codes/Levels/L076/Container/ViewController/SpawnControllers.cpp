/*
 * Fills the water with copies of templates and removes them once they drift too far.
 * FishingSpawnSchedule counts time and asks the spawner for a fish or a piece of rubbish; the
 * spawner places the copy, starts its motion and lists it in spawnedItems. Its own Update walks
 * that list each frame, so a copy must be listed to be removed at the bounds.
 */
#include "Codes/Levels/L076/Container/ViewController/SpawnControllers.h"

#include "Codes/Levels/L076/Container/ViewController/HookControllers.h"
#include "Codes/Levels/L076/Gameplay/FishControl.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L076::Container::ViewController {

using MorvLib::Core::Logger::D;

// The reserve saves early reallocations and is no limit on the number of copies.
void FishAndRubbishSpawnController::Awake() { spawnedItems.reserve(64); }

void FishAndRubbishSpawnController::Start() {
    // Both lists are tested, so two empty lists give two messages. An empty entry inside a list is
    // not noticed here; a spawn that draws one makes nothing.
    checked_ = true;
    if (fishPrefabList.empty()) {
        D::Err(gameObject().name() + ": fishPrefabList is empty; no fish can be spawned");
        checked_ = false;
    }
    if (rubbishPrefabList.empty()) {
        D::Err(gameObject().name() + ": rubbishPrefabList is empty; no rubbish can be spawned");
        checked_ = false;
    }
}

void FishAndRubbishSpawnController::SpawnRandomFish() {
    if (fishPrefabList.empty()) return;
    // The upper end is exclusive for whole numbers: 0 is left and 1 is right. The template index
    // below relies on the same rule.
    const int side = engine::Random::Range(0, 2);
    const float x = side == 0 ? leftSpawnX : rightSpawnX;
    const float y = engine::Random::Range(spawnMinY, spawnMaxY);
    const auto& prefab = fishPrefabList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fishPrefabList.size())))];
    if (!prefab) return;
    auto& copy = engine::Instantiate(*prefab, &transform(), false);
    copy.transform().SetLocalPosition({x, y, 0});
    if (auto* fish = copy.GetComponent<Gameplay::FishControl>()) fish->InitializeFish(side == 0, fishHookTrigger.get());
    // The copy is listed even when it has no FishControl, so the bounds still apply to it.
    spawnedItems.emplace_back(&copy.transform());
}

void FishAndRubbishSpawnController::SpawnRandomRubbish() {
    if (rubbishPrefabList.empty()) return;
    // One flag picks both the edge and the direction, so rubbish starts out towards the opposite
    // side.
    const float x = switchRubbishDirection ? leftSpawnX : rightSpawnX;
    const float y = engine::Random::Range(spawnMinY, spawnMaxY);
    const auto& prefab = rubbishPrefabList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rubbishPrefabList.size())))];
    if (!prefab) return;
    auto& copy = engine::Instantiate(*prefab, &transform(), false);
    copy.transform().SetLocalPosition({x, y, 0});
    if (auto* rubbish = copy.GetComponent<HookableRubbish>()) rubbish->InitializeRubbishSpeed(switchRubbishDirection);
    spawnedItems.emplace_back(&copy.transform());
}

void FishAndRubbishSpawnController::Update() {
    // Walking backwards keeps erasing simple: with three items, erasing index 1 shifts only the
    // old index 2, which has been visited already.
    for (size_t i = spawnedItems.size(); i-- > 0;) {
        engine::Transform* item = spawnedItems[i].get();
        // Copies destroyed elsewhere leave an empty reference, which is dropped before its
        // position is read.
        if (!item) {
            spawnedItems.erase(spawnedItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float x = item->localPosition().x;
        if (x > rightKillX || x < leftKillX) {
            engine::Destroy(&item->gameObject());
            // Erasing at once keeps a copy from being destroyed twice.
            spawnedItems.erase(spawnedItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void FishingSpawnSchedule::Update() {
    auto* target = spawner.get();
    // Without a spawner the clocks stand still, so no spawns build up.
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    fishClock_ += dt;
    rubbishClock_ += dt;
    // The small tolerance accepts a sum of frame times that rounding left just short of the
    // interval. An interval of zero or less turns this spawn off.
    if (fishInterval > 0 && fishClock_ + 1e-6f >= fishInterval) {
        // The interval is subtracted, not the clock reset, so the rest carries over: 3.02 with an
        // interval of 3 leaves 0.02. After a long frame, spawns catch up one per frame.
        fishClock_ -= fishInterval;
        target->SpawnRandomFish();
    }
    if (rubbishInterval > 0 && rubbishClock_ + 1e-6f >= rubbishInterval) {
        rubbishClock_ -= rubbishInterval;
        target->SpawnRandomRubbish();
    }
}

}  // namespace Codes::Levels::L076::Container::ViewController
