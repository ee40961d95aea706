/*
 * Emits physics drops from a spout on a timer until a count is reached or it is stopped, and turns
 * particle hits on Adam into wine for his cup. ApplyDropSettings copies the public drag, gravity,
 * lifetime and bounds fields into a template, and SpawnDrop reads only that copy. An edit to those
 * fields therefore waits for the next apply, which StartSpawning does not do. Size, force and
 * random offset are read directly for each drop.
 */
#include "Codes/Levels/L046/Container/ViewController/WineSpawner.h"

#include <cmath>
#include <stdexcept>

#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L046::Container::ViewController {

// The starting position is kept as the origin handed to the swing. Because the settings are
// applied here, a StartSpawning made before Start is undone.
void WineSpawner::Start() {
    const auto p = transform().position();
    startX = currentX = p.x;
    startY = currentY = p.y;
    ApplyDropSettings();
}

void WineSpawner::ApplyDropSettings() {
    shakePhase = 0.0f;
    spawnedCount = 0;
    spawnTimer = 0.0f;
    isSpawning = false;
    if (auto* quad = renderQuad.get())
        if (auto* r = quad->gameObject().GetComponent<engine::Renderer>())
            if (auto m = r->sharedMaterial()) m->SetFloat("_Opacity", opacity);
    template_.drag = dropDrag;
    template_.gravityScale = dropGravityScale;
    material_->friction = dropFriction;
    material_->bounciness = dropBounciness;
    template_.lifetime = destroyAfterSeconds;
    template_.minX = BoundMinX;
    template_.maxX = BoundMaxX;
    template_.minY = BoundMinY;
    template_.maxY = BoundMaxY;
    template_.destroyOutsideBounds = destroyOutsideBound;
}

void WineSpawner::StartSpawning() {
    if (!DropsParent.get()) DropsParent = &engine::GameObject::Create("Drops");
    isSpawning = true;
}

// The count restarts too: stopped after 400 of 1000 drops, the next start may make 1000 more,
// named from "Drop 1" again. Drops already made stay.
void WineSpawner::StopSpawning() {
    isSpawning = false;
    ApplyDropSettings();
}

void WineSpawner::Reset() {
    isSpawning = false;
    ApplyDropSettings();
    if (auto* parent = DropsParent.get()) {
        auto& t = parent->transform();
        // Runs backwards so that removing a child cannot shift the ones still to visit. Everything
        // under the holder goes, not only drops.
        for (int i = t.childCount() - 1; i >= 0; --i) engine::Destroy(&t.GetChild(i)->gameObject());
    }
}

void WineSpawner::Update() {
    if (!isSpawning) return;
    if (shakingX || shakingY) {
        const engine::Vector2 at = engine::SwingDropSpout(transform(), {startX, startY}, shakingX, shakingY, shakingRange, shakingSpeed, shakePhase);
        currentX = at.x;
        currentY = at.y;
    }
    // The interval is in milliseconds: 15 gives 0.015 s. At 60 frames a second one frame gathers
    // about 0.017 s and the next one spawns, so a batch comes every second frame.
    if (!engine::DropTickDue(spawnTimer, timeBetweenSpawning / 1000.0f)) return;
    // A batch ends where the spawner stops itself, at dropsCount.
    for (int i = 0; i < dropNumberEachSpawn && isSpawning; ++i) SpawnDrop();
}

void WineSpawner::SpawnDrop() {
    // Checked before making a drop, so with dropsCount 1000 it is the 1001st call that stops the
    // spawner and zeroes the count.
    if (spawnedCount >= dropsCount) {
        isSpawning = false;
        ApplyDropSettings();
        return;
    }
    const auto p = transform().position();
    const float x = p.x + engine::Random::Range(-randomSpawnRange, randomSpawnRange);
    const float y = p.y + engine::Random::Range(-randomSpawnRange, randomSpawnRange);
    engine::GameObject* drop = nullptr;
    if (waterDropTemplate) {
        drop = &engine::Instantiate(*waterDropTemplate, engine::Vector3{x, y, 0.0f}, engine::Quaternion::identity());
    } else {
        drop = &engine::GameObject::Create("Drop");
        drop->transform().SetPosition({x, y, 0.0f});
    }
    if (auto* r = drop->GetComponent<engine::Renderer>(); r && dropMaterial) r->SetSharedMaterial(dropMaterial);
    if (auto* parent = DropsParent.get()) drop->transform().SetParent(&parent->transform(), true);
    drop->SetName(engine::Format("Drop {0}", spawnedCount + 1));
    const float size = engine::Random::Range(minDropSize, maxDropSize);
    // Set after parenting, so the size is relative to the holder's scale.
    drop->transform().SetLocalScale({size, size, size});
    // The direction is not normalised: power 6 with direction (1, 1) pushes by (6, 6).
    engine::DressDrop2D(*drop, {
        .drag = template_.drag, .gravityScale = template_.gravityScale, .material = material_,
        .push = useForce, .impulse = {forcePower * forceDirectionX, forcePower * forceDirectionY},
        .lifetime = template_.lifetime, .destroyOutsideBounds = template_.destroyOutsideBounds,
        .minX = template_.minX, .maxX = template_.maxX, .minY = template_.minY, .maxY = template_.maxY
    });
    ++spawnedCount;
}

// Checks the public fields, not the template. The default bounds, all 0, are refused, and
// DropsParent must already be assigned, since only StartSpawning creates a missing one.
void WineSpawner::RequireDrainingDrops(const WineSpawner& spawner, const engine::Transform* dropsHolder) {
    if (!spawner.destroyOutsideBound || !(spawner.BoundMinX < spawner.BoundMaxX) || !(spawner.BoundMinY < spawner.BoundMaxY))
        throw std::invalid_argument("WineSpawner: the drops need bounds outside which they are destroyed");
    if (!dropsHolder || !spawner.DropsParent.get() || &spawner.DropsParent->transform() != dropsHolder)
        throw std::invalid_argument("WineSpawner: the drops must live under the glass's drops holder");
}

void WineParticleTrigger::OnParticleCollision(engine::GameObject& other) {
    if (auto* adam = other.GetComponent<PartyDrinkMainActorController>()) adam->ChangeWineAmount(kWinePerHit);
}

}  // namespace Codes::Levels::L046::Container::ViewController
