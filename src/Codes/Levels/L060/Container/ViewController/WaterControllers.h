#pragma once
// The wet floor.
//
// WaterPuddleController: a puddle on the restroom floor. When something that walks on the
// navigation map (Adam's body) enters its trigger it splashes once: the splash sound, the splash
// picture shown, the puddle tinted black and faded to alpha 0.2 over 0.5 s, its trigger off for
// good, and SlipOnWaterCommand with true (Adam slips). Anything else (a thrown thing, a drop)
// is ignored.
//
// RestroomWaterSpawner: running water as a stream of small drops, copies of waterDropPrefab made
// at the spout. While spawning, each frame: the spout swings (shakingX/Y: shakingRange x
// |sin(phase)| to one side of its start, the phase growing by shakingSpeed a second); then either
// the frame's time is gathered (while below timeBetweenSpawning ms) or one tick makes up to
// dropNumberEachSpawn drops and the gathered time goes back to 0 (the spawning frame gathers
// nothing: at 30 fps with 15 ms a tick comes every second frame). Drops are named "Drop 1",
// "Drop 2"... since the last Initialize, under DropsParent ("Drops", made at the first start when
// none is set), x scattered by randomSpawnRange, scaled by [minDropSize, maxDropSize], pushed by
// forcePower along the force direction when useForce. With dropsCount made, the next tick makes
// none and stops (the count starts again at 0). StopSpawning stops and initialises; Reset also
// removes every drop under DropsParent. Initialize writes the opacity into the water quad's own
// material. The drop settings (drag, gravity, friction, bounciness, lifetime, bounds) belong to
// this spawner: they go on each copy and into this spawner's own physics material, never into the
// template or a material another spawner shares.
//
// WaterDropDestroyer: a drain; removes every object on the layer "Water" whose collider stays in
// its trigger (a drop on any other layer passes).
//
// SlipOnWaterMovement: the cut-out slip the hero's actor plays while his figure is hidden: the
// slipping figure tips over (0.3 s) under an exclamation mark; at 0.45 s the fall sound and the
// fall bubble; he drops (0.4 s, bouncing); the bubble goes at 1.0 s; "L060_A0" at 1.5 s; at 7.0 s
// he sits on the floor (the get-up sound), his upper body turns, and at 8.2 s (the sound again)
// he is up and the callback runs. Facing left mirrors the figures. Poses are not reset between
// slips.
#include <functional>
#include <memory>
#include <string>

#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::ViewController {

class WaterPuddleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(WaterPuddleController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> waterPuddle;
    engine::Ref<engine::Transform> waterSplash;
    // Run time.
    engine::Ref<engine::Collider2D> puddleCollider;
    int splashes = 0;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SplashPuddle();
};

// Also on a puddle: it listens to what enters the puddle's trigger from its start and leaves the
// slip itself to WaterPuddleController.
class SlipWetWater : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(SlipWetWater)
    void Start() override;
};

class RestroomWaterSpawner : public engine::Component {
public:
    ENGINE_TYPE_NAME(RestroomWaterSpawner)

    // Scene data.
    engine::Ref<engine::GameObject> DropsParent;
    std::shared_ptr<engine::Prefab> waterDropPrefab;
    engine::Ref<engine::Transform> renderQuad;
    std::shared_ptr<engine::Material> dropMaterial;
    float opacity = 1.0f;
    int dropsCount = 1000;
    int spawnedDrops = 0;
    float dropDrag = 0.0f;
    float dropGravityScale = 1.0f;
    float dropFriction = 0.0f;
    float dropBounciness = 0.2f;
    float minDropSize = 1.5f;
    float maxDropSize = 2.5f;
    float destroyAfterSeconds = -1.0f;
    bool destroyOutsideBound = false;
    float BoundMinX = 0.0f, BoundMaxX = 0.0f, BoundMinY = 0.0f, BoundMaxY = 0.0f;
    float timeBetweenSpawning = 15.0f;  // milliseconds
    int dropNumberEachSpawn = 1;
    float randomSpawnRange = 0.1f;
    bool shakingX = false, shakingY = false;
    float shakingRange = 4.0f;
    float shakingSpeed = 5.0f;
    float totalShakeTime = 0.0f;
    bool useForce = false;
    float forcePower = 6.0f;
    float forceDirectionX = 0.0f, forceDirectionY = 0.0f;
    // Run time.
    float startX = 0.0f, startY = 0.0f, shakenX = 0.0f, shakenY = 0.0f;
    bool isSpawning = false;
    float timeSinceSpawn = 0.0f;

    void StartSpawning();
    void StopSpawning();
    void Reset();
    // This spawner's own material for its drops' bodies.
    const std::shared_ptr<engine::PhysicsMaterial2D>& DropPhysicsMaterial() const { return physicsMaterial_; }

    void Start() override;
    void Update() override;

private:
    void Initialize();
    void SpawnDrop();

    std::shared_ptr<engine::PhysicsMaterial2D> physicsMaterial_ = std::make_shared<engine::PhysicsMaterial2D>();
    std::string dropName_;
};

class WaterDropDestroyer : public engine::DrainTrigger2D {
public:
    ENGINE_TYPE_NAME(WaterDropDestroyer)
    static int GetWaterLayer();
};

}  // namespace Codes::Levels::L060::Container::ViewController

namespace Codes::Levels::L060::Gameplay {

class SlipOnWaterMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlipOnWaterMovement)

    // Scene data.
    engine::Ref<engine::Transform> adamSlipping, adamSitOnGround, sittingUpperBody, exclamationMark, fallDownBubble;
    engine::Vector3 slippingRotation{0, 0, 80};
    engine::Vector3 onGroundUpperBodyRotation{0, 0, -20};
    float slippingTargetY = -1.0f;
    float faceLeftPositionX = 0.5f;
    float faceRightPositionX = -0.5f;
    int slips = 0;

    void Start() override;
    // Plays the slip once; the callback (may be empty) runs at its end.
    void SlipOnWater(Container::Direction facing, std::function<void()> onComplete);
};

}  // namespace Codes::Levels::L060::Gameplay
