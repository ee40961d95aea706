#pragma once
// The wine of the wine party, in its two looks.
//
// WineSpawner pours the glass's wine as small physics drops (the liquid-drops kit's circle
// bodies), drawn through the liquid quad. While spawning, each frame: the spout swings when
// shaking (offset shakingRange x |sin(phase)|, the phase growing by shakingSpeed a second); then,
// while the gathered time is below timeBetweenSpawning / 1000 the frame's time is gathered, else
// dropNumberEachSpawn drops are made and the time goes back to 0 (the frame that spawns adds no
// time). A drop: at the spout plus a random offset in [-randomSpawnRange, randomSpawnRange] on x
// then y (z 0), no rotation, the drop material, under DropsParent, named "Drop <n>" (from 1),
// scaled by a random size in [minDropSize, maxDropSize], pushed by forcePower x the force
// direction when useForce. At dropsCount drops the spawner stops by itself (the rest of that
// batch is not made).
//
// ApplyDropSettings (at creation, on a stop, a reset and at dropsCount) zeroes the shake phase,
// the count and the timer, stops spawning, writes "_Opacity" into the quad's material, the drag and
// gravity scale that every new drop's body takes, and friction and bounciness into the drops'
// one shared physics material (drops already falling change too), and the lifetime and bounds
// each new drop's self-destroy takes. StartSpawning keeps the count and the timer; a missing
// DropsParent is made ("Drops").
//
// A glass that is to drain needs drops that leave: RequireDrainingDrops throws when the drops are
// not destroyed outside a bounds rectangle (destroyOutsideBound with min below max on both axes)
// or do not live under the glass's holder.
//
// WineParticleTrigger, on Johnny's wine stream: every particle report on an object that carries
// Adam's main actor pours 0.5 into his cup.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
class Transform;
}  // namespace engine

namespace Codes::Levels::L046::Container::ViewController {

class WineSpawner : public engine::Component {
public:
    ENGINE_TYPE_NAME(WineSpawner)
    // Scene data.
    engine::Ref<engine::GameObject> DropsParent;
    std::shared_ptr<engine::Prefab> waterDropTemplate;
    engine::Ref<engine::Transform> renderQuad;
    std::shared_ptr<engine::Material> dropMaterial;
    float opacity = 1.0f;
    int dropsCount = 1000;
    int spawnedCount = 0;
    float dropDrag = 0.0f;
    float dropGravityScale = 1.0f;
    float dropFriction = 0.0f;
    float dropBounciness = 0.2f;
    float minDropSize = 1.5f;
    float maxDropSize = 2.5f;
    float destroyAfterSeconds = -1.0f;
    bool destroyOutsideBound = false;
    float BoundMinX = 0.0f, BoundMaxX = 0.0f, BoundMinY = 0.0f, BoundMaxY = 0.0f;
    float timeBetweenSpawning = 15.0f;
    int dropNumberEachSpawn = 1;
    float randomSpawnRange = 0.1f;
    bool shakingX = false, shakingY = false;
    float shakingRange = 4.0f;
    float shakingSpeed = 5.0f;
    float shakePhase = 0.0f;
    bool useForce = false;
    float forcePower = 6.0f;
    float forceDirectionX = 0.0f, forceDirectionY = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float currentX = 0.0f, currentY = 0.0f;
    bool isSpawning = false;
    float spawnTimer = 0.0f;

    void StartSpawning();
    void StopSpawning();
    void Reset();
    void ApplyDropSettings();

    // The settings the template gives every new drop (written by ApplyDropSettings).
    struct TemplateSettings {
        float drag = 0.0f;
        float gravityScale = 1.0f;
        float lifetime = -1.0f;
        bool destroyOutsideBounds = false;
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    };
    const TemplateSettings& templateSettings() const { return template_; }
    const std::shared_ptr<engine::PhysicsMaterial2D>& sharedMaterial() const { return material_; }

    static void RequireDrainingDrops(const WineSpawner& spawner, const engine::Transform* dropsHolder);

    void Start() override;
    void Update() override;

private:
    void SpawnDrop();

    std::shared_ptr<engine::PhysicsMaterial2D> material_ = std::make_shared<engine::PhysicsMaterial2D>();
    TemplateSettings template_;
};

class WineParticleTrigger : public engine::Component, public engine::ParticleCollisionReceiver {
public:
    ENGINE_TYPE_NAME(WineParticleTrigger)
    static constexpr float kWinePerHit = 0.5f;
    void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace Codes::Levels::L046::Container::ViewController
