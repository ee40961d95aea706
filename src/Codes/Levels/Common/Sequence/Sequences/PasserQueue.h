#pragma once
// PasserQueue: sends passers along an authored route at a fixed interval. While playing, every
// spawnRate seconds it takes the passer that has waited longest in the pool (or builds a new
// one from passerPrefab under passerParent), puts it at the route's start and walks it; a
// passer that arrives is hidden and joins the end of the pool. Play does not spawn at once.
//
// Pausing: Pause holds every walking passer where it is and stops the spawning (the queue is
// paused, not playing); Play resumes them from where they stood and spawns again; Stop ends a
// playing or a paused queue. Stop hides the passers on the way and keeps them in the active
// list; a later Play walks them on, hidden, until they arrive and return to the pool.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Sequence/Sequences/PasserController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::Common::Sequence::Sequences {

class PasserQueue : public engine::Component {
public:
    ENGINE_TYPE_NAME(PasserQueue)
    using Direction = PasserController::Direction;

    // Scene data. The template's root carries a PasserController.
    std::shared_ptr<engine::Prefab> passerPrefab;
    engine::Ref<engine::Transform> passerParent;
    engine::Ref<engine::TweenPath> path;
    Direction direction = Direction::Left;
    engine::PathMode pathMode = engine::PathMode::Sidescroller2D;
    float moveSpeed = 10.0f;
    float spawnRate = 10.0f;
    bool autoPlay = false;

    float spawnTimer = 0.0f;
    bool isPlaying = false;
    bool isPaused = false;
    std::vector<engine::Ref<PasserController>> idlePassers;
    std::vector<engine::Ref<PasserController>> activePassers;
    engine::Vector3 spawnPosition;

    void Play();
    void Stop();
    void Pause();

    void Start() override;

private:
    void UpdateSpawn();
    void SpawnPasser();
    void OnPasserArrived(PasserController& passer);
    PasserController* NewPasser();
};

}  // namespace Codes::Levels::Common::Sequence::Sequences
