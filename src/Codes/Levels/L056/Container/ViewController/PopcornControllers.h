#pragma once
// The popcorn stand's games: the bucket the player moves, the pieces that drop from the popcorn
// machine, their spawner and the recycle bin.
//
// PopcornBucketController (the popcorn games' own input): Left/Right in the catching game move the
// bucket's body at takeGameMoveSpeed toward start x -/+ takeGameMaxOffset; in the butter game they
// move it toward start x -/+ shakePosition and tilt it to -/+ shakeRotation at shakeSpeed (in-out
// quadratic). A release stops the move only when it is the direction that started it. Down in the
// butter game starts the butter spout. The interaction press (and its release) leaves the game:
// (Normal, PopcornGame). Each time the bucket is shown again it eases back to its start in 1 s.
//
// PopcornSpawner: only in the catching game, every spawnRate seconds a piece (the pool's oldest
// first, else a new copy) unless PopcornCount has reached maxCount; pieces below local y -200
// leave play. A piece is taken out of play once: a second report of the same piece (two contacts
// in one step) changes nothing.
//
// PopcornController: one piece; its look is one of its sprites but the last (as the table was
// authored); butter drops that hit it coat the quadrant they hit, 0.05 a drop up to 1. The engine
// has no per-renderer property blocks: the four coatings are kept on the piece and shown as a
// butter tint of its renderer's colour.
#include <array>
#include <memory>
#include <vector>

#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L056::Container::ViewController {

enum class BucketMoveDir { None = 0, Left = 1, Right = 2 };
ENGINE_ENUM_NAMES(BucketMoveDir, "None", "Left", "Right")

class PopcornBucketController : public WaitInTheaterDatingController,
                                public virtual Modules::InputSystem::Actor::Base::IInputPressControlActor,
                                public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(PopcornBucketController)
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::DropSpawner2D> waterSpawner;
    float shakePosition = 0.0f;
    float shakeRotation = 0.0f;
    float shakeSpeed = 10.0f;
    float takeGameMaxOffset = 10.0f;
    float takeGameMoveSpeed = 10.0f;
    // Run time.
    engine::Ref<engine::Rigidbody2D> bucketBody;
    engine::Vector3 startPosition;
    BucketMoveDir moveDir = BucketMoveDir::None;

    void Start() override;
    void OnEnable() override;
    void OnStartPerformLeft(bool pressed) override { Press(BucketMoveDir::Left, pressed); }
    void OnStartPerformRight(bool pressed) override { Press(BucketMoveDir::Right, pressed); }
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformUp(bool) override {}
    void OnStartPerformInteraction(bool pressed) override;

private:
    void Press(BucketMoveDir dir, bool pressed);
    void StopTweens();
    bool started_ = false;
};

class PopcornSpawner;

class PopcornController : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(PopcornController)
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::array<float, 4> angleValues{0, 0, 0, 0};
    int spriteIndex = -1;

    void Start() override;
    void Reset();
    void BindRenderer();
    void OnButterDropHit(engine::GameObject& drop);
    void AddButterToQuadrant(int quadrant);
    // The quadrant (0 upper right, 1 lower right, 2 lower left, 3 upper left) of `direction`
    // from a piece whose up and right are given.
    static int GetHitQuadrant(const engine::Vector3& up, const engine::Vector3& right, const engine::Vector3& direction);

private:
    void PickLook();
    void ApplyCoating();
    bool looked_ = false;
};

class PopcornSpawner : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(PopcornSpawner)
    std::shared_ptr<engine::Prefab> popcornTemplate;
    float spawnRate = 10.0f;
    engine::Vector2 spawnRange{1, 0};
    engine::Ref<engine::Transform> popcornParent;
    int maxCount = 10;
    std::vector<engine::Ref<PopcornController>> pooledPopcorns;
    std::vector<engine::Ref<PopcornController>> activePopcorns;
    float spawnTimer = 0.0f;

    void Start() override;
    void UpdateSpawning(float deltaTime);
    void SpawnPopcorn();
    void OnDead(PopcornController* piece);
};

class RecycleBin : public engine::Component {
public:
    ENGINE_TYPE_NAME(RecycleBin)
    engine::Ref<PopcornSpawner> spawner;
    void Start() override;
};

}  // namespace Codes::Levels::L056::Container::ViewController
